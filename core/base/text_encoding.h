#pragma once
// The GBK code page (simplified Chinese, as the radio's information block, the language files
// and the production line's files use it) and UTF-8, the program's own.
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

// The GBK bytes of a UTF-8 text. A character GBK lacks, or a byte that is no UTF-8, becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// The UTF-8 text of GBK bytes; nothing when they are not GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

}  // namespace zrk71
