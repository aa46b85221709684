/*
 * Builds the main window around a session: a tree of data areas sits left of a splitter, and a
 * stack on the right holds the channel page (a find box over the channel grid) and the broadcast
 * grid, with menus, tool bar and status bar around them. The constructor binds each WindowAction
 * to a command through BindCommand. File, radio-link, CSV, text and print work goes to helper
 * objects, which call back into the window through small lambdas such as ShowListByData and
 * UpdateCaption. A change to the records ends in CommitStep, which records an undo step and
 * refreshes the undo entries and the caption. ShowListByData redraws the caption, the status and
 * both grids from the workspace. Sizes are kept in twips and converted with the window's logical
 * horizontal DPI.
 */
#include "app/main_window.h"
#include "app/q_text.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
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
#include "app/accessible_names.h"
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
#include "app/menu_mnemonics.h"
#include "app/recent_files.h"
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

// Item data role under which each tree node keeps its key; TreeNodeClicked reads it back to look
// the node up.
constexpr int kTagRole = Qt::UserRole;

// Height of both grids' header row, set by SetUpGridWidths.
constexpr int kTitleRowTwips = 500;
// Tree width the splitter starts with; SizeControls still clamps it to the window's width.
constexpr int kInitialSplitterTwips = 3000;

}  // namespace

// Order matters here: the selection connections and the kChannelGridActions loop use channelGrid_
// and channelPage_, which BuildGrids makes, and loaded_ is set only at the end so tree clicks
// during construction are ignored.
MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  setObjectName("frmMain");
  setAcceptDrops(true);
  BuildMenus();
  BuildToolBar();
  BuildGrids();
  statusBar()->setObjectName("sbStatusBar");
  statusBar()->setSizeGripEnabled(true);
  // The selection label takes the free width (stretch 1), and the port label stays at the right as
  // a permanent widget.
  selectionStatus_ = new QLabel;
  selectionStatus_->setObjectName("lblSelection");
  portStatus_ = new QLabel;
  portStatus_->setObjectName("lblPort");
  statusBar()->addWidget(selectionStatus_, 1);
  statusBar()->addPermanentWidget(portStatus_);
  // A change of selection or of the current cell both refresh the status bar.
  connect(channelGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateStatus(); });
  connect(channelGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { UpdateStatus(); });
  setMinimumWidth(TwipsToPixels(kMinMainWindowWidthTwips));

  // Visibility of the entries that depend on the run's settings.
  Action(WindowAction::ProductionExport)->setVisible(session_.run.FactoryTestMode);
  // The test-data entries start hidden; SetTestDataMode is what shows them.
  Action(WindowAction::TestData)->setVisible(false);
  Action(WindowAction::TestDataButton)->setVisible(false);
  // FeatureFlags element 1 decides whether the 2-tone entry is visible.
  Action(WindowAction::TwoTone)->setVisible(session_.run.FeatureFlags[1] != 0);

  // The file commands reach the window only through these hooks: ResetData, ShowListByData,
  // UpdateCaption and RememberFile for the recent list.
  fileCommands_ = std::make_unique<FileCommands>(
      session_.workspace, session_.prompt, session_.files, session_.texts,
      FileCommandHooks{[this] { ResetData(); }, [this] { ShowListByData(); },
                       [this] { UpdateCaption(); },
                       [this](const std::string& path) { RememberFile(path); }});
  link_ = std::make_unique<WindowLink>(
      session_, *this,
      WindowLink::WindowHooks{[this] { FileSave(); }, [this] { ShowListByData(); },
                              [this] { RestoreBackup(); }});
  BindCommand(WindowAction::ReadFromRadio, [this] { ReadFromRadio(); });
  BindCommand(WindowAction::WriteToRadio, [this] { WriteToRadio(); });
  BindCommand(WindowAction::WriteSeveral, [this] { WriteSeveral(); });
  BindCommand(WindowAction::EmbeddedMessage, [this] { EmbeddedMessage(); });
  BindCommand(WindowAction::PortSettings, [this] { SetCom(); });
  // Default double-click or Return handler; a caller may replace it with its own.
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
    // testData_ and lastTestDataFile_ live on the window, so values entered in the dialog are
    // still there when it is opened again in the same run.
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
  // MoveRows takes a signed step: -1 moves the selected rows up one place, +1 down one.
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
    // Adding the action to channelPage_ gives its shortcut a widget to belong to, so the key
    // covers both the grid and the find box; ShowGrid later disables these entries while the
    // broadcast grid shows.
    channelPage_->addAction(action);
  }
  BindCommand(WindowAction::RestoreBackup, [this] { RestoreBackup(); });
  BindCommand(WindowAction::ImportCsv, [this] { csv_->ImportCsv(); });
  BindCommand(WindowAction::ExportCsv, [this] { csv_->ExportCsv(); });
  // Text commands get a redraw, a jump to a channel number, and a reader that fetches the radio's
  // data through link_ for a comparison.
  text_ = std::make_unique<TextCommands>(
      session_, *this, [this] { ShowListByData(); }, [this](int number) { SelectChannel(number); },
      [this](std::function<void(const Workspace&)> done) { link_->ReadForCompare(std::move(done)); });
  BindCommand(WindowAction::CompareWith, [this] { text_->CompareWith(); });
  BindCommand(WindowAction::ExportText, [this] { text_->ExportText(); });
  BindCommand(WindowAction::ImportText, [this] { text_->ImportText(); });
  // Printing asks for the selected channel numbers at the moment it prints.
  print_ = std::make_unique<PrintCommands>(session_, *this, [this] { return SelectedChannels(); });
  BindCommand(WindowAction::Print, [this] { print_->Print(); });
  BindCommand(WindowAction::PrintPreview, [this] { print_->PrintPreview(); });
  BindCommand(WindowAction::ExportPdf, [this] { print_->ExportPdf(); });
  // Runs after every entry is bound, so the localized captions land on actions that already exist;
  // AddKeysToToolTips then works on the texts just set.
  ApplyLanguage();
  AddKeysToToolTips();
  Action(WindowAction::ShowToolBar)->setChecked(true);
  Action(WindowAction::ShowStatusBar)->setChecked(true);
  SetUpGridWidths();
  // The undo history starts empty for the workspace the window opens with.
  ClearHistory(session_.workspace);
  LoadShowTree();
  ShowListByData();
  loaded_ = true;
}

MainWindow::~MainWindow() {
  // An open cell editor is committed as the grid goes; the window is no longer there to hear it.
  channelModel_->EditCell = nullptr;
  // DropRows is cleared as well, and every model signal to this window is cut, so the ApplyFilter
  // lambdas cannot run on a window being destroyed.
  channelModel_->DropRows = nullptr;
  disconnect(channelModel_, nullptr, this, nullptr);
}

QString MainWindow::Tr(int id) const {
  // Text of the given id in the active language, as a QString.
  return Q(session_.texts.LookupText(id));
}

std::string MainWindow::Fixed(FixedTextId id) const {
  return FixedText(session_.texts, id);
}

int MainWindow::TwipsToPixels(int twips) const {
  // Both directions use the horizontal DPI, also for heights. A twip is 1/1440 inch, so at 96 dpi
  // 15 twips make one pixel.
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

QLineEdit* MainWindow::Text2() const {
  // The editors come from the broadcast cell delegate; the header notes they are nullptr when none
  // is open.
  return broadcastCells_->FrequencyEditor();
}
QComboBox* MainWindow::ComboRScan() const {
  return broadcastCells_->ScanEditor();
}

void MainWindow::BuildGrids() {
  tree_ = new QTreeWidget;
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(TwipsToPixels(kMinSplitterTwips));
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { TreeNodeClicked(item); });

  // Shared set-up for both grids: a two-line header proxy, single-cell selection and no editing.
  // The channel grid overrides these afterwards.
  auto makeGrid = [this](const char* name, QAbstractItemModel* model) {
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    // The proxy is parented to the grid, so it is deleted with it.
    auto* titles = new TwoLineHeaderModel(grid);
    titles->setSourceModel(model);
    grid->horizontalHeader()->setModel(titles);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Row height is the font's line height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Tab leaves the grid for the next control; the arrows move between cells.
    grid->setTabKeyNavigation(false);
    // Keys for the grid pass through MainWindow::eventFilter first.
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
  // Typing or the edit key opens a cell editor; a double-click instead goes through the handler
  // connected below.
  channelGrid_->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::EditKeyPressed);
  channelGrid_->setDragEnabled(true);
  channelGrid_->setAcceptDrops(true);
  channelGrid_->setDropIndicatorShown(true);
  channelGrid_->setDragDropMode(QAbstractItemView::DragDrop);
  channelGrid_->setDefaultDropAction(Qt::MoveAction);
  // With overwrite off, a drop lands between rows instead of onto one; the model passes the
  // dragged rows and the target to DropRows.
  channelGrid_->setDragDropOverwriteMode(false);
  channelGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(channelGrid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowChannelGridMenu(at); });
  // The model hands each stored cell value and each drop to the window; the destructor clears both
  // hooks.
  channelModel_->EditCell = [this](int row, int column, const QVariant& value) {
    return EditChannelCell(row, column, value);
  };
  channelModel_->DropRows = [this](const std::vector<int>& rows, int before) {
    return DropChannelRows(rows, before);
  };
  // The filter is applied again after a reset and after each data change, so rows hidden by the
  // find text stay in step with the data.
  connect(channelModel_, &QAbstractItemModel::modelReset, this, [this] { ApplyFilter(); });
  connect(channelModel_, &QAbstractItemModel::dataChanged, this, [this] { ApplyFilter(); });
  findBox_ = new QLineEdit;
  findBox_->setObjectName("txtFind");
  findBox_->setClearButtonEnabled(true);
  // The placeholder is stored as a text id and not as text.
  findBox_->setProperty("placeholderTag", kTextFindPlaceholder);
  connect(findBox_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  // Return in the find box steps to the next matching row.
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
    // The current index is set first so OpenEditorAtCurrentCell acts on the clicked cell and not
    // on the old one.
    channelGrid_->setCurrentIndex(index);
    OpenEditorAtCurrentCell();
  });
  // The broadcast list is edited in its cells; each stored cell is one undo step.
  broadcastCells_ = new BroadcastCellDelegate(*broadcastGrid_);
  broadcastGrid_->setItemDelegate(broadcastCells_);
  // Broadcast cells open only on a double-click.
  broadcastGrid_->setEditTriggers(QAbstractItemView::DoubleClicked);
  connect(broadcastModel_, &BroadcastTableModel::Edited, this,
          [this](int row) { CommitStep({EditStep::BroadcastEdit, row}); });

  // The stack is switched by widget in ShowGrid, never by index, so kBroadcastGrid being 2 does
  // not matter here.
  grids_ = new QStackedWidget;
  grids_->addWidget(channelPage_);
  grids_->addWidget(broadcastGrid_);

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName("imgSplitter");
  // Neither pane can be dragged down to zero width.
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(tree_);
  splitter_->addWidget(grids_);
  // Extra window width goes to the grids, not to the tree.
  splitter_->setStretchFactor(1, 1);
  // The handle's pixel position is turned into twips and checked against the drag limit. The
  // layout is redone only when the limit changed the position; if the limit is half the width, a
  // drag to 7000 twips in a 12000-twip window comes back to 6000.
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int position) {
    const int twips = PixelsToTwips(position);
    const int clamped = ClampSplitterDrag(twips, PixelsToTwips(width()));
    if (clamped != twips) SizeControls(clamped);
  });
  setCentralWidget(splitter_);
  resize(TwipsToPixels(15000), TwipsToPixels(9000));
  // Comes after resize so SizeControls measures against the new width.
  SizeControls(kInitialSplitterTwips);
}

void MainWindow::SetUpGridWidths() {
  auto apply = [this](QTableView* grid, const auto& columns) {
    grid->horizontalHeader()->setFixedHeight(TwipsToPixels(kTitleRowTwips));
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
      const int twips = columns[static_cast<std::size_t>(c)].widthTwips;
      // A column width of 0 in the table hides the column; any other width is converted, for
      // example 1200 twips becomes 80 pixels at 96 dpi.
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

void MainWindow::LoadShowTree() {
  tree_->clear();
  // The root is named after the workspace's model, and the node texts come from the active
  // language; that is why Form_ReLoad rebuilds the tree.
  auto* root = new QTreeWidgetItem(tree_, {Q(ModelDisplayNameFor(session_.workspace.ModelId))});
  root->setData(0, kTagRole, Q(kTreeRootKey));
  for (const TreeNode& node : kTreeNodes) {
    // Some nodes appear only when TreeNodeIsShown passes them with testDataMode_.
    if (!TreeNodeIsShown(node, testDataMode_)) continue;
    auto* item = new QTreeWidgetItem(root, {Q(TreeNodeText(node, session_.texts))});
    item->setData(0, kTagRole, Q(node.key));
  }
  root->setExpanded(true);
}

void MainWindow::TreeNodeClicked(QTreeWidgetItem* item) {
  if (!loaded_ || !item) return;
  // An open broadcast cell is stored before any node acts; when its value is refused, the click
  // does nothing.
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

void MainWindow::SelectChannel(int number) {
  // Channel numbers are 1-based: channel 1 is row 0, and numbers outside 1 to kChannelGridRows are
  // ignored.
  if (number < 1 || number > kChannelGridRows) return;
  ShowGrid(kChannelGrid);
  const QModelIndex index = channelModel_->index(number - 1, 0);
  channelGrid_->setCurrentIndex(index);
  channelGrid_->selectRow(number - 1);
  channelGrid_->scrollTo(index);
}

void MainWindow::ShowGrid(int grid) {
  // Any value other than kBroadcastGrid shows the channel page.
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

QString MainWindow::SelectionStatus() const {
  const std::size_t count = SelectedChannels().size();
  // No selection leaves the label empty, one channel uses its own text, and five channels fill "5"
  // into the plural text.
  if (count == 0) return {};
  if (count == 1) return Tr(kTextOneChannelSelected);
  return Q(FillText(session_.texts.LookupText(kTextChannelsSelected), {std::to_string(count)}));
}

QString MainWindow::PortStatus() const {
  const RunSettings& run = session_.run;
  std::string port = run.SerialPortName;
  // A port name wins; without one, a positive number makes a name, for example 3 gives "COM3".
  if (port.empty() && run.SerialPortNumber > 0) port = "COM" + std::to_string(run.SerialPortNumber);
  if (port.empty()) port = session_.texts.LookupText(29201);  // "None"
  return Q(FillText(session_.texts.LookupText(kTextPortStatus), {port}));
}

void MainWindow::UpdateStatus() {
  selectionStatus_->setText(SelectionStatus());
  portStatus_->setText(PortStatus());
}

void MainWindow::ShowListByData() {
  UpdateCaption();
  UpdateStatus();
  UpdateUndoEntries();
  // The grids read every row from the records again (an open cell editor is dropped).
  LoadShowList();
}

void MainWindow::ReShowGrid(int grid, int row) {
  // Redraws only the one row of the given grid.
  if (grid == kChannelGrid) channelModel_->RowChanged(row);
  if (grid == kBroadcastGrid) broadcastModel_->RowChanged(row);
}

bool MainWindow::SaveOldGridData(int grid) {
  // Only the broadcast grid has a cell editor to store; for any other grid this is true at once.
  return grid != kBroadcastGrid || broadcastCells_->CommitOpenEditor();
}

void MainWindow::HideCellEditors() {
  broadcastCells_->CloseOpenEditor();
}

int MainWindow::SplitterTwips() const {
  const QList<int> sizes = splitter_->sizes();
  // Returns 0 when the splitter has no panes.
  return sizes.isEmpty() ? 0 : PixelsToTwips(sizes.front());
}

void MainWindow::SizeControls(int splitterTwips) {
  // Half the width limits only a drag (splitterMoved); a layout keeps 30 twips on each side.
  const int x = ClampSplitterLayout(splitterTwips, PixelsToTwips(width()));
  const int left = TwipsToPixels(x);
  // The grids get what is left after the tree and the handle, never less than 0.
  splitter_->setSizes({left, std::max(0, width() - left - splitter_->handleWidth())});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Keeps the tree's current width in twips across the resize; the guard skips any resize before
  // splitter_ exists.
  if (splitter_) SizeControls(SplitterTwips());
}

void MainWindow::Form_ReLoad() {
  // Redraws everything that shows texts of the active language: captions, tree and grids.
  ApplyLanguage();
  LoadShowTree();
  ShowListByData();
}

void MainWindow::ReadFromRadio() {
  link_->ReadFromRadio();
}
void MainWindow::WriteToRadio() {
  link_->WriteToRadio();
}
void MainWindow::WriteSeveral() {
  // The fleet dialog gets the list of ports, the window's radio and the transfer safety setting
  // from the link.
  FleetDialog dialog(session_, link_->listPorts(), &link_->Radio(), link_->Transfers().safety,
                     this);
  dialog.exec();
}
void MainWindow::EmbeddedMessage() {
  link_->EmbeddedMessage();
}
void MainWindow::SetCom() {
  link_->PortSettings();
  // The port dialog may change the port, so the status bar is redrawn.
  UpdateStatus();
}

void MainWindow::ResetData() {
  // Fresh data is made from the program folder, and the channel clipboard is emptied with it.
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
  // An accepted dialog changes the band, empties the channel clipboard, and records the change as
  // one undo step before the redraw.
  ChangeBand(session_.workspace, static_cast<std::int16_t>(dialog.SelectedBand()),
             session_.programFolder);
  ClearClipboards();
  CommitStep({EditStep::BandChange});
  ShowListByData();
}

void MainWindow::CommitStep(StepName name) {
  // Records the step, then updates the undo and redo entries and the caption.
  Commit(session_.workspace, name);
  UpdateUndoEntries();
  UpdateCaption();
}

void MainWindow::EditChannel(int number) {
  // An open broadcast cell must be stored first; when its value is refused, the editor does not
  // open.
  if (!SaveOldGridData(kBroadcastGrid)) return;
  ChannelEditorDialog dialog(session_, number, this);
  // Each apply redraws just the changed channel's row and is its own undo step.
  dialog.Applied = [this](int changed) {
    ReShowGrid(kChannelGrid, changed);
    CommitStep({EditStep::ChannelEdit, changed});
  };
  dialog.exec();
}

void MainWindow::EditArea(const QString& dialogName, StepName step) {
  if (!SaveOldGridData(kBroadcastGrid)) return;
  const std::unique_ptr<QDialog> dialog = MakeDialog(dialogName, session_, this);
  // No step is recorded when no dialog has that name or when it is cancelled.
  if (!dialog || dialog->exec() != QDialog::Accepted) return;
  CommitStep(step);
  // An editor's OK may have moved channels' signalling codes: the grid reads every row again.
  ShowListByData();
}

void MainWindow::EditUndo() {
  // Open broadcast cell editors are closed without storing; the grids redraw only when a step was
  // undone.
  HideCellEditors();
  if (Undo(session_.workspace)) ShowListByData();
}

void MainWindow::EditRedo() {
  HideCellEditors();
  if (Redo(session_.workspace)) ShowListByData();
}

void MainWindow::SetLanguage() {
  LanguageDialog dialog(session_.texts, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The new language takes effect at once through Form_ReLoad.
  session_.texts.SetActiveLanguage(dialog.SelectedLanguage());
  Form_ReLoad();
}

void MainWindow::HelpAbout() {
  AboutDialog dialog(session_.texts, session_.prompt, this);
  dialog.exec();
}

}  // namespace zrk71
