/*
 * Parses private-profile text into Line records, each keeping its raw text and its own line end
 * and marked as a section header, a key line or neither. Lookups walk that vector: FindSection
 * takes the first header of a name, FindKey scans from there to the next header, and ValueOf reads
 * the value from the raw text only when asked. SetValue edits or inserts records through
 * InsertLine, and ToText joins text and ends again, so untouched lines come back byte for byte.
 * UTF-8 checking and repair sit alongside for the language files.
 */
#include "base/ini_file.h"

#include <algorithm>
#include <cstdint>

namespace zrk71 {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of bytes, or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view bytes) {
  // Callers pass a non-empty view: the lead byte is read without a size check.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;   // bounds of the second byte, narrowed to refuse overlong forms,
  std::uint8_t high = 0xBF;  // surrogates and code points above U+10FFFF
  // C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 the second byte must be A0 or more to reach U+0800, and after ED at most 9F to stay
    // below the surrogates at U+D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 the second byte must be 90 or more to pass U+FFFF, and after F4 at most 8F to stay
    // at or below U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the view counts as malformed, so no byte past the view is
  // read.
  if (bytes.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters fold: "Main" matches "MAIN", while bytes above 0x7F must be equal.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string RepairUtf8(std::string_view bytes) {
  std::string repaired;
  repaired.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    // One bad byte becomes one U+FFFD and scanning resumes at the next byte, so C3 followed by "("
    // gives U+FFFD then "(".
    if (length == 0) {
      repaired += kReplacementCharacter;
      bytes.remove_prefix(1);
    } else {
      repaired += bytes.substr(0, length);
      bytes.remove_prefix(length);
    }
  }
  return repaired;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string_view StripUtf8Bom(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // An empty or all-blank text gives an empty view.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

IniFile::Line IniFile::ParseLine(std::string_view raw) {
  Line line;
  line.text = std::string(raw);
  const std::string_view trimmed = TrimBlanks(raw);
  // Blank and comment lines stay plain lines: kept for ToText, never a header or key.
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return line;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    // A "[" line without "]" is neither header nor key, so keys after it still belong to the
    // section before; text after "]" is ignored.
    if (close != std::string_view::npos) {
      line.is_section = true;
      line.section = std::string(TrimBlanks(trimmed.substr(1, close - 1)));
    }
    return line;
  }
  // The key is what stands before the first "=", so "a=b=c" is key "a" with value "b=c".
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return line;
  line.is_key = true;
  line.key = std::string(TrimBlanks(trimmed.substr(0, equals)));
  return line;
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  file.has_bom_ = text.starts_with(kUtf8Bom);
  text = StripUtf8Bom(text);
  // Added lines end in LF only when the text has LF and no CRLF at all; any CRLF, or no line end,
  // keeps the CRLF default.
  if (text.find("\r\n") == std::string_view::npos && text.find('\n') != std::string_view::npos) {
    file.line_end_ = "\n";
  }
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const bool last = newline == std::string_view::npos;
    std::string_view raw = text.substr(0, newline);
    // A text ending in LF yields no empty last line: "a\n" gives one line "a" with end "\n".
    text.remove_prefix(last ? text.size() : newline + 1);
    std::string_view end = last ? "" : "\n";
    // A CR before the LF, or at the very end, moves into end, so a line's text never ends in CR.
    if (raw.ends_with('\r')) {
      raw.remove_suffix(1);
      end = last ? "\r" : "\r\n";
    }
    file.lines_.push_back(ParseLine(raw));
    file.lines_.back().end = end;
  }
  return file;
}

std::size_t IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].is_section && SameName(lines_[i].section, section)) return i;
  }
  return lines_.size();
}

std::size_t IniFile::FindKey(std::size_t header, std::string_view key) const {
  // Stops at the next header, so a key under a later header of the same name is not found here.
  for (std::size_t i = header + 1; i < lines_.size() && !lines_[i].is_section; ++i) {
    if (lines_[i].is_key && SameName(lines_[i].key, key)) return i;
  }
  return lines_.size();
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section) < lines_.size();
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  bool inside = false;
  for (const Line& line : lines_) {
    // Each header resets inside, so keys of every same-named section are gathered, while Find sees
    // only the first.
    if (line.is_section) inside = SameName(line.section, section);
    if (inside && line.is_key) keys.push_back(line.key);
  }
  return keys;
}

std::vector<IniEntry> IniFile::Entries() const {
  std::vector<IniEntry> entries;
  std::vector<std::string> seen;
  bool reachable = false;
  std::string section;
  for (const Line& line : lines_) {
    if (line.is_section) {
      section = line.section;
      // A header whose name, case aside, came earlier is unreachable through FindSection, so its
      // keys are left out.
      reachable = std::none_of(seen.begin(), seen.end(),
                               [&](const std::string& name) { return SameName(name, section); });
      if (reachable) seen.push_back(section);
    } else if (line.is_key && reachable) {
      entries.push_back({section, line.key, ValueOf(line)});
    }
  }
  return entries;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return std::nullopt;
  const std::size_t index = FindKey(header, key);
  if (index == lines_.size()) return std::nullopt;
  return ValueOf(lines_[index]);
}

std::string IniFile::ValueOf(const Line& line) {
  std::string_view value = line.text;
  // Only key lines reach here, and they hold an "="; the value runs up to a NUL if there is one
  // and is then trimmed, so "k = a b " gives "a b".
  value.remove_prefix(value.find('=') + 1);
  value = value.substr(0, value.find('\0'));
  return std::string(TrimBlanks(value));
}

std::string IniFile::Value(std::string_view section, std::string_view key) const {
  return Find(section, key).value_or(std::string());
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O3.
  std::string text(key);
  text.append("=").append(value);
  std::size_t header = FindSection(section);
  // A missing section is appended with the key after it, both ending in the file's line end.
  if (header == lines_.size()) {
    std::string header = "[";
    header.append(section).append("]");
    InsertLine(lines_.size(), ParseLine(header));
    InsertLine(lines_.size(), ParseLine(text));
    return;
  }
  const std::size_t index = FindKey(header, key);
  if (index < lines_.size()) {
    // The replaced line keeps its old line end; its new text is "key=value" with the caller's
    // spelling of the key and no blanks around "=".
    std::string end = std::move(lines_[index].end);
    lines_[index] = ParseLine(text);
    lines_[index].end = std::move(end);
    return;
  }
  // After the section's last key, so that trailing blank lines and comments stay between
  // this section and the next.
  std::size_t insert_at = header + 1;
  for (std::size_t i = header + 1; i < lines_.size() && !lines_[i].is_section; ++i) {
    // With no keys yet the new key goes right after the header.
    if (lines_[i].is_key) insert_at = i + 1;
  }
  InsertLine(insert_at, ParseLine(text));
}

void IniFile::InsertLine(std::size_t index, Line line) {
  // A last line ending in CR keeps it, or its text would end in CR and lose it on the next read.
  if (index > 0 && !lines_[index - 1].end.ends_with('\n')) {
    std::string& end = lines_[index - 1].end;
    // No end becomes the file's line end, while a lone "\r" becomes "\r\n" even in an LF file.
    end = end.empty() ? line_end_ : "\r\n";
  }
  line.end = line_end_;
  // index may equal lines_.size(), which appends.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

std::string IniFile::ToText() const {
  // A byte-order mark read by Parse is written back first; a new file has none.
  std::string text(has_bom_ ? kUtf8Bom : std::string_view());
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  return text;
}

}  // namespace zrk71
