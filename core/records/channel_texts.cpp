/*
 * Turns stored channel fields into the texts the channel list shows: receive and transmit tones,
 * optional signalling, octal DCS codes, choice labels of the list columns and channel labels. It
 * also writes channel names in the radio's padded form. ToneText both reads and repairs a record:
 * an out-of-range CTCSS index or DCS value is set to 0 in the record before it is formatted.
 */
#include "records/channel_texts.h"

#include <cstdint>

#include "base/texts.h"
#include "base/decimal_text.h"

namespace zrk71 {

namespace {

constexpr int kDcsCodeDigits = 3;

struct ChoiceColumn {
  std::string_view key;
  std::vector<FieldChoice> choices;
};

// A function-local static, built once on the first call. Lookups scan it by key in order, so a
// repeated key would only ever return its first entry.
const std::vector<ChoiceColumn>& ChoiceColumns() {
  static const std::vector<ChoiceColumn> columns{
      {"Step", FixedChoices({"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"})},
      {"WN", FixedChoices({"12.5KHz", "20KHz", "25KHz"})},
      {"Scan", TextChoices({1144, 1145})},
      {"Power", TextChoices({1205, 1221, 1204})},
      {"OptSig", {{{}, kToneOffTextId, 0}, {"DTMF", 0, 1}, {"", 0, 2}, {"5tone", 0, 3}}},
      {"TxForbid", TextChoices({1755, 1756})},
  };
  return columns;
}

// The index is taken by reference, so a value outside 0..51 is reset in the record itself. Index
// 51 shows the channel's own tone from tenths of a hertz: CustomCtcss 2511 gives 251.1.
std::string CtcssText(std::int16_t& index, std::int16_t customCtcss) {
  if (index < 0 || index > kCustomCtcssIndex) index = 0;
  if (index == kCustomCtcssIndex) return FormatDecimal(customCtcss / 10.0, 1, 1);  // "#0.0"
  return std::string(CtcssTable[index]);
}

}  // namespace

std::string OctalText(int value, int width) {
  // A negative value is reduced to its low 16 bits so the shift loop ends: -1 becomes 65535, octal
  // 177777.
  unsigned bits = value < 0 ? static_cast<std::uint16_t>(value) : static_cast<unsigned>(value);
  std::string digits;
  // A do-while, so value 0 still yields the single digit "0".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (bits & 7)));
    bits >>= 3;
  } while (bits != 0);
  const std::size_t size = static_cast<std::size_t>(width);
  if (digits.size() < size) digits.insert(0, size - digits.size(), '0');
  // Keeps only the last `width` digits: 1023 is octal 1777, and width 3 yields "777".
  return digits.substr(digits.size() - size);
}

std::string DcsCodeText(int value) {
  return OctalText(value & kDcsCodeMask, kDcsCodeDigits);
}

std::string DcsText(int value) {
  // Value 531 (512 + 19) gives "D023I".
  return "D" + DcsCodeText(value) + ((value & kDcsInverted) != 0 ? "I" : "N");
}

std::string ToneText(ToneKind kind, ChannelRecord& record, const TextSource& texts) {
  if (kind == ToneKind::OptSig) {
    switch (record.OptSignal) {
      case 1:
        // DtmfCode is stored from 0, so code 0 prints as "M1". OptSignal 2 has no case here and
        // shows the off text.
        return "DTMF M" + std::to_string(record.DtmfCode + 1);
      case 3:
        return "5tone " + std::to_string(record.FiveToneCode);
      default:
        return texts.LookupText(kToneOffTextId);
    }
  }
  const bool decode = kind == ToneKind::Decode;
  const std::int16_t toneType = decode ? record.RxToneType : record.TxToneType;
  // References, not copies, so the range resets below land in the record's receive or transmit
  // field.
  std::int16_t& ctcss = decode ? record.RxCtcss : record.TxCtcss;
  std::int16_t& dcs = decode ? record.RxDcs : record.TxDcs;
  switch (toneType) {
    case 1:
      return CtcssText(ctcss, record.CustomCtcss);
    case 2:
      if (dcs < 0 || dcs > kDcsMaxValue) dcs = 0;
      return DcsText(dcs);
    default:
      return texts.LookupText(kToneOffTextId);
  }
}

const std::vector<FieldChoice>& ChannelColumnChoices(std::string_view columnKey) {
  static const std::vector<FieldChoice> none;
  for (const ChoiceColumn& column : ChoiceColumns()) {
    if (column.key == columnKey) return column.choices;
  }
  return none;
}

std::string ChoiceText(std::string_view columnKey, int value, const TextSource& texts) {
  const std::vector<FieldChoice>& choices = ChannelColumnChoices(columnKey);
  const std::optional<std::size_t> entry = ChoiceFor(choices, value);
  return entry ? ChoiceLabel(choices[*entry], texts) : std::string();
}

std::string ChannelDisplayName(int number) {
  switch (number) {
    case kVfo1Number:
      return "VFO1";
    case kVfo2Number:
      return "VFO2";
    case kTrfNumber:
      return "RT";
    default:
      return std::to_string(number);
  }
}

std::string ChannelListLabel(int number) {
  return number == kTrfNumber ? "TRF" : ChannelDisplayName(number);
}

void SetChannelName(FixedChars<kChannelNameWidth>& field, std::string_view name) {
  std::string text(name.substr(0, std::size_t(kChannelNameWidth)));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Trailing blanks are trimmed first, so "CALL " becomes "CALL" and then "CALL\0". A full
  // five-character name gets no NUL.
  if (text.size() < std::size_t(kChannelNameWidth)) text.push_back('\0');
  SetFixed(field, text);
}

}  // namespace zrk71
