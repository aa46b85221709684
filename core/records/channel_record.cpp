/*
 * Builds channel records. ChannelTemplate gives the record of an unused channel with fixed
 * defaults for scan, step, DCS and the custom CTCSS tone. NewChannelRecord starts from that
 * template, marks it used and stores a receive frequency converted from a megahertz text.
 */
#include "records/channel_record.h"

#include "base/fixed_text.h"
#include "records/frequency_text.h"
#include "records/channel_texts.h"

namespace zrk71 {

namespace {

constexpr std::int16_t kTemplateStep = 1;  // "5K"
// Stored DCS value 17 is octal 021 with bit 9 clear, so DcsText shows it as D021N.
constexpr std::int16_t kTemplateDcs = 17;  // D021N

}  // namespace

ChannelRecord ChannelTemplate(int number) {
  ChannelRecord record;
  record.Number = static_cast<std::int16_t>(number);
  record.Used = 0;
  record.ScanAdd = 1;
  SetFixed(record.RxFreq, kNoRxFrequency);
  // TxFreq gets the no-offset value, not a frequency, and OffsetDir 0 goes with it;
  // NewChannelRecord writes the same pair.
  SetFixed(record.TxFreq, kNoOffset);
  record.OffsetDir = 0;
  record.Step = kTemplateStep;
  record.RxDcs = kTemplateDcs;
  record.TxDcs = kTemplateDcs;
  record.CustomCtcss = kCustomCtcssDefault;
  SetFixed(record.Name, "");
  return record;
}

ChannelRecord NewChannelRecord(int number, std::string_view mhzText) {
  ChannelRecord record = ChannelTemplate(number);
  SetFixed(record.RxFreq, FrequencyToStored(mhzText));
  SetFixed(record.TxFreq, kNoOffset);
  record.OffsetDir = 0;
  record.Used = 1;
  return record;
}

}  // namespace zrk71
