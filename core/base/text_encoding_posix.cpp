// The GBK converter on POSIX systems: iconv of the C library (glibc ships the GBK table).
#if !defined(_WIN32)

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "base/text_encoding.h"

namespace zrk71 {

namespace {

constexpr const char* kGbk = "GBK";
constexpr const char* kUtf8 = "UTF-8";

// One conversion descriptor for one call.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns false at a sequence it cannot convert, with `in`
  // pointing at it.
  bool Convert(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t sourceLeft = in.size();
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      const std::size_t result = ::iconv(handle_, &source, &sourceLeft, &target, &targetLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      in.remove_prefix(in.size() - sourceLeft);
      if (result != static_cast<std::size_t>(-1)) continue;
      if (error == E2BIG) continue;
      return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

// The length of the UTF-8 sequence that starts with `lead` (1 for a byte that starts none).
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  Converter converter(kGbk, kUtf8);
  if (!converter.valid()) {
    for (const char c : utf8) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
    return out;
  }
  while (!converter.Convert(utf8, out)) {
    out.push_back('?');
    const std::size_t skip = std::min(utf8.size(), Utf8SequenceLength(static_cast<unsigned char>(utf8.front())));
    utf8.remove_prefix(skip);
  }
  return out;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  Converter converter(kUtf8, kGbk);
  std::string out;
  if (!converter.valid() || !converter.Convert(gbk, out)) return std::nullopt;
  return out;
}

}  // namespace zrk71

#endif
