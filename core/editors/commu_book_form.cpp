/*
 * Backs the communication-book dialog, which edits a working copy of the book. Cell texts come
 * from each entry's fixed fields. Keys, lengths and commits go to the codec's call-ID or name
 * rules, chosen by column. Import and export ask the file chooser for a path, store it as the
 * workspace's book path, and then read or write through the codec.
 */
#include "editors/commu_book_form.h"

#include "base/fixed_text.h"
#include "image/commu_book_codec.h"

namespace zrk71 {

namespace {

constexpr const char* kBookFilePattern = "*.cb";

// Uses at(), so a row outside the entries throws std::out_of_range instead of reading past the
// book.
const CommuBookEntry& EntryAt(const CommuBook& book, int row) {
  return book.Entries.at(static_cast<std::size_t>(row));
}

}  // namespace

std::string BookColumnHeader(BookColumn column, const TextSource& texts) {
  switch (column) {
    case BookColumn::Position:
      return texts.LookupText(kBookPositionHeaderId);
    case BookColumn::CallId:
      return kBookCallIdHeader;
    case BookColumn::Name:
      return texts.LookupText(kBookNameHeaderId);
  }
  return {};
}

std::string BookCellText(const CommuBook& book, int row, BookColumn column) {
  switch (column) {
    case BookColumn::Position:
      // The position column shows the 0-based row as given, so row 0 reads "0".
      return std::to_string(row);
    case BookColumn::CallId:
      return TrimFixed(EntryAt(book, row).CallId);
    case BookColumn::Name:
      return TrimFixed(EntryAt(book, row).Name);
  }
  return {};
}

bool BookCellEditable(BookColumn column) {
  return column != BookColumn::Position;
}

int BookCellMaxLength(BookColumn column) {
  // Every column but CallId gets the name length, the position column included, though that column
  // is never edited.
  return column == BookColumn::CallId ? kBookCallIdTypedLength : kBookNameTypedLength;
}

std::optional<char> FilterBookCellKey(BookColumn column, char key) {
  return column == BookColumn::CallId ? FilterBookCallIdKey(key) : FilterBookNameKey(key);
}

void CommitBookCell(CommuBook& book, int row, BookColumn column, std::string_view typed) {
  CommuBookEntry& entry = book.Entries.at(static_cast<std::size_t>(row));
  // A Position commit matches neither test and leaves the entry unchanged.
  if (column == BookColumn::CallId) CommitBookCallId(entry, typed);
  if (column == BookColumn::Name) CommitBookName(entry, typed);
}

FileFilter BookFileFilter(const TextSource& texts) {
  return {texts.LookupText(kBookCaptionId), kBookFilePattern, texts.LookupText(kTextAllFiles)};
}

bool ImportBookFile(Workspace& workspace, CommuBook& working, FileChooser& chooser,
                    UserPrompt& prompt, const TextSource& texts, const FileSystem& files) {
  const std::optional<std::string> path = chooser.ChooseFileToOpenOf(BookFileFilter(texts));
  if (!path) return false;
  // The path is stored before the read, so it stays remembered even when the read fails.
  workspace.CommBookFilePath = *path;
  return ReadCommuBookFile(*path, working, prompt, texts, files);
}

bool ExportBookFile(Workspace& workspace, const CommuBook& working, FileChooser& chooser,
                    UserPrompt& prompt, const TextSource& texts, FileSystem& files) {
  // The previous book path is offered as the starting choice, so an export after an import
  // suggests the same file.
  const std::optional<std::string> path =
      chooser.ChooseFileToSaveOf(workspace.CommBookFilePath, BookFileFilter(texts));
  if (!path) return false;
  workspace.CommBookFilePath = *path;
  return WriteCommuBookFile(*path, working, prompt, texts, files);
}

}  // namespace zrk71
