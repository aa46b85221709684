#pragma once
// The main window: the tree of data areas, the channel grid and the broadcast grid, menus,
// tool bar and status bar, and the file commands.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "app/file_commands.h"
#include "base/fixed_messages.h"
#include "app/session.h"
#include "document/edit_history.h"
#include "editors/channel_list.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMimeData;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zrk71 {

class CsvCommands;
class TextGridModel;
class WindowLink;

inline constexpr int kChannelGrid = 0;
inline constexpr int kBroadcastGrid = 2;
inline constexpr int kChannelGridRows = 203;
inline constexpr int kChannelGridColumns = 11;
inline constexpr int kBroadcastGridRows = 100;
inline constexpr int kBroadcastGridColumns = 3;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Drawing the lists from the data.
  void LoadShowTree();
  void LoadShowList();
  void InitShowListContent();
  void ShowListByData();
  void ReShowGrid(int grid, int row);
  void ShowChannelRow(const ChannelRecord& record, int row);
  void SaveOldGridData(int grid);
  void SizeControls(int splitterTwips);
  void Form_ReLoad();

  // Commands.
  void FileNew();
  void FileOpen();
  void FileSave();
  void FileSaveAs();
  void FileExit();
  void SetInit();
  void ModelInfo();
  void SetLanguage();
  void HelpAbout();
  void ToggleToolBar();
  void ToggleStatusBar();
  // Undo and redo of the named steps; every change of the records ends with CommitStep.
  void EditUndo();
  void EditRedo();
  void CommitStep(StepName name);
  // The channel editor for a channel number (what OpenChannelEditor does unless replaced).
  void EditChannel(int number);
  // An area's dialog by its name (see editors/dialog_names.h); its OK is one undo step.
  void EditArea(const QString& dialogName, StepName step);
  // The radio: read, write, embedded message, port dialog.
  void ReadFromRadio();
  void WriteToRadio();
  void EmbeddedMessage();
  void SetCom();
  WindowLink& Link() const { return *link_; }
  // Opens a data file by path, as Open does after its file dialog.
  void OpenFile(const QString& path);
  // A file dropped on the window: the first local file is opened.
  bool OpenDroppedFile(const QMimeData& dropped);

  // The file commands, for commands that ask about changed data first (the radio read).
  FileCommands& Commands() { return *fileCommands_; }

  // Makes a menu entry, its tool-bar button and its tree node run `command`. Entries without a
  // command stay disabled; the area dialogs come in through here.
  void BindCommand(const QString& entry, std::function<void()> command);
  // The "TTest" button's state: shows the test-data menu entry and tree node.
  void SetTestDataMode(bool on);
  bool TestDataMode() const { return testDataMode_; }

  // Called when the window closes, after the close was confirmed (shut-down of the run).
  std::function<void()> ShutDown;

  // Called with the channel number on a double-click or Return on the channel grid.
  std::function<void(int channelNumber)> OpenChannelEditor;

  // Parts a test or a dialog reaches by name.
  QTreeWidget* Tree() const { return tree_; }
  QTableView* ChannelGrid() const { return channelGrid_; }
  QTableView* BroadcastGrid() const { return broadcastGrid_; }
  TextGridModel* ChannelGridModel() const { return channelModel_; }
  TextGridModel* BroadcastGridModel() const { return broadcastModel_; }
  QLineEdit* Text2() const { return text2_; }
  QComboBox* ComboRScan() const { return comboRScan_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QSplitter* Splitter() const { return splitter_; }
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  int SplitterTwips() const;
  bool ChannelClipboardFilled() const { return channelClipboardFilled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildGrids();
  QAction* AddAction(QMenu* menu, const char* name, int textId,
                     void (MainWindow::*slot)() = nullptr);
  QMenu* AddMenu(const char* name, int textId);
  void ApplyLanguage();
  void ShowChannelRow(const ChannelRecord& record, int row, const TextSource& texts);
  void UpdateCaption();
  void UpdateUndoEntries();
  void ResetData();
  void ClearClipboards();
  void SetUpGridWidths();
  void TreeNodeClicked(QTreeWidgetItem* item);
  void ShowGrid(int grid);
  void HideCellEditors();
  void ChannelGridKey(QKeyEvent* event);
  bool Text2Key(QKeyEvent* event);
  void BroadcastDoubleClicked(int row, int column);
  void BroadcastCellEntered();
  void OpenEditorAtCurrentCell();
  void PlaceEditor(QWidget* editor, int row, int column);
  QString Tr(int id) const;
  std::string Fixed(FixedTextId id) const;
  int TwipsToPixels(int twips) const;
  int PixelsToTwips(int pixels) const;

  Session& session_;
  std::unique_ptr<FileCommands> fileCommands_;
  std::unique_ptr<WindowLink> link_;
  std::unique_ptr<CsvCommands> csv_;
  QTreeWidget* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QStackedWidget* grids_ = nullptr;
  QTableView* channelGrid_ = nullptr;
  QTableView* broadcastGrid_ = nullptr;
  TextGridModel* channelModel_ = nullptr;
  TextGridModel* broadcastModel_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QComboBox* comboRScan_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::map<QString, QAction*> actions_;
  std::map<QString, QMenu*> menus_;

  bool loaded_ = false;
  bool busy_ = false;
  int broadcastRow_ = 0;
  int broadcastColumn_ = 0;
  int channelRow_ = 0;
  int channelColumn_ = 0;
  bool testDataMode_ = false;
  std::map<QString, std::function<void()>> boundCommands_;
  bool channelClipboardFilled_ = false;
  bool broadcastClipboardFilled_ = false;
  ChannelClipboard clipboard_{};
};

}  // namespace zrk71
