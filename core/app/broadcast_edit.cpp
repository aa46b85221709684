#include "app/broadcast_edit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "image/fixed_text.h"

namespace zrk71 {

namespace {

bool ParseNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// 50 kHz raster, as the broadcast receiver tunes.
double RoundToStep(double mhz) {
  long n = std::lround(std::nearbyint(mhz * 100));
  const long r = n % 5;
  if (r == 1 || r == 2) n -= r;
  if (r == 3 || r == 4) n += 5 - r;
  return static_cast<double>(n) / 100;
}

std::string StoredBroadcast(std::string_view typed, UserPrompt& prompt, const TextSource& texts) {
  if (typed.empty()) return {};
  double mhz = 0;
  if (!ParseNumber(typed, mhz) || mhz < 76 || mhz > 108) {
    prompt.Show(texts.LookupText(2001), {}, PromptIcon::Warning);
    mhz = !ParseNumber(typed, mhz) || mhz < 76 ? 76 : 108;
  } else {
    mhz = RoundToStep(mhz);
  }
  char stored[16];
  std::snprintf(stored, sizeof stored, "%08ld", std::lround(mhz * 10000));
  return stored;
}

}  // namespace

bool CommitBroadcastFrequency(BroadcastTable& table, int entry, std::string_view typed,
                              UserPrompt& prompt, const TextSource& texts) {
  if (entry < 1 || entry > kBroadcastEntryCount) return false;
  const std::string stored = TrimFixed(StoredBroadcast(typed, prompt, texts));
  BroadcastChannelEntry& target = table[entry - 1];
  if (stored.empty() || stored == "FFFFFFFF") {
    if (entry == kBroadcastVfoEntry) {
      prompt.Show("VFO can't be null!");
      return false;
    }
    int othersInUse = 0;
    for (int k = 0; k < kBroadcastVfoEntry - 1; ++k) {
      if (k != entry - 1 && table[k].Used == 1) ++othersInUse;
    }
    if (target.Used == 1 && othersInUse == 0) {
      prompt.Show("Leave at least one!");
      return false;
    }
    target.Used = 0;
  } else {
    target.Used = 1;
  }
  target.Number = static_cast<std::int16_t>(entry);
  SetFixed(target.Frequency, stored);
  return true;
}

}  // namespace zrk71
