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
#include "image/radio_image.h"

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

// Sorts the book in place by call ID, then writes it into its area. While an export with its
// communication-book choice runs, marks the area.
bool EncodeCommuBook(CommuBook& book, RadioImage& image, CodecContext& context);
void DecodeCommuBook(const RadioImage& image, CommuBook& book);

// The sort of the encoder: numeric call IDs by value, empty and non-numeric ones last; equal
// keys are never exchanged.
void SortCommuBook(CommuBook& book);

// Committing a cell of the book dialog. Call ID: empty becomes five NULs, five characters are
// kept as they are, a shorter ID is followed by one NUL. Name: empty becomes NULs, a name
// shorter than 7 is followed by one NUL. The cell then shows TrimFixed of the field.
void CommitBookCallId(CommuBookEntry& entry, std::string_view typed);
void CommitBookName(CommuBookEntry& entry, std::string_view typed);
// Keys typed into a cell; nothing means the key is dropped. Ctrl+X, Ctrl+V, Ctrl+C and
// characters above 127 are dropped, other control characters (backspace) pass. Call ID:
// "0".."9". Name: letters (lower case turned to upper case), digits and the blank.
std::optional<char> FilterBookCallIdKey(char key);
std::optional<char> FilterBookNameKey(char key);

// The 1792 bytes of the book file, also the data file's book block.
CommuBookFileBytes CommuBookToFileBytes(const CommuBook& book);
CommuBook CommuBookFromFileBytes(std::span<const std::uint8_t, kCommuBookFileSize> bytes);

// Reads a book file into `book`. A file that cannot be read or is not 1792 bytes long shows
// the file error message ("file error." or "文件错误。" by the language) and leaves the book as it
// was. The dialog's FreLoadBookFile calls it.
bool ReadCommuBookFile(const std::filesystem::path& path, CommuBook& book, UserPrompt& prompt,
                       Language language);
// Writes the book file; an existing file is replaced only by a complete new one. A failure
// shows the file error message. The dialog's FreSaveBookFile calls it.
bool WriteCommuBookFile(const std::filesystem::path& path, const CommuBook& book,
                        UserPrompt& prompt, Language language);

}  // namespace zrk71
