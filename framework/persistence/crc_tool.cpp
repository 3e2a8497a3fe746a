/*
 * Computes CRCs of 1 to 64 bits from a set of parameters: width, polynomial, start value, final
 * XOR and bit reflection. Init loads a preset and derives the masks, the lookup table and two
 * forms of the start value, so it must run before a computation and after a change of parameters.
 * The four member computations trade speed for simplicity but share Finish, and the table versions
 * fall back to their bitwise counterparts when there is no table.
 */
#include "framework/persistence/crc_tool.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"

namespace game {
namespace {

bool ValidOrder(std::int32_t order) { return order >= 1 && order <= 64; }

// Shifts in two stages because shifting a 64-bit value by 64 is undefined. Width 8 gives 127, then
// 254, then 255; width 64 gives all ones.
std::uint64_t MaskOf(std::int32_t order) { return ((((std::uint64_t{1} << (order - 1)) - 1) << 1) | 1); }

}  // namespace

void CRCTool::Init(CRCCode code) {
  switch (code) {
    case CRCCode::CRC_CCITT:
      order = 16, polynom = 0x1021, direct = 1, crcinit = 0xFFFF, crcxor = 0, refin = 0, refout = 0;
      break;
    case CRCCode::CRC16:
      order = 16, polynom = 0x8005, direct = 1, crcinit = 0, crcxor = 0, refin = 1, refout = 1;
      break;
    case CRCCode::CRC32:
      order = 32, polynom = 0x04C11DB7, direct = 1, crcinit = 0xFFFFFFFF, crcxor = 0xFFFFFFFF, refin = 1, refout = 1;
      break;
  }
  // A code that matches no case leaves the parameters as they were, so the width is checked before
  // it is used in shifts.
  if (!ValidOrder(order)) {
    engine::Log::Error("CRCTool.Init(): a width of {} bits is outside 1 to 64, every CRC is 0 until it is set again",
                       order);
    crcmask = crchighbit = crcinit_direct = crcinit_nondirect = 0;
    crctab.fill(0);
    return;
  }
  crcmask = MaskOf(order);
  crchighbit = std::uint64_t{1} << (order - 1);
  generate_crc_table();

  if (direct != 0) {
    crcinit_direct = crcinit & crcmask;
    std::uint64_t crc = crcinit_direct;
    // Runs the register backwards, one step per bit of width, to find the start value that the
    // augmenting versions need. A set low bit shows that the polynomial was applied, which holds
    // because each preset polynomial is odd. For CRC_CCITT the first step takes 0xFFFF to 0xEFDE,
    // then 0x77EF, then 0xF7EF.
    for (std::int32_t i = 0; i < order; ++i) {
      const std::uint64_t bit = crc & 1;
      if (bit) crc ^= polynom;
      crc >>= 1;
      if (bit) crc |= crchighbit;
    }
    crcinit_nondirect = crc & crcmask;
  } else {
    crcinit_nondirect = crcinit & crcmask;
    std::uint64_t crc = crcinit_nondirect;
    // The opposite conversion: pushes `order` zero bits forwards through the register.
    for (std::int32_t i = 0; i < order; ++i) {
      const std::uint64_t bit = crc & crchighbit;
      crc <<= 1;
      if (bit) crc ^= polynom;
    }
    crcinit_direct = crc & crcmask;
  }
}

// Reverses the lowest `bitnum` bits and drops the rest: 0x06 over 8 bits becomes 0x60. Zero or
// negative widths return early because the first shift would be invalid.
std::uint64_t CRCTool::reflect(std::uint64_t crc, std::int32_t bitnum) {
  if (bitnum <= 0) return 0;
  if (bitnum > 64) bitnum = 64;
  std::uint64_t out = 0;
  std::uint64_t j = 1;
  for (std::uint64_t i = std::uint64_t{1} << (bitnum - 1); i != 0; i >>= 1) {
    if (crc & i) out |= j;
    j <<= 1;
  }
  return out;
}

void CRCTool::generate_crc_table() {
  // Below 8 bits the shift by order - 8 would be negative, so the table is left zeroed.
  if (!ValidOrder(order) || order < 8) {
    crctab.fill(0);
    return;
  }
  const std::uint64_t mask = MaskOf(order);
  const std::uint64_t highBit = std::uint64_t{1} << (order - 1);
  // Each entry is the register after eight steps with that byte at its top. For CRC_CCITT entry 1
  // starts as 0x0100, reaches 0x8000 after seven shifts and ends as 0x1021.
  for (std::uint64_t i = 0; i < 256; ++i) {
    std::uint64_t crc = refin != 0 ? reflect(i, 8) : i;
    crc <<= order - 8;
    for (int j = 0; j < 8; ++j) {
      const std::uint64_t bit = crc & highBit;
      crc <<= 1;
      if (bit) crc ^= polynom;
    }
    if (refin != 0) crc = reflect(crc, order);
    crctab[i] = crc & mask;
  }
}

std::uint64_t CRCTool::Finish(std::uint64_t crc, bool reflectRegister) const {
  if (reflectRegister) crc = reflect(crc, order);
  // The registers are not masked while they shift, so the bits above the width are cut off here.
  return (crc ^ crcxor) & crcmask;
}

std::uint64_t CRCTool::crcbitbybit(std::span<const std::uint8_t> p) const {
  if (!ValidOrder(order)) return 0;
  std::uint64_t crc = crcinit_nondirect;
  for (std::uint8_t byte : p) {
    const std::uint64_t c = refin != 0 ? reflect(byte, 8) : byte;
    for (std::uint64_t j = 0x80; j != 0; j >>= 1) {
      const std::uint64_t bit = crc & crchighbit;
      crc <<= 1;
      // The message bit enters at the bottom and reaches the top only after `order` shifts, hence
      // the non-direct start value and the zero bits afterwards.
      if (c & j) crc |= 1;
      if (bit) crc ^= polynom;
    }
  }
  // The augmentation: `order` zero bits pushed through the register.
  for (std::int32_t i = 0; i < order; ++i) {
    const std::uint64_t bit = crc & crchighbit;
    crc <<= 1;
    if (bit) crc ^= polynom;
  }
  return Finish(crc, refout != 0);
}

std::uint64_t CRCTool::crcbitbybitfast(std::span<const std::uint8_t> p) const {
  if (!ValidOrder(order)) return 0;
  std::uint64_t crc = crcinit_direct;
  for (std::uint8_t byte : p) {
    const std::uint64_t c = refin != 0 ? reflect(byte, 8) : byte;
    for (std::uint64_t j = 0x80; j != 0; j >>= 1) {
      std::uint64_t bit = crc & crchighbit;
      crc <<= 1;
      // The message bit is combined with the top bit straight away, so no zero bits follow and the
      // direct start value applies.
      if (c & j) bit ^= crchighbit;
      if (bit) crc ^= polynom;
    }
  }
  return Finish(crc, refout != 0);
}

std::uint64_t CRCTool::crctable(std::span<const std::uint8_t> p) const {
  if (!HasTable()) return crcbitbybit(p);
  const std::int32_t shift = order - 8;
  std::uint64_t crc = crcinit_nondirect;
  if (refin != 0) {
    crc = reflect(crc, order);
    // A reflected register shifts right, so the outgoing byte is the lowest one and the new byte
    // enters at the top.
    for (std::uint8_t c : p) crc = ((crc >> 8) | (std::uint64_t{c} << shift)) ^ crctab[crc & 0xFF];
    for (std::int32_t i = 0; i < order / 8; ++i) crc = (crc >> 8) ^ crctab[crc & 0xFF];
  } else {
    for (std::uint8_t c : p) crc = ((crc << 8) | c) ^ crctab[(crc >> shift) & 0xFF];
    for (std::int32_t i = 0; i < order / 8; ++i) crc = (crc << 8) ^ crctab[(crc >> shift) & 0xFF];
  }
  // The register is already reflected when refin is set, so it is turned only if the output order
  // differs.
  return Finish(crc, (refout != 0) != (refin != 0));
}

std::uint64_t CRCTool::crctablefast(std::span<const std::uint8_t> p) const {
  if (!HasTable()) return crcbitbybitfast(p);
  const std::int32_t shift = order - 8;
  std::uint64_t crc = crcinit_direct;
  if (refin != 0) {
    crc = reflect(crc, order);
    // The byte is XORed into the table index instead of travelling through the register. With the
    // CRC32 preset "123456789" gives 0xCBF43926.
    for (std::uint8_t c : p) crc = (crc >> 8) ^ crctab[(crc & 0xFF) ^ c];
  } else {
    for (std::uint8_t c : p) crc = (crc << 8) ^ crctab[((crc >> shift) & 0xFF) ^ c];
  }
  return Finish(crc, (refout != 0) != (refin != 0));
}

// Stands apart from the tool's parameters and table, so it needs no Init. "123456789" gives
// 0x29B1, and empty input gives the start value 0xFFFF.
std::uint16_t CRCTool::CalcCRCITT(std::span<const std::uint8_t> p) {
  std::uint32_t crc = 0xFFFF;
  for (std::uint8_t byte : p) {
    crc ^= std::uint32_t{byte} << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    crc &= 0xFFFF;
  }
  return static_cast<std::uint16_t>(crc);
}

void RegisterCRCToolTypes() {
  engine::ClassDB::Enum<CRCTool::CRCCode>("CRCTool.CRCCode", {{"CRC_CCITT", CRCTool::CRCCode::CRC_CCITT},
                                                              {"CRC16", CRCTool::CRCCode::CRC16},
                                                              {"CRC32", CRCTool::CRCCode::CRC32}});
}

}  // namespace game
