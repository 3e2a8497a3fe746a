#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "framework/persistence/crc_tool.h"

namespace game {

class TagStreamReader;

// The CRC-32 front every save owner uses, and the save container: the payload's CRC-32 as an
// unsigned 64-bit little-endian number (its upper four bytes zero), then the payload. A component
// only by tradition; everything is static.
class CRCCheckManager final : public engine::Behaviour {
 public:
  static constexpr CRCTool::CRCCode crcCode = CRCTool::CRCCode::CRC32;
  static constexpr std::size_t kCrcSize = 8;

  // The shared engine behind every computation; each one sets it to the CRC-32 preset first.
  [[nodiscard]] static CRCTool& crcTool();

  // The container of `data`; `crc` receives the payload's CRC.
  [[nodiscard]] static std::vector<std::uint8_t> CRCData(std::span<const std::uint8_t> data, std::uint64_t* crc);
  // `reader` reads `crcData` from its start. Reads the stored CRC into `crc` and answers whether it
  // equals the CRC-32 of the bytes after it (all 64 bits compared); the reader is left at the
  // payload. A container shorter than 8 bytes is logged, leaves `crc` as it was and answers false.
  static bool CheckCRCValid(TagStreamReader& reader, std::span<const std::uint8_t> crcData, std::uint64_t* crc);

  [[nodiscard]] static std::uint64_t GenerateCRCULong(std::span<const std::uint8_t> data);
  [[nodiscard]] static bool CheckCRCValid(std::span<const std::uint8_t> data, std::uint64_t crc);
  // The CRC-32 as an unsigned decimal number without separators or leading zeros.
  [[nodiscard]] static std::string GenerateCRC(std::string_view text);
  [[nodiscard]] static std::string GenerateCRC(std::span<const std::uint8_t> bytes);
  [[nodiscard]] static bool CheckCRCValid(std::string_view text, std::string_view crc);
  [[nodiscard]] static bool CheckCRCValid(std::span<const std::uint8_t> bytes, std::string_view crc);
  // The UTF-8 bytes of the text (no byte-order mark); invalid sequences become U+FFFD.
  [[nodiscard]] static std::vector<std::uint8_t> StringToByteArray(std::string_view text);
};

void RegisterCRCCheckManagerClass();

}  // namespace game
