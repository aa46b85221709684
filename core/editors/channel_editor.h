#pragma once
// The channel editor's rules: its working copy (the edit record and the texts of its boxes),
// its table of fields, the couplings between them, and what OK and Cancel do to the channel
// list. The window builds the dialog from the table and calls these.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "editors/form_fields.h"
#include "editors/frequency.h"
#include "image/option_codec.h"
#include "records/channel_record.h"

namespace zrk71 {

inline constexpr int kChannelEditorCaptionId = 1300;
inline constexpr std::string_view kChannelCaptionSeparator = "--- CH ";
// Fewer channels than this: the last ordinary ones cannot be deleted.
inline constexpr int kMinChannelCountForDelete = 3;

// The working copy: the edit record (lists and check boxes store into it directly) and the
// texts of the boxes, which become record fields only on OK.
struct ChannelForm {
  int number = 0;
  bool exists = false;  // the channel had a record when the editor opened
  ChannelRecord record;
  std::string rxText;
  std::string offsetText;
  std::string txText;
  std::string nameText;
  std::string ownToneText;  // the channel's own CTCSS tone in Hz
};

// What the editor needs besides the working copy.
struct ChannelEditorContext {
  FrequencyChecks checks;
  bool twoToneOffered = false;     // FeatureFlags flag 2
  std::vector<int> twoToneCodes;   // the usable 2-tone codes (0 to 31)
  std::vector<int> fiveToneCodes;  // the usable 5-tone codes (0 to 99)
};

// Language-file ids ("OTHER"): the buttons that move to the neighbouring channel, the CTCSS
// lists' last entry (the channel's own tone) and the box of that tone, the busy lock-out's
// choices.
inline constexpr int kTextPreviousChannel = 1302;
inline constexpr int kTextNextChannel = 1303;
inline constexpr int kTextOwnCtcssChoice = 1304;
inline constexpr int kTextOwnCtcssLabel = 1305;
inline constexpr int kTextBusyLockRepeater = 1306;
inline constexpr int kTextBusyLockBusy = 1307;

// Text 1300, "--- CH " and the channel's display name.
std::string ChannelEditorCaption(int number, const TextSource& texts);

// LoadChannel and ShowChannel: the channel's record (or the template of a channel not yet
// created) and the texts its boxes show.
ChannelForm LoadChannel(const ChannelTable& table, int number, UserPrompt& prompt);
// Direction 0: rx; 1: rx + offset; 2: rx - offset; 3: the offset (the separate transmit
// frequency). Results of 1 to 3 as "#0.00000"; texts that are no numbers give "".
std::string TxFrequencyText(std::string_view rx, int direction, std::string_view offset);
// The own-tone box: not a number gives 251.1, below 50 gives 50.0, above 260 gives 260.0; "#0.0".
std::string Check_DefindCTCSS(std::string_view text);

// Leaving the receive box: the frequency is checked and the transmit box follows it (with no
// offset the transmit frequency is the receive frequency).
void LeaveRxBox(ChannelForm& form, const FrequencyChecks& checks);
// Leaving the transmit box: direction and offset follow from the two frequencies.
void LeaveTxBox(ChannelForm& form, const FrequencyChecks& checks);
// Leaving the offset box or the direction list: the offset is recomputed (which may turn the
// direction) and the transmit box rewritten.
void LeaveOffset(ChannelForm& form, const FrequencyChecks& checks);

// Couplings of the lists and check boxes.
void TalkAroundChanged(ChannelForm& form);  // clears reverse when ticked
void ReverseChanged(ChannelForm& form);     // clears talk-around when ticked
void DtmfPttIdChanged(ChannelForm& form);   // a non-zero choice clears the 5-tone PTT ID
void FiveTonePttIdChanged(ChannelForm& form);
// A new signalling type selects the first entry of its code list (0 when the list is empty).
void SignallingChanged(ChannelForm& form, const ChannelEditorContext& context);
// Squelch-mode positions (of texts 1784 to 1788) offered for the record's present state.
std::vector<std::size_t> OfferedSquelchModes(const ChannelRecord& record);
// After a change of talk-around, reverse, a tone type or the signalling: the chosen squelch
// mode stays when still offered, else the first entry is chosen.
void KeepOfferedSquelchMode(ChannelForm& form);

// Enabling: everything but the receive box needs a receive frequency; the offset box and the
// direction list are never edited by hand; reverse not for channel 203 nor a separate transmit
// frequency; scan add only for ordinary channels.
bool ChannelFieldsEnabled(const ChannelForm& form);
bool ReverseEnabled(const ChannelForm& form);
bool ScanAddEnabled(const ChannelForm& form);

// The dialog's fields, in tab order.
std::vector<FormField<ChannelForm>> ChannelEditorFields(const ChannelEditorContext& context);

// Reads the boxes into the edit record (validating the receive frequency) and marks it used.
void ChannelData_Save(ChannelForm& form, const FrequencyChecks& checks);
// Stores the form over the channel's record; "No Find Data!" and false when there is none.
bool ModifyUFreData(ChannelTable& table, ChannelForm& form, const FrequencyChecks& checks);
// Appends the form's channel at the end of the list.
void AddNewUFreData(ChannelTable& table, ChannelForm& form, const FrequencyChecks& checks);

enum class ChannelOkResult {
  Stored,         // the channel was changed or created
  Deleted,        // the receive frequency was cleared
  NothingStored,  // a channel that does not exist stays so
  Refused,        // a message was shown; the dialog stays open with the receive box focused
};
// OK: the own tone checked, then the channel stored, created or deleted, and the option area's
// two channel indexes moved onto existing channels.
ChannelOkResult ApplyChannelEditor(ChannelForm& form, ChannelTable& table, OptionSettings& options,
                                   const FrequencyChecks& checks);

// ---------------------------------------------------------------------------------------------
// The channel grid's cells and Set for Selected: a value goes into the editor's working copy
// through the editor's own field table (whether the field is enabled for the channel, its
// choices, its couplings) and is stored as OK stores it. A value the rules would warn about or
// correct is refused instead: the channel stays as it was and the warning is the reason.

enum class ChannelField {
  RxFreq,
  TxFreq,
  Name,
  Step,
  Bandwidth,
  ScanAdd,
  Power,
  RxTone,
  TxTone,
  BusyLock,
  TxForbid,
};

struct ChannelFieldValue {
  std::string text;  // frequencies ("438.5"), the name, the tones ("88.5", "D023N", text 1206)
  int stored = 0;    // the other fields: the value the record stores
};

using ChannelFieldSetting = std::pair<ChannelField, ChannelFieldValue>;

// The texts a tone cell offers: text 1206 (no tone), the 51 CTCSS tones, D000N to D777N and
// D000I to D777I. A tone cell also takes another frequency of 50.0 to 260.0 Hz, kept as the
// channel's own tone, "D23" (normal) and lower case.
std::vector<std::string> ToneCellChoices(const TextSource& texts);

// A tone as a tone cell takes it (the texts above, an own tone, "D23", lower case).
struct ToneValue {
  int type = 0;
  int ctcss = 0;        // index into CtcssTable, or kCustomCtcssIndex
  std::string ownTone;  // the channel's own tone in Hz, with ctcss kCustomCtcssIndex
  int dcs = 0;          // code value with kDcsInverted
};
std::optional<ToneValue> ParseToneText(std::string_view typed, const TextSource& texts);

struct ChannelRefusal {
  int number = 0;
  std::string reason;
  bool operator==(const ChannelRefusal&) const = default;
};

struct ChannelFieldsResult {
  std::vector<int> changed;  // channels stored, created or deleted
  std::vector<ChannelRefusal> refused;
};

// Sets the values on every channel of `numbers` in turn, each through the editor's rules and
// its OK. A row without a channel takes only a receive frequency (which creates the channel) and
// is passed over otherwise. An empty receive frequency deletes the channel as the editor does.
ChannelFieldsResult SetChannelFields(ChannelTable& table, OptionSettings& options,
                                     std::span<const int> numbers,
                                     std::span<const ChannelFieldSetting> values,
                                     const ChannelEditorContext& context);

// "Channel 5: Frequency out of range", one line per refused channel, after a first line that
// counts the channels changed.
std::string ChannelFieldsReport(const ChannelFieldsResult& result, const TextSource& texts);

// The Set for Selected dialog's working copy: for each field whether to set it, and the value
// (a tone as its position in ToneCellChoices).
struct SetForSelectedForm {
  std::array<std::int16_t, 8> set{};
  std::int16_t step = 1;
  std::int16_t bandwidth = 0;
  std::int16_t power = 0;
  std::int16_t scanAdd = 1;
  std::int16_t rxTone = 0;
  std::int16_t txTone = 0;
  std::int16_t busyLock = 0;
  std::int16_t txForbid = 0;
};

inline constexpr int kSetForSelectedCaptionId = 7508;

// A tick and a list per field, two columns of the dialog's grid.
std::vector<FormField<SetForSelectedForm>> SetForSelectedFields(const TextSource& texts);
// The values of the ticked fields.
std::vector<ChannelFieldSetting> SetForSelectedValues(const SetForSelectedForm& form,
                                                      const TextSource& texts);

}  // namespace zrk71
