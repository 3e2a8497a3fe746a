#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace game {

// A parametric CRC engine of any width from 1 to 64 bits, set up from a preset by Init(). The four
// computations give the same CRC by different roads (bit by bit or by table, with the initial
// value in augmented or direct form); the table roads need a width that is a multiple of 8 and
// take the bit-by-bit road otherwise.
class CRCTool {
 public:
  enum class CRCCode : std::int32_t { CRC_CCITT = 0, CRC16 = 1, CRC32 = 2 };

  std::int32_t order = 16;
  std::uint64_t polynom = 0x1021;
  std::int32_t direct = 1;
  std::uint64_t crcinit = 0xFFFF;
  std::uint64_t crcxor = 0;
  std::int32_t refin = 0;
  std::int32_t refout = 0;

  // Derived by Init; a tool that never went through Init computes 0 for every input.
  std::uint64_t crcmask = 0;
  std::uint64_t crchighbit = 0;
  std::uint64_t crcinit_direct = 0;
  std::uint64_t crcinit_nondirect = 0;
  std::array<std::uint64_t, 256> crctab{};

  // Sets the preset's parameters (a code that is no preset keeps the current ones), then derives
  // the mask, the top bit, the table and both forms of the initial value.
  void Init(CRCCode code);

  [[nodiscard]] std::uint64_t crcbitbybit(std::span<const std::uint8_t> p) const;
  [[nodiscard]] std::uint64_t crcbitbybitfast(std::span<const std::uint8_t> p) const;
  [[nodiscard]] std::uint64_t crctable(std::span<const std::uint8_t> p) const;
  [[nodiscard]] std::uint64_t crctablefast(std::span<const std::uint8_t> p) const;

  // The low `bitnum` bits of `crc` in reverse order (0 for no bits; at most 64 bits).
  [[nodiscard]] static std::uint64_t reflect(std::uint64_t crc, std::int32_t bitnum);
  void generate_crc_table();

  // CRC-16/CCITT-FALSE, whatever the tool's parameters.
  [[nodiscard]] static std::uint16_t CalcCRCITT(std::span<const std::uint8_t> p);

 private:
  [[nodiscard]] bool HasTable() const { return order >= 8 && order % 8 == 0; }
  [[nodiscard]] std::uint64_t Finish(std::uint64_t crc, bool reflectRegister) const;
};

void RegisterCRCToolTypes();

}  // namespace game
