/*
 * Builds the alert dialog's field table and keeps its identification code consistent with the
 * chosen identification type. Two code lists share one place on the form: the DTMF list shows for
 * no type and for DTMF, the 5-tone list only for 5-tone. The type list's change callback repairs
 * the stored code through AlarmIdTypeChanged. AcceptAlertSettings then turns the stored code into
 * the text its type's list would show and parses it back, so a code the list cannot show is stored
 * as 0.
 */
#include "editors/alert_form.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editors/alert_settings.h"
#include "editors/channel_list.h"
#include "records/dtmf.h"

namespace zrk71 {

namespace {

using A = AlertSettings;

constexpr int kAlarmModeLabelId = 2602;
constexpr int kIdTypeLabelId = 2603;
constexpr int kIdCodeLabelId = 2604;
constexpr int kAlarmTimeLabelId = 2605;
constexpr int kTxTimeLabelId = 2606;
constexpr int kRxTimeLabelId = 2607;
constexpr int kChannelSelectLabelId = 2608;
constexpr int kAlarmChannelLabelId = 2609;
constexpr int kCyclesLabelId = 2610;
constexpr int kAutoDetectLabelId = 2611;
constexpr int kPreAlertLabelId = 2612;
constexpr int kLoneWorkerLabelId = 2613;
constexpr int kFirstAlarmModeTextId = 2630;  // four modes
constexpr int kFirstChannelSelectTextId = 2634;  // two choices
constexpr int kContinuousTextId = 2636;
constexpr int kNoIdTextId = 2436;
constexpr int kLongestTime = 255;
constexpr int kLongestPreAlert = 254;
constexpr int kShortestLoneWorker = 5;

// The numbers from `first` to `last`, each storing itself.
std::vector<FieldChoice> Numbers(int first, int last) {
  std::vector<FieldChoice> choices;
  for (int n = first; n <= last; ++n) choices.push_back({std::to_string(n), 0, std::int16_t(n)});
  return choices;
}

// Choices whose text comes from the language file, ids firstId onward, each storing its position;
// TextRun(2630, 4) shows texts 2630 to 2633 and stores 0 to 3.
std::vector<FieldChoice> TextRun(int firstId, int count) {
  std::vector<FieldChoice> choices;
  for (int i = 0; i < count; ++i) choices.push_back({{}, firstId + i, std::int16_t(i)});
  return choices;
}

bool IdTypeIs(const A& a, AlarmIdKind kind) {
  return a.AlarmIdType == static_cast<std::uint8_t>(kind);
}

}  // namespace

// DTMF keeps a code below kDtmfStoredCodeCount and otherwise falls back to 0, which is M1; 5-tone
// goes through RepairAlarmIdCode; any other type stores 0.
void AlarmIdTypeChanged(AlertSettings& alert, std::span<const bool> fiveToneInUse) {
  if (IdTypeIs(alert, AlarmIdKind::Dtmf)) {
    if (alert.AlarmIdCode >= kDtmfStoredCodeCount) alert.AlarmIdCode = 0;
  } else if (IdTypeIs(alert, AlarmIdKind::FiveTone)) {
    RepairAlarmIdCode(alert, fiveToneInUse);
  } else {
    alert.AlarmIdCode = 0;
  }
}

std::vector<FormField<AlertSettings>> AlertFields(const ChannelTable& channels,
                                                  std::span<const bool> fiveToneInUse) {
  // The table's functions outlive the caller's span.
  const std::size_t codes = fiveToneInUse.size();
  // The flags are copied into shared storage so the type list's change callback can still read
  // them after the caller's span is gone; the callback and this function read the same copy.
  const std::shared_ptr<bool[]> inUse = std::make_shared<bool[]>(codes);
  std::copy(fiveToneInUse.begin(), fiveToneInUse.end(), inUse.get());
  std::vector<FormField<A>> fields;
  fields.push_back(ListField<A>("ComboAlarmMode", kAlarmModeLabelId, &A::AlarmMode,
                                TextRun(kFirstAlarmModeTextId, 4)));
  FormField<A> type = ListField<A>("ComboAlarmIdType", kIdTypeLabelId, &A::AlarmIdType,
                                   {{{}, kNoIdTextId, 0}, {"DTMF", 0, 1}, {"5Tone", 0, 2}});
  type.changed = [inUse, codes](A& a) {
    AlarmIdTypeChanged(a, std::span<const bool>(inUse.get(), codes));
  };
  fields.push_back(type);

  // One list per type, in the same place: the DTMF codes, or the 5-tone codes in use.
  std::vector<FieldChoice> dtmf;
  for (std::size_t m = 0; m < kDtmfStoredCodeCount; ++m) {
    dtmf.push_back({"M" + std::to_string(m + 1), 0, std::int16_t(m)});
  }
  FormField<A> dtmfCode = ListField<A>("ComboAlarmIdDtmf", kIdCodeLabelId, &A::AlarmIdCode, dtmf);
  dtmfCode.unmatched = Unmatched::ShowNothing;
  // The DTMF list also shows for no type, so the code's place is never blank; with no type it is
  // greyed out and offers no choice.
  dtmfCode.visible = [](const A& a) { return !IdTypeIs(a, AlarmIdKind::FiveTone); };
  // No type offers nothing.
  dtmfCode.offered = [count = dtmf.size()](const A& a) {
    std::vector<std::size_t> positions;
    if (IdTypeIs(a, AlarmIdKind::Dtmf)) {
      for (std::size_t p = 0; p < count; ++p) positions.push_back(p);
    }
    return positions;
  };
  dtmfCode.enabled = [](const A& a) { return IdTypeIs(a, AlarmIdKind::Dtmf); };
  fields.push_back(dtmfCode);
  std::vector<FieldChoice> fiveTone;
  // Only codes flagged in use are offered, each shown as its own number; code 3 shows "3" and
  // stores 3.
  for (std::size_t k = 0; k < codes; ++k) {
    if (inUse[k]) fiveTone.push_back({std::to_string(k), 0, std::int16_t(k)});
  }
  FormField<A> fiveToneCode =
      ListField<A>("ComboAlarmIdFiveTone", kIdCodeLabelId, &A::AlarmIdCode, fiveTone);
  fiveToneCode.unmatched = Unmatched::ShowNothing;
  fiveToneCode.visible = [](const A& a) { return IdTypeIs(a, AlarmIdKind::FiveTone); };
  fields.push_back(fiveToneCode);

  fields.push_back(
      ListField<A>("ComboAlarmTime", kAlarmTimeLabelId, &A::AlarmTime, Numbers(1, kLongestTime)));
  fields.push_back(
      ListField<A>("ComboAlarmTxTime", kTxTimeLabelId, &A::AlarmTxTime, Numbers(1, kLongestTime)));
  fields.push_back(
      ListField<A>("ComboAlarmRxTime", kRxTimeLabelId, &A::AlarmRxTime, Numbers(1, kLongestTime)));
  fields.push_back(ListField<A>("ComboAlarmChannelSelect", kChannelSelectLabelId,
                                &A::AlarmChannelSelect, TextRun(kFirstChannelSelectTextId, 2)));
  std::vector<FieldChoice> channelChoices;
  for (const int number : FillChannelNumberList(channels)) {
    channelChoices.push_back({std::to_string(number), 0, std::int16_t(number)});
  }
  fields.push_back(
      ListField<A>("ComboAlarmChannel", kAlarmChannelLabelId, &A::AlarmChannel, channelChoices));
  std::vector<FieldChoice> cycles = Numbers(1, kLongestTime);
  // Cycles value 0 means continuous and is listed first, ahead of 1 to 255.
  cycles.insert(cycles.begin(), {{}, kContinuousTextId, 0});
  fields.push_back(ListField<A>("ComboAlarmCycles", kCyclesLabelId, &A::AlarmCycles, cycles));
  fields.push_back(CheckField<A>("CheckAutoDetect", kAutoDetectLabelId, &A::AutoDetect));
  fields.push_back(ListField<A>("ComboPreAlertTime", kPreAlertLabelId, &A::PreAlertTime,
                                Numbers(1, kLongestPreAlert)));
  fields.push_back(ListField<A>("ComboLoneWorkerTime", kLoneWorkerLabelId, &A::LoneWorkerTime,
                                Numbers(kShortestLoneWorker, kLongestTime)));
  return fields;
}

void AcceptAlertSettings(AlertSettings& alert, const ChannelTable& channels,
                         std::span<const bool> fiveToneInUse) {
  std::string shown;
  // The code is shown as its list would show it. DTMF code 4 shows "M5", which parses back to 4. A
  // 5-tone code not in use, or a DTMF code of 16 or more, shows nothing and is stored as 0.
  const std::size_t code = alert.AlarmIdCode;
  if (IdTypeIs(alert, AlarmIdKind::Dtmf) && code < kDtmfStoredCodeCount) {
    shown = "M" + std::to_string(code + 1);
  } else if (IdTypeIs(alert, AlarmIdKind::FiveTone) && code < fiveToneInUse.size() &&
             fiveToneInUse[code]) {
    shown = std::to_string(code);
  }
  alert.AlarmIdCode = AlarmIdCodeFromChoice(alert.AlarmIdType, shown);
  // A fresh table is built so the check boxes are stored as the dialog shows them.
  StoreChecksAsShown(AlertFields(channels, fiveToneInUse), alert);
}

}  // namespace zrk71
