#pragma once
// The communication-book dialog over a working copy of the book: its grid's columns and cell
// texts, the keys and lengths its cell editors take, the commit of a cell, and the import and
// export of book files. The record rules themselves live with the codec
// (image/commu_book_codec.h).
#include <optional>
#include <string>
#include <string_view>

#include "base/file_chooser.h"
#include "base/file_system.h"
#include "base/texts.h"
#include "base/user_prompt.h"
#include "document/workspace.h"
#include "records/commu_book.h"

namespace zrk71 {

// Language-file ids ("OTHER").
inline constexpr int kBookCaptionId = 1800;
inline constexpr int kBookNameHeaderId = 1801;
inline constexpr int kBookImportId = 1802;
inline constexpr int kBookExportId = 1803;
inline constexpr int kBookPositionHeaderId = 3007;
inline constexpr const char* kBookCallIdHeader = "Call ID";

enum class BookColumn { Position, CallId, Name };
inline constexpr int kBookColumnCount = 3;
// What the cell editors take: five digits, six characters of a name.
inline constexpr int kBookCallIdTypedLength = 5;
inline constexpr int kBookNameTypedLength = 6;

// The header of a column in the active language.
std::string BookColumnHeader(BookColumn column, const TextSource& texts);
// What a cell shows: the position, or the field cut at NUL and stripped of trailing blanks.
std::string BookCellText(const CommuBook& book, int row, BookColumn column);
bool BookCellEditable(BookColumn column);
int BookCellMaxLength(BookColumn column);
// The key a cell editor keeps for a typed one, or nothing when it drops it.
std::optional<char> FilterBookCellKey(BookColumn column, char key);
// Stores a cell editor's text into the entry of the row (the call ID or the name rule).
void CommitBookCell(CommuBook& book, int row, BookColumn column, std::string_view typed);

// The file dialogs offer book files ("*.cb") and every file.
FileFilter BookFileFilter(const TextSource& texts);

// Import: asks for a file, remembers it as the workspace's book path and reads it into the
// working copy. A file that cannot be read, or is not a book file, shows the file error message
// and leaves the working copy as it was. False when nothing was loaded (cancelled or failed).
bool ImportBookFile(Workspace& workspace, CommuBook& working, FileChooser& chooser,
                    UserPrompt& prompt, const TextSource& texts,
                    const FileSystem& files = RealFileSystem());
// Export: asks for a file preset with the book path, remembers it and writes the working copy.
// A failure shows the file error message. False when nothing was written.
bool ExportBookFile(Workspace& workspace, const CommuBook& working, FileChooser& chooser,
                    UserPrompt& prompt, const TextSource& texts,
                    FileSystem& files = RealFileSystem());

}  // namespace zrk71
