#include "image/commu_book_codec.h"

#include <algorithm>
#include <utility>

#include "base/fixed_messages.h"
#include "base/bytes.h"
#include "image/encode_observer.h"
#include "records/data_file_layout.h"

namespace zrk71 {

namespace {

// The book area, as the radio keeps it: entry n has its call ID at 10464 + 8 n and its name
// at 11488 + 8 n.
constexpr std::size_t kCallIdsOffset = 10464;
constexpr std::size_t kNamesOffset = 11488;
constexpr std::size_t kEntryStride = 8;
constexpr std::size_t kNameReadBytes = 8;  // the decoder looks at the whole 8-byte name slot
constexpr std::uint8_t kNameEnd = 255;     // an erased name slot

static_assert(kCallIdsOffset == AreaOffset(ImageArea::CommuBook));
static_assert(kNamesOffset + kCommuBookEntryCount * kEntryStride ==
              Area(ImageArea::CommuBook).end());

constexpr long kNonNumericKey = 100000;  // above every five-digit ID: empty and others sort last

bool IsDecimalDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

long SortKey(const CommuBookEntry& entry) {
  const std::string id = TrimFixed(entry.CallId);
  return IsDecimalDigits(id) ? std::stol(id) : kNonNumericKey;
}

}  // namespace

void SortCommuBook(CommuBook& book) {
  std::array<long, kCommuBookEntryCount> keys;
  for (std::size_t i = 0; i < kCommuBookEntryCount; ++i) keys[i] = SortKey(book.Entries[i]);
  // A book in order has nothing to exchange (the usual case: every encode sorts it).
  if (std::is_sorted(keys.begin(), keys.end())) return;
  // The radio's own exchange sort: the resulting order of equal keys depends on it.
  for (std::size_t i = 0; i + 1 < kCommuBookEntryCount; ++i) {
    for (std::size_t j = i + 1; j < kCommuBookEntryCount; ++j) {
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(book.Entries[i], book.Entries[j]);
      }
    }
  }
}

bool EncodeCommuBook(CommuBook& book, RadioImage& image, CodecContext& context) {
  SortCommuBook(book);
  for (std::size_t n = 0; n < kCommuBookEntryCount; ++n) {
    const CommuBookEntry& entry = book.Entries[n];
    const std::string id = TrimFixed(entry.CallId);
    const bool idUsable = IsDecimalDigits(id);
    for (std::size_t k = 0; k < kCommuBookCallIdChars; ++k) {
      image[kCallIdsOffset + kEntryStride * n + k] =
          idUsable && k < id.size() ? static_cast<std::uint8_t>(id[k]) : 0;
    }
    const std::string name = TrimFixed(entry.Name);
    for (std::size_t k = 0; k < kCommuBookNameChars; ++k) {
      image[kNamesOffset + kEntryStride * n + k] =
          k < name.size() ? static_cast<std::uint8_t>(name[k]) : 0;
    }
  }
  if (context.observer != nullptr && context.observer->Observes(EncodedPart::CommuBook)) {
    const AreaSpan& area = Area(ImageArea::CommuBook);
    context.observer->BytesEncoded(area.offset, area.size);
  }
  return true;  // every record can be written; kCommuBookEncodeError has no cause here
}

void DecodeCommuBook(const RadioImage& image, CommuBook& book) {
  for (std::size_t n = 0; n < kCommuBookEntryCount; ++n) {
    CommuBookEntry& entry = book.Entries[n];
    entry.Index = static_cast<std::int16_t>(n);
    for (std::size_t k = 0; k < kCommuBookCallIdChars; ++k) {
      entry.CallId[k] = static_cast<char>(image[kCallIdsOffset + kEntryStride * n + k]);
    }
    std::string name;
    for (std::size_t k = 0; k < kNameReadBytes; ++k) {
      const std::uint8_t byte = image[kNamesOffset + kEntryStride * n + k];
      if (byte == kNameEnd) break;
      name.push_back(static_cast<char>(byte));
    }
    name = name.substr(0, name.find('\0'));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.size() < kCommuBookNameChars) name.push_back('\0');
    SetFixed(entry.Name, name);
  }
}

namespace {

// A typed text as the dialog stores it: one NUL after a text shorter than the field, the rest
// blank; an empty text fills the field with NULs.
template <std::size_t N>
void CommitCell(FixedChars<N>& field, std::string_view typed) {
  if (typed.empty()) {
    field.fill('\0');
    return;
  }
  std::string text(typed.substr(0, N));
  if (text.size() < N) text.push_back('\0');
  SetFixed(field, text);
}

std::optional<char> FilterCellKey(char key, bool nameCell) {
  constexpr char kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;
  const auto code = static_cast<unsigned char>(key);
  if (key == kCtrlC || key == kCtrlV || key == kCtrlX || code > 127) return std::nullopt;
  if (code < 32 || (key >= '0' && key <= '9')) return key;
  if (!nameCell) return std::nullopt;
  if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
  if ((key >= 'A' && key <= 'Z') || key == ' ') return key;
  return std::nullopt;
}

}  // namespace

void CommitBookCallId(CommuBookEntry& entry, std::string_view typed) {
  CommitCell(entry.CallId, typed);
}

void CommitBookName(CommuBookEntry& entry, std::string_view typed) {
  CommitCell(entry.Name, typed);
}

std::optional<char> FilterBookCallIdKey(char key) {
  return FilterCellKey(key, false);
}
std::optional<char> FilterBookNameKey(char key) {
  return FilterCellKey(key, true);
}

// The book file holds the same 14-byte entries as the data file's copy of the book: one field
// table serves both.
static_assert(FileSize<CommuBook>() == kCommuBookFileSize);

CommuBookFileBytes CommuBookToFileBytes(const CommuBook& book) {
  CommuBookFileBytes bytes{};
  FileWriter(bytes).Put(book);
  return bytes;
}

CommuBook CommuBookFromFileBytes(std::span<const std::uint8_t, kCommuBookFileSize> bytes) {
  CommuBook book;
  FileReader(bytes).Get(book);
  return book;
}

bool ReadCommuBookFile(const std::filesystem::path& path, CommuBook& book, UserPrompt& prompt,
                       const TextSource& texts, const FileSystem& files) {
  const FileContent content = files.ReadFile(path, kCommuBookFileSize);
  if (!content || content.Bytes.size() != kCommuBookFileSize) {
    prompt.Show(FixedText(texts, FixedTextId::FileError), {}, PromptIcon::Critical);
    return false;
  }
  book = CommuBookFromFileBytes(
      std::span<const std::uint8_t, kCommuBookFileSize>(content.Bytes.data(), kCommuBookFileSize));
  return true;
}

bool WriteCommuBookFile(const std::filesystem::path& path, const CommuBook& book,
                        UserPrompt& prompt, const TextSource& texts, FileSystem& files) {
  if (files.WriteFileAtomically(path, CommuBookToFileBytes(book))) return true;
  prompt.Show(FixedText(texts, FixedTextId::FileError), {}, PromptIcon::Critical);
  return false;
}

}  // namespace zrk71
