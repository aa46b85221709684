/*
 * Fills a workspace with one fixed new document and marks it untitled. It sets five used channels
 * and clears the broadcast table, then puts only two broadcast entries in use. It names the file
 * "new.dat" and ends by passing the workspace to PrepareFileCopy.
 */
#include "app/pending_core.h"

#include <cstdio>

namespace zrk71 {

namespace {
// Each field the helper does not take is set to the same value for every channel. The transmit
// frequency defaults to all zeros and the offset direction to 0.
ChannelRecord Channel(int number, const char* rx, int offsetDir = 0, const char* tx = "000000000") {
  ChannelRecord r;
  r.Number = static_cast<std::int16_t>(number);
  r.Used = 1;
  r.ScanAdd = 1;
  r.RxFreq = MakeFixed<9>(rx);
  r.TxFreq = MakeFixed<9>(tx);
  r.OffsetDir = static_cast<std::int16_t>(offsetDir);
  r.Step = 1;
  r.RxDcs = 17;
  r.TxDcs = 17;
  r.CustomCtcss = 2511;
  return r;
}

}  // namespace

void PendingNewData(Workspace& w) {
  w.Data = RadioData{};
  auto& t = w.Data.Channels;
  t.records[0] = Channel(201, "043550000");
  t.records[1] = Channel(202, "014650000");
  t.records[2] = Channel(203, "043550000", 1, "000100000");
  t.records[3] = Channel(1, "043550000");
  t.records[4] = Channel(2, "014650000");
  t.ChannelCount = 5;
  // Each broadcast entry is numbered k + 1, so index 0 is number 1 and index 99 is number 100.
  // This loop must run before the two entries below are marked used, or it would clear them again.
  for (int k = 0; k < kBroadcastEntryCount; ++k) {
    auto& e = w.Data.Broadcast[k];
    e.Number = static_cast<std::int16_t>(k + 1);
    e.Used = 0;
    e.Frequency = MakeFixed<8>("00000000");
    e.Scan = 1;
  }
  w.Data.Broadcast[0].Used = 1;
  w.Data.Broadcast[0].Frequency = MakeFixed<8>("00875000");
  w.Data.Broadcast[99].Used = 1;
  w.Data.Broadcast[99].Frequency = MakeFixed<8>("00900000");
  w.CurrentFilePath = "new.dat";
  w.Untitled = true;
  // Called last, after the data and the file name are set, so it sees the finished workspace.
  PrepareFileCopy(w);
}

}  // namespace zrk71
