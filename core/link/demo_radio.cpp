/*
 * Fills a new workspace with demonstration channels, book entries and 5-tone calls, then encodes
 * it into a virtual radio's memory. PutChannel replaces a record with the same number or appends
 * one. LoadDemoRadio builds in a local workspace, sets the radio's identity and info block, and
 * returns the encoder's first message through KeepMessage.
 */
#include "link/demo_radio.h"

#include <array>

#include "records/channel_record.h"
#include "base/fixed_text.h"
#include "document/new_data.h"
#include "document/image_file.h"
#include "image/commu_book_codec.h"

namespace zrk71 {

namespace {

constexpr std::int16_t kToneNone = 0;
constexpr std::int16_t kToneCtcss = 1;
constexpr std::int16_t kToneDcs = 2;
constexpr std::int16_t kDcs023 = 023;  // octal digits are the code's digits
constexpr std::int16_t kDcs754Inverted = 0754 | 512;
constexpr std::int16_t kCtcss885 = 9;    // 88.5 Hz
constexpr std::int16_t kCtcss1000 = 13;  // 100.0 Hz
constexpr std::int16_t kCtcss1230 = 19;  // 123.0 Hz

struct DemoChannel {
  int number;
  const char* rxMhz;  // within band 0: VHF 144-148, UHF 430-440
  const char* name;
  std::int16_t toneType;
  std::int16_t tone;  // CTCSS index or DCS value
};

constexpr std::array<DemoChannel, 7> kChannels{{
    {1, "145.50000", "CALL", kToneCtcss, kCtcss885},
    {2, "145.67500", "RPT-V", kToneCtcss, kCtcss1230},
    {3, "144.80000", "APRS", kToneNone, 0},
    {4, "433.50000", "UHF-1", kToneDcs, kDcs023},
    {5, "435.02500", "UHF-2", kToneCtcss, kCtcss1000},
    {6, "438.65000", "RPT-U", kToneDcs, kDcs754Inverted},
    {10, "146.52000", "SIMPX", kToneNone, 0},
}};

struct DemoBookEntry {
  const char* callId;
  const char* name;
};
constexpr std::array<DemoBookEntry, 4> kBook{{
    {"10001", "BASE"},
    {"10002", "MOBILE"},
    {"10010", "CAR 1"},  // what the book's name cells take: letters, digits, blanks
    {"19999", "ALL"},
}};

struct DemoCall {
  const char* code;
  const char* name;
};
constexpr std::array<DemoCall, 3> kCalls{{
    {"12345", "BASE"},
    {"12346", "TRUCK"},
    {"12E99", "GROUP"},
}};

// Each demo channel joins the scan list and uses one tone type for transmit and receive. The CTCSS
// or DCS fields are set only for their type, so kToneNone leaves NewChannelRecord's tone values as
// they are.
void PutChannel(ChannelTable& table, const DemoChannel& demo) {
  ChannelRecord record = NewChannelRecord(demo.number, demo.rxMhz);
  SetFixed(record.Name, demo.name);
  record.ScanAdd = 1;
  record.TxToneType = record.RxToneType = demo.toneType;
  if (demo.toneType == kToneCtcss) record.TxCtcss = record.RxCtcss = demo.tone;
  if (demo.toneType == kToneDcs) record.TxDcs = record.RxDcs = demo.tone;
  // A number already in the table, such as 1 or 2 from NewData, is overwritten in place rather
  // than added twice.
  for (int i = 0; i < table.ChannelCount; ++i) {
    if (table.records[static_cast<std::size_t>(i)].Number == demo.number) {
      table.records[static_cast<std::size_t>(i)] = record;
      return;
    }
  }
  // With the table full, the channel is dropped without a message.
  if (table.ChannelCount < kChannelTableSize) {
    table.records[static_cast<std::size_t>(table.ChannelCount++)] = record;
  }
}

// Collects an encoder's message instead of showing it.
class KeepMessage : public UserPrompt {
 public:
  std::string text;
  PromptAnswer Ask(const std::string& message, const std::string&, PromptButtons,
                   PromptIcon) override {
    // Keeps only the first message and answers Ok to every question.
    if (text.empty()) text = message;
    return PromptAnswer::Ok;
  }
};

}  // namespace

void BuildDemoRadioData(Workspace& workspace, const std::filesystem::path& programFolder) {
  NewData(workspace, programFolder);
  RadioData& data = workspace.Data;
  for (const DemoChannel& channel : kChannels) PutChannel(data.Channels, channel);
  for (std::size_t i = 0; i < kBook.size(); ++i) {
    CommitBookCallId(data.Book.Entries[i], kBook[i].callId);
    CommitBookName(data.Book.Entries[i], kBook[i].name);
  }
  for (std::size_t i = 0; i < kCalls.size(); ++i) {
    CallRecord& call = data.FiveTone.Calls[i];
    // Clearing Empty marks the call as used; CodeLength 5 matches the five characters of each demo
    // code.
    call.Empty = 0;
    call.CodeLength = 5;
    SetFixed(call.Code, kCalls[i].code);
    SetFixed(call.Name, kCalls[i].name);
  }
  PrepareFileCopy(workspace);
}

std::string LoadDemoRadio(VirtualRadio& radio, const std::filesystem::path& programFolder) {
  Workspace workspace;
  BuildDemoRadioData(workspace, programFolder);
  radio.identity = kThisRadio;
  // Starts from kThisRadio and takes the band code from the workspace's band data, so the identity
  // agrees with the encoded image.
  radio.identity.bandCode = workspace.Band.BandCode;
  radio.ResetInfoBlock();
  KeepMessage message;
  // On encoder failure the memory is cleared rather than left as the encoder left it. The returned
  // text is empty when the encoder raised no message.
  if (!EncodeWorkspaceImage(workspace, radio.memory, message)) ClearRadioImage(radio.memory);
  return message.text;
}

}  // namespace zrk71
