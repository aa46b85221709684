#pragma once
// The DTMF dialog's working copy and its table of fields: the sixteen stored codes, the PTT ID,
// remote kill and stun codes as typed ("*" and "#"), the ID box and the parameter lists; and the
// special-call composer that puts an ANI code into the code box that last had the focus.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/form_fields.h"
#include "records/dtmf.h"

namespace zrk71 {

inline constexpr int kDtmfDialogCaptionId = 1600;
inline constexpr int kDtmfSpecialButtonId = 1615;
inline constexpr int kDtmfSpecialCallCaptionId = 1616;
inline constexpr int kDtmfKillEqualsStunTextId = 3001;
inline constexpr const char* kDtmfInputHint = "Input:1~9,A,B,C,D,#,*";

struct DtmfForm {
  DtmfSettings settings;  // the record's copy; the 2-tone data rides along unchanged
  std::array<std::string, kDtmfStoredCodeCount> storedCodes;  // "M1" to "M16", as shown
  std::string pttIdBegin;
  std::string pttIdEnd;
  std::string kill;
  std::string stun;
  std::string id;
};

// The code boxes, by field name.
inline constexpr const char* kDtmfPttIdBeginBox = "TextPttIdBegin";
inline constexpr const char* kDtmfPttIdEndBox = "TextPttIdEnd";
inline constexpr const char* kDtmfKillBox = "TextKill";
inline constexpr const char* kDtmfStunBox = "TextStun";
inline constexpr const char* kDtmfIdBox = "TextId";
std::string DtmfStoredCodeBox(std::size_t index);  // "TextM1" for index 0

// Opening: out-of-range answer, send time, PTT ID mode and ID length repaired, the codes cut to
// their lengths in the "*"/"#" form, the ID cut or padded to its length.
DtmfForm LoadDtmfForm(const DtmfSettings& settings);
std::vector<FormField<DtmfForm>> DtmfFields();
// Leaving the ID box: the ID padded (PadDtmfId), and the stored and PTT ID codes that carry an ID
// after the separator rewritten to carry the new one.
void DtmfIdLeft(DtmfForm& form);
// OK: the name of the box to return to when the form cannot be stored (the remote kill box,
// when the kill code is not empty and equals the stun code); nullopt when it can.
std::optional<std::string> DtmfFormRefusal(const DtmfForm& form);
// OK: the boxes into the record; each code's length is its typed length.
void SaveDtmfForm(DtmfForm& form);

// Whether "Special" writes into the box of this name: the stored and the PTT ID code boxes.
bool TakesSpecialCall(const std::string& boxName);

struct DtmfSpecialCallForm {
  std::int16_t kind = 0;  // the only kind: ANI
  std::string partyCode = "000";
};
std::vector<FormField<DtmfSpecialCallForm>> DtmfSpecialCallFields();
// OK of the composer: the party code, the separator as the DTMF dialog shows it and its ID, into
// the code box `boxName` of the DTMF dialog's working copy. False (nothing changed) for a box
// that takes no special call.
bool ApplyDtmfSpecialCall(const DtmfSpecialCallForm& call, const std::string& boxName,
                          DtmfForm& form);

}  // namespace zrk71
