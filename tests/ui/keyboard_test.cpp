// The window with the keyboard alone: the menus' mnemonics open the channel editor and the fleet
// dialog from the main window, and Tab then reaches every control of the dialog.
#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <set>

#include "app/menu_mnemonics.h"
#include "window_fixture.h"

namespace zrk71::testing {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  // The key of an entry's mnemonic ("Cu&t": T).
  static Qt::Key MnemonicKey(const QString& text) {
    const char letter = MnemonicOf(text.toStdString());
    EXPECT_NE(letter, 0) << text.toStdString() << " has no mnemonic";
    return static_cast<Qt::Key>(letter);
  }

  // The controls of `dialog` a user can reach: shown, enabled, taking the focus by Tab.
  static std::set<QWidget*> Reachable(QDialog& dialog) {
    std::set<QWidget*> controls;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      if (widget->window() != &dialog || !widget->isVisibleTo(&dialog) || !widget->isEnabled() ||
          !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) {
        continue;
      }
      controls.insert(widget);
    }
    return controls;
  }

  // Opens the entry of `menu` by Alt and the menus' mnemonics, and presses Tab through the
  // dialog that opens: every control must take the focus before the focus comes round again.
  void TabThroughDialogOf(WindowMenu menu, WindowAction entry) {
    MainWindow& window = Window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString menuTitle = window.Menu(menu)->title();
    const QString entryText = window.Action(entry)->text();
    bool opened = false;
    WithModal(
        [&] {
          QTest::keyClick(&window, MnemonicKey(menuTitle), Qt::AltModifier);
          QWidget* popup = QApplication::activePopupWidget();
          ASSERT_NE(popup, nullptr) << "Alt opened no menu";
          QTest::keyClick(popup, MnemonicKey(entryText));
        },
        [&](QDialog& dialog) {
          opened = true;
          // The dialog's own focus (the platform here makes no window active): Tab moves it as
          // it moves the keyboard's.
          const std::set<QWidget*> controls = Reachable(dialog);
          std::set<QWidget*> visited;
          if (!dialog.focusWidget()) QTest::keyClick(&dialog, Qt::Key_Tab);  // none yet: the first
          for (int press = 0; press < 2 * int(controls.size()) + 10; ++press) {
            QWidget* focused = dialog.focusWidget();
            if (!focused) break;
            visited.insert(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
          }
          for (QWidget* control : controls) {
            EXPECT_TRUE(visited.count(control))
                << dialog.objectName().toStdString() << ": Tab never reaches "
                << control->metaObject()->className() << " " << control->objectName().toStdString();
          }
          EXPECT_GT(controls.size(), 3u);
          dialog.reject();
        });
    EXPECT_TRUE(opened) << entryText.toStdString() << " opened no dialog";
  }
};

TEST_F(KeyboardTest, TheMnemonicsOpenTheChannelEditorAndTabReachesEveryControl) {
  UseShippedLanguageFiles();
  Window().SelectChannelRows({1});
  TabThroughDialogOf(WindowMenu::Edit, WindowAction::EditChannel);
}

TEST_F(KeyboardTest, TheMnemonicsOpenTheFleetDialogAndTabReachesEveryControl) {
  UseShippedLanguageFiles();
  TabThroughDialogOf(WindowMenu::Program, WindowAction::WriteSeveral);
}

// Every entry of every menu, and every menu of the bar, has a mnemonic of its own, in both
// languages.
TEST_F(KeyboardTest, EveryMenuEntryHasAMnemonicOfItsOwn) {
  UseShippedLanguageFiles();
  for (const Language language : {Language::English, Language::Chinese}) {
    texts->SetActiveLanguage(language);
    Window().Form_ReLoad();
    std::vector<QMenu*> menus{};
    for (QAction* bar : Window().menuBar()->actions()) menus.push_back(bar->menu());
    menus.push_back(Window().RecentMenu());
    std::set<char> barLetters;
    for (QAction* bar : Window().menuBar()->actions()) {
      const char letter = MnemonicOf(bar->text().toStdString());
      EXPECT_NE(letter, 0) << bar->text().toStdString();
      EXPECT_TRUE(barLetters.insert(letter).second) << bar->text().toStdString();
    }
    for (QMenu* menu : menus) {
      std::vector<QAction*> entries;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible()) entries.push_back(action);
      }
      // A long menu (Edit) runs out of its entries' letters and shares some (pressing a shared
      // letter again goes on to the next entry); the others do not.
      std::set<char> letters;
      for (QAction* action : entries) {
        const char letter = MnemonicOf(action->text().toStdString());
        EXPECT_NE(letter, 0) << action->text().toStdString();
        if (!letters.insert(letter).second && entries.size() <= 16) {
          ADD_FAILURE() << action->text().toStdString() << " repeats a letter of "
                        << menu->title().toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace zrk71::testing
