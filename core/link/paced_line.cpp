/*
 * Schedules queued bytes at the line speed and hands out those whose time has passed.
 */
#include "link/paced_line.h"

#include <algorithm>

namespace zrk71 {

namespace {
constexpr std::int64_t kBitsPerByte = 10;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}  // namespace

void PacedLine::Queue(const std::vector<std::uint8_t>& bytes, Clock::time_point earliest) {
  // A burst starts where the one before it ends, or at earliest if that is later.
  const Clock::time_point start = std::max(freeAt_, earliest);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    Clock::duration offset{};
    // A baud of zero or less releases the whole burst at its start.
    if (baud_ > 0) {
      // Example: at 9600 baud, byte 0 leaves 10e9 / 9600 = 1,041,666 ns after the start.
      offset = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
          static_cast<std::int64_t>(k + 1) * kBitsPerByte * kNanosecondsPerSecond / baud_));
    }
    pending_.push_back({start + offset, bytes[k]});
  }
  if (!bytes.empty()) freeAt_ = pending_.back().at;
}

std::vector<std::uint8_t> PacedLine::Due(Clock::time_point now) {
  std::vector<std::uint8_t> due;
  while (!pending_.empty() && pending_.front().at <= now) {
    due.push_back(pending_.front().byte);
    pending_.pop_front();
  }
  return due;
}

}  // namespace zrk71
