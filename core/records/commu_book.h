#pragma once
// The DTMF communication book: 128 contacts of a call ID and a name.
//
// The radio keeps the call IDs at 10464 + 8 n (five bytes) and the names at 11488 + 8 n (seven
// bytes) for entry n = 0..127; the area is 10464 to 12511. The book file and the data file's
// book block (offset 8364) hold the 128 entries as 14 bytes each: Index (16-bit), CallId (5),
// Name (7), exactly as the record holds them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/texts.h"
#include "base/user_prompt.h"
#include "base/fixed_text.h"

namespace zrk71 {

inline constexpr std::size_t kCommuBookEntryCount = 128;
inline constexpr std::size_t kCommuBookCallIdChars = 5;
inline constexpr std::size_t kCommuBookNameChars = 7;
inline constexpr std::size_t kCommuBookFileEntrySize = 14;
inline constexpr std::size_t kCommuBookFileSize = kCommuBookEntryCount * kCommuBookFileEntrySize;

inline constexpr const char* kCommuBookEncodeError = "SetCommDataByDTMFCommuBookError";

// Declared in the order of the 14-byte file entry.
struct CommuBookEntry {
  std::int16_t Index = 0;                      // position 0..127 when read from the image
  FixedChars<kCommuBookCallIdChars> CallId{};  // decimal digits, NUL after the last; may be empty
  FixedChars<kCommuBookNameChars> Name{};      // up to 7 characters (the dialog allows 6)
  bool operator==(const CommuBookEntry&) const = default;
};

struct CommuBook {
  std::array<CommuBookEntry, kCommuBookEntryCount> Entries{};
  bool operator==(const CommuBook&) const = default;
};

using CommuBookFileBytes = std::array<std::uint8_t, kCommuBookFileSize>;

}  // namespace zrk71
