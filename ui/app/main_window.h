#pragma once
// The main window: the tree of data areas, the channel grid and the broadcast grid, menus,
// tool bar and status bar, and the file commands.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/file_commands.h"
#include "service/test_mode_data.h"
#include "app/main_window_grids.h"
#include "app/session.h"
#include "app/window_actions.h"
#include "base/fixed_messages.h"
#include "document/edit_history.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zrk71 {

class BroadcastCellDelegate;
class BroadcastTableModel;
class ChannelTableModel;
class CsvCommands;
class TextCommands;
class PrintCommands;
class RecordTableModel;
class WindowLink;

inline constexpr int kChannelGrid = 0;
inline constexpr int kBroadcastGrid = 2;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Session& session, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Drawing the lists from the data.
  void LoadShowTree();
  void LoadShowList();
  void ShowListByData();
  void ReShowGrid(int grid, int row);
  // Stores the open cell editor of the broadcast grid; false when its value was refused (the
  // message was shown and the editor stays open on its cell).
  bool SaveOldGridData(int grid);
  void SizeControls(int splitterTwips);
  void Form_ReLoad();

  // Commands.
  void FileNew();
  void FileOpen();
  void RestoreBackup();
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
  // Shows the channel grid with the channel's row selected.
  void SelectChannel(int number);
  // The channel grid as a spreadsheet; each change is one undo step.
  void CopyRows();
  void CutRows();
  void PasteRows();
  void InsertRow();
  void DeleteRows();
  void ClearRows();
  void MoveRows(int by);
  void SortRows(ChannelSortKey key);
  void SetForSelected();
  void FindChannel();
  // A value typed or chosen in a cell of the channel grid: stored through the channel editor's
  // rules, for the selected rows when the user says so; false when nothing was stored.
  bool EditChannelCell(int row, int column, const QVariant& value);
  // Rows dragged to stand before row `before`.
  bool DropChannelRows(const std::vector<int>& rows, int before);
  // The selected rows of the channel grid, ascending; the current row when none is selected.
  std::vector<int> SelectedChannelRows() const;
  // Selects whole rows and makes the first of them current.
  void SelectChannelRows(const std::vector<int>& rows);
  // An area's dialog by its name (see editors/dialog_names.h); its OK is one undo step.
  void EditArea(const QString& dialogName, StepName step);
  // The radio: read, write, embedded message, port dialog.
  void ReadFromRadio();
  void WriteToRadio();
  void WriteSeveral();
  void EmbeddedMessage();
  void SetCom();
  WindowLink& Link() const { return *link_; }
  // Opens a data file by path, as Open does after its file dialog.
  void OpenFile(const QString& path);
  // File > Open Recent: its entry opens the path as Open does (a file that is gone leaves the
  // list after the message).
  void OpenRecent(const QString& path);
  const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  // The status bar's texts: the selection ("5 channels selected") and the port.
  QString SelectionStatus() const;
  QString PortStatus() const;

  // The file commands, for commands that ask about changed data first (the radio read).
  FileCommands& Commands() { return *fileCommands_; }

  // Makes a menu entry, its tool-bar button and its tree node run `command`. Entries without a
  // command stay disabled; the area dialogs come in through here. Every command but Undo, Redo
  // and the view toggles first stores the broadcast grid's open cell editor and is not run when
  // it is refused.
  void BindCommand(WindowAction entry, std::function<void()> command);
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
  // The find box above the channel grid: shows only the rows that hold its text.
  QLineEdit* FindBox() const { return findBox_; }
  RecordTableModel* ChannelGridModel() const;
  RecordTableModel* BroadcastGridModel() const;
  // The broadcast grid's open cell editors ("Text2", "ComboRScan"), or nullptr.
  QLineEdit* Text2() const;
  QComboBox* ComboRScan() const;
  QToolBar* ToolBar() const { return toolBar_; }
  QSplitter* Splitter() const { return splitter_; }
  QAction* Action(WindowAction entry) const { return actions_[Index(entry)]; }
  QMenu* Menu(WindowMenu menu) const { return menus_[static_cast<std::size_t>(menu)]; }
  int SplitterTwips() const;
  bool ChannelClipboardFilled() const { return clipboard_.filled; }
  // The channel numbers of the rows selected in the channel grid, in order.
  std::vector<int> SelectedChannels() const;
  PrintCommands& Printing() const { return *print_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  static std::size_t Index(WindowAction entry) { return static_cast<std::size_t>(entry); }
  void BuildMenus();
  void BuildToolBar();
  void BuildGrids();
  void RunCommand(WindowAction entry);
  void ApplyLanguage();
  void UpdateCaption();
  void UpdateStatus();
  void FillRecentMenu();
  void RememberFile(const std::string& path);
  void UpdateUndoEntries();
  // Gives the entries of a menu (or the menus of the bar) without a mnemonic one.
  void MarkMnemonics(QWidget& menu);
  // Tool tips without mnemonic marks and with the key of their command.
  void AddKeysToToolTips();
  void ResetData();
  void ClearClipboards();
  void SetUpGridWidths();
  void TreeNodeClicked(QTreeWidgetItem* item);
  void ShowGrid(int grid);
  void HideCellEditors();
  bool ChannelGridKey(QKeyEvent* event);
  bool ChannelCellEditorOpen() const;
  void ShowClipboardKey(ClipboardKey key, int row);
  void PasteText(int row, const std::string& text);
  void ChannelRowsChanged(StepName step, const std::vector<int>& select);
  void ApplyFilter();
  void FindNext();
  void ShowChannelGridMenu(const QPoint& at);
  void OpenEditorAtCurrentCell();
  QString Tr(int id) const;
  std::string Fixed(FixedTextId id) const;
  int TwipsToPixels(int twips) const;
  int PixelsToTwips(int pixels) const;

  Session& session_;
  std::unique_ptr<LanguageTexts> english_;  // the captions' English, for their mnemonics
  std::unique_ptr<FileCommands> fileCommands_;
  std::unique_ptr<WindowLink> link_;
  std::unique_ptr<CsvCommands> csv_;
  std::unique_ptr<TextCommands> text_;
  std::unique_ptr<PrintCommands> print_;
  // The factory test values of test-data mode, held for the run, and their file last used.
  TestModeData testData_{};
  std::string lastTestDataFile_;
  QTreeWidget* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QStackedWidget* grids_ = nullptr;
  QWidget* channelPage_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QTableView* channelGrid_ = nullptr;
  QTableView* broadcastGrid_ = nullptr;
  ChannelTableModel* channelModel_ = nullptr;
  BroadcastTableModel* broadcastModel_ = nullptr;
  BroadcastCellDelegate* broadcastCells_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::vector<std::string> recentFiles_;
  QLabel* selectionStatus_ = nullptr;
  QLabel* portStatus_ = nullptr;
  std::array<QAction*, kWindowActionCount> actions_{};
  std::array<QMenu*, kWindowMenuCount> menus_{};
  std::array<std::function<void()>, kWindowActionCount> boundCommands_{};

  bool loaded_ = false;
  int channelRow_ = 0;
  int channelColumn_ = 0;
  bool testDataMode_ = false;
  ChannelGridClipboard clipboard_{};
};

}  // namespace zrk71
