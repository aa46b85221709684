// The progress window and the embedded-message dialog as the user sees them. Rendered on every
// run (a layout that squeezes a field shows here first); written to $ZRK71_SCREENSHOT_DIR when set,
// which is how the pictures in docs/ are made.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "dealer_info_block.h"
#include "link/embedded_message_dialog.h"
#include "link/password_dialog.h"
#include "link/port_dialog.h"
#include "link/progress_window.h"
#include "support/shipped_texts.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

void Keep(QWidget& widget, const char* name) {
  widget.adjustSize();
  const QPixmap picture = widget.grab();
  EXPECT_FALSE(picture.isNull());
  if (const char* dir = std::getenv("ZRK71_SCREENSHOT_DIR")) {
    EXPECT_TRUE(picture.save(QString::fromUtf8(dir) + "/" + name));
  }
}

// Every read-only box is wide enough for its text.
void ExpectTextsFit(const QWidget& dialog) {
  for (const QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()))
        << box->text().toStdString();
  }
}

TEST(LinkScreenshots, ProgressWindowAndEmbeddedMessage) {
  EnsureApplication();
  ProgressWindow progress;
  progress.setWindowTitle("Read data from radio");
  progress.Label()->setText("Completion percentage:");
  progress.SetProgressValue(42);
  EXPECT_EQ(progress.Percent()->text(), "42%");
  EXPECT_EQ(progress.Bar()->value(), 42);
  Keep(progress, "progress-window.png");

  const InfoBuffer block = DealerInfoBlock();
  for (Language language : {Language::English, Language::Chinese}) {
    ScriptedPrompt prompt;
    EmbeddedMessageDialog dialog(DecodeRadioInfo(block), ShippedTexts(language), prompt,
                                 "ZR-K71TAX");
    dialog.show();
    ExpectTextsFit(dialog);
    Keep(dialog,
         language == Language::English ? "embedded-message.png" : "embedded-message-zh.png");
    dialog.hide();
  }
}

TEST(LinkScreenshots, PortAndPasswordDialogs) {
  EnsureApplication();
  TempDir folder;
  WriteText(folder / "language" / "english.ini",
            "[OTHER]\n101=OK\n102=Cancel\n1401=Communication Port\n1402=Port\n3100=Password\n"
            "3101=Please enter the password of the radio:\n");
  const LanguageTexts texts(folder.path(), Language::English);
  RunSettings settings;
  settings.SerialPortName = "ttyUSB0";
  PortDialog ports(texts, settings, folder.path(), [] {
    return std::vector<PortEntry>{{1, "ttyS0", "/dev/ttyS0"},
                                  {2, "ttyUSB0", "/dev/ttyUSB0 (FT232R USB UART)"}};
  });
  ports.show();
  Keep(ports, "port-dialog.png");
  PasswordWindow password(texts, "12");
  password.show();
  Keep(password, "password-dialog.png");
}

}  // namespace
}  // namespace zrk71::testing
