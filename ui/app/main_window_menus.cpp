// The main window's menus, tool bar and their texts: entries built from the action table,
// commands bound to them, mnemonics and tool tips, the undo entries' names.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

#include "app/accessible_names.h"
#include "app/q_text.h"
#include "app/localize_widget.h"
#include "app/main_window.h"
#include "app/menu_mnemonics.h"
#include "app/qt_translations.h"
#include "app/recent_files.h"
#include "app/main_window_rules.h"
#include "app/main_window_tree.h"

namespace zrk71 {

namespace {

// The tree items keep their node key under kTagRole. Menu entries keep their text id, as a string,
// under the "tag" property, which MarkMnemonics uses to find the English caption.
constexpr int kTagRole = Qt::UserRole;
const char* const kTagProperty = "tag";

// The tool-bar buttons' pictures.
QStyle::StandardPixmap ButtonIcon(WindowAction button) {
  // Buttons not listed here get the detailed-view icon.
  switch (button) {
    case WindowAction::NewButton:
      return QStyle::SP_FileIcon;
    case WindowAction::OpenButton:
      return QStyle::SP_DialogOpenButton;
    case WindowAction::SaveButton:
      return QStyle::SP_DialogSaveButton;
    case WindowAction::ReadButton:
      return QStyle::SP_ArrowDown;
    case WindowAction::PortButton:
      return QStyle::SP_ComputerIcon;
    case WindowAction::WriteButton:
      return QStyle::SP_ArrowUp;
    case WindowAction::AboutButton:
      return QStyle::SP_MessageBoxInformation;
    case WindowAction::InsertRowButton:
      return QStyle::SP_FileDialogNewFolder;
    case WindowAction::DeleteRowsButton:
      return QStyle::SP_TrashIcon;
    case WindowAction::MoveUpButton:
      return QStyle::SP_TitleBarShadeButton;
    case WindowAction::MoveDownButton:
      return QStyle::SP_TitleBarUnshadeButton;
    case WindowAction::SetForSelectedButton:
      return QStyle::SP_FileDialogListView;
    case WindowAction::FindButton:
      return QStyle::SP_FileDialogContentsView;
    default:
      return QStyle::SP_FileDialogDetailedView;
  }
}


}  // namespace

// Menus are created in the order of kWindowMenus. Every action that has a menu becomes an entry in
// it. Captions start as the number of their text id, matching the tag property.
void MainWindow::BuildMenus() {
  // The commands of the window itself; the others are bound by their owners (BindCommand).
  const std::pair<WindowAction, void (MainWindow::*)()> ownCommands[] = {
      {WindowAction::FileNew, &MainWindow::FileNew},
      {WindowAction::FileOpen, &MainWindow::FileOpen},
      {WindowAction::FileSave, &MainWindow::FileSave},
      {WindowAction::FileSaveAs, &MainWindow::FileSaveAs},
      {WindowAction::Exit, &MainWindow::FileExit},
      {WindowAction::ModelInfo, &MainWindow::ModelInfo},
      {WindowAction::Undo, &MainWindow::EditUndo},
      {WindowAction::Redo, &MainWindow::EditRedo},
      {WindowAction::EditChannel, &MainWindow::OpenEditorAtCurrentCell},
      {WindowAction::Language, &MainWindow::SetLanguage},
      {WindowAction::Initialise, &MainWindow::SetInit},
      {WindowAction::ShowToolBar, &MainWindow::ToggleToolBar},
      {WindowAction::ShowStatusBar, &MainWindow::ToggleStatusBar},
      {WindowAction::About, &MainWindow::HelpAbout},
  };
  for (std::size_t m = 0; m < kWindowMenuCount; ++m) {
    const WindowMenuEntry& spec = kWindowMenus[m];
    QMenu* menu = menuBar()->addMenu(QString::number(spec.textId));
    menu->setObjectName(Q(spec.name));
    menu->menuAction()->setObjectName(Q(spec.name));
    menu->menuAction()->setProperty(kTagProperty, QString::number(spec.textId));
    menus_[m] = menu;
  }
  for (std::size_t a = 0; a < kWindowActionCount; ++a) {
    const auto entry = static_cast<WindowAction>(a);
    const WindowActionEntry& spec = WindowActionSpec(entry);
    // Actions without a menu are tool bar buttons and are built in BuildToolBar.
    if (spec.menu == WindowMenu::Count) continue;
    QMenu* menu = Menu(spec.menu);
    if (spec.separatorBefore) menu->addSeparator();
    // Entries without a text id (0) take their texts from the window itself.
    QAction* action = menu->addAction(spec.textId ? QString::number(spec.textId) : QString());
    action->setObjectName(Q(spec.name));
    if (spec.textId) action->setProperty(kTagProperty, QString::number(spec.textId));
    // Empty shortcut strings in the table are skipped.
    QList<QKeySequence> keys;
    for (std::string_view key : spec.shortcuts) {
      if (!key.empty()) keys.append(QKeySequence(Q(key)));
    }
    action->setShortcuts(keys);
    action->setCheckable(spec.checkable);
    if (spec.hidden) action->setVisible(false);
    // Disabled until a command is bound to it.
    action->setEnabled(false);
    // The bound command is looked up only when the entry is triggered, so a later BindCommand
    // replaces it.
    connect(action, &QAction::triggered, this, [this, entry] { RunCommand(entry); });
    actions_[a] = action;
  }
  for (const auto& [entry, slot] : ownCommands) {
    // slot is copied into its own capture because the lambda takes a copy of each member pointer.
    BindCommand(entry, [this, slot = slot] { (this->*slot)(); });
  }
  // File > Open Recent, after Open.
  recentMenu_ = new QMenu(QString::number(kTextOpenRecentMenu), this);
  recentMenu_->setObjectName("mnuFileRecent");
  recentMenu_->menuAction()->setObjectName("mnuFileRecent");
  recentMenu_->menuAction()->setProperty(kTagProperty, QString::number(kTextOpenRecentMenu));
  // Open Recent is inserted in front of the Restore Backup entry, and its list is read from the
  // settings folder.
  Menu(WindowMenu::File)->insertMenu(Action(WindowAction::RestoreBackup), recentMenu_);
  recentFiles_ = ReadRecentFiles(session_.SettingsFolder());
  FillRecentMenu();
}

void MainWindow::RunCommand(WindowAction entry) {
  const std::function<void()>& command = boundCommands_[Index(entry)];
  if (!command) return;
  // Undo and Redo drop an open cell edit with the redraw, the view toggles leave it open (their
  // check mark has already changed); the other commands store it first and do not run when it
  // is refused.
  const bool storesCellEdit = entry != WindowAction::Undo && entry != WindowAction::Redo &&
                              entry != WindowAction::ShowToolBar &&
                              entry != WindowAction::ShowStatusBar;
  // A pending cell edit that cannot be stored cancels the command.
  if (storesCellEdit && !SaveOldGridData(kBroadcastGrid)) return;
  command();
}

// Builds a button for every action without a menu. A button with a triggers entry copies that
// entry's enabled state, follows its changes and triggers it. The toggle action is hidden and the
// window's context menu is turned off, so the bar cannot be hidden from a menu.
void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName("tbToolBar");
  toolBar_->setMovable(false);
  toolBar_->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  QStyle* style = this->style();
  for (std::size_t a = 0; a < kWindowActionCount; ++a) {
    const auto entry = static_cast<WindowAction>(a);
    const WindowActionEntry& spec = WindowActionSpec(entry);
    if (spec.menu != WindowMenu::Count) continue;
    if (spec.separatorBefore) toolBar_->addSeparator();
    QAction* button = toolBar_->addAction(style->standardIcon(ButtonIcon(entry)), QString());
    button->setObjectName(Q(spec.name));
    button->setToolTip(spec.textId ? QString::number(spec.textId) : QString());
    button->setCheckable(spec.checkable);
    actions_[a] = button;
    // Buttons with no menu entry to trigger stay enabled and unlinked.
    if (spec.triggers == WindowAction::Count) continue;
    QAction* menuEntry = Action(spec.triggers);
    button->setEnabled(menuEntry->isEnabled());
    connect(menuEntry, &QAction::changed, button,
            [button, menuEntry] { button->setEnabled(menuEntry->isEnabled()); });
    connect(button, &QAction::triggered, menuEntry, &QAction::trigger);
  }
  // The test data button switches test data mode directly when it is toggled.
  QAction* test = Action(WindowAction::TestDataButton);
  test->setToolTip(Tr(kTextTestDataToolTip));
  connect(test, &QAction::toggled, this, &MainWindow::SetTestDataMode);
}

// Qt's own translations come first, then the window texts. Mnemonics are marked only after the
// captions are in the new language, and controls are named last.
void MainWindow::ApplyLanguage() {
  UseQtTranslations(session_.texts.ActiveLanguage());
  LocalizeWidget(*this, session_.texts);
  if (findBox_) findBox_->setPlaceholderText(Tr(kTextFindPlaceholder));
  // What a screen reader says for the controls that have no label beside them.
  tree_->setAccessibleName(Tr(kTextTreeName));
  channelGrid_->setAccessibleName(Tr(kTextChannelGridName));
  channelGrid_->setAccessibleDescription(Tr(kTextChannelGridDescription));
  broadcastGrid_->setAccessibleName(Tr(kTextBroadcastGridName));
  findBox_->setAccessibleName(SpokenText(Tr(kTextFindPlaceholder)));
  findBox_->setAccessibleDescription(Tr(kTextFindDescription));
  // The tool bar shows pictures alone; their tool tips are what is read.
  for (QAction* button : toolBar_->actions()) {
    // Each button's icon text is the spoken form of its tool tip.
    if (!button->isSeparator()) button->setIconText(SpokenText(button->toolTip()));
  }
  for (QMenu* menu : menus_) MarkMnemonics(*menu);
  MarkMnemonics(*menuBar());
  NameControls(*this);
}

// Only buttons linked to a menu entry are changed, and the entry's first shortcut is appended in
// native text. A second call would append the key again.
void MainWindow::AddKeysToToolTips() {
  // Once, as the tool tips are localised once: "Insert Row (Ins)".
  for (std::size_t a = 0; a < kWindowActionCount; ++a) {
    const WindowActionEntry& spec = WindowActionSpec(static_cast<WindowAction>(a));
    if (spec.menu != WindowMenu::Count || spec.triggers == WindowAction::Count) continue;
    QAction* button = actions_[a];
    const QKeySequence key = Action(spec.triggers)->shortcut();
    QString tip = SpokenText(button->toolTip());
    if (!key.isEmpty()) tip += " (" + key.toString(QKeySequence::NativeText) + ")";
    button->setToolTip(tip);
  }
}

// The English texts are loaded once and kept. Visible entries are listed before hidden ones, so
// hidden entries never take a letter first. Tagged entries look up their English caption, and Undo
// and Redo rebuild theirs from the workspace; any other entry gets an empty English text.
void MainWindow::MarkMnemonics(QWidget& menu) {
  // The letters come from the English captions, so a Chinese menu marks the same keys.
  if (!english_) english_ = std::make_unique<LanguageTexts>(session_.programFolder, Language::English);
  std::vector<QAction*> entries;
  std::vector<MenuCaption> captions;
  // The entries shown choose their letters before those the window hides.
  QList<QAction*> actions;
  for (QAction* action : menu.actions()) {
    if (action->isVisible()) actions.append(action);
  }
  for (QAction* action : menu.actions()) {
    if (!action->isVisible()) actions.append(action);
  }
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    std::string english;
    if (const int tag = action->property(kTagProperty).toInt()) {
      english = english_->LookupText(tag);
    } else if (action == Action(WindowAction::Undo)) {
      english = UndoMenuText(session_.workspace, *english_);
    } else if (action == Action(WindowAction::Redo)) {
      english = RedoMenuText(session_.workspace, *english_);
    }
    entries.push_back(action);
    captions.push_back({action->text().toStdString(), english});
  }
  // WithMnemonics returns one caption per entry, in the same order, and each is set back by index.
  const std::vector<std::string> marked = WithMnemonics(captions);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->setText(Q(marked[i]));
}

void MainWindow::BindCommand(WindowAction entry, std::function<void()> command) {
  // Tool bar buttons and Count are ignored. An empty command disables the entry.
  if (entry == WindowAction::Count || WindowActionSpec(entry).menu == WindowMenu::Count) return;
  boundCommands_[Index(entry)] = std::move(command);
  Action(entry)->setEnabled(static_cast<bool>(boundCommands_[Index(entry)]));
}

// Shows the TestData entry, then adds or removes the tree's children for nodes marked
// InTestDataMode, matched by their key. A child is added only when missing and deleted only when
// present, so repeated calls change nothing. With no root item, only the flag and the entry
// change.
void MainWindow::SetTestDataMode(bool on) {
  testDataMode_ = on;
  Action(WindowAction::TestData)->setVisible(on);
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return;
  for (const TreeNode& node : kTreeNodes) {
    if (node.shown != TreeNodeShown::InTestDataMode) continue;
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
      // If several children carry the same key, the last one found is used.
      if (root->child(i)->data(0, kTagRole).toString() == Q(node.key)) item = root->child(i);
    }
    if (on && !item) {
      item = new QTreeWidgetItem(root, {Q(TreeNodeText(node, session_.texts))});
      item->setData(0, kTagRole, Q(node.key));
    } else if (!on && item) {
      delete item;
    }
  }
}

// Both captions are rebuilt from the workspace. Each entry is enabled only while there is a step
// to undo or redo. The Edit menu's mnemonics are marked again because its texts were replaced.
void MainWindow::UpdateUndoEntries() {
  QAction* undo = Action(WindowAction::Undo);
  QAction* redo = Action(WindowAction::Redo);
  undo->setText(Q(UndoMenuText(session_.workspace, session_.texts)));
  redo->setText(Q(RedoMenuText(session_.workspace, session_.texts)));
  undo->setEnabled(UndoStepName(session_.workspace).has_value());
  redo->setEnabled(RedoStepName(session_.workspace).has_value());
  MarkMnemonics(*Menu(WindowMenu::Edit));
}

// The check mark has already changed when this runs, so visibility follows it. The controls are
// then resized with the current splitter position.
void MainWindow::ToggleToolBar() {
  QAction* entry = Action(WindowAction::ShowToolBar);
  toolBar_->setVisible(entry->isChecked());
  SizeControls(SplitterTwips());
}

void MainWindow::ToggleStatusBar() {
  QAction* entry = Action(WindowAction::ShowStatusBar);
  statusBar()->setVisible(entry->isChecked());
  SizeControls(SplitterTwips());
}

}  // namespace zrk71
