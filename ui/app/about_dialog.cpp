/*
 * Builds the about box as one column of icon, title, version line, description, disclaimer and an
 * OK and System Info button row. Its texts come from the TextSource. VersionLine reads the version
 * label back. The System Info button shows an information prompt.
 */
#include "app/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/localize_widget.h"

namespace zrk71 {

QString ProgramVersion() {
  return QStringLiteral(ZRK71_VERSION);
}

AboutDialog::AboutDialog(const TextSource& texts, UserPrompt& prompt, QWidget* parent)
    : QDialog(parent), texts_(texts), prompt_(prompt) {
  setObjectName("frmAbout");
  auto text = [&texts](int id) { return QString::fromStdString(texts.LookupText(id)); };
  auto* icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  auto* title = new QLabel("ZR-K71TAX");
  title->setObjectName("lblTitle");
  QFont titleFont = title->font();
  // The title is 1.6 times the label's default size: a 9 pt font becomes 14.4 pt, in bold.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setBold(true);
  title->setFont(titleFont);
  version_ = new QLabel;
  version_->setObjectName("lblVersion");
  auto* description = new QLabel;
  description->setObjectName("lblDescription");
  description->setWordWrap(true);
  auto* disclaimer = new QLabel;
  disclaimer->setObjectName("lblDisclaimer");
  disclaimer->setWordWrap(true);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  QPushButton* sysInfo =
      buttons->addButton(text(kTextSystemInfoButton), QDialogButtonBox::ActionRole);
  sysInfo->setObjectName("cmdSysInfo");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sysInfo, &QPushButton::clicked, this, &AboutDialog::cmdSysInfo_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(icon);
  layout->addWidget(title);
  layout->addWidget(version_);
  layout->addWidget(description);
  layout->addSpacing(12);
  layout->addWidget(disclaimer);
  layout->addWidget(buttons);

  // The setText calls come after LocalizeDialog, so their looked-up texts are the ones left on
  // these labels and on the window title.
  LocalizeDialog(*this, texts);
  // Every '&' is dropped, mnemonic marks included, because a title bar shows no mnemonics.
  setWindowTitle(text(1052).remove('&'));
  // The caption and the build's version are joined with one space.
  version_->setText(text(2200) + " " + ProgramVersion());
  description->setText(text(2101));
  disclaimer->setText(text(2100));
  setMinimumWidth(380);
}

QString AboutDialog::VersionLine() const {
  return version_->text();
}

void AboutDialog::cmdSysInfo_Click() {
  // The platform's system-information program exists on Windows only.
  prompt_.Show(texts_.LookupText(kTextSystemInfoUnavailable), {}, PromptIcon::Information);
}

}  // namespace zrk71
