#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/class_db.h"
#include "engine/core/type_desc.h"

namespace game {

// Reads the primitives of a save payload from bytes that come from outside: strings (a 7-bit
// encoded byte length, then UTF-8), one-byte bools, little-endian signed 32- and 64-bit integers,
// 32- and 64-bit IEEE floats, the container's unsigned 64-bit CRC and enum values by name.
//
// Every read checks the bytes left before it reads or allocates. A read that cannot be done (the
// data ends, a length prefix is longer than 5 bytes or beyond 2^31 - 1, a string or a count runs
// past the end, an enum name the type lacks) fails: the output keeps its value, the reader keeps
// its position, and it stays failed, so every later read fails too and an owner's tag loop ends.
// error() says what went wrong and where.
class TagStreamReader {
 public:
  TagStreamReader() = default;
  // Not owning: the bytes must outlive the reader.
  explicit TagStreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ReadString(std::string* out);
  bool ReadBool(bool* out);
  bool ReadInt32(std::int32_t* out);
  // A 32-bit integer into `value`; with `keepLarger` (a merge load) only when it is larger.
  bool ReadInt32Into(std::int32_t* value, bool keepLarger);
  bool ReadInt64(std::int64_t* out);
  bool ReadUInt64(std::uint64_t* out);
  bool ReadFloat(float* out);
  bool ReadDouble(double* out);
  // A string holding a value name of the enum type (or a decimal number, which is how a value
  // without a name is written).
  bool ReadEnumValue(const engine::EnumInfo* type, std::int32_t* out);
  // The value a name read as a string stands for, by the rules of ReadEnumValue; `out` keeps its
  // value when the name is none of the type's. For readers that skip an unknown name and read on.
  [[nodiscard]] static bool ParseEnumName(const engine::EnumInfo& type, std::string_view name, std::int32_t* out);
  template <typename E>
  requires std::is_enum_v<E>
  bool ReadEnum(E* out) {
    std::int32_t value = 0;
    if (!ReadEnumValue(engine::TypeOf<E>().Enum(), &value)) return false;
    *out = static_cast<E>(value);
    return true;
  }
  // A 32-bit count of items that each take at least `minItemBytes` bytes: fails when it is
  // negative or more items than the bytes left could hold, so a caller can reserve for it.
  bool ReadCount(std::int32_t* out, std::size_t minItemBytes);

  [[nodiscard]] std::size_t position() const { return position_; }
  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - position_; }
  [[nodiscard]] bool AtEnd() const { return remaining() == 0; }
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool Take(std::size_t count, const char* what, const std::uint8_t** out);
  template <typename T>
  bool ReadLittleEndian(const char* what, T* out);
  bool Read7BitLength(std::uint32_t* out);
  bool Fail(std::string message);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace game
