#include "app/main_window.h"

#include <QAction>
#include <QApplication>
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
#include "app/broadcast_edit.h"
#include "app/csv_commands.h"
#include "base/cached_texts.h"
#include "base/fixed_messages.h"
#include "app/language_dialog.h"
#include "app/localize_widget.h"
#include "app/main_window_rules.h"
#include "app/text_grid_model.h"
#include "app/window_geometry.h"
#include "editors/channel_editor_dialog.h"
#include "editors/channel_csv.h"
#include "editors/channel_list.h"
#include "editors/dialog_names.h"
#include "editors/frequency.h"
#include "records/channel_texts.h"
#include "image/model_dialog.h"
#include "document/new_data.h"
#include "link/window_link.h"

namespace zrk71 {

namespace {

constexpr int kTagRole = Qt::UserRole;
const char* const kTagProperty = "tag";

// Grid column widths in twips; 0 hides the column.
constexpr int kChannelColumnTwips[kChannelGridColumns] = {600, 1300, 1300, 1000, 0,   1500,
                                                          800, 1200, 1400, 1400, 1400};
constexpr int kBroadcastColumnTwips[kBroadcastGridColumns] = {600, 1500, 1200};
constexpr int kTitleRowTwips = 500;
constexpr int kInitialSplitterTwips = 3000;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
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
  Action("MnuHelpAutoTest")->setVisible(session_.run.FactoryTestMode);
  Action("mnuTestData")->setVisible(false);
  actions_["TTest"]->setVisible(false);
  Action("MnuView2Tone")->setVisible(session_.run.FeatureFlags[1] != 0);

  fileCommands_ = std::make_unique<FileCommands>(
      session_.workspace, session_.prompt, session_.files, session_.texts,
      FileCommandHooks{[this] { ResetData(); }, [this] { ShowListByData(); },
                       [this] { UpdateCaption(); }});
  link_ = std::make_unique<WindowLink>(
      session_, *this,
      WindowLink::WindowHooks{[this] { FileSave(); }, [this] { ShowListByData(); }});
  BindCommand("mnuProRead", [this] { ReadFromRadio(); });
  BindCommand("MnuProWrite", [this] { WriteToRadio(); });
  BindCommand("MnuEMg", [this] { EmbeddedMessage(); });
  BindCommand("MnuSetCom", [this] { SetCom(); });
  OpenChannelEditor = [this](int number) { EditChannel(number); };
  BindCommand("MnuViewSetMode", [this] { EditArea("functions", {EditStep::FunctionSettings}); });
  BindCommand("MnuViewKey", [this] { EditArea("keys", {EditStep::ProgrammableKeys}); });
  csv_ = std::make_unique<CsvCommands>(session_, *this, [this] { ShowListByData(); });
  BindCommand("mnuFileImportCsv", [this] { csv_->ImportCsv(); });
  BindCommand("mnuFileExportCsv", [this] { csv_->ExportCsv(); });
  ApplyLanguage();
  Action("MnuViewToolBar")->setChecked(true);
  Action("MnuViewStatusBar")->setChecked(true);
  SetUpGridWidths();
  ClearHistory(session_.workspace);
  LoadShowTree();
  ShowListByData();
  loaded_ = true;
}

MainWindow::~MainWindow() = default;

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

QAction* MainWindow::Action(const QString& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

QMenu* MainWindow::Menu(const QString& name) const {
  const auto found = menus_.find(name);
  return found == menus_.end() ? nullptr : found->second;
}

QMenu* MainWindow::AddMenu(const char* name, int textId) {
  QMenu* menu = menuBar()->addMenu(QString::number(textId));
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  menu->menuAction()->setProperty(kTagProperty, QString::number(textId));
  menus_[name] = menu;
  return menu;
}

QAction* MainWindow::AddAction(QMenu* menu, const char* name, int textId,
                               void (MainWindow::*slot)()) {
  // Entries without a text id (0) take their texts from the window itself.
  QAction* action = menu->addAction(textId ? QString::number(textId) : QString());
  action->setObjectName(name);
  if (textId) action->setProperty(kTagProperty, QString::number(textId));
  if (slot) {
    connect(action, &QAction::triggered, this, slot);
  } else {
    // Disabled until a command is bound to it (BindCommand).
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, entry = QString(name)] {
      const auto bound = boundCommands_.find(entry);
      if (bound != boundCommands_.end() && bound->second) bound->second();
    });
  }
  actions_[name] = action;
  return action;
}

void MainWindow::BuildMenus() {
  QMenu* file = AddMenu("mnuFile", 1000);
  AddAction(file, "mnuFileNew", 1001, &MainWindow::FileNew)->setShortcut(QKeySequence("Ctrl+N"));
  AddAction(file, "mnuFileOpen", 1002, &MainWindow::FileOpen)->setShortcut(QKeySequence("Ctrl+O"));
  AddAction(file, "mnuFileSave", 1003, &MainWindow::FileSave)->setShortcut(QKeySequence("Ctrl+S"));
  AddAction(file, "mnuFileSaveAs", 1004, &MainWindow::FileSaveAs);
  file->addSeparator();
  AddAction(file, "mnuFileImportCsv", kTextCsvImportMenu);
  AddAction(file, "mnuFileExportCsv", kTextCsvExportMenu);
  file->addSeparator();
  AddAction(file, "mnuFilePrint", 1005)->setVisible(false);
  file->addSeparator();
  AddAction(file, "mnuFileExit", 1006, &MainWindow::FileExit);

  QMenu* model = AddMenu("MnuModel", 1060);
  AddAction(model, "MnuModelInfo", 1061, &MainWindow::ModelInfo);

  QMenu* edit = AddMenu("mnuEdit", 1010);
  AddAction(edit, "mnuEditUndo", 0, &MainWindow::EditUndo)->setShortcut(QKeySequence::Undo);
  AddAction(edit, "mnuEditRedo", 0, &MainWindow::EditRedo)
      ->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  edit->addSeparator();
  AddAction(edit, "mnuEditCH", 1011, &MainWindow::OpenEditorAtCurrentCell);
  AddAction(edit, "MnuViewSetMode", 1021);
  AddAction(edit, "MnuViewRadio", 1022)->setVisible(false);
  AddAction(edit, "MnuViewDTMF", 1023);
  AddAction(edit, "MnuView2Tone", 1024);
  AddAction(edit, "MnuView5Tone", 1025);
  AddAction(edit, "MnuViewScan", 2401)->setVisible(false);
  AddAction(edit, "MnuViewKey", 5002);
  AddAction(edit, "MnuViewAlert", 2601)->setVisible(false);
  AddAction(edit, "MnuViewToneTip", 10221)->setVisible(false);
  AddAction(edit, "MnuCommBook", 1804);
  AddAction(edit, "MnuEMg", 1028);
  AddAction(edit, "mnuTestData", 8001);

  QMenu* settings = AddMenu("MnuSet", 1030);
  AddAction(settings, "MnuSetCom", 1031);
  AddAction(settings, "MnuSetLanguage", 1032, &MainWindow::SetLanguage);
  AddAction(settings, "MnuSetInit", 1033, &MainWindow::SetInit);

  QMenu* program = AddMenu("mnuPro", 1040);
  AddAction(program, "mnuProRead", 1041);
  AddAction(program, "MnuProWrite", 1042);
  AddAction(program, "mnuProReadReset", 1043)->setVisible(false);
  AddAction(program, "mnuProWriteReset", 1044)->setVisible(false);

  QMenu* view = AddMenu("MnuView", 1020);
  AddAction(view, "MnuViewToolBar", 1026, &MainWindow::ToggleToolBar)->setCheckable(true);
  AddAction(view, "MnuViewStatusBar", 1027, &MainWindow::ToggleStatusBar)->setCheckable(true);

  QMenu* help = AddMenu("MnuHelp", 1050);
  AddAction(help, "MnuHelpContent", 1051)->setVisible(false);
  AddAction(help, "MnuHelpAbout", 1052, &MainWindow::HelpAbout);
  AddAction(help, "MnuHelpAutoTest", 1053);
}

void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName("tbToolBar");
  toolBar_->setMovable(false);
  toolBar_->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  QStyle* style = this->style();
  struct Button {
    const char* key;
    int tip;
    QStyle::StandardPixmap icon;
    const char* sameAs;
  };
  const Button buttons[] = {
      {"TNewFile", 1001, QStyle::SP_FileIcon, "mnuFileNew"},
      {"TOpenFile", 1002, QStyle::SP_DialogOpenButton, "mnuFileOpen"},
      {"TSaveFile", 1003, QStyle::SP_DialogSaveButton, "mnuFileSave"},
      {nullptr, 0, QStyle::SP_CustomBase, nullptr},
      {"TCommRead", 1041, QStyle::SP_ArrowDown, "mnuProRead"},
      {"TCommPort", 0, QStyle::SP_ComputerIcon, "MnuSetCom"},
      {"TCommWrite", 1042, QStyle::SP_ArrowUp, "MnuProWrite"},
      {nullptr, 0, QStyle::SP_CustomBase, nullptr},
      {"TAbout", 1052, QStyle::SP_MessageBoxInformation, "MnuHelpAbout"},
      {nullptr, 0, QStyle::SP_CustomBase, nullptr},
  };
  for (const Button& b : buttons) {
    if (!b.key) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* button = toolBar_->addAction(style->standardIcon(b.icon), QString());
    button->setObjectName(b.key);
    button->setToolTip(b.tip ? QString::number(b.tip) : QString());
    QAction* menuEntry = Action(b.sameAs);
    button->setEnabled(menuEntry->isEnabled());
    connect(menuEntry, &QAction::changed, button,
            [button, menuEntry] { button->setEnabled(menuEntry->isEnabled()); });
    connect(button, &QAction::triggered, menuEntry, &QAction::trigger);
    actions_[b.key] = button;
  }
  QAction* test =
      toolBar_->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView), QString());
  test->setObjectName("TTest");
  test->setCheckable(true);
  test->setToolTip(QString::fromUtf8("打开或关闭调试数据(含读写显示)"));
  connect(test, &QAction::toggled, this, &MainWindow::SetTestDataMode);
  actions_["TTest"] = test;
}

void MainWindow::BuildGrids() {
  tree_ = new QTreeWidget;
  tree_->setObjectName("tvTreeView");
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(TwipsToPixels(kMinSplitterTwips));
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { TreeNodeClicked(item); });

  auto makeGrid = [this](const char* name, TextGridModel* model) {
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
  channelModel_ = new TextGridModel(kChannelGridRows, kChannelGridColumns, this);
  broadcastModel_ = new TextGridModel(kBroadcastGridRows, kBroadcastGridColumns, this);
  channelGrid_ = makeGrid("MSFlexGrid1_0", channelModel_);
  broadcastGrid_ = makeGrid("MSFlexGrid1_2", broadcastModel_);

  connect(channelGrid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    channelGrid_->setCurrentIndex(index);
    OpenEditorAtCurrentCell();
  });
  connect(broadcastGrid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    BroadcastDoubleClicked(index.row() + 1, index.column());
  });
  connect(broadcastGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { BroadcastCellEntered(); });
  connect(channelGrid_, &QTableView::pressed, this, [this] { HideCellEditors(); });

  text2_ = new QLineEdit(broadcastGrid_->viewport());
  text2_->setObjectName("Text2");
  text2_->setContextMenuPolicy(Qt::NoContextMenu);
  text2_->setAlignment(Qt::AlignCenter);
  text2_->installEventFilter(this);
  text2_->hide();
  comboRScan_ = new QComboBox(broadcastGrid_->viewport());
  comboRScan_->setObjectName("ComboRScan");
  comboRScan_->hide();
  connect(comboRScan_, &QComboBox::activated, this, [this] {
    SaveOldGridData(kBroadcastGrid);
    broadcastGrid_->setFocus();
  });

  grids_ = new QStackedWidget;
  grids_->addWidget(channelGrid_);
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
  auto apply = [this](QTableView* grid, const int* widths, int columns) {
    grid->horizontalHeader()->setFixedHeight(TwipsToPixels(kTitleRowTwips));
    for (int c = 0; c < columns; ++c) {
      if (widths[c] == 0) {
        grid->setColumnHidden(c, true);
      } else {
        grid->setColumnWidth(c, TwipsToPixels(widths[c]));
      }
    }
  };
  apply(channelGrid_, kChannelColumnTwips, kChannelGridColumns);
  apply(broadcastGrid_, kBroadcastColumnTwips, kBroadcastGridColumns);
}

void MainWindow::ApplyLanguage() {
  LocalizeWidget(*this, session_.texts);
}

void MainWindow::LoadShowTree() {
  tree_->clear();
  auto* root = new QTreeWidgetItem(tree_, {Q(ModelDisplayNameFor(session_.workspace.ModelId))});
  root->setData(0, kTagRole, "N0");
  auto add = [root](const char* key, const QString& text) {
    auto* node = new QTreeWidgetItem(root, {text});
    node->setData(0, kTagRole, key);
  };
  add("N1", "CH");
  // The broadcast list has no text id of its own; the node is how the user reaches it.
  add("N3", session_.texts.ActiveLanguage() == Language::Chinese ? QString::fromUtf8("收音机")
                                                                 : QString("FM Radio"));
  add("N4", Tr(5021));
  add("N16", Tr(5000));
  add("N5", Tr(5023));
  add("N7", Tr(5025));
  add("N8", Tr(5804));
  add("N9", Tr(5028));
  if (testDataMode_) add("N14", Tr(8000));
  root->setExpanded(true);
}

void MainWindow::TreeNodeClicked(QTreeWidgetItem* item) {
  if (!loaded_ || !item) return;
  HideCellEditors();
  // Each area node opens what its menu entry opens.
  static const std::map<QString, QString> kNodeEntries = {
      {"N4", "MnuViewSetMode"}, {"N16", "MnuViewKey"},     {"N5", "MnuViewDTMF"},
      {"N6", "MnuView2Tone"},   {"N7", "MnuView5Tone"},    {"N8", "MnuCommBook"},
      {"N9", "MnuEMg"},         {"N10", "MnuViewScan"},    {"N11", "MnuViewAlert"},
      {"N14", "mnuTestData"},   {"N15", "MnuViewToneTip"},
  };
  const QString key = item->data(0, kTagRole).toString();
  if (key == "N1") {
    ShowGrid(kChannelGrid);
  } else if (key == "N3") {
    ShowGrid(kBroadcastGrid);
  } else if (const auto entry = kNodeEntries.find(key); entry != kNodeEntries.end()) {
    QAction* action = Action(entry->second);
    if (action && action->isEnabled()) action->trigger();
  }
}

void MainWindow::BindCommand(const QString& entry, std::function<void()> command) {
  QAction* action = Action(entry);
  if (!action) return;
  boundCommands_[entry] = std::move(command);
  action->setEnabled(static_cast<bool>(boundCommands_[entry]));
}

void MainWindow::SetTestDataMode(bool on) {
  testDataMode_ = on;
  Action("mnuTestData")->setVisible(on);
  QTreeWidgetItem* root = tree_->topLevelItem(0);
  if (!root) return;
  QTreeWidgetItem* node = nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    if (root->child(i)->data(0, kTagRole).toString() == "N14") node = root->child(i);
  }
  if (on && !node) {
    node = new QTreeWidgetItem(root, {Tr(8000)});
    node->setData(0, kTagRole, "N14");
  } else if (!on && node) {
    delete node;
  }
}

void MainWindow::ShowGrid(int grid) {
  grids_->setCurrentWidget(grid == kBroadcastGrid ? broadcastGrid_ : channelGrid_);
}

void MainWindow::LoadShowList() {
  const int titles[kChannelGridColumns] = {3006, 1101, 1140, 1103, 1104, 1106,
                                           1143, 1109, 1107, 1107, 1110};
  for (int c = 0; c < kChannelGridColumns; ++c) channelModel_->SetTitle(c, Tr(titles[c]));
  channelModel_->SetTitle(8, Tr(1107) + "\r\n" + Tr(1112));
  channelModel_->SetTitle(9, Tr(1107) + "\r\n" + Tr(1113));
  broadcastModel_->SetTitle(0, "ID");
  broadcastModel_->SetTitle(1, Tr(1101));
  broadcastModel_->SetTitle(2, Tr(1143));
  comboRScan_->clear();
  comboRScan_->addItems({Tr(1144), Tr(1145)});
}

void MainWindow::InitShowListContent() {
  busy_ = true;
  channelModel_->Clear();
  broadcastModel_->Clear();
  LoadShowList();
  for (int row = 1; row <= kChannelTableSize; ++row) {
    channelModel_->SetText(row, 0, QString::fromStdString(ChannelListLabel(row)));
  }
  for (int row = 1; row < kBroadcastGridRows; ++row) {
    broadcastModel_->SetText(row, 0, QString::number(row));
  }
  broadcastModel_->SetText(kBroadcastGridRows, 0, "VFO");
  busy_ = false;
}

void MainWindow::UpdateCaption() {
  const Workspace& w = session_.workspace;
  setWindowTitle(Q(MainWindowCaption(ModelDisplayNameFor(w.ModelId), w.Band.BandText,
                                     session_.texts.LookupText(2012), w.CurrentFilePath)));
}

void MainWindow::ShowListByData() {
  const Workspace& w = session_.workspace;
  UpdateCaption();
  UpdateUndoEntries();
  channelModel_->BeginRedraw();
  broadcastModel_->BeginRedraw();
  InitShowListContent();
  const ChannelTable& table = w.Data.Channels;
  const CachedTexts texts(session_.texts);
  for (int i = 0; i < table.ChannelCount && i < kChannelTableSize; ++i) {
    const ChannelRecord& record = table.records[i];
    if (record.Number >= 1 && record.Number <= kChannelGridRows) {
      ShowChannelRow(record, record.Number, texts);
    }
  }
  for (int row = 1; row <= kBroadcastGridRows; ++row) {
    if (w.Data.Broadcast[row - 1].Used == 1) ReShowGrid(kBroadcastGrid, row);
  }
  broadcastModel_->EndRedraw();
  channelModel_->EndRedraw();
}

void MainWindow::ShowChannelRow(const ChannelRecord& record, int row) {
  ShowChannelRow(record, row, session_.texts);
}

void MainWindow::ShowChannelRow(const ChannelRecord& record, int row, const TextSource& texts) {
  if (record.Used != 1) return;
  const auto cells = ChannelRowTexts(record, session_.prompt, texts);
  for (int c = 0; c < kChannelRowColumns; ++c) channelModel_->SetText(row, c + 1, Q(cells[c]));
}

void MainWindow::ReShowGrid(int grid, int row) {
  if (grid == kChannelGrid) {
    const ChannelTable& table = session_.workspace.Data.Channels;
    for (int i = 0; i < table.ChannelCount; ++i) {
      if (table.records[i].Number == row) {
        ShowChannelRow(table.records[i], row);
        return;
      }
    }
    for (int c = 1; c < kChannelGridColumns; ++c) channelModel_->SetText(row, c, QString());
    return;
  }
  if (grid != kBroadcastGrid || row < 1 || row > kBroadcastGridRows) return;
  const BroadcastChannelEntry& entry = session_.workspace.Data.Broadcast[row - 1];
  broadcastModel_->SetText(row, 1,
                           Q(StoredToBroadcast(TrimFixed(entry.Frequency), session_.prompt)));
  broadcastModel_->SetText(row, 2, entry.Used == 1 ? comboRScan_->itemText(entry.Scan) : QString());
  if (text2_->isVisible()) text2_->setText(broadcastModel_->Text(row, 1));
  comboRScan_->hide();
}

void MainWindow::HideCellEditors() {
  text2_->hide();
  comboRScan_->hide();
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

void MainWindow::PlaceEditor(QWidget* editor, int row, int column) {
  const QRect cell = broadcastGrid_->visualRect(broadcastModel_->index(row - 1, column));
  editor->setGeometry(cell);
  editor->show();
  editor->raise();
  editor->setFocus();
}

void MainWindow::BroadcastDoubleClicked(int row, int column) {
  if (!loaded_) return;
  broadcastRow_ = row;
  broadcastColumn_ = column;
  if (column == 1) {
    text2_->setText(broadcastModel_->Text(row, 1));
    PlaceEditor(text2_, row, column);
    text2_->selectAll();
  } else if (column == 2 && !broadcastModel_->Text(row, 2).isEmpty()) {
    comboRScan_->setCurrentIndex(comboRScan_->findText(broadcastModel_->Text(row, 2)));
    PlaceEditor(comboRScan_, row, column);
  }
}

void MainWindow::BroadcastCellEntered() {
  if (!loaded_ || busy_) return;
  SaveOldGridData(kBroadcastGrid);
}

void MainWindow::SaveOldGridData(int grid) {
  if (grid != kBroadcastGrid || broadcastRow_ < 1 || broadcastColumn_ < 1) return;
  BroadcastTable& table = session_.workspace.Data.Broadcast;
  const int row = broadcastRow_;
  if (text2_->isVisible() && broadcastColumn_ == 1) {
    const std::string typed = text2_->text().trimmed().toStdString();
    if (!CommitBroadcastFrequency(table, row, typed, session_.prompt, session_.texts)) {
      text2_->setFocus();
      return;
    }
    ReShowGrid(kBroadcastGrid, row);
  }
  if (comboRScan_->isVisible() && table[row - 1].Used == 1 && comboRScan_->currentIndex() >= 0) {
    table[row - 1].Scan = static_cast<std::int16_t>(comboRScan_->currentIndex());
    broadcastModel_->SetText(row, 2, comboRScan_->currentText());
  }
  CommitStep({EditStep::BroadcastEdit, row});
  HideCellEditors();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == channelGrid_) {
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        OpenEditorAtCurrentCell();
        return true;
      }
      if (key->modifiers() & Qt::ControlModifier) {
        ChannelGridKey(key);
        if (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V) {
          return true;
        }
      }
    } else if (watched == text2_) {
      return Text2Key(key);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ChannelGridKey(QKeyEvent* event) {
  if (session_.workspace.Band.BandCode != 0) return;
  const QModelIndex current = channelGrid_->currentIndex();
  if (!current.isValid()) return;
  const int row = current.row() + 1;
  ChannelTable& table = session_.workspace.Data.Channels;
  switch (event->key()) {
    case Qt::Key_C:
      channelClipboardFilled_ = true;
      CopyChannel(clipboard_, table, kChannelGrid, row);
      break;
    case Qt::Key_X:
      channelClipboardFilled_ = true;
      CutChannel(clipboard_, table, kChannelGrid, row);
      ReShowGrid(kChannelGrid, row);
      CommitStep({EditStep::ChannelCut, row});
      break;
    case Qt::Key_V:
      if (!channelClipboardFilled_) return;
      PasteChannel(clipboard_, table, kChannelGrid, row);
      ReShowGrid(kChannelGrid, row);
      CommitStep({EditStep::ChannelPaste, row});
      break;
    default:
      break;
  }
}

bool MainWindow::Text2Key(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const QModelIndex current = broadcastGrid_->currentIndex();
    const int row = current.isValid() ? current.row() + 1 : broadcastRow_;
    const int next = row >= kBroadcastGridRows ? 1 : row + 1;
    broadcastGrid_->setCurrentIndex(
        broadcastModel_->index(next - 1, current.isValid() ? current.column() : 1));
    return true;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == Qt::Key_C || event->key() == Qt::Key_X || event->key() == Qt::Key_V) {
      broadcastClipboardFilled_ = true;
      ReShowGrid(kBroadcastGrid, broadcastRow_);
      return true;
    }
    return false;
  }
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.unicode() > 127) return true;
  if (c.isPrint() && !c.isDigit() && c != '.') return true;
  return false;
}

int MainWindow::SplitterTwips() const {
  const QList<int> sizes = splitter_->sizes();
  return sizes.isEmpty() ? 0 : PixelsToTwips(sizes.front());
}

void MainWindow::SizeControls(int splitterTwips) {
  const int windowTwips = PixelsToTwips(width());
  const int x = std::min(ClampSplitterLayout(splitterTwips, windowTwips),
                         std::max(kMinSplitterTwips, windowTwips / 2));
  const int left = TwipsToPixels(x);
  splitter_->setSizes({left, std::max(0, width() - left - splitter_->handleWidth())});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (splitter_) SizeControls(SplitterTwips());
}

void MainWindow::ToggleToolBar() {
  QAction* entry = Action("MnuViewToolBar");
  toolBar_->setVisible(entry->isChecked());
  SizeControls(SplitterTwips());
}

void MainWindow::ToggleStatusBar() {
  QAction* entry = Action("MnuViewStatusBar");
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
  channelClipboardFilled_ = false;
  broadcastClipboardFilled_ = false;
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
  HideCellEditors();
  ChannelEditorDialog dialog(session_, number, this);
  dialog.Applied = [this](int changed) {
    ReShowGrid(kChannelGrid, changed);
    CommitStep({EditStep::ChannelEdit, changed});
  };
  dialog.exec();
}

void MainWindow::EditArea(const QString& dialogName, StepName step) {
  HideCellEditors();
  const std::unique_ptr<QDialog> dialog = MakeDialog(dialogName, session_, this);
  if (dialog && dialog->exec() == QDialog::Accepted) CommitStep(step);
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
  const Language language = session_.texts.ActiveLanguage();
  QAction* undo = Action("mnuEditUndo");
  QAction* redo = Action("mnuEditRedo");
  undo->setText(Q(UndoMenuText(session_.workspace, language)));
  redo->setText(Q(RedoMenuText(session_.workspace, language)));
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
  HideCellEditors();
  if (!fileCommands_->ConfirmClose()) {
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
