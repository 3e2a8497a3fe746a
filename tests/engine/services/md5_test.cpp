/*
 * Checks engine::Md5Hex against known digests. A table drives the parameterised lower-case test,
 * while two plain tests cover the switch to upper case and input that holds a NUL byte. PrintTo
 * makes gtest show a failing case by its quoted input.
 */
#include "engine/services/md5.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

struct DigestCase {
  std::string_view input;
  std::string_view lowerHex;
};

void PrintTo(const DigestCase& c, std::ostream* out) { *out << "\"" << c.input << "\""; }

// The test suite of RFC 1321, appendix A.5.
constexpr DigestCase kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

struct Md5SuiteTest : testing::TestWithParam<DigestCase> {};

TEST_P(Md5SuiteTest, MatchesTheReferenceDigest) {
  EXPECT_EQ(engine::Md5Hex(GetParam().input, false), GetParam().lowerHex);
}

INSTANTIATE_TEST_SUITE_P(Rfc1321, Md5SuiteTest, testing::ValuesIn(kRfc1321Suite));

TEST(Md5Test, UpperCaseHexOfAPlayerName) {
  // The flag changes the case of the letters alone, so both calls must give the same 32 digits.
  EXPECT_EQ(engine::Md5Hex("Player 1", true), "97C51E883C8EF965397B07D867E86106");
  EXPECT_EQ(engine::Md5Hex("Player 1", false), "97c51e883c8ef965397b07d867e86106");
}

TEST(Md5Test, BytesAfterANulCount) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the literal's full length of 3; through a const char* it would end at the
  // NUL and equal "a".
  EXPECT_NE(engine::Md5Hex("a\0b"sv, false), engine::Md5Hex("a"sv, false));
}

}  // namespace
