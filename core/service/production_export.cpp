/*
 * Turns an ExportLog and the encoded image into the production file, and runs the export. The
 * steps are: clear the image, encode the data with the log listening, render the text, convert it
 * to GBK, and write it atomically. The text is a header line with the row and cell counts, then
 * one quoted line per channel cell, one line per block flag and one line per image byte. The
 * rendered text depends on the log having been filled by this same encode, so rendering happens
 * only after SetCommData succeeds.
 */
#include "service/production_export.h"

#include <span>

#include "records/frequency_text.h"
#include "records/channel_texts.h"
#include "base/text_encoding.h"

namespace zrk71 {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The optional-signalling cell always says "Off", whatever the channel carries.
constexpr const char* kOptionalSignallingValue = "Off";

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';  // an embedded quote is doubled, so the line stays one string
    out += c;
  }
  out += '"';
  out += kLineEnd;
}

// Joins the numbers with commas on one line. The header gives, for example, "12,9", and each flag
// or byte gets its own line, such as "255".
void AppendNumbers(std::string& out, std::initializer_list<long> numbers) {
  bool first = true;
  for (long number : numbers) {
    if (!first) out += ',';
    out += std::to_string(number);
    first = false;
  }
  out += kLineEnd;
}

std::string Cell(std::string_view label, std::string_view value) {
  std::string cell(label);
  cell += '|';
  cell += value;
  return cell;
}

}  // namespace

std::array<std::string, kExportCellsPerRow> ChannelRowCells(const ChannelRecord& record,
                                                            const TextSource& texts,
                                                            UserPrompt& prompt) {
  // Drawing may correct invalid tone indexes; the log's record stays as it was encoded.
  ChannelRecord shown = record;
  // The channel number fills two cells: first as shown, then minus 1. So channel 1 gives 1 and 0.
  return {
      Cell("显示信道ID", std::to_string(shown.Number)),
      Cell("通信信道ID", std::to_string(shown.Number - 1)),
      Cell("接收频率", StoredToFrequency(FixedView(shown.RxFreq), prompt)),
      Cell("发射频率", TxDisplayText(shown, prompt)),
      Cell("解码", ToneText(ToneKind::Decode, shown, texts)),
      Cell("编码", ToneText(ToneKind::Encode, shown, texts)),
      Cell("功率", ChoiceText("Power", shown.Power, texts)),
      Cell("宽窄带", ChoiceText("WN", shown.Bandwidth, texts)),
      Cell("可选信令", kOptionalSignallingValue),
  };
}

std::string ProductionExportText(const ExportLog& log, const RadioImage& image,
                                 const TextSource& texts, UserPrompt& prompt) {
  std::string out;
  out.reserve(64 * 1024);
  // The log caps its rows at 455, so this count always matches the cell lines that follow.
  AppendNumbers(out, {static_cast<long>(log.channelRows.size()), kExportCellsPerRow});
  for (const ChannelRecord& record : log.channelRows) {
    for (const std::string& cell : ChannelRowCells(record, texts, prompt)) {
      AppendQuoted(out, cell);
    }
  }
  // One line for each of the log's block flags, 0 or 1, in block order, followed by every image
  // byte.
  for (std::uint8_t flag : log.blockMarks) AppendNumbers(out, {flag});
  for (std::uint8_t byte : image.bytes) AppendNumbers(out, {byte});
  return out;
}

ExportResult RunProductionExport(RadioData& data, RadioImage& image, ExportLog& log,
                                 const std::string& path, UserPrompt& prompt,
                                 const TextSource& texts, FileSystem& files) {
  if (path.empty()) return ExportResult::NoFileChosen;
  // Clearing the image also resets the log through the observer, so all rows and block marks come
  // from this encode only.
  ClearRadioImage(image, &log);
  CodecContext context{prompt, &log};
  // When encoding fails, the file is never opened and any existing file at path stays as it was.
  if (!SetCommData(data, image, context)) return ExportResult::EncodeFailed;
  // The production line reads the file in the Chinese code page, as the radio's own texts.
  const std::string text = Utf8ToGbk(ProductionExportText(log, image, texts, prompt));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Written atomically, so a failed write leaves any existing file in place before the error
  // message is shown.
  if (!files.WriteFileAtomically(path, std::span(bytes, text.size()))) {
    prompt.Ask(std::string(kExportWriteError), {}, PromptButtons::Ok, PromptIcon::Critical);
    return ExportResult::WriteFailed;
  }
  return ExportResult::Written;
}

}  // namespace zrk71
