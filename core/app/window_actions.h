/*
 * Describes the main window's menus, menu entries and tool-bar buttons as constexpr tables indexed
 * by enums. kWindowMenus and window_action_table::kEntries are positional: row N describes
 * enumerator N. That makes WindowActionSpec and WindowMenuSpec plain array lookups, and it means
 * each enum and its table must change together. A tool-bar row names the menu action it triggers,
 * and kChannelGridActions picks the entries that also serve the channel grid. Text ids are either
 * literal numbers or named constants from the included headers.
 */
#pragma once
// The main window's menus, menu entries and tool-bar buttons: one table each, indexed by an
// enum, so the window builds them in order and reaches every entry by its enumerator.
#include <array>
#include <cstddef>
#include <string_view>

#include "text/text_form_texts.h"
#include "print/print_layout.h"
#include "fleet/fleet_form.h"
#include "app/main_window_grids.h"
#include "editors/channel_csv.h"
#include "link/link_texts.h"

namespace zrk71 {

// Count is not a menu: it sizes the table and marks a tool-bar button in WindowActionEntry::menu.
enum class WindowMenu { File, Model, Edit, Settings, Program, View, Help, Count };
inline constexpr std::size_t kWindowMenuCount = static_cast<std::size_t>(WindowMenu::Count);

struct WindowMenuEntry {
  std::string_view name;  // widget name
  int textId;
};

// Rows follow WindowMenu order, not text-id order: View is the sixth enumerator and its row is
// sixth, although its id 1020 is lower than that of Settings (1030).
inline constexpr std::array<WindowMenuEntry, kWindowMenuCount> kWindowMenus = {{
    {"mnuFile", 1000},
    {"MnuModel", 1060},
    {"mnuEdit", 1010},
    {"MnuSet", 1030},
    {"mnuPro", 1040},
    {"MnuView", 1020},
    {"MnuHelp", 1050},
}};

// Menu entries in menu order, then the tool-bar buttons in bar order.
enum class WindowAction {
  // FileNew must stay row 0 of kEntries; a new enumerator needs a new row at the same position.
  FileNew,
  FileOpen,
  RestoreBackup,
  FileSave,
  FileSaveAs,
  ImportCsv,
  ExportCsv,
  CompareWith,
  ExportText,
  ImportText,
  Print,
  PrintPreview,
  ExportPdf,
  Exit,
  ModelInfo,
  Undo,
  Redo,
  EditChannel,
  CopyRows,
  CutRows,
  PasteRows,
  InsertRow,
  DeleteRows,
  ClearRows,
  MoveRowsUp,
  MoveRowsDown,
  SortByFrequency,
  SortByName,
  SortByTone,
  SetForSelected,
  FindChannel,
  SelectAllRows,
  // FunctionSettings through TestData sit in the Edit menu, although several of their widget names
  // begin with "MnuView".
  FunctionSettings,
  RadioSettings,
  Dtmf,
  TwoTone,
  FiveTone,
  ScanLists,
  ProgrammableKeys,
  Alerts,
  RogerBeep,
  CommBook,
  EmbeddedMessage,
  TestData,
  // PortSettings, Language and Initialise form the Settings menu.
  PortSettings,
  Language,
  Initialise,
  ReadFromRadio,
  WriteToRadio,
  WriteSeveral,
  ReadAndReset,
  WriteAndReset,
  ShowToolBar,
  ShowStatusBar,
  HelpContents,
  About,
  ProductionExport,
  // From here on the enumerators are tool-bar buttons, in bar order.
  NewButton,
  OpenButton,
  SaveButton,
  ReadButton,
  PortButton,
  WriteButton,
  AboutButton,
  TestDataButton,
  InsertRowButton,
  DeleteRowsButton,
  MoveUpButton,
  MoveDownButton,
  SetForSelectedButton,
  FindButton,
  Count
};
inline constexpr std::size_t kWindowActionCount = static_cast<std::size_t>(WindowAction::Count);

// One row per action; the fields after the ones a row writes keep their defaults.
struct WindowActionEntry {
  std::string_view name;  // widget name
  // The entry's text id, or the tool tip of a button; 0 when the window writes the text.
  int textId;
  // The menu of an entry; Count for a tool-bar button.
  WindowMenu menu;
  // The menu entry a button triggers and follows in being enabled; Count for none.
  WindowAction triggers = WindowAction::Count;
  // At most two key texts; an unused slot stays empty. Redo is the only row that uses both.
  std::array<std::string_view, 2> shortcuts = {};  // portable key texts ("Ctrl+N")
  bool separatorBefore = false;
  // Set for entries such as ReadAndReset and HelpContents, which exist in the table but are never
  // shown.
  bool hidden = false;  // never shown
  // Set only for ShowToolBar, ShowStatusBar and the TTest button.
  bool checkable = false;
};

namespace window_action_table {
using enum WindowAction;
using M = WindowMenu;
// WindowMenu::Count standing as a row's menu marks a tool-bar button.
inline constexpr WindowMenu kBar = WindowMenu::Count;
// Rows use positional initialisation in field order: name, textId, menu, triggers, shortcuts,
// separatorBefore, hidden, checkable. So {"MnuViewRadio", 1022, M::Edit, Count, {}, false, true}
// is hidden with no separator. "TTest" triggers nothing, has a separator and is checkable. The
// buttons reuse their menu entries' text ids as tool tips, except TCommPort and TTest with 0.
inline constexpr std::array<WindowActionEntry, kWindowActionCount> kEntries = {{
    {"mnuFileNew", 1001, M::File, Count, {"Ctrl+N"}},
    {"mnuFileOpen", 1002, M::File, Count, {"Ctrl+O"}},
    {"mnuFileRestoreBackup", kTextRestoreBackupMenu, M::File},
    {"mnuFileSave", 1003, M::File, Count, {"Ctrl+S"}},
    {"mnuFileSaveAs", 1004, M::File, Count, {"Ctrl+Shift+S"}},
    {"mnuFileImportCsv", kTextCsvImportMenu, M::File, Count, {}, true},
    {"mnuFileExportCsv", kTextCsvExportMenu, M::File},
    {"mnuFileCompare", kTextCompareMenu, M::File, Count, {}, true},
    {"mnuFileExportText", kTextExportTextMenu, M::File},
    {"mnuFileImportText", kTextImportTextMenu, M::File},
    {"mnuFilePrint", kTextPrintMenu, M::File, Count, {"Ctrl+P"}, true},
    {"mnuFilePrintPreview", kTextPrintPreviewMenu, M::File},
    {"mnuFileExportPdf", kTextExportPdfMenu, M::File},
    {"mnuFileExit", 1006, M::File, Count, {"Ctrl+Q"}, true},
    {"MnuModelInfo", 1061, M::Model},
    {"mnuEditUndo", 0, M::Edit, Count, {"Ctrl+Z"}},
    {"mnuEditRedo", 0, M::Edit, Count, {"Ctrl+Y", "Ctrl+Shift+Z"}},
    {"mnuEditCH", 1011, M::Edit, Count, {"Ctrl+E"}, true},
    {"mnuEditCopy", kTextCopyRows, M::Edit, Count, {"Ctrl+C"}, true},
    {"mnuEditCut", kTextCutRows, M::Edit, Count, {"Ctrl+X"}},
    {"mnuEditPaste", kTextPasteRows, M::Edit, Count, {"Ctrl+V"}},
    {"mnuEditInsertRow", kTextInsertRow, M::Edit, Count, {"Ins"}, true},
    {"mnuEditDeleteRows", kTextDeleteRows, M::Edit, Count, {"Ctrl+Del"}},
    {"mnuEditClear", kTextClearRows, M::Edit, Count, {"Del"}},
    {"mnuEditMoveUp", kTextMoveUp, M::Edit, Count, {"Alt+Up"}},
    {"mnuEditMoveDown", kTextMoveDown, M::Edit, Count, {"Alt+Down"}},
    {"mnuEditSortFrequency", kTextSortByFrequency, M::Edit, Count, {}, true},
    {"mnuEditSortName", kTextSortByName, M::Edit},
    {"mnuEditSortTone", kTextSortByTone, M::Edit},
    {"mnuEditSetForSelected", kTextSetForSelectedMenu, M::Edit},
    {"mnuEditFind", kTextFind, M::Edit, Count, {"Ctrl+F"}, true},
    {"mnuEditSelectAll", kTextSelectAll, M::Edit, Count, {"Ctrl+A"}},
    {"MnuViewSetMode", 1021, M::Edit, Count, {"Ctrl+Shift+F"}},
    {"MnuViewRadio", 1022, M::Edit, Count, {}, false, true},
    {"MnuViewDTMF", 1023, M::Edit},
    {"MnuView2Tone", 1024, M::Edit},
    {"MnuView5Tone", 1025, M::Edit},
    {"MnuViewScan", 2401, M::Edit, Count, {}, false, true},
    {"MnuViewKey", 5002, M::Edit, Count, {"Ctrl+K"}},
    {"MnuViewAlert", 2601, M::Edit, Count, {}, false, true},
    {"MnuViewToneTip", 10221, M::Edit, Count, {}, false, true},
    {"MnuCommBook", 1804, M::Edit},
    {"MnuEMg", 1028, M::Edit},
    {"mnuTestData", 8001, M::Edit},
    {"MnuSetCom", 1031, M::Settings},
    {"MnuSetLanguage", 1032, M::Settings},
    {"MnuSetInit", 1033, M::Settings},
    {"mnuProRead", 1041, M::Program, Count, {"Ctrl+R"}},
    {"MnuProWrite", 1042, M::Program, Count, {"Ctrl+W"}},
    {"mnuProWriteFleet", kTextFleetMenu, M::Program},
    {"mnuProReadReset", 1043, M::Program, Count, {}, false, true},
    {"mnuProWriteReset", 1044, M::Program, Count, {}, false, true},
    {"MnuViewToolBar", 1026, M::View, Count, {}, false, false, true},
    {"MnuViewStatusBar", 1027, M::View, Count, {}, false, false, true},
    {"MnuHelpContent", 1051, M::Help, Count, {}, false, true},
    {"MnuHelpAbout", 1052, M::Help},
    {"MnuHelpAutoTest", 1053, M::Help},
    {"TNewFile", 1001, kBar, FileNew},
    {"TOpenFile", 1002, kBar, FileOpen},
    {"TSaveFile", 1003, kBar, FileSave},
    {"TCommRead", 1041, kBar, ReadFromRadio, {}, true},
    {"TCommPort", 0, kBar, PortSettings},
    {"TCommWrite", 1042, kBar, WriteToRadio},
    {"TAbout", 1052, kBar, About, {}, true},
    {"TTest", 0, kBar, Count, {}, true, false, true},
    // The channel grid's commands; their tool tips name their keys.
    {"TInsertRow", kTextInsertRow, kBar, InsertRow, {}, true},
    {"TDeleteRows", kTextDeleteRows, kBar, DeleteRows},
    {"TMoveUp", kTextMoveUp, kBar, MoveRowsUp},
    {"TMoveDown", kTextMoveDown, kBar, MoveRowsDown},
    {"TSetForSelected", kTextSetForSelectedMenu, kBar, SetForSelected},
    {"TFind", kTextFind, kBar, FindChannel},
}};
}  // namespace window_action_table

// The entries that act on the channel grid: their keys work while the grid (or its find box)
// has the focus, and the grid's context menu offers them.
inline constexpr std::array<WindowAction, 14> kChannelGridActions = {
    WindowAction::CopyRows,        WindowAction::CutRows,         WindowAction::PasteRows,
    WindowAction::InsertRow,       WindowAction::DeleteRows,      WindowAction::ClearRows,
    WindowAction::MoveRowsUp,      WindowAction::MoveRowsDown,    WindowAction::SortByFrequency,
    WindowAction::SortByName,      WindowAction::SortByTone,      WindowAction::SetForSelected,
    WindowAction::FindChannel,     WindowAction::SelectAllRows};

// Precondition: `action` is a real enumerator; Count equals the table size and would index past
// its end.
inline constexpr const WindowActionEntry& WindowActionSpec(WindowAction action) {
  return window_action_table::kEntries[static_cast<std::size_t>(action)];
}
// Precondition: `menu` is not WindowMenu::Count, which is the table size and also the mark of a
// tool-bar button.
inline constexpr const WindowMenuEntry& WindowMenuSpec(WindowMenu menu) {
  return kWindowMenus[static_cast<std::size_t>(menu)];
}

}  // namespace zrk71
