/*
 * Turns a FixedTextId into its text: FixedTextKey indexes a table of key names kept in the enum's
 * order, and FixedText looks that key up in section kFixedSection of the given TextSource, then
 * rewrites each two-character \n escape as CR LF. The table and the enum must stay in step: an
 * entry added to the enum but not to the table gets an empty key, which FixedText answers with
 * empty text, and a key out of order fetches another message's text.
 */
#include "base/fixed_messages.h"

#include <array>

namespace zrk71 {
namespace {

// In the order of FixedTextId.
constexpr std::array<std::string_view, kFixedTextCount> kFixedTextKeys{
    "ReadProgressTitle",
    "WriteProgressTitle",
    "ProgressLabel",
    "ReadConfirmation",
    "WriteConfirmation",
    "ModelMismatch",
    "VersionMismatch",
    "BandMismatch",
    "AllDataReset",
    "FileError",
    "OverwriteQuestion",
    "SaveChangedQuestion",
    "DataFileFilterName",
    "BroadcastListNode",
    "SpecialChannelKept",
    "FrequencyDataCleared",
    "WarningTitle",
    "CloseButton",
    "PrintButton",
    "HelpButton",
    "InfoCaption",
    "InfoDealerFrame",
    "InfoManufactureCode",
    "InfoRadioType",
    "InfoFrequency",
    "InfoSerialNumber",
    "InfoProductionDate",
    "InfoMaintenanceDate",
    "InfoMaintained",
    "InfoDescription",
    "InfoRfFirmware",
    "InfoUserCode",
    "InfoDealerCode",
    "InfoStockDate",
    "InfoSellDate",
    "InfoSeller",
    "InfoLcdFirmware",
    "InfoAreaCode",
    "InfoVersion",
    "TestDataCaption",
    "TestDataLoadButton",
    "TestDataSaveButton",
    "TestDataFilterName",
    "TestFrequencyAdjust",
    "TestLowPower",
    "TestMiddlePower",
    "TestHighPower",
    "TestSql",
    "TestNarrowOffset",
    "TestMiddleOffset",
    "TestWideOffset",
    "TestWideCtcss",
    "TestMiddleCtcss",
    "TestNarrowCtcss",
    "TestWideDcs",
    "TestMiddleDcs",
    "TestNarrowDcs",
    "TestRxRssi",
    "TestMode1Offset",
    "TestMode2Offset",
    "TestMode3Offset",
    "TestMode4Offset",
    "TestMode5Offset",
    "FileDataError",
    "ModelError",
    "VersionError",
    "VfoCannotBeNull",
    "LeaveOneChannel",
    "LeaveOneNormalChannel",
    "NoFindData",
};

}  // namespace

std::string_view FixedTextKey(FixedTextId id) {
  const int index = static_cast<int>(id);
  // A value outside the enum's range, reached through a cast, gives an empty key instead of
  // reading past the table.
  if (index < 0 || index >= kFixedTextCount) return {};
  return kFixedTextKeys[static_cast<std::size_t>(index)];
}

std::string FixedText(const TextSource& texts, FixedTextId id) {
  const std::string_view key = FixedTextKey(id);
  if (key.empty()) return {};
  std::string text = texts.LookupSectionText(kFixedSection, key);
  // The search resumes just past the inserted CR LF: the text A, backslash, n, B becomes A, CR,
  // LF, B.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) {
    text.replace(at, 2, "\r\n");
    at += 2;
  }
  return text;
}

}  // namespace zrk71
