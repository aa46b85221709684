#pragma once
// The 2-tone dialog's working copy (the whole DTMF record, which holds the 2-tone data) and its
// table of fields over the settings block; the grid of the 32 codes with its cells' texts and
// commits; and the OK of the dialog. The stored forms and dividers are in records/two_tone.h.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"
#include "editors/form_fields.h"
#include "records/dtmf.h"
#include "records/radio_data.h"

namespace zrk71 {

// Language-file ids ("OPTION", reached through OptionFirstTexts).
inline constexpr int kTwoToneCaptionId = 60043;
inline constexpr int kTwoToneOkId = 60024;
inline constexpr int kTwoToneCancelId = 60025;

struct TwoToneForm {
  DtmfSettings dtmf;          // the working copy
  std::string firstTone;      // the settings block's frequency boxes, in hertz
  std::string secondTone;
  std::array<std::string, 4> tones;  // tones A to D
};

// Opening: the record with the defaults shown for blank dividers and a blank tone A, and the
// texts of the boxes.
TwoToneForm LoadTwoToneForm(const DtmfSettings& dtmf);
// The table (its labels are "OPTION" texts: the window looks them up through OptionFirstTexts).
std::vector<FormField<TwoToneForm>> TwoToneFields();
// The text a frequency box shows for a frequency in hertz ("1000", "1234.5").
std::string ToneBoxText(double hertz);
// OK: the boxes into the settings block (values times 10 and the dividers of the two tones),
// the working copy over the DTMF record, then every channel's 2-tone choice that is no longer
// in use moved onto one that is (the caller redraws the channel list).
void StoreTwoToneForm(TwoToneForm& form, RadioData& data);

// The code grid: rows are codes 1 to 32 (code 0 to 31).
enum class TwoToneColumn { Number, FirstTone, SecondTone, Name };
inline constexpr int kTwoToneColumnCount = 4;
// `texts`: an OptionFirstTexts.
std::string TwoToneColumnHeader(TwoToneColumn column, const TextSource& texts);
std::string TwoToneCellText(const TwoToneForm& form, int row, TwoToneColumn column);
bool TwoToneCellEditable(TwoToneColumn column);
// Stores an in-cell editor's text into code `row` (0..31): a tone limited to 288..3106 Hz with
// its divider, which puts the code in use; an emptied first tone empties the code and its name,
// an emptied second tone leaves the code with one tone; a name of up to 7 characters.
void CommitTwoToneCell(TwoToneForm& form, int row, TwoToneColumn column, std::string_view text);

}  // namespace zrk71
