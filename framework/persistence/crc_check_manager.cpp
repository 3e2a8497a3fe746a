/*
 * Computes and checks CRC-32 values for save data, either packed in front of the payload or kept
 * beside it as a number or decimal text. All the overloads end in GenerateCRCULong, which sets up
 * the one shared tool and runs it over the bytes. Since each call rewrites that tool, calls must
 * not overlap between threads.
 */
#include "framework/persistence/crc_check_manager.h"

#include <string>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/utf8_text.h"

namespace game {
namespace {

CRCTool& SharedTool() {
  static CRCTool tool;
  return tool;
}

const engine::ResetOnWorld kReset([] { SharedTool() = CRCTool{}; });

}  // namespace

CRCTool& CRCCheckManager::crcTool() { return SharedTool(); }

std::uint64_t CRCCheckManager::GenerateCRCULong(std::span<const std::uint8_t> data) {
  CRCTool& tool = SharedTool();
  // crcTool() hands out the same tool for changing, so the preset is restored before each
  // computation.
  tool.Init(crcCode);
  // The table road gives the same CRC as the bit-by-bit one, at a fraction of the work.
  return tool.crctablefast(data);
}

std::vector<std::uint8_t> CRCCheckManager::CRCData(std::span<const std::uint8_t> data, std::uint64_t* crc) {
  const std::uint64_t value = GenerateCRCULong(data);
  std::vector<std::uint8_t> container;
  container.reserve(kCrcSize + data.size());
  // Lowest byte first: for the payload "123456789" the CRC 0xCBF43926 is stored as 26 39 F4 CB 00
  // 00 00 00, giving a container of 17 bytes. An empty payload has CRC 0 and gives eight zero
  // bytes.
  for (std::size_t i = 0; i < kCrcSize; ++i) container.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  container.insert(container.end(), data.begin(), data.end());
  if (crc) *crc = value;
  return container;
}

bool CRCCheckManager::CheckCRCValid(TagStreamReader& reader, std::span<const std::uint8_t> crcData,
                                    std::uint64_t* crc) {
  std::uint64_t stored = 0;
  if (!reader.ReadUInt64(&stored)) {
    engine::Log::Error("CRCCheckManager.CheckCRCValid(): Error occured checking CRC for reader. " + reader.error());
    return false;
  }
  if (crc) *crc = stored;
  // subspan requires an offset within the span, so this test must come first.
  if (crcData.size() < kCrcSize) return false;
  return stored == GenerateCRCULong(crcData.subspan(kCrcSize));
}

bool CRCCheckManager::CheckCRCValid(std::span<const std::uint8_t> data, std::uint64_t crc) {
  return GenerateCRCULong(data) == crc;
}

std::string CRCCheckManager::GenerateCRC(std::span<const std::uint8_t> bytes) {
  return std::to_string(GenerateCRCULong(bytes));
}

std::string CRCCheckManager::GenerateCRC(std::string_view text) { return GenerateCRC(StringToByteArray(text)); }

// Compares the decimal texts exactly, so a stored value with a leading zero or a space does not
// match.
bool CRCCheckManager::CheckCRCValid(std::string_view text, std::string_view crc) { return GenerateCRC(text) == crc; }

bool CRCCheckManager::CheckCRCValid(std::span<const std::uint8_t> bytes, std::string_view crc) {
  return GenerateCRC(bytes) == crc;
}

std::vector<std::uint8_t> CRCCheckManager::StringToByteArray(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  return {valid.begin(), valid.end()};
}

void RegisterCRCCheckManagerClass() { engine::ClassDB::Class<CRCCheckManager, engine::Behaviour>("CRCCheckManager"); }

}  // namespace game
