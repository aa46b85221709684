#pragma once
// How a record is laid out in a file: its fields one after another in the order of a field
// table, without padding. Integers are little-endian, single bytes one byte, fixed texts one
// byte per character, arrays element after element, nested records in place. The one table
// per record drives the writer, the reader and the compile-time size checks alike.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>

#include "base/bytes.h"

namespace zrk71 {

// Specialise for every record that goes into a file:
//   template <> struct FileFields<Foo> { static constexpr auto kFields = std::tuple{&Foo::A, ...};
//   };
template <class Record>
struct FileFields;

namespace file_layout_detail {

template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

template <class Pointer>
struct MemberOf;
template <class Record, class Value>
struct MemberOf<Value Record::*> {
  using type = Value;
};
template <class Pointer>
using MemberType = typename MemberOf<std::remove_cvref_t<Pointer>>::type;

template <class T>
inline constexpr bool kIsByte =
    std::is_same_v<T, char> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>;
template <class T>
struct IsByteArray : std::false_type {};
template <class E, std::size_t N>
struct IsByteArray<std::array<E, N>> : std::bool_constant<kIsByte<E>> {};
template <class T>
inline constexpr bool kIsWord = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t>;
template <class T>
inline constexpr bool kIsLong = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>;

}  // namespace file_layout_detail

// Bytes the value takes in a file.
template <class T>
constexpr std::size_t FileSize() {
  using namespace file_layout_detail;
  if constexpr (kIsByte<T>) {
    return 1;
  } else if constexpr (kIsWord<T>) {
    return 2;
  } else if constexpr (kIsLong<T>) {
    return 4;
  } else if constexpr (IsStdArray<T>::value) {
    return std::tuple_size_v<T> * FileSize<typename T::value_type>();
  } else {
    return std::apply(
        [](auto... fields) { return (FileSize<MemberType<decltype(fields)>>() + ... + 0); },
        FileFields<T>::kFields);
  }
}

// Offset of field `Index` of the record's table, from the start of the record.
template <class Record, std::size_t Index>
constexpr std::size_t FieldOffset() {
  using namespace file_layout_detail;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (std::size_t{0} + ... +
            FileSize<MemberType<std::tuple_element_t<I, decltype(FileFields<Record>::kFields)>>>());
  }
  (std::make_index_sequence<Index>{});
}

// Writes values at a moving position of a byte buffer.
class FileWriter {
 public:
  explicit FileWriter(std::span<std::uint8_t> out, std::size_t at = 0) : out_(out), at_(at) {}
  std::size_t position() const { return at_; }

  template <class T>
  void Put(const T& value) {
    using namespace file_layout_detail;
    if constexpr (kIsByte<T>) {
      out_[at_++] = static_cast<std::uint8_t>(value);
    } else if constexpr (kIsWord<T>) {
      WriteU16(out_, at_, static_cast<std::uint16_t>(value));
      at_ += 2;
    } else if constexpr (kIsLong<T>) {
      WriteU32(out_, at_, static_cast<std::uint32_t>(value));
      at_ += 4;
    } else if constexpr (IsByteArray<T>::value) {
      // Byte arrays (texts, reserved bytes) in one copy.
      std::memcpy(out_.subspan(at_, value.size()).data(), value.data(), value.size());
      at_ += value.size();
    } else if constexpr (IsStdArray<T>::value) {
      for (const auto& element : value) Put(element);
    } else {
      std::apply([&](auto... fields) { (Put(value.*fields), ...); }, FileFields<T>::kFields);
    }
  }

 private:
  std::span<std::uint8_t> out_;
  std::size_t at_;
};

// Reads values from a moving position of a byte buffer; the mirror of FileWriter.
class FileReader {
 public:
  explicit FileReader(std::span<const std::uint8_t> in, std::size_t at = 0) : in_(in), at_(at) {}
  std::size_t position() const { return at_; }

  template <class T>
  void Get(T& value) {
    using namespace file_layout_detail;
    if constexpr (kIsByte<T>) {
      value = static_cast<T>(in_[at_++]);
    } else if constexpr (kIsWord<T>) {
      value = static_cast<T>(ReadU16(in_, at_));
      at_ += 2;
    } else if constexpr (kIsLong<T>) {
      value = static_cast<T>(ReadU32(in_, at_));
      at_ += 4;
    } else if constexpr (IsByteArray<T>::value) {
      std::memcpy(value.data(), in_.subspan(at_, value.size()).data(), value.size());
      at_ += value.size();
    } else if constexpr (IsStdArray<T>::value) {
      for (auto& element : value) Get(element);
    } else {
      std::apply([&](auto... fields) { (Get(value.*fields), ...); }, FileFields<T>::kFields);
    }
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_;
};

}  // namespace zrk71
