/*
 * Holds the CRC tool to the standard check value of each model, the CRC of the digits 1 to 9. A
 * model comes from a preset or from fields set by hand, Init derives the working values from it,
 * and four ways of computing must then agree. The other tests cover the static helpers and the
 * tools that have no usable setup, which answer 0.
 */
#include "framework/persistence/crc_tool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

#include "engine/core/log.h"

namespace {

using game::CRCTool;
using Code = CRCTool::CRCCode;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  // The span borrows the characters without copying them, so the text must outlive it.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr std::string_view kCheckInput = "123456789";

// A CRC model by its parameters; `preset` starts from one of the tool's presets, otherwise the
// fields are set by hand and Init only derives.
struct CrcCase {
  const char* name;
  bool preset;
  Code code;
  std::int32_t order;
  // Written without its highest term and unreflected even for reflected models: 0x1021 at order 16
  // stands for x^16 + x^12 + x^5 + 1.
  std::uint64_t polynom;
  std::int32_t direct;
  std::uint64_t crcinit;
  std::uint64_t crcxor;
  std::int32_t reflected;
  std::uint64_t check;
};

std::ostream& operator<<(std::ostream& os, const CrcCase& c) { return os << c.name; }

constexpr Code kNoPreset = static_cast<Code>(99);

// The zeros in the preset rows are fillers, since the test copies the fields only where preset is
// false.
constexpr CrcCase kCases[] = {
    {"CRC_CCITT preset is CRC-16/CCITT-FALSE", true, Code::CRC_CCITT, 0, 0, 0, 0, 0, 0, 0x29B1},
    {"CRC16 preset is CRC-16/ARC", true, Code::CRC16, 0, 0, 0, 0, 0, 0, 0xBB3D},
    {"CRC32 preset is CRC-32", true, Code::CRC32, 0, 0, 0, 0, 0, 0, 0xCBF43926},
    // CCITT-FALSE with its initial value in the augmented form: Init runs it forwards.
    {"non-direct initial value", false, kNoPreset, 16, 0x1021, 0, 0x84CF, 0, 0, 0x29B1},
    {"CRC-32/BZIP2, not reflected", false, kNoPreset, 32, 0x04C11DB7, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFC891918},
    {"CRC-24/OPENPGP", false, kNoPreset, 24, 0x864CFB, 1, 0xB704CE, 0, 0, 0x21CF02},
    {"CRC-64/XZ, the widest", false, kNoPreset, 64, 0x42F0E1EBA9EA3693, 1, ~0ull, ~0ull, 1, 0x995DC9BBDF1939FA},
    {"CRC-5/USB, too narrow for a table", false, kNoPreset, 5, 0x05, 1, 0x1F, 0x1F, 1, 0x19},
};

struct CrcToolTest : testing::TestWithParam<CrcCase> {};

TEST_P(CrcToolTest, EveryRoadGivesTheStandardCheckValue) {
  const CrcCase& c = GetParam();
  CRCTool tool;
  if (!c.preset) {
    tool.order = c.order;
    tool.polynom = c.polynom;
    tool.direct = c.direct;
    tool.crcinit = c.crcinit;
    tool.crcxor = c.crcxor;
    // One value serves both directions because each model in the table reflects its input and
    // output alike.
    tool.refin = tool.refout = c.reflected;
  }
  // Must follow the assignments above, because the working values are derived from those fields.
  tool.Init(c.code);
  const auto input = Bytes(kCheckInput);
  EXPECT_EQ(tool.crcbitbybit(input), c.check);
  EXPECT_EQ(tool.crcbitbybitfast(input), c.check);
  EXPECT_EQ(tool.crctable(input), c.check);
  EXPECT_EQ(tool.crctablefast(input), c.check);
}

INSTANTIATE_TEST_SUITE_P(Models, CrcToolTest, testing::ValuesIn(kCases));

TEST(CrcToolTest, CalcCRCITTIgnoresTheToolsParameters) {
  // The result equals that of the CRC_CCITT preset, though no tool is set up. With no input, the
  // initial value 0xFFFF comes back unchanged.
  EXPECT_EQ(CRCTool::CalcCRCITT(Bytes(kCheckInput)), 0x29B1);
  EXPECT_EQ(CRCTool::CalcCRCITT({}), 0xFFFF);
}

TEST(CrcToolTest, AToolThatWasNeverInitialisedComputesZero) {
  const CRCTool tool;
  // A zero mask is how a tool looks before Init has run.
  EXPECT_EQ(tool.crcmask, 0u);
  EXPECT_EQ(tool.crcbitbybitfast(Bytes(kCheckInput)), 0u);
  EXPECT_EQ(tool.crctablefast(Bytes(kCheckInput)), 0u);
}

TEST(CrcToolTest, ReflectReversesTheLowBits) {
  EXPECT_EQ(CRCTool::reflect(0b0001, 4), 0b1000u);
  // Only the low byte 11110000 is reversed, giving 00001111.
  EXPECT_EQ(CRCTool::reflect(0xF0F0, 8), 0x0Fu) << "bits above the width are dropped";
  // Widths 64 and 0 are the edges, where a shift by the full width of the type would be undefined
  // in C++.
  EXPECT_EQ(CRCTool::reflect(1, 64), 0x8000000000000000u);
  EXPECT_EQ(CRCTool::reflect(1, 0), 0u);
}

TEST(CrcToolTest, AWidthBeyondSixtyFourBitsIsRefused) {
  const engine::LogCapture log;
  CRCTool tool;
  // The first width above the accepted range. Init returns normally and only logs, so a caller
  // notices the refusal by the log or by the zero results.
  tool.order = 65;
  tool.Init(kNoPreset);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error,
                   "CRCTool.Init(): a width of 65 bits is outside 1 to 64, every CRC is 0 until it is set again"));
  EXPECT_EQ(tool.crcbitbybit(Bytes(kCheckInput)), 0u);
  EXPECT_EQ(tool.crctablefast(Bytes(kCheckInput)), 0u);
}

}  // namespace
