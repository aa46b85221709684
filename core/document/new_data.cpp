/*
 * Builds a new configuration. Every record is reset, five default channels are added at the band
 * middles, and the installation's default data file is laid over them when one exists. The file
 * copy that unsaved-change checks compare against is set either by LoadDefaultFile or by
 * PrepareFileCopy, so a fresh configuration matches it.
 */
#include "document/new_data.h"

#include <cmath>

#include "records/channel_record.h"
#include "base/decimal_text.h"

namespace zrk71 {

namespace {

constexpr const char* kInitFolder = "Init";
constexpr const char* kFallbackDefaultFile = "ZRK71TA_0.dat";
constexpr const char* kTrfOffset = "000100000";  // 1 MHz
constexpr std::int16_t kOffsetPlus = 1;

void ResetRecords(RadioData& data) {
  data.RogerBeep = DefaultRogerBeepSets();
  data.Channels.ChannelCount = 0;
  data.Options = OptionSettings{};
  data.FiveTone = FiveToneSettings{};
  data.Dtmf = DtmfSettings{};
  data.Dtmf.TwoTone = DefaultTwoToneSettings();
  data.Book = CommuBook{};
  // Communication book entries get indexes 0, 1, 2 and so on, in slot order.
  for (std::size_t i = 0; i < data.Book.Entries.size(); ++i) {
    data.Book.Entries[i].Index = static_cast<std::int16_t>(i);
  }
  data.Scan = ScanSettings{};
  data.Alert = AlertSettings{};
  data.Broadcast = DefaultBroadcastTable();
  data.Value6962 = 0;
}

void AddChannel(ChannelTable& table, const ChannelRecord& record) {
  // Appends at ChannelCount and advances it. ResetRecords set the count to 0 first.
  table.records[table.ChannelCount++] = record;
}

// A VFO or TRF record: its slot has no scan bit, so it is in no scan list (a read gives it 0).
ChannelRecord NewSpecialRecord(int number, const std::string& mhzText) {
  ChannelRecord record = NewChannelRecord(number, mhzText);
  record.ScanAdd = 0;
  return record;
}

void AddDefaultChannels(Workspace& workspace) {
  // VFO1, TRF and channel 1 get the UHF middle. VFO2 and channel 2 get the VHF middle.
  const std::string uhf = MiddleFrequencyText(workspace.Band.limits[kUhfBand]);
  const std::string vhf = MiddleFrequencyText(workspace.Band.limits[kVhfBand]);
  ChannelTable& table = workspace.Data.Channels;
  AddChannel(table, NewSpecialRecord(kVfo1Number, uhf));
  AddChannel(table, NewSpecialRecord(kVfo2Number, vhf));
  ChannelRecord trf = NewSpecialRecord(kTrfNumber, uhf);
  // TRF gets a plus direction, and its TxFreq holds the offset text rather than a frequency.
  trf.OffsetDir = kOffsetPlus;
  SetFixed(trf.TxFreq, kTrfOffset);
  AddChannel(table, trf);
  AddChannel(table, NewChannelRecord(1, uhf));
  AddChannel(table, NewChannelRecord(2, vhf));
}

}  // namespace

std::string MiddleFrequencyText(const BandLimits& band) {
  // A band of 136 to 173.99 gives (173 + 136 + 1) / 2 = 155, written "155.0000".
  const double middle = (std::trunc(band.RxHigh) + band.RxLow + 1) / 2;
  return FormatDecimal(middle, 3, 4);  // "000.0000"
}

std::filesystem::path DefaultDataFilePath(const std::filesystem::path& programFolder,
                                          const std::string& modelId, int bandCode) {
  // Model "X" with band 2 gives "<programFolder>/Init/X_2.dat".
  return programFolder / kInitFolder / (modelId + "_" + std::to_string(bandCode) + ".dat");
}

void NewData(Workspace& workspace, const std::filesystem::path& programFolder,
             FileSystem& files) {
  workspace.Untitled = true;
  workspace.CurrentFilePath = kUntitledFileName;
  workspace.CommBookFilePath = kDefaultCommBookFileName;
  ResetRecords(workspace.Data);
  AddDefaultChannels(workspace);

  const std::filesystem::path ownFile =
      DefaultDataFilePath(programFolder, workspace.ModelId, workspace.Band.BandCode);
  const std::filesystem::path fallback = programFolder / kInitFolder / kFallbackDefaultFile;
  // The model's own file is loaded with its header as it stands. The fallback gets this program's
  // header forced onto it. With neither file, the built-in data becomes the file copy.
  if (files.Kind(ownFile) == FileKind::Regular) {
    LoadDefaultFile(workspace, ownFile.string(), false, files);
  } else if (files.Kind(fallback) == FileKind::Regular) {
    LoadDefaultFile(workspace, fallback.string(), true, files);
  } else {
    PrepareFileCopy(workspace);
  }
}

void ChangeBand(Workspace& workspace, std::int16_t bandCode,
                const std::filesystem::path& programFolder) {
  // The band is selected first, because the default channels read its limits and the default
  // file's name uses its code.
  workspace.Band.Select(bandCode);
  NewData(workspace, programFolder);
}

}  // namespace zrk71
