#pragma once
// The production export ("*.EPM"): the current data encoded into the image exactly as before a
// write, which 16-byte blocks the chosen areas occupy, the programmed channels, and the whole
// image, as a text file for the production line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/texts.h"
#include "base/file_system.h"
#include "base/user_prompt.h"
#include "records/radio_data.h"
#include "image/radio_image.h"
#include "service/export_log.h"

namespace zrk71 {

inline constexpr int kExportCellsPerRow = 9;

// The dialog's texts, fixed whatever the language.
inline constexpr std::string_view kExportCaption = "电调生产频设置";
inline constexpr std::string_view kExportButton = "导出";
inline constexpr std::string_view kExportCancelButton = "取消";
// The file dialog's filter: "电调生产频 (*.EPM)".
inline constexpr std::string_view kExportFilterName = "电调生产频";
inline constexpr std::string_view kExportPattern = "*.EPM";
inline constexpr std::string_view kExportWriteError = "错误！文件无法操作！";
// Captions of the area check boxes, by ExportArea index.
inline constexpr std::array<std::string_view, kExportAreaCount> kExportAreaCaptions{
    "信道", "收音机", "AM",    "MSK",      "整机功能", "组信道",
    "DTMF", "2Tone",  "5Tone", "紧急报警", "通讯簿",   "信道扫描信息"};
// The boxes as the dialog opens: channels on, the others off.
inline constexpr std::array<bool, kExportAreaCount> kDefaultExportChoices{true};

// The nine cells ("label|value") of one channel row, the values as the channel grid shows
// them.
std::array<std::string, kExportCellsPerRow> ChannelRowCells(const ChannelRecord& record,
                                                            const TextSource& texts,
                                                            UserPrompt& prompt);

// The file's text (UTF-8; the file holds it in GBK): the row and cell counts, the cells, the
// 810 block flags, the 12960 image bytes; one item a line, every line ending CR LF.
std::string ProductionExportText(const ExportLog& log, const RadioImage& image,
                                 const TextSource& texts, UserPrompt& prompt);

enum class ExportResult { Written, NoFileChosen, EncodeFailed, WriteFailed };

// The export button: encodes `data` into `image` with `log` recording the checked areas, then
// writes the file at `path` (an empty path is a cancelled file dialog: nothing is done). An
// existing file is replaced only by a complete new one; a write failure shows
// "错误！文件无法操作！". An encoder failure has shown its own message and nothing is written.
ExportResult RunProductionExport(RadioData& data, RadioImage& image, ExportLog& log,
                                 const std::string& path, UserPrompt& prompt,
                                 const TextSource& texts, FileSystem& files = RealFileSystem());

}  // namespace zrk71
