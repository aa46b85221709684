#pragma once
// A main window over a scratch program folder, with every message box answered by a scripted
// prompt, file dialogs by a scripted chooser, and a watchdog that rejects any modal dialog
// still open after a few seconds, so a broken test fails instead of hanging.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>
#include <QDialog>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "base/file_chooser.h"
#include "app/main_window.h"
#include "app/grid_models.h"
#include "app/qt_translations.h"
#include "document/new_data.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"
#include "support/tool_process.h"  // WriteText

namespace zrk71::testing {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  // A home of the test program's own: backups go to its test folders, never to the user's, and
  // test programs running at once (in this checkout or another) never list each other's.
  static const TempDir home;
  qputenv("HOME", QByteArray::fromStdString(home.path().string()));
  if (!qApp) new QApplication(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
}

// The shipped language file from the header of the named section to its end.
inline std::string ShippedSectionsFrom(Language language, std::string_view section) {
  std::ifstream in(std::filesystem::path(ZRK71_SOURCE_DIR) / "resources" /
                       LanguageFilePath(language),
                   std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t start = text.find("\n[" + std::string(section) + "]");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Runs `act` on the next modal dialog that opens (polled every 5 ms), while `open` opens it.
inline void WithModal(const std::function<void()>& open, const std::function<void(QDialog&)>& act) {
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      poll.stop();
      act(*dialog);
    }
  });
  poll.start();
  open();
  poll.stop();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    WriteText(folder / "language" / "english.ini", kEnglish);
    // The Chinese texts named by key and those above 10000 as shipped; English comes built in.
    WriteText(folder / "language" / "chinese.ini",
              kChinese + ShippedSectionsFrom(Language::Chinese, kBuiltInSection));
    texts = std::make_unique<LanguageTexts>(folder.path(), Language::English);
    // Text a test put on the system clipboard would be pasted by the next one.
    QGuiApplication::clipboard()->clear();
    watchdog.setInterval(10000);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a modal window was left open: " << modal->objectName().toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        modal->close();
      }
    });
    watchdog.start();
  }

  // The shipped language files in place of the short ones above, for tests of whole texts.
  void UseShippedLanguageFiles() {
    for (const char* file : {"english.ini", "chinese.ini"}) {
      std::filesystem::copy_file(
          std::filesystem::path(ZRK71_SOURCE_DIR) / "resources" / "language" / file,
          folder / "language" / file, std::filesystem::copy_options::overwrite_existing);
    }
    texts = std::make_unique<LanguageTexts>(folder.path(), Language::English);
  }

  // Qt's own texts go back to English, whatever language a test left the window in.
  void TearDown() override { UseQtTranslations(Language::English); }

  MainWindow& Window() {
    if (!window) {
      session =
          std::make_unique<Session>(Session{workspace, *texts, prompt, files, run, folder.path()});
      NewData(workspace, folder.path());
      window = std::make_unique<MainWindow>(*session);
    }
    return *window;
  }

  QString Cell(int row, int column) { return Window().ChannelGridModel()->Text(row, column); }

  static constexpr const char* kEnglish =
      "[OTHER]\n1000=&File\n1001=&New\n1002=&Open\n1003=&Save\n1020=&View\n1026=&Toolbar\n"
      "1041=&Read\n1101=RX Freq\n1143=Scan\n1144=Del\n1145=Add\n2001=Frequency out of range\n"
      "2012=File\n2200=Version\n3006=CH\n5021=Function\n[MSG]\n9001=Data changed, save it?\n";
  inline static const std::string kChinese =
      "[OTHER]\n1000=文件(&F)\n1001=新建(&N)\n1002=打开(&O)\n1003=保存(&S)\n1020=查看(&V)\n"
      "1026=工具栏(&T)\n1041=读(&R)\n1101=接收频率\n1143=扫描\n1144=删除\n1145=加入\n"
      "2012=文件\n3006=信道\n5021=功能\n[MSG]\n9001=数据已修改，是否保存？\n";

  TempDir folder;
  std::unique_ptr<LanguageTexts> texts;
  ScriptedPrompt prompt;
  ScriptedFileChooser files;
  RunSettings run;
  Workspace workspace;
  std::unique_ptr<Session> session;
  std::unique_ptr<MainWindow> window;
  QTimer watchdog;
};

}  // namespace zrk71::testing
