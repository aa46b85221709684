#include "base/fixed_messages.h"

#include <array>
#include <string_view>

namespace zrk71 {
namespace {

struct TextPair {
  FixedTextId id;
  std::string_view english;
  std::string_view chinese;
};

// In the order of FixedTextId; the static_assert below and a test keep them in step.
constexpr std::array<TextPair, kFixedTextCount> kFixedTexts{{
    {FixedTextId::ReadProgressTitle, "Read data from radio", "从对讲机读取数据"},
    {FixedTextId::WriteProgressTitle, "Write data to radio", "向对讲机写入数据"},
    {FixedTextId::ProgressLabel, "Completion percentage:", "完成进度:"},
    {FixedTextId::ReadConfirmation, "Read data from radio.\r\nDo you wish continue?",
     "从对讲机读取数据。\r\n是否继续？"},
    {FixedTextId::WriteConfirmation, "Write data to radio.\r\nDo you wish continue?",
     "向对讲机写入数据。\r\n是否继续？"},
    {FixedTextId::ModelMismatch, "Model type is wrong. Overwrite?", "机型类型错误。"},
    {FixedTextId::VersionMismatch, "Version is wrong.", "版本错误。"},
    {FixedTextId::BandMismatch, "Band Error!", "频段错误！"},
    {FixedTextId::AllDataReset, "All data will be reset.", "所有数据将被重置。"},
    {FixedTextId::FileError, "file error.", "文件错误。"},
    {FixedTextId::OverwriteQuestion, "file will be Overwrite,Continue?",
     "文件将被覆盖，是否继续？"},
    {FixedTextId::SaveChangedQuestion, "File has been modify,save it now?",
     "当前文件已被修改，是否现在保存？"},
    {FixedTextId::DataFileFilterName, "Data File", "数据文件"},
    {FixedTextId::FrequencyDataCleared, "Frequency data will be cleared.", "频率数据将被清除。"},
    {FixedTextId::WarningTitle, "Warning", "警告"},
    {FixedTextId::CloseButton, "&Close", "关闭(&C)"},
    {FixedTextId::PrintButton, "&Print", "打印(&P)"},
    {FixedTextId::HelpButton, "&Help", "帮助(&H)"},
    {FixedTextId::InfoCaption, "Embedded Message", "嵌入信息"},
    {FixedTextId::InfoDealerFrame, "Dealer Information", "经销商信息"},
    {FixedTextId::InfoManufactureCode, "Manufacture Code", "厂商代码"},
    {FixedTextId::InfoRadioType, "Radio Type", "机型"},
    {FixedTextId::InfoFrequency, "Frequency", "频段"},
    {FixedTextId::InfoSerialNumber, "Serial Number", "序列号"},
    {FixedTextId::InfoProductionDate, "Producted Date", "生产日期"},
    {FixedTextId::InfoMaintenanceDate, "Maintained Date", "维修日期"},
    {FixedTextId::InfoMaintained, "Maintained", "维修记录"},
    {FixedTextId::InfoDescription, "Description", "描述"},
    {FixedTextId::InfoRfFirmware, "RF FW", "射频固件"},
    {FixedTextId::InfoUserCode, "User Code", "用户代码"},
    {FixedTextId::InfoDealerCode, "Dealer Code", "经销商代码"},
    {FixedTextId::InfoStockDate, "Stock Date", "进货日期"},
    {FixedTextId::InfoSellDate, "Sell Date", "销售日期"},
    {FixedTextId::InfoSeller, "Seller", "销售商"},
    {FixedTextId::InfoLcdFirmware, "LCD FW", "显示固件"},
    {FixedTextId::InfoAreaCode, "Area Code", "区域代码"},
    {FixedTextId::TestDataCaption, "Test Data", "测试数据"},
    {FixedTextId::TestDataLoadButton, "&Load", "加载(&L)"},
    {FixedTextId::TestDataSaveButton, "&Save", "保存(&S)"},
    {FixedTextId::TestDataFilterName, "Test Data File", "测试数据文件"},
    {FixedTextId::TestFrequencyAdjust, "Frequency Adjust", "频率调整"},
    {FixedTextId::TestLowPower, "Low Power", "低功率"},
    {FixedTextId::TestMiddlePower, "Middle Power", "中功率"},
    {FixedTextId::TestHighPower, "High Power", "高功率"},
    {FixedTextId::TestSql, "SQL", "SQ设置"},
    {FixedTextId::TestNarrowOffset, "Narrow Offset frequency", "窄带频偏"},
    {FixedTextId::TestMiddleOffset, "Middle Offset frequency", "中带频偏"},
    {FixedTextId::TestWideOffset, "Wide Offset frequency", "宽带频偏"},
    {FixedTextId::TestWideCtcss, "Wide CTCSS", "宽带CTCSS幅度"},
    {FixedTextId::TestMiddleCtcss, "Middle CTCSS", "中带CTCSS幅度"},
    {FixedTextId::TestNarrowCtcss, "Narrow CTCSS", "窄带CTCSS幅度"},
    {FixedTextId::TestWideDcs, "Wide DCS", "宽带DCS幅度"},
    {FixedTextId::TestMiddleDcs, "Middle DCS", "中带DCS幅度"},
    {FixedTextId::TestNarrowDcs, "Narrow DCS", "窄带DCS幅度"},
    {FixedTextId::TestRxRssi, "RX RSSI", "接收RSSI"},
    {FixedTextId::TestMode1Offset, "MODE 1 Offset frequency", "MODE 1 频偏"},
    {FixedTextId::TestMode2Offset, "MODE 2 Offset frequency", "MODE 2 频偏"},
    {FixedTextId::TestMode3Offset, "MODE 3 Offset frequency", "MODE 3 频偏"},
    {FixedTextId::TestMode4Offset, "MODE 4 Offset frequency", "MODE 4 频偏"},
    {FixedTextId::TestMode5Offset, "MODE 5 Offset frequency", "MODE 5 频偏"},
}};

constexpr bool InEnumOrder() {
  for (int i = 0; i < kFixedTextCount; ++i) {
    if (static_cast<int>(kFixedTexts[static_cast<std::size_t>(i)].id) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "kFixedTexts must follow the order of FixedTextId");

}  // namespace

std::string FixedText(FixedTextId id, Language language) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kFixedTextCount) return {};
  const TextPair& pair = kFixedTexts[static_cast<std::size_t>(index)];
  return std::string(language == Language::Chinese ? pair.chinese : pair.english);
}

}  // namespace zrk71
