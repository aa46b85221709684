#pragma once
// The 5-tone editor's working copy and its table of fields: the self ID, the system lists, the
// two PTT ID frames, the information code shown and the tip of the standard chosen last; the
// call grid's columns, cell texts and commits; and the OK of the editor. The code rules are in
// editors/five_tone_rules.h, the lists in editors/five_tone_lists.h.
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "editors/form_fields.h"
#include "editors/option_first_texts.h"
#include "editors/five_tone_special.h"
#include "records/five_tone.h"
#include "records/radio_data.h"

namespace zrk71 {

// Language-file ids ("OPTION", reached through OptionFirstTexts).
inline constexpr int kFiveToneCaptionId = 60052;
inline constexpr int kFiveToneOkId = 60024;
inline constexpr int kFiveToneCancelId = 60025;
inline constexpr int kFiveToneSelfIdLabelId = 60060;
inline constexpr int kFiveToneInfoCodeLabelId = 60095;

struct FiveToneForm {
  FiveToneSettings settings;   // the working copy, guarded for display
  std::string selfId;          // the self-ID box
  std::string acceptedSelfId;  // the self ID as the editor last accepted it
  std::string pttIdBegin;      // the PTT ID code boxes, as shown
  std::string pttIdEnd;
  int infoShown = 0;  // the information code shown, 0..7
  std::int16_t infoFunction = 0;
  std::int16_t infoAnswer = 0;
  std::string infoCode;
  std::string infoName;
  std::string tip;  // the table of the standard chosen last
};

// Field names the dialog reaches.
inline constexpr const char* kFiveToneSelfIdBox = "TextSelfId";
inline constexpr const char* kFiveTonePttIdBeginBox = "TextPttIdBegin";
inline constexpr const char* kFiveTonePttIdEndBox = "TextPttIdEnd";

// Opening: the guards of the display, the texts of the boxes, information code 1 shown and the
// tip of the system standard.
FiveToneForm LoadFiveToneForm(const FiveToneSettings& settings, const TextSource& texts);
// The table; list texts come from `texts` (an OptionFirstTexts).
std::vector<FormField<FiveToneForm>> FiveToneFields(const TextSource& texts);
// The information code selector: the shown entry's controls are stored (SaveInfoCode), then
// entry `index` is shown.
void ShowFiveToneInfoCode(FiveToneForm& form, int index);
// The controls into the working copy: the self ID and its length, the PTT ID codes by the
// repeat rule, every call code as a save keeps it, and the information code shown.
void SaveFiveToneControls(FiveToneForm& form);
// Leaving the self-ID box: fewer than five digits show "900C" and return false (the box keeps
// the focus); five are accepted: the controls saved and the codes that carry the previous self
// ID rewritten to carry the new one.
bool AcceptFiveToneSelfId(FiveToneForm& form, const TextSource& texts, UserPrompt& prompt);
// OK: false, after its messages, while the self ID is not five digits (`selfIdBack` is set: the
// focus returns to its box) or the information codes break the kill, stun and wake rules.
// Otherwise the controls are saved and true returned: the caller copies `settings` back.
bool FiveToneFormAcceptable(FiveToneForm& form, const TextSource& texts, UserPrompt& prompt,
                            bool& selfIdBack);

// After an accepted OK: the working copy over the record, then every channel's 5-tone choice
// and the alarm's 5-tone identification code that no longer name a call in use moved onto one
// that does (the caller redraws the channel list).
void StoreFiveToneForm(const FiveToneForm& form, RadioData& data);

// The call grid: rows are calls 1 to 100.
enum class CallColumn { Number, Special, Code, Standard, ToneTime, Name };
inline constexpr int kCallColumnCount = 6;
std::string CallColumnHeader(CallColumn column, const TextSource& texts);
std::string CallCellText(const FiveToneForm& form, int row, CallColumn column,
                         const TextSource& texts);
// The editors: a text box for the code (40) and the name (7), lists for the standard and the
// tone time; the number and the special-call description are not edited.
bool CallCellEditable(CallColumn column);
// Stores an editor's text into call `row` (0..99): the code by the repeat rule (the call is in
// use exactly when a code is left), the standard by its name (a different one shows its tip and
// sets the row's tone time to its own default), the tone time as a number of 30..120, the name
// cut at NUL and stripped of trailing blanks.
void CommitCallCell(FiveToneForm& form, int row, CallColumn column, std::string_view text,
                    const TextSource& texts);
// Double-click on the code of a special call asks kResetSpecialCallQuestion; OK empties the code.
inline constexpr const char* kResetSpecialCallQuestion =
    "Reset Special Call of this channel,OK or Not?";
bool ResetSpecialCall(FiveToneForm& form, int row, const TextSource& texts, UserPrompt& prompt);

// The special-call composer over the editor: the call it writes into (target Call), the kind,
// the message frame's target and text, the ANI frame's target and separator.
inline constexpr int kFiveToneSpecialCaptionId = 60062;
struct FiveToneSpecialForm {
  SpecialCallTarget target = SpecialCallTarget::Call;
  std::int16_t call = 0;  // 0..99
  std::int16_t kind = std::int16_t(SpecialCallKind::Message);
  std::string messageTarget;
  std::string message;
  std::string aniTarget;
  std::int16_t separator = 0;  // 0..15
};
// Opening the composer for a target; a call target starts at the grid's current row (0..99,
// or the first call for none).
FiveToneSpecialForm NewFiveToneSpecialCall(SpecialCallTarget target, int currentRow);
std::vector<FormField<FiveToneSpecialForm>> FiveToneSpecialFields(const TextSource& texts);
// OK of the composer: the code built and put into the editor's call or PTT ID box; false (the
// composer stays) after the message of a target ID that is not five digits.
bool PlaceFiveToneSpecialCall(const FiveToneSpecialForm& call, FiveToneForm& form,
                              const TextSource& texts, UserPrompt& prompt);

}  // namespace zrk71
