#pragma once
// Private-profile (ini) text: sections in brackets, "key=value" lines. Reading is tolerant of
// CRLF or LF line ends, a leading byte-order mark, blank lines and ";" or "#" comment lines.
// Section and key names compare without regard to ASCII letter case, as the platform's own
// profile functions do. Writing keeps every other line of the file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);
// The bytes with every malformed UTF-8 sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view bytes);
// The text without a leading UTF-8 byte-order mark.
std::string_view StripUtf8Bom(std::string_view text);
// The text with ASCII letters in lower case.
std::string LowerAscii(std::string_view text);
// The text with surrounding blanks (spaces and tabs) removed.
std::string_view TrimBlanks(std::string_view text);

struct IniEntry {
  std::string section;
  std::string key;
  std::string value;  // as Find gives it
};

class IniFile {
 public:
  IniFile() = default;
  static IniFile Parse(std::string_view text);

  // The value of the first such key in the first such section, up to its first NUL and without
  // surrounding blanks; nullopt when the section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // As Find, with the empty text for a missing section or key.
  std::string Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // The key names of every section with this name, in file order, duplicates included.
  std::vector<std::string> Keys(std::string_view section) const;

  // Every key that Find can reach, in file order: the keys of the first section of each name.
  std::vector<IniEntry> Entries() const;

  // Replaces the key's value, or adds the key at the end of its section (adding the section
  // at the end of the file when needed).
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  // The file's text: the parsed text byte for byte (its byte-order mark, every line with its
  // own line end, stray CRs included) but for what SetValue changed. Lines added end as the
  // file's lines do (LF when it has LF line ends only, CRLF otherwise and for a new file).
  // Bytes that are not UTF-8 pass through unchanged.
  std::string ToText() const;

 private:
  struct Line {
    std::string text;     // the raw line without its line end
    std::string end;      // "\r\n", "\n"; for a last line without LF "\r" or nothing
    std::string section;  // for a section header: its name
    std::string key;      // for a key line: its name, blanks removed
    bool is_section = false;
    bool is_key = false;
  };

  // Index of the first header of the section, or lines_.size().
  std::size_t FindSection(std::string_view section) const;
  // Index of the key line inside the section starting at header, or lines_.size().
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  static Line ParseLine(std::string_view raw);
  static std::string ValueOf(const Line& key_line);
  // Puts the line at index, giving the line before it a line end when it had none.
  void InsertLine(std::size_t index, Line line);

  std::vector<Line> lines_;
  std::string line_end_ = "\r\n";
  bool has_bom_ = false;
};

}  // namespace zrk71
