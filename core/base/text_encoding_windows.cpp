// The GBK converter on Windows: the system's code page 936.
#if defined(_WIN32)

#include <windows.h>

#include "base/text_encoding.h"

namespace zrk71 {

namespace {

constexpr UINT kGbkCodePage = 936;

// Measures first, then converts into a buffer of that size; a failed measure, as with bytes
// MB_ERR_INVALID_CHARS refuses, gives the empty string.
std::wstring Widen(std::string_view text, UINT codePage, DWORD flags) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(codePage, flags, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
  return wide;
}

// The first call counts the bytes, the second writes them; a failed count gives the empty string.
std::string Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  const int length = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                        length, nullptr, nullptr);
  return text;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  // Bytes that are no UTF-8 become U+FFFD, and characters code page 936 lacks become "?".
  return Narrow(Widen(utf8, CP_UTF8, 0), kGbkCodePage);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  // Empty input is answered here, because an empty result of Widen otherwise means the bytes were
  // not GBK.
  if (gbk.empty()) return std::string();
  const std::wstring wide = Widen(gbk, kGbkCodePage, MB_ERR_INVALID_CHARS);
  if (wide.empty()) return std::nullopt;
  return Narrow(wide, CP_UTF8);
}

}  // namespace zrk71

#endif
