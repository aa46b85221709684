#include "app/main_window.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

#include "app/about_dialog.h"
#include "app/broadcast_cell_delegate.h"
#include "app/channel_cell_delegate.h"
#include "app/csv_import_dialog.h"
#include "app/csv_commands.h"
#include "app/text_commands.h"
#include "app/print_commands.h"
#include "app/grid_models.h"
#include "base/fixed_messages.h"
#include "app/language_dialog.h"
#include "app/localize_widget.h"
#include "app/main_window_rules.h"
#include "app/main_window_tree.h"
#include "app/qt_translations.h"
#include "app/window_geometry.h"
#include "editors/channel_editor_dialog.h"
#include "editors/dialog_names.h"
#include "image/model_dialog.h"
#include "document/new_data.h"
#include "link/fleet_dialog.h"
#include "link/restore_backup_dialog.h"
#include "service/test_data_dialog.h"
#include "link/window_link.h"

namespace zrk71 {

namespace {

constexpr int kTagRole = Qt::UserRole;
const char* const kTagProperty = "tag";

constexpr int kTitleRowTwips = 500;
constexpr int kInitialSplitterTwips = 3000;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tool-bar buttons' pictures.
QStyle::StandardPixmap ButtonIcon(WindowAction button) {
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
    default:
      return QStyle::SP_FileDialogDetailedView;
  }
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName("frmMain");
  setAcceptDrops(true);
  BuildMenus();
  BuildToolBar();
  BuildGrids();
  statusBar()->setObjectName("sbStatusBar");
  statusBar()->setSizeGripEnabled(true);
  setMinimumWidth(TwipsToPixels(kMinMainWindowWidthTwips));

  // Visibility of the entries that depend on the run's settings.
  Action(WindowAction::ProductionExport)->setVisible(session_.run.FactoryTestMode);
  Action(WindowAction::TestData)->setVisible(false);
  Action(WindowAction::TestDataButton)->setVisible(false);
  Action(WindowAction::TwoTone)->setVisible(session_.run.FeatureFlags[1] != 0);

  fileCommands_ = std::make_unique<FileCommands>(
      session_.workspace, session_.prompt, session_.files, session_.texts,
      FileCommandHooks{[this] { ResetData(); }, [this] { ShowListByData(); },
                       [this] { UpdateCaption(); }});
  link_ = std::make_unique<WindowLink>(
      session_, *this,
      WindowLink::WindowHooks{[this] { FileSave(); }, [this] { ShowListByData(); },
                              [this] { RestoreBackup(); }});
  BindCommand(WindowAction::ReadFromRadio, [this] { ReadFromRadio(); });
  BindCommand(WindowAction::WriteToRadio, [this] { WriteToRadio(); });
  BindCommand(WindowAction::WriteSeveral, [this] { WriteSeveral(); });
  BindCommand(WindowAction::EmbeddedMessage, [this] { EmbeddedMessage(); });
  BindCommand(WindowAction::PortSettings, [this] { SetCom(); });
  OpenChannelEditor = [this](int number) { EditChannel(number); };
  BindCommand(WindowAction::FunctionSettings,
              [this] { EditArea("functions", {EditStep::FunctionSettings}); });
  BindCommand(WindowAction::ProgrammableKeys,
              [this] { EditArea("keys", {EditStep::ProgrammableKeys}); });
  BindCommand(WindowAction::CommBook, [this] { EditArea("comm-book", {EditStep::CommuBook}); });
  BindCommand(WindowAction::Dtmf, [this] { EditArea("dtmf", {EditStep::Dtmf}); });
  BindCommand(WindowAction::FiveTone, [this] { EditArea("five-tone", {EditStep::FiveTone}); });
  // Entries the window does not show (2-tone only with FeatureFlags flag 2); the tree's click
  // handler knows their keys.
  BindCommand(WindowAction::TwoTone, [this] { EditArea("two-tone", {EditStep::TwoTone}); });
  BindCommand(WindowAction::ScanLists, [this] { EditArea("scan", {EditStep::Scan}); });
  BindCommand(WindowAction::Alerts, [this] { EditArea("alerts", {EditStep::Alerts}); });
  BindCommand(WindowAction::RogerBeep, [this] { EditArea("roger-beep", {EditStep::RogerBeep}); });
  BindCommand(WindowAction::TestData, [this] {
    TestDataDialog dialog(session_, testData_, lastTestDataFile_, this);
    dialog.exec();
  });
  BindCommand(WindowAction::ProductionExport,
              [this] { MakeDialog("production-export", session_, this)->exec(); });
  csv_ = std::make_unique<CsvCommands>(session_, *this, [this] { ShowListByData(); });
  BindCommand(WindowAction::CopyRows, [this] { CopyRows(); });
  BindCommand(WindowAction::CutRows, [this] { CutRows(); });
  BindCommand(WindowAction::PasteRows, [this] { PasteRows(); });
  BindCommand(WindowAction::InsertRow, [this] { InsertRow(); });
  BindCommand(WindowAction::DeleteRows, [this] { DeleteRows(); });
  BindCommand(WindowAction::ClearRows, [this] { ClearRows(); });
  BindCommand(WindowAction::MoveRowsUp, [this] { MoveRows(-1); });
  BindCommand(WindowAction::MoveRowsDown, [this] { MoveRows(+1); });
  BindCommand(WindowAction::SortByFrequency, [this] { SortRows(ChannelSortKey::RxFrequency); });
  BindCommand(WindowAction::SortByName, [this] { SortRows(ChannelSortKey::Name); });
  BindCommand(WindowAction::SortByTone, [this] { SortRows(ChannelSortKey::Tone); });
  BindCommand(WindowAction::SetForSelected, [this] { SetForSelected(); });
  BindCommand(WindowAction::FindChannel, [this] { FindChannel(); });
  BindCommand(WindowAction::SelectAllRows, [this] { channelGrid_->selectAll(); });
  // The grid's entries answer their keys while the grid or its find box has the focus.
  for (const WindowAction entry : kChannelGridActions) {
    QAction* action = Action(entry);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    channelPage_->addAction(action);
  }
  BindCommand(WindowAction::RestoreBackup, [this] { RestoreBackup(); });
  BindCommand(WindowAction::ImportCsv, [this] { csv_->ImportCsv(); });
  BindCommand(WindowAction::ExportCsv, [this] { csv_->ExportCsv(); });
  text_ = std::make_unique<TextCommands>(
      session_, *this, [this] { ShowListByData(); }, [this](int number) { SelectChannel(number); },
      [this](std::function<void(const Workspace&)> done) { link_->ReadForCompare(std::move(done)); });
  BindCommand(WindowAction::CompareWith, [this] { text_->CompareWith(); });
  BindCommand(WindowAction::ExportText, [this] { text_->ExportText(); });
  BindCommand(WindowAction::ImportText, [this] { text_->ImportText(); });
  print_ = std::make_unique<PrintCommands>(session_, *this, [this] { return SelectedChannels(); });
  BindCommand(WindowAction::Print, [this] { print_->Print(); });
  BindCommand(WindowAction::PrintPreview, [this] { print_->PrintPreview(); });
  BindCommand(WindowAction::ExportPdf, [this] { print_->ExportPdf(); });
  ApplyLanguage();
  Action(WindowAction::ShowToolBar)->setChecked(true);
  Action(WindowAction::ShowStatusBar)->setChecked(true);
  SetUpGridWidths();
  ClearHistory(session_.workspace);
  LoadShowTree();
  ShowListByData();
  loaded_ = true;
}

MainWindow::~MainWindow() {
  // An open cell editor is committed as the grid goes; the window is no longer there to hear it.
  channelModel_->EditCell = nullptr;
  channelModel_->DropRows = nullptr;
  disconnect(channelModel_, nullptr, this, nullptr);
}

QString MainWindow::Tr(int id) const {
  return Q(session_.texts.LookupText(id));
}

std::string MainWindow::Fixed(FixedTextId id) const {
  return FixedText(session_.texts, id);
}

int MainWindow::TwipsToPixels(int twips) const {
  return zrk71::TwipsToPixels(twips, logicalDpiX());
}
int MainWindow::PixelsToTwips(int pixels) const {
  return zrk71::PixelsToTwips(pixels, logicalDpiX());
}

RecordTableModel* MainWindow::ChannelGridModel() const {
  return channelModel_;
}
RecordTableModel* MainWindow::BroadcastGridModel() const {
  return broadcastModel_;
}
std::vector<int> MainWindow::SelectedChannels() const {
  std::vector<int> numbers;
  if (channelGrid_->selectionModel() == nullptr) return numbers;
  for (const QModelIndex& index : channelGrid_->selectionModel()->selectedIndexes()) {
    numbers.push_back(index.row() + 1);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

QLineEdit* MainWindow::Text2() const {
  return broadcastCells_->FrequencyEditor();
}
QComboBox* MainWindow::ComboRScan() const {
  return broadcastCells_->ScanEditor();
}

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
    if (spec.menu == WindowMenu::Count) continue;
    QMenu* menu = Menu(spec.menu);
    if (spec.separatorBefore) menu->addSeparator();
    // Entries without a text id (0) take their texts from the window itself.
    QAction* action = menu->addAction(spec.textId ? QString::number(spec.textId) : QString());
    action->setObjectName(Q(spec.name));
    if (spec.textId) action->setProperty(kTagProperty, QString::number(spec.textId));
    QList<QKeySequence> keys;
    for (std::string_view key : spec.shortcuts) {
      if (!key.empty()) keys.append(QKeySequence(Q(key)));
    }
    action->setShortcuts(keys);
    action->setCheckable(spec.checkable);
    if (spec.hidden) action->setVisible(false);
    // Disabled until a command is bound to it.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, entry] { RunCommand(entry); });
    actions_[a] = action;
  }
  for (const auto& [entry, slot] : ownCommands) {
    BindCommand(entry, [this, slot = slot] { (this->*slot)(); });
  }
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
  if (storesCellEdit && !SaveOldGridData(kBroadcastGrid)) return;
  command();
}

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
    if (spec.triggers == WindowAction::Count) continue;
    QAction* menuEntry = Action(spec.triggers);
    button->setEnabled(menuEntry->isEnabled());
    connect(menuEntry, &QAction::changed, button,
            [button, menuEntry] { button->setEnabled(menuEntry->isEnabled()); });
    connect(button, &QAction::triggered, menuEntry, &QAction::trigger);
  }
  QAction* test = Action(WindowAction::TestDataButton);
  test->setToolTip(Tr(kTextTestDataToolTip));
  connect(test, &QAction::toggled, this, &MainWindow::SetTestDataMode);
}

void MainWindow::BuildGrids() {
  tree_ = new QTreeWidget;
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(TwipsToPixels(kMinSplitterTwips));
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { TreeNodeClicked(item); });

  auto makeGrid = [this](const char* name, QAbstractItemModel* model) {
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->installEventFilter(this);
    return grid;
  };
  channelModel_ = new ChannelTableModel(session_.workspace, session_.texts, session_.prompt, this);
  broadcastModel_ =
      new BroadcastTableModel(session_.workspace, session_.texts, session_.prompt, this);
  channelGrid_ = makeGrid("MSFlexGrid1_0", channelModel_);
  broadcastGrid_ = makeGrid("MSFlexGrid1_2", broadcastModel_);

  // The channel grid as a spreadsheet: whole rows selected, cells edited by typing into them,
  // rows dragged to another place, a find box above it.
  channelGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  channelGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  channelGrid_->setItemDelegate(new ChannelCellDelegate(session_.texts, channelGrid_));
  channelGrid_->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::EditKeyPressed);
  channelGrid_->setDragEnabled(true);
  channelGrid_->setAcceptDrops(true);
  channelGrid_->setDropIndicatorShown(true);
  channelGrid_->setDragDropMode(QAbstractItemView::DragDrop);
  channelGrid_->setDefaultDropAction(Qt::MoveAction);
  channelGrid_->setDragDropOverwriteMode(false);
  channelGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(channelGrid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowChannelGridMenu(at); });
  channelModel_->EditCell = [this](int row, int column, const QVariant& value) {
    return EditChannelCell(row, column, value);
  };
  channelModel_->DropRows = [this](const std::vector<int>& rows, int before) {
    return DropChannelRows(rows, before);
  };
  connect(channelModel_, &QAbstractItemModel::modelReset, this, [this] { ApplyFilter(); });
  connect(channelModel_, &QAbstractItemModel::dataChanged, this, [this] { ApplyFilter(); });
  findBox_ = new QLineEdit;
  findBox_->setObjectName("txtFind");
  findBox_->setClearButtonEnabled(true);
  findBox_->setProperty("placeholderTag", kTextFindPlaceholder);
  connect(findBox_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  connect(findBox_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  findBox_->installEventFilter(this);
  channelPage_ = new QWidget;
  channelPage_->setObjectName("pnlChannels");
  auto* channelLayout = new QVBoxLayout(channelPage_);
  channelLayout->setContentsMargins(0, 0, 0, 0);
  channelLayout->setSpacing(2);
  channelLayout->addWidget(findBox_);
  channelLayout->addWidget(channelGrid_);

  connect(channelGrid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    channelGrid_->setCurrentIndex(index);
    OpenEditorAtCurrentCell();
  });
  // The broadcast list is edited in its cells; each stored cell is one undo step.
  broadcastCells_ = new BroadcastCellDelegate(*broadcastGrid_);
  broadcastGrid_->setItemDelegate(broadcastCells_);
  broadcastGrid_->setEditTriggers(QAbstractItemView::DoubleClicked);
  connect(broadcastModel_, &BroadcastTableModel::Edited, this,
          [this](int row) { CommitStep({EditStep::BroadcastEdit, row}); });

  grids_ = new QStackedWidget;
  grids_->addWidget(channelPage_);
  grids_->addWidget(broadcastGrid_);

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName("imgSplitter");
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(tree_);
  splitter_->addWidget(grids_);
  splitter_->setStretchFactor(1, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int position) {
    const int twips = PixelsToTwips(position);
    const int clamped = ClampSplitterDrag(twips, PixelsToTwips(width()));
    if (clamped != twips) SizeControls(clamped);
  });
  setCentralWidget(splitter_);
  resize(TwipsToPixels(15000), TwipsToPixels(9000));
  SizeControls(kInitialSplitterTwips);
}

void MainWindow::SetUpGridWidths() {
  auto apply = [this](QTableView* grid, const auto& columns) {
    grid->horizontalHeader()->setFixedHeight(TwipsToPixels(kTitleRowTwips));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
      const int twips = columns[static_cast<std::size_t>(c)].widthTwips;
      if (twips == 0) {
        grid->setColumnHidden(c, true);
      } else {
        grid->setColumnWidth(c, TwipsToPixels(twips));
      }
    }
  };
  apply(channelGrid_, kChannelGridColumnTable);
  apply(broadcastGrid_, kBroadcastGridColumnTable);
}

void MainWindow::ApplyLanguage() {
  UseQtTranslations(session_.texts.ActiveLanguage());
  LocalizeWidget(*this, session_.texts);
  if (findBox_) findBox_->setPlaceholderText(Tr(kTextFindPlaceholder));
}

void MainWindow::LoadShowTree() {
  tree_->clear();
  auto* root = new QTreeWidgetItem(tree_, {Q(ModelDisplayNameFor(session_.workspace.ModelId))});
  root->setData(0, kTagRole, Q(kTreeRootKey));
  for (const TreeNode& node : kTreeNodes) {
    if (!TreeNodeIsShown(node, testDataMode_)) continue;
    auto* item = new QTreeWidgetItem(root, {Q(TreeNodeText(node, session_.texts))});
    item->setData(0, kTagRole, Q(node.key));
  }
  root->setExpanded(true);
}

void MainWindow::TreeNodeClicked(QTreeWidgetItem* item) {
  if (!loaded_ || !item) return;
  if (!SaveOldGridData(kBroadcastGrid)) return;
  const TreeNode* node = FindTreeNode(item->data(0, kTagRole).toString().toStdString());
  if (!node) return;
  switch (node->target) {
    case TreeTarget::ChannelGrid:
      ShowGrid(kChannelGrid);
      break;
    case TreeTarget::BroadcastGrid:
      ShowGrid(kBroadcastGrid);
      break;
    case TreeTarget::Command:
      // Each area node opens what its menu entry opens.
      if (QAction* action = Action(node->command); action->isEnabled()) action->trigger();
      break;
    case TreeTarget::Nothing:
      break;
  }
}

void MainWindow::BindCommand(WindowAction entry, std::function<void()> command) {
  if (entry == WindowAction::Count || WindowActionSpec(entry).menu == WindowMenu::Count) return;
  boundCommands_[Index(entry)] = std::move(command);
  Action(entry)->setEnabled(static_cast<bool>(boundCommands_[Index(entry)]));
}

void MainWindow::SetTestDataMode(bool on) {
  testDataMode_ = on;
  Action(WindowAction::TestData)->setVisible(on);
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return;
  for (const TreeNode& node : kTreeNodes) {
    if (node.shown != TreeNodeShown::InTestDataMode) continue;
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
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

void MainWindow::SelectChannel(int number) {
  if (number < 1 || number > kChannelGridRows) return;
  ShowGrid(kChannelGrid);
  const QModelIndex index = channelModel_->index(number - 1, 0);
  channelGrid_->setCurrentIndex(index);
  channelGrid_->selectRow(number - 1);
  channelGrid_->scrollTo(index);
}

void MainWindow::ShowGrid(int grid) {
  grids_->setCurrentWidget(grid == kBroadcastGrid ? broadcastGrid_
                                                  : static_cast<QWidget*>(channelPage_));
  for (const WindowAction entry : kChannelGridActions) {
    Action(entry)->setEnabled(grid != kBroadcastGrid);
  }
}

void MainWindow::LoadShowList() {
  channelModel_->Reload();
  broadcastModel_->Reload();
}

void MainWindow::UpdateCaption() {
  const Workspace& w = session_.workspace;
  setWindowTitle(Q(MainWindowCaption(ModelDisplayNameFor(w.ModelId), w.Band.BandText,
                                     session_.texts.LookupText(2012), w.CurrentFilePath)));
}

void MainWindow::ShowListByData() {
  UpdateCaption();
  UpdateUndoEntries();
  // The grids read every row from the records again (an open cell editor is dropped).
  LoadShowList();
}

void MainWindow::ReShowGrid(int grid, int row) {
  if (grid == kChannelGrid) channelModel_->RowChanged(row);
  if (grid == kBroadcastGrid) broadcastModel_->RowChanged(row);
}

void MainWindow::OpenEditorAtCurrentCell() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const int column = current.column();
  if (row < 1 || column < 1) return;
  channelRow_ = row;
  channelColumn_ = column;
  if (OpenChannelEditor) OpenChannelEditor(row);
}

bool MainWindow::SaveOldGridData(int grid) {
  return grid != kBroadcastGrid || broadcastCells_->CommitOpenEditor();
}

void MainWindow::HideCellEditors() {
  broadcastCells_->CloseOpenEditor();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key an open cell editor left (its Return, say) is not the grid's.
  if (event->type() == QEvent::KeyPress && watched == channelGrid_ && !ChannelCellEditorOpen()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenEditorAtCurrentCell();
      return true;
    }
    if (ChannelGridKey(key)) return true;
  }
  if (event->type() == QEvent::KeyPress && watched == findBox_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      findBox_->clear();
      channelGrid_->setFocus();
      return true;
    }
    if (key->key() == Qt::Key_Down) {
      channelGrid_->setFocus();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::ChannelCellEditorOpen() const {
  for (QWidget* child : channelGrid_->viewport()->findChildren<QWidget*>(
           QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && child->objectName().contains("Cell")) return true;
  }
  return false;
}

bool MainWindow::ChannelGridKey(QKeyEvent* event) {
  // The grid's entries by their keys, also where no shortcut reaches the grid (a window that
  // is not active).
  const QKeySequence pressed(event->keyCombination());
  for (const WindowAction entry : kChannelGridActions) {
    QAction* action = Action(entry);
    if (!action->isEnabled() || !action->shortcuts().contains(pressed)) continue;
    action->trigger();
    return true;
  }
  return false;
}

void MainWindow::ShowClipboardKey(ClipboardKey key, int row) {
  ChannelTable& table = session_.workspace.Data.Channels;
  // The text of the row as it was, for the system clipboard.
  const std::string text = WriteChannelRowsText(table, std::vector<int>{row});
  const ClipboardResult result = ApplyClipboardKey(clipboard_, table, session_.workspace.Band.BandCode,
                                                   row, key, session_.prompt, session_.texts);
  if (key != ClipboardKey::Paste &&
      (result == ClipboardResult::Copied || result == ClipboardResult::Changed)) {
    clipboard_.holdsRows = false;
    clipboard_.text = text;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
  if (result != ClipboardResult::Changed) return;
  ReShowGrid(kChannelGrid, row);
  CommitStep({key == ClipboardKey::Cut ? EditStep::ChannelCut : EditStep::ChannelPaste, row});
}

std::vector<int> MainWindow::SelectedChannelRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : channelGrid_->selectionModel()->selectedRows()) {
    if (!channelGrid_->isRowHidden(index.row())) rows.push_back(index.row() + 1);
  }
  std::sort(rows.begin(), rows.end());
  // A current row outside the selection is the one the keys act on.
  const QModelIndex current = channelGrid_->currentIndex();
  if (current.isValid() &&
      std::find(rows.begin(), rows.end(), current.row() + 1) == rows.end()) {
    return {current.row() + 1};
  }
  return rows;
}

void MainWindow::SelectChannelRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  QItemSelection selection;
  for (const int row : rows) {
    selection.select(channelModel_->index(row - 1, 0),
                     channelModel_->index(row - 1, kChannelGridColumns - 1));
  }
  const int column = std::max(1, channelGrid_->currentIndex().column());
  channelGrid_->selectionModel()->setCurrentIndex(channelModel_->index(rows.front() - 1, column),
                                                  QItemSelectionModel::NoUpdate);
  channelGrid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  channelGrid_->scrollTo(channelGrid_->currentIndex());
}

void MainWindow::ChannelRowsChanged(StepName step, const std::vector<int>& select) {
  channelModel_->AllRowsChanged();
  CommitStep(step);
  SelectChannelRows(select);
}

void MainWindow::CopyRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    ShowClipboardKey(ClipboardKey::Copy, rows.front());
    return;
  }
  CopyChannelRows(clipboard_, session_.workspace.Data.Channels, rows);
  QGuiApplication::clipboard()->setText(QString::fromStdString(clipboard_.text));
}

void MainWindow::CutRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    ShowClipboardKey(ClipboardKey::Cut, rows.front());
    return;
  }
  const ClipboardResult result = CutChannelRows(clipboard_, session_.workspace.Data.Channels, rows,
                                                session_.prompt, session_.texts);
  if (result == ClipboardResult::Refused) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(clipboard_.text));
  if (result == ClipboardResult::Changed) ChannelRowsChanged({EditStep::CutRows}, rows);
}

void MainWindow::PasteRows() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  switch (ChoosePasteSource(clipboard_, text)) {
    case PasteSource::Text:
      PasteText(row, text);
      return;
    case PasteSource::CopiedRows: {
      if (PasteChannelRows(clipboard_, session_.workspace.Data.Channels, row, session_.prompt,
                           session_.texts) != ClipboardResult::Changed) {
        return;
      }
      std::vector<int> pasted;
      for (std::size_t i = 0; i < clipboard_.rows.size(); ++i) pasted.push_back(row + int(i));
      ChannelRowsChanged({EditStep::PasteRows}, pasted);
      return;
    }
    case PasteSource::OneChannel:
      ShowClipboardKey(ClipboardKey::Paste, row);
      return;
  }
}

void MainWindow::PasteText(int row, const std::string& text) {
  Workspace& w = session_.workspace;
  const ChannelCsvImport import = ReadChannelRowsText(text, row, w.Band.limits, w.Data.Channels);
  if (import.problem != CsvFileProblem::None) {
    session_.prompt.Show(CsvProblemText(import, session_.texts), {}, PromptIcon::Warning);
    return;
  }
  // Rows the import adjusted or refused are shown first, as a CSV file's are.
  if (import.Count(CsvRowStatus::Imported) != static_cast<int>(import.rows.size())) {
    CsvImportDialog preview(import, session_.texts, this);
    preview.setWindowTitle(Tr(kTextStepPasteRows));
    if (preview.exec() != QDialog::Accepted) return;
  }
  if (ApplyChannelCsv(import, w.Data.Channels) == 0) return;
  std::vector<int> pasted;
  for (const ChannelCsvRow& r : import.rows) {
    if (r.status != CsvRowStatus::Refused) pasted.push_back(r.location);
  }
  ChannelRowsChanged({EditStep::PasteRows}, pasted);
}

void MainWindow::InsertRow() {
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  const RowEditResult result = InsertChannelRow(session_.workspace.Data.Channels, row);
  if (const std::string message = RowEditMessage(result, row, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::InsertRow, row}, {row});
}

void MainWindow::DeleteRows() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  const RowEditResult result = DeleteChannelRows(session_.workspace.Data.Channels, rows);
  if (const std::string message = RowEditMessage(result, 0, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::DeleteRows}, {rows.front()});
}

void MainWindow::ClearRows() {
  const std::vector<int> rows = SelectedChannelRows();
  const RowEditResult result = ClearChannelRows(session_.workspace.Data.Channels, rows);
  if (const std::string message = RowEditMessage(result, 0, session_.texts); !message.empty()) {
    session_.prompt.Show(message, {}, PromptIcon::Warning);
  }
  if (result == RowEditResult::Changed) ChannelRowsChanged({EditStep::ClearRows}, rows);
}

void MainWindow::MoveRows(int by) {
  const std::vector<int> rows = SelectedChannelRows();
  const RowsMoved moved = MoveChannelRows(session_.workspace.Data.Channels, rows, by);
  if (moved.result == RowEditResult::Changed) {
    ChannelRowsChanged({EditStep::MoveRows}, moved.rows);
  } else {
    SelectChannelRows(moved.rows);  // empty rows move with the selection
  }
}

bool MainWindow::DropChannelRows(const std::vector<int>& rows, int before) {
  const RowsMoved moved = zrk71::DropChannelRows(session_.workspace.Data.Channels, rows, before);
  if (moved.result != RowEditResult::Changed) return false;
  ChannelRowsChanged({EditStep::MoveRows}, moved.rows);
  return true;
}

void MainWindow::SortRows(ChannelSortKey key) {
  std::vector<int> rows = SelectedChannelRows();
  if (rows.size() <= 1) rows.clear();  // one row: every channel
  if (SortChannelRows(session_.workspace.Data.Channels, rows, key) != RowEditResult::Changed) {
    return;
  }
  ChannelRowsChanged({EditStep::SortChannels}, rows);
}

void MainWindow::SetForSelected() {
  const std::vector<int> rows = SelectedChannelRows();
  if (rows.empty()) return;
  const std::unique_ptr<QDialog> dialog = MakeSetForSelectedDialog(
      session_, rows,
      [this](const ChannelFieldsResult& result) {
        if (!result.refused.empty()) {
          session_.prompt.Show(ChannelFieldsReport(result, session_.texts), {},
                               PromptIcon::Warning);
        }
      },
      this);
  if (dialog->exec() != QDialog::Accepted) return;
  ChannelRowsChanged({EditStep::SetForSelected}, rows);
}

bool MainWindow::EditChannelCell(int row, int column, const QVariant& value) {
  const std::optional<ChannelField> field = ChannelColumnField(column);
  if (!field) return false;
  const std::vector<FieldChoice> choices = ChannelColumnCellChoices(column);
  ChannelFieldValue typed;
  std::string shown;
  if (choices.empty()) {
    typed.text = value.toString().trimmed().toStdString();
    shown = typed.text;
  } else {
    typed.stored = value.toInt();
    if (const auto entry = ChoiceFor(choices, typed.stored)) {
      shown = ChoiceLabel(choices[*entry], session_.texts);
    }
  }
  std::vector<int> numbers{row};
  const std::vector<int> selected = SelectedChannelRows();
  if (selected.size() > 1 && std::find(selected.begin(), selected.end(), row) != selected.end()) {
    std::string title = channelModel_->Title(column).toStdString();
    std::replace(title.begin(), title.end(), '\r', ' ');
    title.erase(std::remove(title.begin(), title.end(), '\n'), title.end());
    const PromptAnswer answer = session_.prompt.Ask(
        FillText(Tr(kTextApplyToSelected).toStdString(),
                 {title, shown, std::to_string(selected.size())}),
        {}, PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    if (answer == PromptAnswer::Yes) numbers = selected;
  }
  const std::vector<ChannelFieldSetting> values{{*field, typed}};
  const ChannelFieldsResult result =
      SetChannelFields(session_.workspace.Data.Channels, session_.workspace.Data.Options, numbers,
                       values, ChannelEditorContextFor(session_));
  if (numbers.size() == 1 && !result.refused.empty()) {
    session_.prompt.Show(result.refused.front().reason, {}, PromptIcon::Warning);
  } else if (!result.refused.empty()) {
    session_.prompt.Show(ChannelFieldsReport(result, session_.texts), {}, PromptIcon::Warning);
  }
  if (result.changed.empty()) return false;
  if (numbers.size() == 1) {
    ReShowGrid(kChannelGrid, row);
    CommitStep({EditStep::ChannelEdit, row});
  } else {
    channelModel_->AllRowsChanged();
    CommitStep({EditStep::SetForSelected});
  }
  return true;
}

void MainWindow::FindChannel() {
  ShowGrid(kChannelGrid);
  findBox_->setFocus();
  findBox_->selectAll();
}

void MainWindow::ApplyFilter() {
  if (!findBox_ || !channelGrid_) return;
  const std::string query = findBox_->text().toStdString();
  for (int row = 1; row <= kChannelGridRows; ++row) {
    std::array<std::string, kChannelGridColumns> cells;
    if (!query.empty()) {
      for (int c = 0; c < kChannelGridColumns; ++c) {
        cells[static_cast<std::size_t>(c)] = channelModel_->Text(row, c).toStdString();
      }
    }
    channelGrid_->setRowHidden(row - 1, !query.empty() && !ChannelRowMatches(cells, query));
  }
}

void MainWindow::FindNext() {
  const int from = channelGrid_->currentIndex().isValid() ? channelGrid_->currentIndex().row() + 1
                                                          : 0;
  for (int step = 1; step <= kChannelGridRows; ++step) {
    const int row = (from + step - 1) % kChannelGridRows + 1;
    if (channelGrid_->isRowHidden(row - 1)) continue;
    if (findBox_->text().isEmpty() && channelModel_->Text(row, 1).isEmpty()) continue;
    SelectChannelRows({row});
    channelGrid_->setFocus();
    return;
  }
}

void MainWindow::ShowChannelGridMenu(const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName("mnuChannelGrid");
  for (const WindowAction entry : kChannelGridActions) {
    const WindowActionEntry& spec = WindowActionSpec(entry);
    if (spec.separatorBefore) menu.addSeparator();
    menu.addAction(Action(entry));
  }
  menu.addSeparator();
  menu.addAction(Action(WindowAction::EditChannel));
  menu.exec(channelGrid_->viewport()->mapToGlobal(at));
}

int MainWindow::SplitterTwips() const {
  const QList<int> sizes = splitter_->sizes();
  return sizes.isEmpty() ? 0 : PixelsToTwips(sizes.front());
}

void MainWindow::SizeControls(int splitterTwips) {
  // Half the width limits only a drag (splitterMoved); a layout keeps 30 twips on each side.
  const int x = ClampSplitterLayout(splitterTwips, PixelsToTwips(width()));
  const int left = TwipsToPixels(x);
  splitter_->setSizes({left, std::max(0, width() - left - splitter_->handleWidth())});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (splitter_) SizeControls(SplitterTwips());
}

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

void MainWindow::Form_ReLoad() {
  ApplyLanguage();
  LoadShowTree();
  ShowListByData();
}

void MainWindow::FileExit() {
  close();
}
void MainWindow::FileNew() {
  fileCommands_->New();
}
void MainWindow::SetInit() {
  fileCommands_->Initialise();
}
void MainWindow::RestoreBackup() {
  const std::filesystem::path& folder = link_->BackupFolder();
  RestoreBackupDialog dialog(ListBackupEntries(folder, session_.texts), folder, session_.texts,
                             this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const auto chosen = dialog.ChosenFile()) fileCommands_->OpenBackup(chosen->string());
}

void MainWindow::FileOpen() {
  fileCommands_->Open();
}
void MainWindow::FileSave() {
  fileCommands_->Save();
}
void MainWindow::FileSaveAs() {
  fileCommands_->SaveAs();
}
void MainWindow::OpenFile(const QString& path) {
  fileCommands_->OpenPath(path.toStdString());
}

void MainWindow::ReadFromRadio() {
  link_->ReadFromRadio();
}
void MainWindow::WriteToRadio() {
  link_->WriteToRadio();
}
void MainWindow::WriteSeveral() {
  FleetDialog dialog(session_, link_->listPorts(), &link_->Radio(), link_->Transfers().safety,
                     this);
  dialog.exec();
}
void MainWindow::EmbeddedMessage() {
  link_->EmbeddedMessage();
}
void MainWindow::SetCom() {
  link_->PortSettings();
}

void MainWindow::ResetData() {
  NewData(session_.workspace, session_.programFolder);
  ClearClipboards();
}

void MainWindow::ClearClipboards() {
  clipboard_ = {};
}

void MainWindow::ModelInfo() {
  ModelDialog dialog(session_.texts, session_.prompt,
                     Q(ModelDisplayNameFor(session_.workspace.ModelId)),
                     session_.workspace.Band.BandCode, this);
  if (dialog.exec() != QDialog::Accepted) return;
  ChangeBand(session_.workspace, static_cast<std::int16_t>(dialog.SelectedBand()),
             session_.programFolder);
  ClearClipboards();
  CommitStep({EditStep::BandChange});
  ShowListByData();
}

void MainWindow::CommitStep(StepName name) {
  Commit(session_.workspace, name);
  UpdateUndoEntries();
}

void MainWindow::EditChannel(int number) {
  if (!SaveOldGridData(kBroadcastGrid)) return;
  ChannelEditorDialog dialog(session_, number, this);
  dialog.Applied = [this](int changed) {
    ReShowGrid(kChannelGrid, changed);
    CommitStep({EditStep::ChannelEdit, changed});
  };
  dialog.exec();
}

void MainWindow::EditArea(const QString& dialogName, StepName step) {
  if (!SaveOldGridData(kBroadcastGrid)) return;
  const std::unique_ptr<QDialog> dialog = MakeDialog(dialogName, session_, this);
  if (!dialog || dialog->exec() != QDialog::Accepted) return;
  CommitStep(step);
  // An editor's OK may have moved channels' signalling codes: the grid reads every row again.
  ShowListByData();
}

void MainWindow::EditUndo() {
  HideCellEditors();
  if (Undo(session_.workspace)) ShowListByData();
}

void MainWindow::EditRedo() {
  HideCellEditors();
  if (Redo(session_.workspace)) ShowListByData();
}

void MainWindow::UpdateUndoEntries() {
  QAction* undo = Action(WindowAction::Undo);
  QAction* redo = Action(WindowAction::Redo);
  undo->setText(Q(UndoMenuText(session_.workspace, session_.texts)));
  redo->setText(Q(RedoMenuText(session_.workspace, session_.texts)));
  undo->setEnabled(UndoStepName(session_.workspace).has_value());
  redo->setEnabled(RedoStepName(session_.workspace).has_value());
}

void MainWindow::SetLanguage() {
  LanguageDialog dialog(session_.texts, this);
  if (dialog.exec() != QDialog::Accepted) return;
  session_.texts.SetActiveLanguage(dialog.SelectedLanguage());
  Form_ReLoad();
}

void MainWindow::HelpAbout() {
  AboutDialog dialog(session_.texts, session_.prompt, this);
  dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!SaveOldGridData(kBroadcastGrid) || !fileCommands_->ConfirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (ShutDown) ShutDown();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (OpenDroppedFile(*event->mimeData())) event->acceptProposedAction();
}

bool MainWindow::OpenDroppedFile(const QMimeData& dropped) {
  const QList<QUrl> urls = dropped.urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return false;
  OpenFile(urls.front().toLocalFile());
  return true;
}

}  // namespace zrk71
