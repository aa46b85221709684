#pragma once
// The communication book's area codec (image bytes 10464 to 12511), its file and the rules of its
// dialog; the record is records/commu_book.h.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/texts.h"
#include "base/file_system.h"
#include "base/fixed_text.h"
#include "base/user_prompt.h"
#include "image/radio_image.h"
#include "records/commu_book.h"

namespace zrk71 {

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
                       const TextSource& texts, const FileSystem& files = RealFileSystem());
// Writes the book file; an existing file is replaced only by a complete new one. A failure
// shows the file error message. The dialog's FreSaveBookFile calls it.
bool WriteCommuBookFile(const std::filesystem::path& path, const CommuBook& book,
                        UserPrompt& prompt, const TextSource& texts,
                        FileSystem& files = RealFileSystem());

}  // namespace zrk71
