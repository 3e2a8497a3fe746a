/*
 * Checks the CRC-32 helpers against known values, then the container built on them: eight
 * little-endian CRC bytes followed by the payload. The byte and text forms are fed the same nine
 * digits so their results can be compared. The damage cases build a container, change it in one
 * way, and then have it checked through a reader. The computations share one statically reached
 * tool, so a setting made on it can outlive the call that made it.
 */
#include "framework/persistence/crc_check_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"

namespace {

using game::CRCCheckManager;
using game::TagStreamReader;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

Bytes Of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CrcCheckManagerTest, CrcOfTheCheckTextAndOfNothing) {
  EXPECT_EQ(CRCCheckManager::GenerateCRCULong(Of("123456789")), 0xCBF43926u);
  EXPECT_EQ(CRCCheckManager::GenerateCRCULong({}), 0u);
  // The text form is the same number printed in decimal without padding: 0xCBF43926 is 3421780262.
  EXPECT_EQ(CRCCheckManager::GenerateCRC("123456789"), "3421780262");
  EXPECT_EQ(CRCCheckManager::GenerateCRC(""), "0");
}

TEST(CrcCheckManagerTest, TextCrcsCompareAsTheirDecimalForm) {
  EXPECT_TRUE(CRCCheckManager::CheckCRCValid("123456789", "3421780262"));
  // The leading zero leaves the number equal, so this is false only because the two texts
  // themselves are compared.
  EXPECT_FALSE(CRCCheckManager::CheckCRCValid("123456789", "03421780262"));
  EXPECT_FALSE(CRCCheckManager::CheckCRCValid("123456780", "3421780262"));
  EXPECT_TRUE(CRCCheckManager::CheckCRCValid(Of("123456789"), std::uint64_t{0xCBF43926}));
  EXPECT_EQ(CRCCheckManager::GenerateCRC("Jäger"), CRCCheckManager::GenerateCRC(Of("Jäger")))
      << "a text is hashed as its UTF-8 bytes";
}

TEST(CrcCheckManagerTest, TheSharedToolIsSetToCrc32ForEveryComputation) {
  // Puts the shared tool in CRC16 mode, which gives 0xBB3D for these digits. The next line holds
  // only if the computation sets up CRC-32 again by itself.
  CRCCheckManager::crcTool().Init(game::CRCTool::CRCCode::CRC16);
  EXPECT_EQ(CRCCheckManager::GenerateCRCULong(Of("123456789")), 0xCBF43926u);
}

TEST(CrcCheckManagerTest, TheContainerOfNothingIsEightZeroBytes) {
  // The 77 is a marker that must be overwritten, which shows that the output is set even for an
  // empty payload.
  std::uint64_t crc = 77;
  EXPECT_EQ(CRCCheckManager::CRCData({}, &crc), Bytes(8, 0));
  EXPECT_EQ(crc, 0u);
}

TEST(CrcCheckManagerTest, TheContainerIsTheLittleEndianCrcThenThePayload) {
  game::TagStreamWriter writer;
  writer.WriteString("ID_COUNTER");
  const Bytes payload = writer.bytes();
  // One length byte, 0x0A, and the ten characters of the name.
  ASSERT_EQ(payload.size(), 11u);
  std::uint64_t crc = 0;
  const Bytes container = CRCCheckManager::CRCData(payload, &crc);
  // 0x87F4C37F with its lowest byte first. The CRC has 32 bits but its field has 64, so the upper
  // four bytes are zero.
  Bytes expected{0x7F, 0xC3, 0xF4, 0x87, 0x00, 0x00, 0x00, 0x00};
  expected.insert(expected.end(), payload.begin(), payload.end());
  EXPECT_EQ(container, expected);
  EXPECT_EQ(crc, 0x87F4C37Fu);
}

// A container damaged (or not) in one way, and what the check must answer.
struct ContainerCase {
  const char* name;
  void (*damage)(Bytes& container);
  bool valid;
};

std::ostream& operator<<(std::ostream& os, const ContainerCase& c) { return os << c.name; }

// Bytes 0 to 7 hold the CRC, byte 8 the string length and byte 9 onwards the name. So c[6] tests
// that the upper half of the field is compared too, and c[10] turns the 'D' into 'd'.
const ContainerCase kContainers[] = {
    {"as written", [](Bytes&) {}, true},
    {"a non-zero upper CRC byte", [](Bytes& c) { c[6] = 0x01; }, false},
    {"a flipped payload byte", [](Bytes& c) { c[10] ^= 0x20; }, false},
    {"a flipped CRC byte", [](Bytes& c) { c[0] ^= 0x01; }, false},
    {"a byte appended", [](Bytes& c) { c.push_back(0); }, false},
    {"the last byte cut", [](Bytes& c) { c.pop_back(); }, false},
};

struct ContainerCheckTest : testing::TestWithParam<ContainerCase> {};

TEST_P(ContainerCheckTest, OnlyAnUntouchedContainerIsValid) {
  // The sv suffix takes the length from the literal, so the zero bytes after \x07 stay in the
  // payload. A view made from a plain pointer would end at the first zero.
  const Bytes payload =
      Of("\x0A"
         "ID_COUNTER\x07\x00\x00\x00"sv);
  std::uint64_t written = 0;
  Bytes container = CRCCheckManager::CRCData(payload, &written);
  GetParam().damage(container);

  const engine::LogCapture log;
  // Made after the damage, so that the reader covers the container in its changed length.
  TagStreamReader reader(container);
  std::uint64_t stored = 0;
  EXPECT_EQ(CRCCheckManager::CheckCRCValid(reader, container, &stored), GetParam().valid);
  std::uint64_t storedExpected = 0;
  // Rebuilds the little-endian field from its highest byte down, from the damaged bytes rather
  // than from the CRC first written.
  for (int i = 7; i >= 0; --i) storedExpected = (storedExpected << 8) | container[static_cast<std::size_t>(i)];
  EXPECT_EQ(stored, storedExpected) << "the stored CRC is handed back whatever the outcome";
  EXPECT_EQ(reader.position(), 8u) << "the reader is left at the payload";
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerCheckTest, testing::ValuesIn(kContainers));

TEST(CrcCheckManagerTest, AContainerShorterThanEightBytesFailsWithTheErrorLine) {
  // Three bytes cannot hold the CRC field, so the read itself fails. That is logged and leaves the
  // output alone, while a mere mismatch logs nothing and still hands back the stored CRC.
  const Bytes shortFile{0x01, 0x02, 0x03};
  const engine::LogCapture log;
  TagStreamReader reader(shortFile);
  std::uint64_t crc = 1234;
  EXPECT_FALSE(CRCCheckManager::CheckCRCValid(reader, shortFile, &crc));
  EXPECT_EQ(crc, 1234u) << "the CRC is left as it was";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(
      log.Lines()[0].text,
      "CRCCheckManager.CheckCRCValid(): Error occured checking CRC for reader. an unsigned 64-bit integer needs 8 "
      "bytes at offset 0, 3 left");
}

TEST(CrcCheckManagerTest, InvalidUtf8IsHashedAsTheReplacementCharacter) {
  // 0xFF never occurs in UTF-8, so it becomes U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(CRCCheckManager::StringToByteArray("a\xFF"), (Bytes{'a', 0xEF, 0xBF, 0xBD}));
  EXPECT_EQ(CRCCheckManager::StringToByteArray(""), Bytes{});
}

}  // namespace
