/*
 * Appends encoded save primitives to a growing byte vector. Numbers are reduced to their bit
 * patterns and go through WriteLittleEndian, while text and enum names go through WriteString,
 * which puts a 7-bit encoded length in front.
 */
#include "framework/persistence/tag_stream_writer.h"

#include <bit>
#include <string>

#include "framework/persistence/utf8_text.h"

namespace game {

void TagStreamWriter::Write7BitLength(std::uint32_t length) {
  while (length >= 0x80) {
    // The set high bit says another byte follows. 300 is written as AC, then 300 >> 7 = 2 ends it
    // as 02; a length of 0 still writes one byte.
    bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(length));
}

void TagStreamWriter::WriteLittleEndian(std::uint64_t bits, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void TagStreamWriter::WriteString(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  // The length must come from the repaired text, which can be longer than the input.
  Write7BitLength(static_cast<std::uint32_t>(valid.size()));
  bytes_.insert(bytes_.end(), valid.begin(), valid.end());
}

void TagStreamWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
void TagStreamWriter::WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
void TagStreamWriter::WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
void TagStreamWriter::WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
void TagStreamWriter::WriteFloat(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
void TagStreamWriter::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

void TagStreamWriter::WriteEnumValue(const engine::EnumInfo* type, std::int32_t value) {
  // A null type is written as a number too.
  const std::string_view name = type ? type->NameOf(value) : std::string_view{};
  WriteString(name.empty() ? std::to_string(value) : std::string(name));
}

}  // namespace game
