// The communication-book dialog's rules without a window: what its cells show and take, and the
// import and export of book files through a scripted chooser and an in-memory disk.
#include "editors/commu_book_form.h"

#include <gtest/gtest.h>

#include "base/language_texts.h"
#include "image/commu_book_codec.h"
#include "support/memory_file_system.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompt.h"

namespace zrk71 {
namespace {

// Copies a fixed character array whole, NULs and spaces included, so the stored padding can be
// compared byte for byte.
std::string Field(const auto& chars) {
  return std::string(chars.begin(), chars.end());
}

TEST(CommuBookForm, CellsStoreTheDialogsPaddingAndShowTheTrimmedText) {
  struct Case {
    BookColumn column;
    std::string typed;
    std::string stored;
    std::string shown;
  };
  // A short call ID gets one NUL after the text and spaces after that, for example "123" becomes
  // "123", NUL, space. A full value has no padding, and an empty one is all NULs. Names are stored
  // in 7 characters although at most 6 can be typed.
  const std::vector<Case> cases{
      {BookColumn::CallId, "123", std::string("123\0 ", 5), "123"},
      {BookColumn::CallId, "12345", "12345", "12345"},
      {BookColumn::CallId, "", std::string(5, '\0'), ""},
      {BookColumn::Name, "ABC", std::string("ABC\0   ", 7), "ABC"},
      {BookColumn::Name, "BASE 1", std::string("BASE 1\0", 7), "BASE 1"},
      {BookColumn::Name, "", std::string(7, '\0'), ""},
  };
  for (const Case& c : cases) {
    CommuBook book;
    // Each case commits into entry 9 of a fresh book and reads back both the stored bytes and the
    // shown text.
    CommitBookCell(book, 9, c.column, c.typed);
    const CommuBookEntry& entry = book.Entries[9];
    EXPECT_EQ(c.column == BookColumn::CallId ? Field(entry.CallId) : Field(entry.Name), c.stored)
        << c.typed;
    EXPECT_EQ(BookCellText(book, 9, c.column), c.shown) << c.typed;
  }
  // The Position column shows the entry index itself and cannot be edited.
  EXPECT_EQ(BookCellText(CommuBook{}, 127, BookColumn::Position), "127");
  EXPECT_FALSE(BookCellEditable(BookColumn::Position));
  EXPECT_EQ(BookCellMaxLength(BookColumn::CallId), 5);
  EXPECT_EQ(BookCellMaxLength(BookColumn::Name), 6);
}

TEST(CommuBookForm, KeysEachColumnTakes) {
  // Call IDs take digits only. Names uppercase letters and keep spaces and digits, while the
  // punctuation, DEL and a byte above 127 below are dropped.
  EXPECT_EQ(FilterBookCellKey(BookColumn::CallId, '7'), '7');
  EXPECT_EQ(FilterBookCellKey(BookColumn::CallId, 'a'), std::nullopt);
  EXPECT_EQ(FilterBookCellKey(BookColumn::CallId, ' '), std::nullopt);
  EXPECT_EQ(FilterBookCellKey(BookColumn::Name, 'a'), 'A');
  EXPECT_EQ(FilterBookCellKey(BookColumn::Name, ' '), ' ');
  EXPECT_EQ(FilterBookCellKey(BookColumn::Name, '7'), '7');
  for (const char dropped : {'-', '~', '\\', char(127), char(0xC3)}) {
    EXPECT_EQ(FilterBookCellKey(BookColumn::Name, dropped), std::nullopt) << int(dropped);
  }
}

// Fixture: the scripted chooser answers file dialogs from answers and records presets and filters.
// The prompt records shown messages, and the file system lives in memory.
struct BookFiles : ::testing::Test {
  Workspace workspace;
  CommuBook working;
  testing::ScriptedFileChooser chooser;
  testing::ScriptedPrompt prompt;
  testing::MemoryFileSystem files;
  LanguageTexts texts;

  // Entry 0 is filled so that the exported book differs from an empty one and the round trip has
  // something to carry.
  BookFiles() {
    files.AddFolder("/books");
    CommitBookCell(working, 0, BookColumn::CallId, "300");
    CommitBookCell(working, 0, BookColumn::Name, "DESK");
  }
};

TEST_F(BookFiles, ExportThenImportRoundTripsByteForByteAndRemembersThePath) {
  chooser.answers = {"/books/club.cb"};
  // Export offers "new.cb" as the preset name and stores the chosen path in the workspace. It
  // writes exactly the bytes that CommuBookToFileBytes gives.
  ASSERT_TRUE(ExportBookFile(workspace, working, chooser, prompt, texts, files));
  EXPECT_EQ(chooser.presets, std::vector<std::string>{"new.cb"});
  EXPECT_EQ(workspace.CommBookFilePath, "/books/club.cb");
  const auto* written = files.Find("/books/club.cb");
  ASSERT_NE(written, nullptr);
  const CommuBookFileBytes expected = CommuBookToFileBytes(working);
  EXPECT_EQ(written->Bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));

  CommuBook other;
  chooser.answers = {"/books/club.cb"};
  // Importing the same path into an empty book must make it equal to the exported one, under a
  // "*.cb" filter and without any prompt.
  ASSERT_TRUE(ImportBookFile(workspace, other, chooser, prompt, texts, files));
  EXPECT_EQ(other, working);
  EXPECT_EQ(chooser.openFilters.back().pattern, "*.cb");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(BookFiles, ACancelledOrBadFileLeavesTheWorkingCopy) {
  const CommuBook before = working;
  // A cancelled chooser returns false and leaves the remembered path at its "new.cb" value.
  chooser.answers = {std::nullopt};
  EXPECT_FALSE(ImportBookFile(workspace, working, chooser, prompt, texts, files));
  EXPECT_EQ(workspace.CommBookFilePath, "new.cb");

  // A 10-byte file is refused on import: the book is unchanged and one "file error." is shown.
  files.AddFile("/books/short.cb", std::vector<std::uint8_t>(10, 0x31));
  chooser.answers = {"/books/short.cb"};
  EXPECT_FALSE(ImportBookFile(workspace, working, chooser, prompt, texts, files));
  EXPECT_EQ(working, before);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"file error."});

  // With 100 bytes of free space the export fails, creates no file and shows a second "file
  // error.".
  files.FreeSpace = 100;
  chooser.answers = {"/books/full.cb"};
  EXPECT_FALSE(ExportBookFile(workspace, working, chooser, prompt, texts, files));
  EXPECT_EQ(files.Find("/books/full.cb"), nullptr);
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"file error.", "file error."}));
}

}  // namespace
}  // namespace zrk71
