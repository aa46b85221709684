/*
 * Keeps undo and redo as whole snapshots of the workspace's data, band and model. `last` holds the
 * records as of the newest step. Commit compares `last` with the present records and, when they
 * differ, pushes it as an undo step, so each step stores the state from before it. Undo and Redo
 * each pop a step, push the present records onto the opposite stack, restore the popped snapshot
 * and make it the new `last`. Step names become menu text through kStepTexts, which is indexed by
 * EditStep's value.
 */
#include "document/edit_history.h"

#include <array>

#include "document/workspace.h"

namespace zrk71 {

namespace {

struct StepTexts {
  int textId;
  bool numbered;  // the step names the channel or entry it changed
};

// In the order of EditStep.
constexpr std::array<StepTexts, 25> kStepTexts{{
    {kTextStepChannelEdit, true},
    {kTextStepBroadcastEdit, true},
    {kTextStepChannelPaste, true},
    {kTextStepChannelCut, true},
    {kTextStepBandChange, false},
    {kTextStepFunctionSettings, false},
    {kTextStepProgrammableKeys, false},
    {kTextStepCsvImport, false},
    {kTextStepCommuBook, false},
    {kTextStepDtmf, false},
    {kTextStepFiveTone, false},
    {kTextStepTwoTone, false},
    {kTextStepScan, false},
    {kTextStepAlerts, false},
    {kTextStepRogerBeep, false},
    {kTextStepTextImport, false},
    {kTextStepInsertRow, true},
    {kTextStepDeleteRows, false},
    {kTextStepClearRows, false},
    {kTextStepMoveRows, false},
    {kTextStepSortChannels, false},
    {kTextStepSetForSelected, false},
    {kTextStepPasteRows, false},
    {kTextStepCutRows, false},
    {kTextStepTakeChanges, true},
}};

RecordsSnapshot Snapshot(const Workspace& workspace) {
  return {workspace.Data, workspace.Band, workspace.ModelId};
}

// Bands are compared by code alone. Data uses RadioData's own ==.
bool Same(const RecordsSnapshot& a, const RecordsSnapshot& b) {
  return a.Band.BandCode == b.Band.BandCode && a.ModelId == b.ModelId && a.Data == b.Data;
}

void Restore(Workspace& workspace, const RecordsSnapshot& records) {
  workspace.Data = records.Data;
  workspace.Band = records.Band;
  workspace.ModelId = records.ModelId;
}

std::string MenuText(int textId, std::optional<StepName> name, const TextSource& texts) {
  std::string text = texts.LookupText(textId);
  // The step's text follows the menu word after a blank. Without a step the word stands alone.
  if (name) text += " " + StepText(*name, texts);
  return text;
}

}  // namespace

void ClearHistory(Workspace& workspace) {
  EditHistory& history = workspace.History;
  history.undo.clear();
  history.redo.clear();
  history.last = Snapshot(workspace);
}

bool Commit(Workspace& workspace, StepName name) {
  EditHistory& history = workspace.History;
  RecordsSnapshot now = Snapshot(workspace);
  if (!history.last) {
    history.last = std::move(now);
    return false;
  }
  if (Same(*history.last, now)) return false;
  // The old `last` is the state before this edit, which is what Undo must bring back.
  history.undo.push_back({name, std::move(*history.last)});
  // At kMaxUndoSteps (100), the 101st step drops the oldest one.
  if (history.undo.size() > kMaxUndoSteps) history.undo.pop_front();
  // Editing after an undo starts a new branch, so the undone steps can no longer be redone.
  history.redo.clear();
  history.last = std::move(now);
  return true;
}

bool Undo(Workspace& workspace) {
  EditHistory& history = workspace.History;
  if (history.undo.empty()) return false;
  EditHistory::Step step = std::move(history.undo.back());
  history.undo.pop_back();
  // The present records go onto redo, so Redo can return to them.
  history.redo.push_back({step.name, Snapshot(workspace)});
  Restore(workspace, step.records);
  // The restored records become `last`, so the next Commit measures its change from them.
  history.last = std::move(step.records);
  return true;
}

bool Redo(Workspace& workspace) {
  EditHistory& history = workspace.History;
  if (history.redo.empty()) return false;
  EditHistory::Step step = std::move(history.redo.back());
  history.redo.pop_back();
  history.undo.push_back({step.name, Snapshot(workspace)});
  Restore(workspace, step.records);
  history.last = std::move(step.records);
  return true;
}

std::optional<StepName> UndoStepName(const Workspace& workspace) {
  if (workspace.History.undo.empty()) return std::nullopt;
  return workspace.History.undo.back().name;
}

std::optional<StepName> RedoStepName(const Workspace& workspace) {
  if (workspace.History.redo.empty()) return std::nullopt;
  return workspace.History.redo.back().name;
}

std::string StepText(StepName name, const TextSource& texts) {
  const auto index = static_cast<std::size_t>(name.step);
  // A step value beyond the table gets an empty text.
  if (index >= kStepTexts.size()) return {};
  const StepTexts& step = kStepTexts[index];
  std::string text = texts.LookupText(step.textId);
  if (!step.numbered) return text;
  // A name that places its number itself ("Take %1 Changes"), or one the number follows.
  if (text.find("%1") != std::string::npos) return FillText(text, {std::to_string(name.number)});
  return text + " " + std::to_string(name.number);
}

std::string UndoMenuText(const Workspace& workspace, const TextSource& texts) {
  return MenuText(kTextUndo, UndoStepName(workspace), texts);
}

std::string RedoMenuText(const Workspace& workspace, const TextSource& texts) {
  return MenuText(kTextRedo, RedoStepName(workspace), texts);
}

}  // namespace zrk71
