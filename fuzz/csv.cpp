// A channel list in CSV as the import reads it, against either band variant: every row is
// imported, adjusted or refused with its reason; what is stored is a channel 1 to 200 that the
// radio can hold (it encodes into its slot); and what is stored writes out to a list that reads
// back to the same channels and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/channel_csv.h"
#include "fuzz_support.h"
#include "image/channel_codec.h"
#include "image/radio_image.h"

using namespace zrk71;

namespace {

ChannelTable Imported(const ChannelCsvImport& import) {
  ChannelTable table;
  ApplyChannelCsv(import, table);
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  BandState band;
  band.Select(static_cast<std::int16_t>(data[0] & 1));
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const ChannelTable existing;
  const ChannelCsvImport import = ReadChannelCsv(text, band.limits, existing);
  if (import.problem != CsvFileProblem::None) {
    FUZZ_REQUIRE(import.rows.empty());
    return 0;
  }
  for (const ChannelCsvRow& row : import.rows) {
    if (row.status == CsvRowStatus::Refused) {
      FUZZ_REQUIRE(row.notes.size() == 1);
      continue;
    }
    FUZZ_REQUIRE(row.location >= 1 && row.location <= kNormalChannelCount);
    FUZZ_REQUIRE(row.record.Number == row.location);
    FUZZ_REQUIRE(row.status == CsvRowStatus::Imported ? row.notes.empty() : !row.notes.empty());
  }

  // What is stored, the radio can hold.
  const ChannelTable table = Imported(import);
  FUZZ_REQUIRE(table.ChannelCount == import.StoredCount());
  RadioImage image;
  fuzz::RecordingPrompt prompt;
  CodecContext context{prompt};
  FUZZ_REQUIRE(SetCommDataByFrequency(table, image, context));

  // Written out, it reads back without a refusal and writes out the same.
  const ChannelCsvExport written = WriteChannelCsv(table);
  const ChannelCsvImport reread = ReadChannelCsv(written.text, band.limits, existing);
  FUZZ_REQUIRE(reread.problem == CsvFileProblem::None);
  FUZZ_REQUIRE(reread.Count(CsvRowStatus::Refused) == 0);
  FUZZ_REQUIRE(WriteChannelCsv(Imported(reread)).text == written.text);
  return 0;
}
