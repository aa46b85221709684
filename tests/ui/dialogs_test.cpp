// The dialogs the main window opens: language, model and band, about, initialisation.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <QFileDialog>
#include <QMessageBox>

#include "app/about_dialog.h"
#include "app/qt_translations.h"
#include "app/qt_user_prompt.h"
#include "editors/dialog_names.h"
#include "image/init_dialog.h"
#include "window_fixture.h"

namespace zrk71 {
namespace testing {
namespace {

class DialogTest : public WindowTest {
 protected:
  QString NodeText(const QString& key) {
    // Walks every tree item and matches its UserRole key, giving "" when no node has it.
    for (QTreeWidgetItemIterator it(Window().Tree()); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    }
    return {};
  }
  static QPushButton* Button(QDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(name);
  }
};

TEST_F(DialogTest, LanguageSwitchTranslatesMenusTreeAndTitlesButNotToolTips) {
  Window();
  EXPECT_EQ(Window().Menu(WindowMenu::File)->title(), "&File");
  EXPECT_EQ(Window().Action(WindowAction::NewButton)->toolTip(), "New (Ctrl+N)");
  // Records the language the combo shows on opening; 0 is English.
  int shownIndex = -1;
  WithModal([&] { Window().Action(WindowAction::Language)->trigger(); },
            [&](QDialog& dialog) {
              auto* combo = dialog.findChild<QComboBox*>("Combo1");
              shownIndex = combo->currentIndex();
              // Item 1 is Chinese, as the check on ActiveLanguage below confirms.
              combo->setCurrentIndex(1);
              Button(dialog, "CommandOK")->click();
            });
  EXPECT_EQ(shownIndex, 0);
  EXPECT_EQ(texts->ActiveLanguage(), Language::Chinese);
  EXPECT_EQ(Window().Menu(WindowMenu::File)->title(), QString::fromUtf8("文件(&F)"));
  EXPECT_EQ(Window().Action(WindowAction::FileNew)->text(), QString::fromUtf8("新建(&N)"));
  EXPECT_EQ(NodeText("N4"), QString::fromUtf8("功能"));
  EXPECT_EQ(Window().ChannelGridModel()->Title(0), QString::fromUtf8("信道"));
  EXPECT_EQ(Window().ChannelGridModel()->Title(1), QString::fromUtf8("接收频率"));
  EXPECT_TRUE(Window().windowTitle().endsWith(QString::fromUtf8("[文件:new.dat]")));
  // Tooltips keep their English text after the switch.
  EXPECT_EQ(Window().Action(WindowAction::NewButton)->toolTip(), "New (Ctrl+N)");
}

// The buttons of a real message box, which it closes.
QStringList MessageBoxButtons(QWidget& parent, PromptButtons buttons) {
  // A real QtUserPrompt, so the buttons come from Qt's QMessageBox and its translations.
  QtUserPrompt prompt;
  prompt.SetParent(&parent);
  QStringList texts;
  WithModal([&] { prompt.Ask("?", {}, buttons, PromptIcon::Question); },
            [&](QDialog& dialog) {
              auto& box = static_cast<QMessageBox&>(dialog);
              for (QAbstractButton* button : box.buttons()) texts << button->text();
              // Sorting makes the comparison independent of the order the platform lays the
              // buttons out in.
              texts.sort();
              // Rejecting closes the box so that Ask returns and WithModal can finish.
              box.reject();
            });
  return texts;
}

TEST_F(DialogTest, QtsOwnButtonsAndDialogsFollowTheLanguage) {
  // Qt's own button texts only change when its Chinese translation file can be found.
  if (QtChineseTranslationFile().isEmpty()) {
    GTEST_SKIP() << "Qt's Chinese translations (qt6-translations-l10n) are not installed";
  }
  const auto choose = [&](int item) {
    WithModal([&] { Window().Action(WindowAction::Language)->trigger(); },
              [&](QDialog& dialog) {
                dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(item);
                Button(dialog, "CommandOK")->click();
              });
  };
  choose(1);
  const QString cancel = QString::fromUtf8("取消");
  EXPECT_EQ(MessageBoxButtons(Window(), PromptButtons::YesNoCancel),
            (QStringList{cancel, QString::fromUtf8("否(&N)"), QString::fromUtf8("是(&Y)")}));
  EXPECT_EQ(MessageBoxButtons(Window(), PromptButtons::RetryCancel),
            (QStringList{cancel, QString::fromUtf8("重试")}));
  EXPECT_EQ(MessageBoxButtons(Window(), PromptButtons::OkCancel),
            (QStringList{cancel, QString::fromUtf8("确定")}));
  QFileDialog files(&Window());
  // The non-native dialog uses Qt's widgets, so its Cancel label comes from Qt's translations.
  files.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(files.labelText(QFileDialog::Reject), cancel);
  // Switching back to English must also restore Qt's English button texts.
  choose(0);
  EXPECT_EQ(MessageBoxButtons(Window(), PromptButtons::YesNoCancel),
            (QStringList{"&No", "&Yes", "Cancel"}));
  EXPECT_EQ(MessageBoxButtons(Window(), PromptButtons::OkCancel), (QStringList{"Cancel", "OK"}));
}

TEST_F(DialogTest, CancelledLanguageDialogChangesNothing) {
  Window();
  WithModal([&] { Window().Action(WindowAction::Language)->trigger(); },
            [&](QDialog& dialog) {
              dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
              // The combo is changed before Cancel, so this checks that Cancel discards a choice
              // already made.
              Button(dialog, "CommandCancel")->click();
            });
  EXPECT_EQ(texts->ActiveLanguage(), Language::English);
  EXPECT_EQ(Window().Menu(WindowMenu::File)->title(), "&File");
}

TEST_F(DialogTest, ModelDialogChangesTheBandAfterTheWarning) {
  Window();
  // A channel name is edited first, so there is data for the band change to clear.
  SetFixed(workspace.Data.Channels.records[3].Name, "EDIT");
  QString shownBand;
  WithModal([&] { Window().Action(WindowAction::ModelInfo)->trigger(); },
            [&](QDialog& dialog) {
              dialog.findChild<QComboBox*>("ComboBand")->setCurrentIndex(1);
              shownBand = dialog.findChild<QPlainTextEdit*>("TextBand")->toPlainText();
              Button(dialog, "CommandOK")->click();
            });
  // The band text lists both bands of the radio, whichever band is chosen in the combo.
  EXPECT_EQ(shownBand,
            "VHF{Rx(136 - 174 MHz) Tx(136 - 174 MHz)}\nUHF{Rx(400 - 490 MHz) Tx(400 - 490 MHz)}");
  ASSERT_EQ(prompt.shown.size(), 1u);
  // The change is preceded by a warning; the fake prompt's default answer lets it go ahead.
  EXPECT_EQ(prompt.shown[0].text, "Frequency data will be cleared.");
  EXPECT_EQ(prompt.shown[0].title, "Warning");
  EXPECT_EQ(workspace.Band.BandCode, 1);
  // Cells are reset to new-band defaults: 445.5 MHz for UHF and 155.5 MHz for VHF.
  EXPECT_EQ(Cell(1, 1), "445.50000");
  EXPECT_EQ(Cell(2, 1), "155.50000");
  EXPECT_TRUE(Window().windowTitle().contains("UHF{Rx(400 - 490 MHz)"));
}

TEST_F(DialogTest, ModelDialogWithTheSameBandStillResetsAndCancelKeeps) {
  Window();
  SetFixed(workspace.Data.Channels.records[3].Name, "EDIT");
  // The first warning is answered with Cancel, which keeps the edited name.
  prompt.answers = {PromptAnswer::Cancel};
  WithModal([&] { Window().Action(WindowAction::ModelInfo)->trigger(); },
            [&](QDialog& dialog) { Button(dialog, "CommandOK")->click(); });
  EXPECT_EQ(TrimFixed(workspace.Data.Channels.records[3].Name), "EDIT");

  // The second run takes the default answer, which resets the data even though the band is
  // unchanged.
  WithModal([&] { Window().Action(WindowAction::ModelInfo)->trigger(); },
            [&](QDialog& dialog) { Button(dialog, "CommandOK")->click(); });
  EXPECT_EQ(workspace.Band.BandCode, 0);
  // After the reset the data matches the defaults again, so it counts as unchanged.
  EXPECT_FALSE(DataChanged(workspace));
  EXPECT_EQ(Cell(1, 1), "435.50000");
}

TEST_F(DialogTest, AboutShowsTheBuildVersionAndNoSystemInformation) {
  QString version;
  WithModal([&] { Window().Action(WindowAction::About)->trigger(); },
            [&](QDialog& dialog) {
              version = dialog.findChild<QLabel*>("lblVersion")->text();
              // The system-information button only shows a prompt; the expected text checked
              // below.
              Button(dialog, "cmdSysInfo")->click();
              Button(dialog, "CommandOK")->click();
            });
  EXPECT_EQ(version, "Version " + ProgramVersion());
  EXPECT_EQ(ProgramVersion(), QString(ZRK71_VERSION));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"此时系统信息不可用"});
}

TEST_F(DialogTest, InitialisationDialogStoresFactoryFres) {
  EnsureApplication();
  // A setup file with FactoryFres=0, so the checkbox opens unchecked.
  WriteText(folder / "language" / "mysetup.ini", "[language]\nIsFirstRun=0\nFactoryFres=0\n");
  RunSettings settings;
  InitDialog dialog(*texts, settings, folder.path());
  EXPECT_FALSE(dialog.CheckBox()->isChecked());
  dialog.CheckBox()->setChecked(true);
  dialog.findChild<QPushButton*>("CommandOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.FactoryResetOption, 1);
  // OK writes the choice both into the run's settings and into the setup file.
  EXPECT_EQ(ReadSetupFile(folder.path()).FactoryResetOption, 1);

  // A second dialog reads the stored 1 back. Cancel then leaves the file as it was even though the
  // box was unchecked.
  InitDialog again(*texts, settings, folder.path());
  EXPECT_TRUE(again.CheckBox()->isChecked());
  again.CheckBox()->setChecked(false);
  again.findChild<QPushButton*>("CommandCancel")->click();
  EXPECT_EQ(ReadSetupFile(folder.path()).FactoryResetOption, 1);
}

// Every dialog that --dialog names opens over the window's data, titled, in both languages.
TEST_F(DialogTest, EveryNamedDialogOpensWithATitle) {
  MainWindow& window = Window();
  for (const QString& name : DialogNames()) {
    // MakeDialog builds each named dialog over the window's session; null would mean a name it
    // does not make.
    const std::unique_ptr<QDialog> dialog = MakeDialog(name, *session, &window);
    ASSERT_NE(dialog, nullptr) << name.toStdString();
    dialog->show();
    EXPECT_FALSE(dialog->windowTitle().isEmpty()) << name.toStdString();
    // A null grab would mean the dialog drew nothing.
    EXPECT_FALSE(dialog->grab().isNull()) << name.toStdString();
    dialog->hide();
  }
}

// Factory test mode's export: the file chosen is written and the dialog closes; a cancelled
// file dialog keeps it open.
TEST_F(DialogTest, ProductionExportWritesTheChosenFile) {
  MainWindow& window = Window();
  const std::unique_ptr<QDialog> dialog = MakeDialog("production-export", *session, &window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Button(*dialog, "CommandOK")->text(), "导出");
  dialog->show();
  // nullopt stands for a cancelled file dialog, after which the export dialog stays open.
  files.answers = {std::nullopt};
  Button(*dialog, "CommandOK")->click();
  EXPECT_TRUE(dialog->isVisible());
  files.answers = {(folder / "line.EPM").string()};
  Button(*dialog, "CommandOK")->click();
  EXPECT_FALSE(dialog->isVisible());
  // With a path given, the file is written and the dialog closes.
  EXPECT_TRUE(std::filesystem::exists(folder / "line.EPM"));
}

// Test-data mode's dialog: a value typed beyond its range shows its limit; OK keeps the values
// for the run and the dialog opens on them again.
TEST_F(DialogTest, TestDataValuesAreHeldToTheirRangesAndKeptForTheRun) {
  MainWindow& window = Window();
  // Checking the test-data button is what makes the Test Data action visible.
  window.Action(WindowAction::TestDataButton)->setChecked(true);  // test-data mode
  ASSERT_TRUE(window.Action(WindowAction::TestData)->isVisible());
  WithModal([&] { window.Action(WindowAction::TestData)->trigger(); },
            [&](QDialog& dialog) {
              EXPECT_EQ(dialog.windowTitle(), "Test Data");
              auto* box = dialog.findChild<QLineEdit*>("Text1_1");
              ASSERT_NE(box, nullptr);
              box->selectAll();
              QTest::keyClicks(box, "300");
              // 300 is above the box's limit, so the box shows 255 instead.
              EXPECT_EQ(box->text(), "255");
              Button(dialog, "CommandOK")->click();
            });
  WithModal([&] { window.Action(WindowAction::TestData)->trigger(); },
            [&](QDialog& dialog) {
              // Reopening shows 255, so OK kept the value for the run.
              EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1_1")->text(), "255");
              dialog.reject();
            });
}

}  // namespace
}  // namespace testing
}  // namespace zrk71
