/*
 * Builds the scan dialog's field table. Most fields bind straight to a ScanSettings member through
 * ListField or CheckField, with choices made from runs of language ids or from counts of seconds.
 * InitRevertList ties the fields together: the priority mode's changed hook replaces a revert
 * choice that is no longer offered, the revert list shows only the positions the mode offers, and
 * the mode enables each priority-channel list. The table depends on the channel table, so
 * AcceptScanSettings rebuilds it to store the check box.
 */
#include "editors/scan_form.h"

#include <algorithm>
#include <string>

#include "editors/channel_list.h"
#include "editors/scan_settings.h"

namespace zrk71 {

namespace {

using S = ScanSettings;

constexpr int kScanModeLabelId = 2402;
constexpr int kPriorityModeLabelId = 2403;
constexpr int kRevertLabelId = 2404;
constexpr int kScanBackALabelId = 2405;
constexpr int kScanBackBLabelId = 2406;
constexpr int kRxResumeLabelId = 2407;
constexpr int kTxResumeLabelId = 2408;
constexpr int kEntryBeepLabelId = 2409;
constexpr int kFirstGroupId = 2410;  // "Group 1" to "Group 3"
constexpr int kPriority1LabelId = 2413;
constexpr int kPriority2LabelId = 2414;
constexpr int kFirstScanModeTextId = 2420;  // three modes
constexpr int kFirstPriorityTextId = 2425;  // four priority modes

// Seconds from `first` to `last`, each storing its number (list position plus `first`).
std::vector<FieldChoice> SecondChoices(int first, int last) {
  std::vector<FieldChoice> choices;
  // For example, SecondChoices(3, 5) gives "3", "4" and "5", storing 3, 4 and 5.
  for (int s = first; s <= last; ++s) choices.push_back({std::to_string(s), 0, std::int16_t(s)});
  return choices;
}

std::vector<FieldChoice> TextRun(int firstId, int count) {
  std::vector<FieldChoice> choices;
  // Texts come from consecutive ids, and each choice stores its position:
  // TextRun(kFirstPriorityTextId, 4) stores 0 to 3.
  for (int i = 0; i < count; ++i) choices.push_back({{}, firstId + i, std::int16_t(i)});
  return choices;
}

}  // namespace

void PriorityModeChanged(ScanSettings& scan) {
  const std::vector<int> offered = InitRevertList(scan.PriorityMode).revertChoices;
  if (std::find(offered.begin(), offered.end(), scan.RevertChannel) == offered.end()) {
    // Every mode's list starts at 0, so the fallback is position 0. Going from mode 3 to mode 0
    // with revert 6 offers {0, 1, 4, 5} and sets revert to 0.
    scan.RevertChannel = std::uint8_t(offered.front());
  }
}

std::vector<FormField<ScanSettings>> ScanFields(const ChannelTable& channels) {
  std::vector<FormField<S>> fields;
  fields.push_back(ListField<S>("ComboScanMode", kScanModeLabelId, &S::ScanModeSetting,
                                TextRun(kFirstScanModeTextId, 3)));
  FormField<S> priority = ListField<S>("ComboPriorityMode", kPriorityModeLabelId, &S::PriorityMode,
                                       TextRun(kFirstPriorityTextId, 4));
  priority.changed = PriorityModeChanged;
  fields.push_back(priority);
  FormField<S> revert = ListField<S>("ComboRevertChannel", kRevertLabelId, &S::RevertChannel,
                                     TextRun(kFirstRevertTextId, kRevertChoiceCount));
  // These positions equal the stored values, because TextRun stores each choice's position.
  revert.offered = [](const S& s) {
    std::vector<std::size_t> positions;
    for (const int choice : InitRevertList(s.PriorityMode).revertChoices) {
      positions.push_back(std::size_t(choice));
    }
    return positions;
  };
  fields.push_back(revert);
  fields.push_back(ListField<S>("ComboScanBackTimeA", kScanBackALabelId, &S::ScanBackTimeA,
                                SecondChoices(kScanTimeOffset, kScanBackLongest)));
  fields.push_back(ListField<S>("ComboScanBackTimeB", kScanBackBLabelId, &S::ScanBackTimeB,
                                SecondChoices(kScanTimeOffset, kScanBackLongest)));
  fields.push_back(ListField<S>("ComboRxResumeDelay", kRxResumeLabelId, &S::RxResumeDelay,
                                SecondChoices(kResumeDelayOffset, kResumeDelayLongest)));
  fields.push_back(ListField<S>("ComboTxResumeDelay", kTxResumeLabelId, &S::TxResumeDelay,
                                SecondChoices(kResumeDelayOffset, kResumeDelayLongest)));
  fields.push_back(CheckField<S>("CheckScanEntryBeep", kEntryBeepLabelId, &S::ScanEntryBeep));

  std::vector<FieldChoice> numbers;
  for (const int number : FillChannelNumberList(channels)) {
    // Each channel is shown by its number and stored as one less, so channel 12 stores 11. The
    // same list serves all six priority fields.
    numbers.push_back({std::to_string(number), 0, std::int16_t(PriorityChannelStored(number))});
  }
  const struct {
    std::uint8_t S::*member;
    int group;
    bool second;
  } priorities[] = {
      {&S::Priority1Group1, 0, false}, {&S::Priority2Group1, 0, true},
      {&S::Priority1Group2, 1, false}, {&S::Priority2Group2, 1, true},
      {&S::Priority1Group3, 2, false}, {&S::Priority2Group3, 2, true},
  };
  for (const auto& p : priorities) {
    // For example, {Priority2Group3, 2, true} becomes "ComboPriority2Group3" under the priority-2
    // label, with group id kFirstGroupId + 2.
    FormField<S> field =
        ListField<S>("ComboPriority" + std::to_string(p.second ? 2 : 1) + "Group" +
                         std::to_string(p.group + 1),
                     p.second ? kPriority2LabelId : kPriority1LabelId, p.member, numbers);
    field.groupId = kFirstGroupId + p.group;
    // Priority-1 lists are enabled in modes 1 and 3, and priority-2 lists in modes 2 and 3, as
    // InitRevertList gives.
    field.enabled = [second = p.second](const S& s) {
      const RevertListState state = InitRevertList(s.PriorityMode);
      return second ? state.priority2Enabled : state.priority1Enabled;
    };
    fields.push_back(std::move(field));
  }
  return fields;
}

void AcceptScanSettings(ScanSettings& scan, const ChannelTable& channels) {
  StoreChecksAsShown(ScanFields(channels), scan);
}

}  // namespace zrk71
