/*
 * Checks how a call book of call IDs and names moves between the record, the radio image and a
 * 1792-byte book file. EncodeCommuBook sorts the record in place by numeric call ID. It writes IDs
 * into 8-byte slots from 10464 and names into 8-byte slots from 11488, touching only the first 5
 * or 7 bytes of each; DecodeCommuBook reads them back and numbers each entry by its slot. Helpers
 * build entries, run the encoder with a prompt that must stay silent, and write or read raw files.
 * File tests cover the exact byte layout, the error text, and a write that survives a failed
 * rename.
 */
#include "image/commu_book_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "service/export_log.h"
#include "support/memory_file_system.h"
#include "support/scripted_prompt.h"
#include "support/test_files.h"
#include "support/shipped_texts.h"

namespace zrk71 {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;

// Fill byte for images: any byte still holding it after encoding was not written by the codec.
constexpr std::uint8_t kSentinel = 0xAA;

// Copies count bytes from offset out of the image, so a slot can be compared as one vector; offset
// plus count must stay inside the image.
std::vector<std::uint8_t> Bytes(const RadioImage& image, std::size_t offset, std::size_t count) {
  return {image.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
          image.bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

// Stores the call ID and name through SetFixed with NUL as the pad character; Index defaults to 0.
CommuBookEntry Entry(std::string_view callId, std::string_view name, std::int16_t index = 0) {
  CommuBookEntry entry;
  entry.Index = index;
  SetFixed(entry.CallId, callId, '\0');
  SetFixed(entry.Name, name, '\0');
  return entry;
}

// Trimmed call IDs of the first count entries in book order, so a test can check the result of the
// sort.
std::vector<std::string> CallIds(const CommuBook& book, std::size_t count) {
  std::vector<std::string> ids;
  for (std::size_t n = 0; n < count; ++n) ids.push_back(TrimFixed(book.Entries[n].CallId));
  return ids;
}

// Runs the encoder with a scripted prompt and an optional export log, and also checks that the
// encoder showed no prompt.
bool Encode(CommuBook& book, RadioImage& image, ExportLog* log = nullptr) {
  ScriptedPrompt prompt;
  CodecContext context{prompt, log};
  const bool ok = EncodeCommuBook(book, image, context);
  EXPECT_TRUE(prompt.shown.empty());
  return ok;
}

// Writes the bytes unchanged in binary mode, so file tests can plant files of any size.
void WriteRaw(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Numeric IDs come first in value order (12 before 300); the empty ID and the non-numeric ABC
// follow and are written as five zero bytes. Entry n's ID sits at 10464 + 8n with bytes 5 to 7
// untouched; its name sits at 11488 + 8n with byte 7 untouched.
TEST(EncodeCommuBook, SortsTheBookInPlaceAndWritesIt) {
  CommuBook book;
  book.Entries[0] = Entry("300", "CAROL");
  book.Entries[1] = Entry("", "NOBODY");
  book.Entries[2] = Entry("12", "AL");
  book.Entries[3] = Entry("ABC", "X");
  RadioImage image;
  image.bytes.fill(kSentinel);
  ASSERT_TRUE(Encode(book, image));

  EXPECT_EQ(CallIds(book, 4), (std::vector<std::string>{"12", "300", "", "ABC"}));
  EXPECT_EQ(Bytes(image, 10464, 8),
            (std::vector<std::uint8_t>{'1', '2', 0, 0, 0, kSentinel, kSentinel, kSentinel}));
  EXPECT_EQ(Bytes(image, 10472, 5), (std::vector<std::uint8_t>{'3', '0', '0', 0, 0}));
  EXPECT_EQ(Bytes(image, 10480, 5), std::vector<std::uint8_t>(5, 0));  // empty
  EXPECT_EQ(Bytes(image, 10488, 5), std::vector<std::uint8_t>(5, 0));  // not numeric
  EXPECT_EQ(Bytes(image, 11488, 8),
            (std::vector<std::uint8_t>{'A', 'L', 0, 0, 0, 0, 0, kSentinel}));
  EXPECT_EQ(Bytes(image, 11496, 7), (std::vector<std::uint8_t>{'C', 'A', 'R', 'O', 'L', 0, 0}));
  EXPECT_EQ(Bytes(image, 11512, 7), (std::vector<std::uint8_t>{'X', 0, 0, 0, 0, 0, 0}));

  // A second write of the sorted book leaves it as it is.
  const CommuBook sorted = book;
  ASSERT_TRUE(Encode(book, image));
  EXPECT_EQ(book, sorted);
}

// Only 128 ID slots of 5 bytes from 10464 and 128 name slots of 7 bytes from 11488, ending at
// 12512, may change. An empty name is still written, so the name bytes count as the codec's own.
TEST(EncodeCommuBook, CallId123AndOnlyItsOwnBytes) {
  CommuBook book;
  book.Entries[0] = Entry("123", "");
  RadioImage image;
  image.bytes.fill(kSentinel);
  ASSERT_TRUE(Encode(book, image));
  EXPECT_EQ(Bytes(image, 10464, 5), (std::vector<std::uint8_t>{0x31, 0x32, 0x33, 0x00, 0x00}));
  for (std::size_t at = 0; at < kRadioImageSize; ++at) {
    // For at = 11490, (11490 - 10464) % 8 = 2, which is below the name limit of 7, so that byte
    // belongs to the codec.
    const bool own = at >= 10464 && at < 12512 && (at - 10464) % 8 < (at < 11488 ? 5u : 7u);
    if (!own) {
      ASSERT_EQ(image[at], kSentinel) << at;
    }
  }
}

TEST(SortCommuBook, KeepsTheRadiosExchangeOrderOfEqualKeys) {
  // The exchange sort moves the 1 over the first 5, so the two 5s end up swapped.
  CommuBook book;
  book.Entries[0] = Entry("5", "FIRST");
  book.Entries[1] = Entry("05", "SECOND");
  book.Entries[2] = Entry("1", "ONE");
  // The remaining entries get 99999, so they sort after the three entries under test.
  for (std::size_t n = 3; n < kCommuBookEntryCount; ++n) book.Entries[n] = Entry("99999", "");
  SortCommuBook(book);
  EXPECT_EQ(CallIds(book, 3), (std::vector<std::string>{"1", "05", "5"}));
}

// Call IDs keep all five raw bytes, even NUL and 0xFF. A name is read up to the first NUL or 255
// among at most seven bytes, and trailing blanks are dropped. It is then stored with one NUL after
// the text and blanks after that, so a leading 255 gives an empty name.
TEST(DecodeCommuBook, ReadsCallIdsAsTheyAreAndNamesUpToTheirEnd) {
  RadioImage image;
  image.bytes.fill(0);
  const std::vector<std::uint8_t> id = {'4', '2', 0, 0x7F, 0xFF};
  // Slot 3 starts at 10464 + 8 * 3 = 10488.
  std::copy(id.begin(), id.end(), image.bytes.begin() + 10464 + 8 * 3);
  auto putName = [&](std::size_t n, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), image.bytes.begin() + 11488 + 8 * n);
  };
  putName(0, std::string_view("\xFF"
                              "ABC",
                              4));               // erased: empty
  putName(1, std::string_view("AB  \0XYZ", 8));  // cut at NUL, blanks stripped
  putName(2, "ABCDEFGH");                        // eight read, seven kept
  putName(3, std::string_view("AB\xFF"
                              "CD",
                              5));  // stops before 255
  putName(4, std::string_view("A B    ", 7));

  CommuBook book;
  DecodeCommuBook(image, book);
  for (std::size_t n = 0; n < kCommuBookEntryCount; ++n) {
    // Decoding numbers every entry by its slot, whatever the image holds.
    ASSERT_EQ(book.Entries[n].Index, static_cast<std::int16_t>(n));
  }
  EXPECT_EQ(FixedView(book.Entries[3].CallId), std::string_view("42\0\x7F\xFF", 5));
  EXPECT_EQ(FixedView(book.Entries[0].Name), std::string_view("\0      ", 7));
  EXPECT_EQ(FixedView(book.Entries[1].Name), std::string_view("AB\0    ", 7));
  EXPECT_EQ(FixedView(book.Entries[2].Name), "ABCDEFG");
  EXPECT_EQ(FixedView(book.Entries[3].Name), std::string_view("AB\0    ", 7));
  EXPECT_EQ(FixedView(book.Entries[4].Name), std::string_view("A B\0   ", 7));
}

// Call-ID bytes range from '0' to three codes past '9', so most are digits; name bytes take any
// value. Decode, encode, decode and encode again must give the same image both times, and encoding
// a decoded book must not fail.
TEST(CommuBookCodec, EveryDecodedImageEncodesAgainAndSettles) {
  std::mt19937 random(1792);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> digit('0', '9' + 3);
  for (int round = 0; round < 50; ++round) {
    RadioImage source;
    for (std::size_t at = 10464; at < 12512; ++at) {
      source[at] = static_cast<std::uint8_t>(at < 11488 ? digit(random) : byte(random));
    }
    CommuBook first;
    DecodeCommuBook(source, first);
    RadioImage once;
    ASSERT_TRUE(Encode(first, once));
    CommuBook second;
    DecodeCommuBook(once, second);
    RadioImage twice;
    ASSERT_TRUE(Encode(second, twice));
    EXPECT_EQ(twice, once) << round;
  }
}

// Blocks are 16 bytes: 10464 / 16 = 654 and 12511 / 16 = 781, so exactly blocks 654 to 781 are
// marked, and none when the book choice is unchecked.
TEST(EncodeCommuBook, MarksItsAreaWhileAnExportWithTheBookChoiceRuns) {
  for (const bool checked : {true, false}) {
    CommuBook book;
    RadioImage image;
    ExportLog log;
    log.checked[static_cast<int>(ExportArea::CommuBook)] = checked;
    ASSERT_TRUE(Encode(book, image, &log));
    for (std::size_t block = 0; block < kImageBlockCount; ++block) {
      const bool expected = checked && block >= 654 && block <= 781;  // 10464 to 12511
      EXPECT_EQ(log.blockMarks[block], expected ? 1 : 0) << block;
    }
  }
}

// A committed cell fills the field with the text, one NUL and then blanks: 5 bytes for a call ID,
// 7 for a name. An empty cell clears the whole field to NULs, and a text of full length leaves no
// NUL.
TEST(CommuBookDialog, CommittedCellsAreStoredAsTheRadioExpectsThem) {
  CommuBookEntry entry;
  CommitBookCallId(entry, "12345");
  EXPECT_EQ(FixedView(entry.CallId), "12345");
  CommitBookCallId(entry, "12");
  EXPECT_EQ(FixedView(entry.CallId), std::string_view("12\0  ", 5));
  EXPECT_EQ(TrimFixed(entry.CallId), "12");
  CommitBookCallId(entry, "");
  EXPECT_EQ(FixedView(entry.CallId), std::string_view("\0\0\0\0\0", 5));

  CommitBookName(entry, "BOB");
  EXPECT_EQ(FixedView(entry.Name), std::string_view("BOB\0   ", 7));
  CommitBookName(entry, "ABCDEFG");
  EXPECT_EQ(FixedView(entry.Name), "ABCDEFG");
  CommitBookName(entry, "");
  EXPECT_EQ(FixedView(entry.Name), std::string_view("\0\0\0\0\0\0\0", 7));
}

// Call-ID cells take only digits and backspace; name cells also take letters, raised to upper
// case, and the blank. Punctuation, DEL, the Ctrl+C, Ctrl+V and Ctrl+X bytes, and bytes above 127
// are refused by both. An empty optional means the key is dropped.
TEST(CommuBookDialog, KeysOfTheCallIdAndNameCells) {
  struct Case {
    char key;
    std::optional<char> callId;
    std::optional<char> name;
  };
  const Case cases[] = {
      {'5', '5', '5'},  {'a', {}, 'A'},   {'Z', {}, 'Z'},   {' ', {}, ' '},     {'\\', {}, {}},
      {'~', {}, {}},    {'\x7F', {}, {}}, {'-', {}, {}},    {'\b', '\b', '\b'}, {'\x03', {}, {}},
      {'\x16', {}, {}}, {'\x18', {}, {}}, {'\xC4', {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterBookCallIdKey(c.key), c.callId) << static_cast<int>(c.key);
    EXPECT_EQ(FilterBookNameKey(c.key), c.name) << static_cast<int>(c.key);
  }
}

// Each entry is 14 bytes: the 16-bit Index low byte first (258 gives 0x02 0x01, -1 gives 0xFF
// 0xFF), then 5 call-ID bytes and 7 name bytes. 128 entries make 1792 bytes, and entry 127 starts
// at 127 * 14 = 1778.
TEST(CommuBookFile, EntriesAreFourteenBytesAtKnownOffsets) {
  CommuBook book;
  book.Entries[1] = Entry("12", "BOB", 258);
  book.Entries[127] = Entry("99999", "ABCDEFG", -1);
  const CommuBookFileBytes bytes = CommuBookToFileBytes(book);
  EXPECT_EQ(bytes.size(), 1792u);
  const std::vector<std::uint8_t> second(bytes.begin() + 14, bytes.begin() + 28);
  EXPECT_EQ(second,
            (std::vector<std::uint8_t>{0x02, 0x01, '1', '2', 0, 0, 0, 'B', 'O', 'B', 0, 0, 0, 0}));
  const std::vector<std::uint8_t> last(bytes.begin() + 1778, bytes.end());
  EXPECT_EQ(last, (std::vector<std::uint8_t>{0xFF, 0xFF, '9', '9', '9', '9', '9', 'A', 'B', 'C',
                                             'D', 'E', 'F', 'G'}));
  EXPECT_EQ(CommuBookFromFileBytes(bytes), book);
}

// Random bytes, Index fields included, must survive a read and a write unchanged with no prompt
// shown, so neither direction sorts, trims or repairs.
TEST(CommuBookFile, RoundTripsByteForByte) {
  TempDir dir;
  std::vector<std::uint8_t> original(1792);
  std::mt19937 random(7);
  for (std::uint8_t& b : original) b = static_cast<std::uint8_t>(random());
  WriteRaw(dir / "in.cb", original);

  ScriptedPrompt prompt;
  CommuBook book;
  ASSERT_TRUE(ReadCommuBookFile(dir / "in.cb", book, prompt, testing::ShippedTexts(Language::English)));
  ASSERT_TRUE(WriteCommuBookFile(dir / "out.cb", book, prompt, testing::ShippedTexts(Language::English)));
  EXPECT_EQ(ReadRaw(dir / "out.cb"), original);
  EXPECT_TRUE(prompt.shown.empty());
}

// A file of any size other than 1792 bytes, a missing path and a directory all fail the read. Each
// shows the file-error text in the chosen language and leaves the book as it was.
TEST(CommuBookFile, AnUnreadableFileShowsFileErrorAndLeavesTheBook) {
  TempDir dir;
  WriteRaw(dir / "short.cb", std::vector<std::uint8_t>(1791, '1'));
  WriteRaw(dir / "long.cb", std::vector<std::uint8_t>(1793, '1'));
  WriteRaw(dir / "empty.cb", {});
  std::filesystem::create_directory(dir / "folder.cb");
  struct Case {
    const char* name;
    Language language;
    const char* message;
  };
  const Case cases[] = {
      {"short.cb", Language::English, "file error."},
      {"long.cb", Language::Chinese, "文件错误。"},
      {"empty.cb", Language::English, "file error."},
      {"missing.cb", Language::English, "file error."},
      {"folder.cb", Language::English, "file error."},
  };
  for (const Case& c : cases) {
    CommuBook book;
    book.Entries[5] = Entry("555", "KEEP", 5);
    const CommuBook before = book;
    ScriptedPrompt prompt;
    EXPECT_FALSE(ReadCommuBookFile(dir / c.name, book, prompt, testing::ShippedTexts(c.language))) << c.name;
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(book, before) << c.name;
  }
}

// With the rename step failing, the old file keeps its bytes and the file-error text appears. Once
// renames work, the same call stores exactly the bytes CommuBookToFileBytes gives.
TEST(CommuBookFile, AFailedWriteLeavesTheOldFileIntact) {
  testing::MemoryFileSystem files;
  const std::vector<std::uint8_t> old(1792, 'O');
  files.AddFile("book.cb", old);
  files.FailRename = true;

  CommuBook book;
  book.Entries[0] = Entry("1", "NEW");
  ScriptedPrompt prompt;
  EXPECT_FALSE(WriteCommuBookFile("book.cb", book, prompt, testing::ShippedTexts(Language::English), files));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});
  EXPECT_EQ(files.Find("book.cb")->Bytes, old);

  files.FailRename = false;
  EXPECT_TRUE(WriteCommuBookFile("book.cb", book, prompt, testing::ShippedTexts(Language::English), files));
  const CommuBookFileBytes written = CommuBookToFileBytes(book);
  EXPECT_EQ(files.Find("book.cb")->Bytes, std::vector<std::uint8_t>(written.begin(), written.end()));
}

}  // namespace
}  // namespace zrk71
