#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/type_desc.h"

namespace game {

// Writes the primitives of a save payload into memory (see TagStreamReader for the encoding).
// Strings are written as valid UTF-8: invalid bytes become U+FFFD, so what is written reads back.
class TagStreamWriter {
 public:
  void WriteString(std::string_view text);
  void WriteBool(bool value);
  void WriteInt32(std::int32_t value);
  void WriteInt64(std::int64_t value);
  void WriteUInt64(std::uint64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // The value's name, or its decimal number when the type has no name for it.
  void WriteEnumValue(const engine::EnumInfo* type, std::int32_t value);
  template <typename E>
  requires std::is_enum_v<E>
  void WriteEnum(E value) { WriteEnumValue(engine::TypeOf<E>().Enum(), static_cast<std::int32_t>(value)); }

  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  [[nodiscard]] std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  void Write7BitLength(std::uint32_t length);
  void WriteLittleEndian(std::uint64_t bits, int byteCount);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace game
