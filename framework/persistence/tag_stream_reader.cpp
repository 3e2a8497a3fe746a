/*
 * Decodes save primitives from a byte span by moving one position forward. Fixed-size values pass
 * through Take, which checks the bounds, while strings and enum names start with Read7BitLength.
 * Failures end in Fail, which latches the reader, so a caller may chain reads and test failed()
 * once. Methods that have already moved when they find a fault put the position back before
 * failing.
 */
#include "framework/persistence/tag_stream_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <string_view>

#include "framework/persistence/utf8_text.h"

namespace game {
namespace {

// Five groups of 7 bits give 35 bits, enough for any 32-bit length.
constexpr std::size_t kMaxLengthBytes = 5;

}  // namespace

// Only the first failure is recorded, so error() names the original cause. The false result lets
// callers return this call directly.
bool TagStreamReader::Fail(std::string message) {
  if (!failed_) {
    failed_ = true;
    error_ = std::move(message);
  }
  return false;
}

bool TagStreamReader::Take(std::size_t count, const char* what, const std::uint8_t** out) {
  if (failed_) return false;
  // Comparing with the bytes left, rather than adding count to the position, cannot overflow.
  if (count > remaining()) {
    return Fail(fmt::format("{} needs {} bytes at offset {}, {} left", what, count, position_, remaining()));
  }
  *out = bytes_.data() + position_;
  position_ += count;
  return true;
}

template <typename T>
bool TagStreamReader::ReadLittleEndian(const char* what, T* out) {
  const std::uint8_t* p = nullptr;
  if (!Take(sizeof(T), what, &p)) return false;
  std::uint64_t bits = 0;
  // Shifting byte by byte gives the same value on any host byte order: 01 02 00 00 reads as
  // 0x0201, or 513.
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{p[i]} << (8 * i);
  // bit_cast needs equal sizes, so 4-byte types are narrowed first. It keeps the bit pattern,
  // which a float would lose in a numeric conversion.
  if constexpr (sizeof(T) == 4) {
    *out = std::bit_cast<T>(static_cast<std::uint32_t>(bits));
  } else {
    *out = std::bit_cast<T>(bits);
  }
  return true;
}

bool TagStreamReader::Read7BitLength(std::uint32_t* out) {
  if (failed_) return false;
  const std::size_t start = position_;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < kMaxLengthBytes; ++i) {
    if (position_ >= bytes_.size()) {
      position_ = start;
      return Fail(fmt::format("a string length at offset {} runs past the end of the data", start));
    }
    const std::uint8_t byte = bytes_[position_++];
    // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300. The sum is 64 bits wide because
    // the fifth group reaches bit 34, and the range check needs those bits.
    value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) == 0) {
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        position_ = start;
        return Fail(fmt::format("the string length at offset {} is beyond 2^31 - 1", start));
      }
      *out = static_cast<std::uint32_t>(value);
      return true;
    }
  }
  position_ = start;
  return Fail(fmt::format("the string length at offset {} is longer than 5 bytes", start));
}

bool TagStreamReader::ReadString(std::string* out) {
  // Taken before the length prefix, so a string that is cut short rewinds past the prefix too.
  const std::size_t start = position_;
  std::uint32_t length = 0;
  if (!Read7BitLength(&length)) return false;
  if (length > remaining()) {
    const std::size_t left = remaining();
    position_ = start;
    return Fail(fmt::format("a string of {} bytes at offset {} runs past the end of the data ({} bytes left)", length,
                            start, left));
  }
  const auto* p = bytes_.data() + position_;
  // The position moves by the encoded length, whatever the size of the result: an invalid byte
  // grows to three in the output.
  position_ += length;
  *out = ValidUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
  return true;
}

bool TagStreamReader::ReadBool(bool* out) {
  const std::uint8_t* p = nullptr;
  if (!Take(1, "a bool", &p)) return false;
  *out = *p != 0;
  return true;
}

bool TagStreamReader::ReadInt32(std::int32_t* out) { return ReadLittleEndian("a 32-bit integer", out); }
bool TagStreamReader::ReadInt32Into(std::int32_t* value, bool keepLarger) {
  std::int32_t read = 0;
  if (!ReadInt32(&read)) return false;
  *value = keepLarger ? std::max(read, *value) : read;
  return true;
}
bool TagStreamReader::ReadInt64(std::int64_t* out) { return ReadLittleEndian("a 64-bit integer", out); }
bool TagStreamReader::ReadUInt64(std::uint64_t* out) { return ReadLittleEndian("an unsigned 64-bit integer", out); }
bool TagStreamReader::ReadFloat(float* out) { return ReadLittleEndian("a float", out); }
bool TagStreamReader::ReadDouble(double* out) { return ReadLittleEndian("a double", out); }

bool TagStreamReader::ParseEnumName(const engine::EnumInfo& type, std::string_view name, std::int32_t* out) {
  // Names win over numbers. The fallback must consume the whole text, so "12x" is refused, as is a
  // number outside 32 bits.
  if (type.Parse(name, out)) return true;
  if (name.empty()) return false;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc() || end != name.data() + name.size()) return false;
  *out = value;
  return true;
}

bool TagStreamReader::ReadEnumValue(const engine::EnumInfo* type, std::int32_t* out) {
  const std::size_t start = position_;
  std::string name;
  if (!ReadString(&name)) return false;
  if (!type) {
    position_ = start;
    return Fail(fmt::format("the enum value '{}' at offset {} has no registered type", name, start));
  }
  if (ParseEnumName(*type, name, out)) return true;
  // The string itself was read successfully, so the position has to be put back by hand.
  position_ = start;
  return Fail(fmt::format("'{}' at offset {} is no value of {}", name, start, type->name()));
}

bool TagStreamReader::ReadCount(std::int32_t* out, std::size_t minItemBytes) {
  const std::size_t start = position_;
  std::int32_t count = 0;
  if (!ReadInt32(&count)) return false;
  if (count < 0) {
    position_ = start;
    return Fail(fmt::format("the count {} at offset {} is negative", count, start));
  }
  // Dividing avoids the overflow a product could have. With 39 bytes left after the count and 4
  // per item, 9 items pass and 10 fail. A minimum of 0 skips this test, leaving only the sign
  // check.
  if (minItemBytes > 0 && static_cast<std::size_t>(count) > remaining() / minItemBytes) {
    const std::size_t left = remaining();
    position_ = start;
    return Fail(fmt::format("{} items at offset {} cannot fit in the {} bytes left", count, start, left));
  }
  *out = count;
  return true;
}

}  // namespace game
