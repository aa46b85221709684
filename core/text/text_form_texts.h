#pragma once
// Language texts ("OTHER") of the window's compare and of the configuration as text.
namespace zrk71 {

inline constexpr int kTextCompareMenu = 7350;       // "Compare With..."
inline constexpr int kTextCompareCaption = 7351;    // "Compare"
inline constexpr int kTextExportTextMenu = 7352;    // "Export Text..."
inline constexpr int kTextImportTextMenu = 7353;    // "Import Text..."
inline constexpr int kTextTextFilterName = 7354;    // "Configuration texts"
inline constexpr int kTextCompareFile = 7355;       // "File..."
inline constexpr int kTextCompareRadio = 7356;      // "Radio"
inline constexpr int kTextComparedWith = 7357;      // "Compared with %1"
inline constexpr int kTextCompareEqual = 7358;      // "The two configurations are equal."
inline constexpr int kTextCompareCount = 7359;      // "%1 differences"
inline constexpr int kTextCompareRadioName = 7360;  // "the radio"
inline constexpr int kTextCompareChoose = 7361;     // what to do first
inline constexpr int kTextExportTextCaption = 7362;
inline constexpr int kTextImportTextCaption = 7363;
inline constexpr int kTextCannotWriteFile = 7061;   // "%1 cannot be written: %2."

}  // namespace zrk71
