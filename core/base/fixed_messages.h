#pragma once
// Texts the program names by key rather than by number: the "FIXED" section of the language
// files (key = the name of the FixedTextId), read in the language active at the moment of use.
#include <string>
#include <string_view>

#include "base/texts.h"

namespace zrk71 {

enum class FixedTextId {
  // Transfers with the radio.
  ReadProgressTitle,   // "Read data from radio"
  WriteProgressTitle,  // "Write data to radio"
  ProgressLabel,       // "Completion percentage:"
  ReadConfirmation,    // two lines joined by CR LF
  WriteConfirmation,   // two lines joined by CR LF
  ModelMismatch,
  VersionMismatch,
  BandMismatch,
  // File commands.
  AllDataReset,
  FileError,
  OverwriteQuestion,
  SaveChangedQuestion,
  DataFileFilterName,
  // Main window: the broadcast list's tree node, the refused emptying of a special channel.
  BroadcastListNode,
  SpecialChannelKept,
  // Model and band dialog.
  FrequencyDataCleared,
  WarningTitle,
  // Buttons.
  CloseButton,
  PrintButton,
  HelpButton,
  // Embedded-message dialog.
  InfoCaption,
  InfoDealerFrame,
  InfoManufactureCode,
  InfoRadioType,
  InfoFrequency,
  InfoSerialNumber,
  InfoProductionDate,
  InfoMaintenanceDate,
  InfoMaintained,
  InfoDescription,
  InfoRfFirmware,
  InfoUserCode,
  InfoDealerCode,
  InfoStockDate,
  InfoSellDate,
  InfoSeller,
  InfoLcdFirmware,
  InfoAreaCode,
  InfoVersion,
  // Test-data dialog: caption, buttons, file filter name.
  TestDataCaption,
  TestDataLoadButton,
  TestDataSaveButton,
  TestDataFilterName,
  // Test-data dialog: value labels of indexes 0 to 4, 6 to 14 and 17 to 22.
  TestFrequencyAdjust,
  TestLowPower,
  TestMiddlePower,
  TestHighPower,
  TestSql,
  TestNarrowOffset,
  TestMiddleOffset,
  TestWideOffset,
  TestWideCtcss,
  TestMiddleCtcss,
  TestNarrowCtcss,
  TestWideDcs,
  TestMiddleDcs,
  TestNarrowDcs,
  TestRxRssi,
  TestMode1Offset,
  TestMode2Offset,
  TestMode3Offset,
  TestMode4Offset,
  TestMode5Offset,
  // The texts below read the same in both languages: they are the program's own words for these
  // cases, as users and support know them.
  // Data files that cannot be opened.
  FileDataError,
  ModelError,
  VersionError,
  // The channel editor and the broadcast list.
  VfoCannotBeNull,
  LeaveOneChannel,
  LeaveOneNormalChannel,
  NoFindData,
};
inline constexpr int kFixedTextCount = static_cast<int>(FixedTextId::NoFindData) + 1;
inline constexpr FixedTextId kFirstTextOfBothLanguages = FixedTextId::FileDataError;

// The key of the text in section "FIXED": "ReadConfirmation" for ReadConfirmation.
std::string_view FixedTextKey(FixedTextId id);
// The text in the active language, with each "\n" of the file turned into a line break (CR LF).
std::string FixedText(const TextSource& texts, FixedTextId id);

}  // namespace zrk71
