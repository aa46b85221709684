#pragma once
// Undo and redo over the working records. Every change the user makes is one named step: the
// caller changes the records, then commits the step; the history keeps the records as they were
// before it. New data, an opened file and a read from the radio start a fresh history.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/band.h"
#include "base/texts.h"
#include "records/radio_data.h"

namespace zrk71 {

struct Workspace;

enum class EditStep {
  ChannelEdit,
  BroadcastEdit,
  ChannelPaste,
  ChannelCut,
  BandChange,
  FunctionSettings,
  ProgrammableKeys,
  CsvImport,
  CommuBook,
  Dtmf,
  FiveTone,
  TwoTone,
  Scan,
  Alerts,
  RogerBeep,
  TextImport,
  InsertRow,
  DeleteRows,
  ClearRows,
  MoveRows,
  SortChannels,
  SetForSelected,
  PasteRows,
  CutRows,
  TakeChanges,  // values taken from another configuration; the number counts them
};

struct StepName {
  EditStep step;
  int number = 0;  // the channel or broadcast entry the step changed; 0 for none

  bool operator==(const StepName&) const = default;
};

// What a step restores: the records, and the band and model they belong to.
struct RecordsSnapshot {
  RadioData Data;
  BandState Band;
  std::string ModelId;
};

inline constexpr std::size_t kMaxUndoSteps = 100;

struct EditHistory {
  struct Step {
    StepName name;
    RecordsSnapshot records;  // undo: the records before the step; redo: after it
  };
  std::deque<Step> undo;   // newest last
  std::vector<Step> redo;  // next last
  // The records after the newest step (or when the history was cleared).
  std::optional<RecordsSnapshot> last;
};

// Forgets every step; the present records become the starting point.
void ClearHistory(Workspace& workspace);
// Records the change made since the last step as step `name`. False (and no step) when the
// records did not change, or when the history had no starting point yet (which then becomes the
// present records). A new step drops the steps that could be redone.
bool Commit(Workspace& workspace, StepName name);
// Puts the records back as they were before the newest step; false when there is none.
bool Undo(Workspace& workspace);
// Makes the step undone last again; false when there is none.
bool Redo(Workspace& workspace);
std::optional<StepName> UndoStepName(const Workspace& workspace);
std::optional<StepName> RedoStepName(const Workspace& workspace);

// Language-file ids ("OTHER") of the Edit menu's entries and of the steps' names.
inline constexpr int kTextUndo = 2050;
inline constexpr int kTextRedo = 2051;
inline constexpr int kTextStepChannelEdit = 2052;
inline constexpr int kTextStepBroadcastEdit = 2053;
inline constexpr int kTextStepChannelPaste = 2054;
inline constexpr int kTextStepChannelCut = 2055;
inline constexpr int kTextStepBandChange = 2056;
inline constexpr int kTextStepFunctionSettings = 2057;
inline constexpr int kTextStepProgrammableKeys = 2058;
inline constexpr int kTextStepCsvImport = 2059;
inline constexpr int kTextStepCommuBook = 2062;
inline constexpr int kTextStepDtmf = 1600;
inline constexpr int kTextStepFiveTone = 1025;
inline constexpr int kTextStepTwoTone = 1024;
inline constexpr int kTextStepScan = 2401;
inline constexpr int kTextStepAlerts = 2601;
inline constexpr int kTextStepRogerBeep = 12014;
inline constexpr int kTextStepTextImport = 7364;
inline constexpr int kTextStepInsertRow = 7520;
inline constexpr int kTextStepDeleteRows = 7521;
inline constexpr int kTextStepClearRows = 7522;
inline constexpr int kTextStepMoveRows = 7523;
inline constexpr int kTextStepSortChannels = 7524;
inline constexpr int kTextStepSetForSelected = 7509;
inline constexpr int kTextStepPasteRows = 7525;
inline constexpr int kTextStepCutRows = 7526;
inline constexpr int kTextStepTakeChanges = 8410;  // "Take %1 Changes"

// "Edit Channel 5", "Band Change", in the active language.
std::string StepText(StepName name, const TextSource& texts);
// The Edit menu's entries: "&Undo Edit Channel 5", or "&Undo" alone when there is no step.
std::string UndoMenuText(const Workspace& workspace, const TextSource& texts);
std::string RedoMenuText(const Workspace& workspace, const TextSource& texts);

}  // namespace zrk71
