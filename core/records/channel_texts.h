#pragma once
// CTCSS and DCS vocabularies and the texts of a channel record's fields, as the channel list,
// the production export and the command-line tool show them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/field_choice.h"
#include "records/channel_record.h"

namespace zrk71 {

class TextSource;

// The 51 CTCSS tones, index 0 to 50; index 51 is the channel's own tone (CustomCtcss).
inline constexpr std::array<std::string_view, 51> CtcssTable{
    "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
    "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
    "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
    "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
    "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
    "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
};
inline constexpr int kCustomCtcssIndex = 51;
inline constexpr std::int16_t kCustomCtcssLow = 500;  // tenths of a hertz
inline constexpr std::int16_t kCustomCtcssHigh = 2600;
inline constexpr std::int16_t kCustomCtcssDefault = 2511;  // 251.1 Hz

// DCS values: bits 0 to 8 the code (its octal digits are the code's digits), bit 9 inverted.
inline constexpr int kDcsCodeMask = 511;
inline constexpr int kDcsInverted = 512;
inline constexpr int kDcsMaxValue = 1023;
inline constexpr int kDcsCodeCount = 512;  // the pick lists offer every code, 000 to 777

// Language texts of the channel columns.
inline constexpr int kToneOffTextId = 1206;  // no tone, no optional signalling

// Octal digits of `value`, left-padded with "0" to `width`; only the last `width` digits when
// longer. A negative value is taken as its 16-bit pattern.
std::string OctalText(int value, int width);
// "023" for code value 19: the three octal digits of a DCS code (value AND 511).
std::string DcsCodeText(int value);
// "D023N", or "D023I" with the inverted bit.
std::string DcsText(int value);

enum class ToneKind { Decode, Encode, OptSig };

// The receive tone (Decode), transmit tone (Encode) or optional signalling (OptSig) of a record
// as the channel list shows it. A CTCSS index above 51 or a DCS value above 1023 is invalid and
// is reset to 0 in the record.
std::string ToneText(ToneKind kind, ChannelRecord& record, const TextSource& texts);

// The choices of the column "Step", "WN", "Scan", "Power", "OptSig" or "TxForbid" (the channel
// list shows them, the channel editor offers those of "Step", "WN" and "Power"); empty for an
// unknown column.
const std::vector<FieldChoice>& ChannelColumnChoices(std::string_view columnKey);
// The text of a stored value in one of those columns; empty for an unknown column or value.
std::string ChoiceText(std::string_view columnKey, int value, const TextSource& texts);

// "1" to "200", "VFO1", "VFO2", and "RT" for channel 203.
std::string ChannelDisplayName(int number);

// The first column of the channel list: as ChannelDisplayName, but "TRF" for channel 203.
std::string ChannelListLabel(int number);

// A channel name as the radio gives it back: the characters without trailing blanks, then,
// when fewer than five, one NUL and blanks to the width ("CALL" is stored "CALL\0"). Every door
// stores a name so, and a read of what was written gives the same bytes.
void SetChannelName(FixedChars<kChannelNameWidth>& field, std::string_view name);

}  // namespace zrk71
