/*
 * Prepares raw text for showing. TrimFixed reads a space- or NUL-padded fixed-width field.
 * WithoutControlCharacters drops control bytes, while EscapeControlCharacters shows them as \xNN.
 * TerminalText escapes them line by line, keeping tabs and line breaks, and cuts each over-long
 * line in its middle.
 */
#include "base/fixed_text.h"

namespace zrk71 {

// Trailing spaces go first, then everything from the first NUL: "AB\0  " gives "AB", while "AB \0"
// keeps its space, giving "AB ".
std::string TrimFixed(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  field = field.substr(0, end);
  const std::size_t nul = field.find('\0');
  if (nul != std::string_view::npos) field = field.substr(0, nul);
  return std::string(field);
}

namespace {
bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0x00 to 0x1F and DEL count; bytes of 0x80 and above, as in UTF-8 letters, are kept.
  return byte < 0x20 || byte == 0x7F;
}
}  // namespace

std::string WithoutControlCharacters(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (!IsControlCharacter(c)) kept += c;
  }
  return kept;
}

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      // The backslash is doubled so that an escaped byte cannot be mistaken for text that already
      // read \x: byte 0x1B shows as \x1b, the text \x1b as \\x1b.
      shown += "\\\\";
    } else if (IsControlCharacter(c)) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    } else {
      shown += c;
    }
  }
  return shown;
}

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The line cut in its middle when it is too long.
std::string CutLine(std::string line) {
  if (line.size() <= kMaxTerminalLine) return line;
  static constexpr std::string_view kEllipsis = "\u2026";
  // Two thirds of the room left beside the ellipsis goes to the head, the rest to the tail; each
  // cut then moves off UTF-8 continuation bytes, so no character is split and the line may end a
  // few bytes short of the limit.
  std::size_t head = (kMaxTerminalLine - kEllipsis.size()) * 2 / 3;
  std::size_t tail = line.size() - (kMaxTerminalLine - kEllipsis.size() - head);
  while (head > 0 && IsContinuationByte(line[head])) --head;
  while (tail < line.size() && IsContinuationByte(line[tail])) ++tail;
  return line.substr(0, head) + std::string(kEllipsis) + line.substr(tail);
}

}  // namespace

std::string TerminalText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, a lone CR or LF as one each; every line, the last included, is
      // cut on its own, and the last one gets no newline added.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      shown += CutLine(std::move(line)) + '\n';
      line.clear();
    } else if (IsControlCharacter(c) && c != '\t') {
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0x0F];
    } else {
      line += c;
    }
  }
  return shown + CutLine(std::move(line));
}

}  // namespace zrk71
