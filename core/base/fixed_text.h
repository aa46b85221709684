#pragma once
// Fixed-width single-byte text fields, as records and files keep them.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zrk71 {

template <std::size_t N>
using FixedChars = std::array<char, N>;

// The text of a fixed-width field: trailing blanks removed, then cut before the first NUL
// (blanks in front of the NUL stay).
std::string TrimFixed(std::string_view field);

template <std::size_t N>
std::string TrimFixed(const FixedChars<N>& field) {
  return TrimFixed(std::string_view(field.data(), N));
}

template <std::size_t N>
std::string_view FixedView(const FixedChars<N>& field) {
  return std::string_view(field.data(), N);
}

// The text without its control characters (below 0x20, and DEL): what a file carries in a
// name must not reach a terminal, a CSV list or the radio as ESC or BEL.
std::string WithoutControlCharacters(std::string_view text);
// The text with each control character shown as \xHH ("A\x1b[2J"), and a backslash as "\\",
// for a terminal.
std::string EscapeControlCharacters(std::string_view text);

// The most bytes of one line a terminal is shown.
inline constexpr std::size_t kMaxTerminalLine = 1024;
// A message for a terminal, whatever values it carries: CR LF and CR become line ends, every
// other control character (ESC, BEL, NUL) is shown as \xHH as `show` shows a name, and a line
// longer than kMaxTerminalLine bytes keeps its start (what it is about) and its end (what to
// do) around "…", cut on UTF-8 character boundaries.
std::string TerminalText(std::string_view text);

// Copies text into the field, cut to N characters and padded with `pad`.
template <std::size_t N>
void SetFixed(FixedChars<N>& field, std::string_view text, char pad = ' ') {
  field.fill(pad);
  for (std::size_t i = 0; i < N && i < text.size(); ++i) field[i] = text[i];
}

template <std::size_t N>
FixedChars<N> MakeFixed(std::string_view text, char pad = ' ') {
  FixedChars<N> field{};
  SetFixed(field, text, pad);
  return field;
}

}  // namespace zrk71
