/*
 * Checks the binary stream in both directions: values written one after another must read back
 * unchanged, and exact byte layouts pin the format. The stream carries no type marks, so the
 * reader has to ask for the same kinds in the same order as the writer produced them. Malformed
 * input must fail without touching the output, after which the reader refuses all further reads
 * and keeps its first error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/build_config/build_values.h"
#include "framework/game_types.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"

namespace {

using game::TagStreamReader;
using game::TagStreamWriter;
using Bytes = std::vector<std::uint8_t>;

struct TagStreamTest : testing::Test {
  // Registers the game types before a test body reads or writes enum names. LengthPrefixTest
  // handles only strings and does without this fixture.
  TagStreamTest() { game::RegisterGameTypes(); }
  engine::World world;
};

TEST_F(TagStreamTest, EveryKindReadsBackAsWritten) {
  TagStreamWriter w;
  w.WriteString("ID_NAME");
  w.WriteString("");
  w.WriteString("Jäger € 🎯");
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteInt32(std::numeric_limits<std::int32_t>::min());
  w.WriteInt32(-2);
  w.WriteInt64(std::numeric_limits<std::int64_t>::max());
  w.WriteInt64(-5'000'000'000);
  w.WriteUInt64(std::numeric_limits<std::uint64_t>::max());
  w.WriteFloat(0.1f);
  w.WriteFloat(-0.0f);
  w.WriteFloat(std::numeric_limits<float>::infinity());
  w.WriteDouble(1.0 / 3.0);
  w.WriteEnum(game::Platform::GooglePlay);
  w.WriteEnum(static_cast<game::Platform>(42));

  // From here the reads mirror the writes one for one. A skipped or swapped read would take the
  // bytes of one value for another.
  TagStreamReader r(w.bytes());
  std::string s;
  ASSERT_TRUE(r.ReadString(&s));
  EXPECT_EQ(s, "ID_NAME");
  ASSERT_TRUE(r.ReadString(&s));
  EXPECT_EQ(s, "");
  ASSERT_TRUE(r.ReadString(&s));
  EXPECT_EQ(s, "Jäger € 🎯");
  bool b = false;
  ASSERT_TRUE(r.ReadBool(&b));
  EXPECT_TRUE(b);
  ASSERT_TRUE(r.ReadBool(&b));
  EXPECT_FALSE(b);
  std::int32_t i32 = 0;
  ASSERT_TRUE(r.ReadInt32(&i32));
  EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
  ASSERT_TRUE(r.ReadInt32(&i32));
  EXPECT_EQ(i32, -2);
  std::int64_t i64 = 0;
  ASSERT_TRUE(r.ReadInt64(&i64));
  EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(r.ReadInt64(&i64));
  EXPECT_EQ(i64, -5'000'000'000);
  std::uint64_t u64 = 0;
  ASSERT_TRUE(r.ReadUInt64(&u64));
  EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
  float f = 0;
  ASSERT_TRUE(r.ReadFloat(&f));
  // Exact comparison is right here, because the four bytes of the float are stored as they are and
  // nothing is rounded.
  EXPECT_EQ(f, 0.1f);
  ASSERT_TRUE(r.ReadFloat(&f));
  // Negative zero compares equal to zero, so only the sign bit shows that it survived.
  EXPECT_TRUE(f == 0.0f && std::signbit(f));
  ASSERT_TRUE(r.ReadFloat(&f));
  EXPECT_EQ(f, std::numeric_limits<float>::infinity());
  double d = 0;
  ASSERT_TRUE(r.ReadDouble(&d));
  EXPECT_EQ(d, 1.0 / 3.0);
  game::Platform p = game::Platform::All;
  ASSERT_TRUE(r.ReadEnum(&p));
  EXPECT_EQ(p, game::Platform::GooglePlay);
  ASSERT_TRUE(r.ReadEnum(&p));
  EXPECT_EQ(static_cast<int>(p), 42) << "a value without a name travels as its number";
  // Being exactly at the end shows that the reads together consumed just as many bytes as were
  // written.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.failed());
}

TEST_F(TagStreamTest, FixedWidthValuesAreLittleEndian) {
  TagStreamWriter w;
  w.WriteInt32(-2);
  w.WriteFloat(1.0f);
  w.WriteBool(true);
  w.WriteInt64(0x0102030405060708);
  w.WriteEnum(game::Quality::Deluxe);
  // In order: -2 as FE FF FF FF, 1.0f (0x3F800000) as 00 00 80 3F, true as 01, the 64-bit number
  // from 08 down to 01, and the enum as a string, its length 6 before the name.
  EXPECT_EQ(w.bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x08, 0x07, 0x06,
                              0x05, 0x04, 0x03, 0x02, 0x01, 0x06, 'D',  'e',  'l',  'u',  'x',  'e'}));
}

struct PrefixCase {
  std::size_t length;
  Bytes prefix;
};

std::ostream& operator<<(std::ostream& os, const PrefixCase& c) { return os << c.length << " bytes"; }

// Each byte holds seven bits, lowest first, and its top bit says that another follows. For 200,
// the low seven bits are 0x48, which becomes 0xC8 with the top bit set, and the remaining 1
// follows. 127 is the last length that fits in one byte.
const PrefixCase kPrefixes[] = {
    {0, {0x00}}, {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}},
};

struct LengthPrefixTest : testing::TestWithParam<PrefixCase> {};

TEST_P(LengthPrefixTest, StringLengthsTakeSevenBitsPerByte) {
  const PrefixCase& c = GetParam();
  const std::string text(c.length, 'x');
  TagStreamWriter w;
  w.WriteString(text);
  const Bytes& bytes = w.bytes();
  ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
  TagStreamReader r(bytes);
  std::string back;
  ASSERT_TRUE(r.ReadString(&back));
  EXPECT_EQ(back, text);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LengthPrefixTest, testing::ValuesIn(kPrefixes));

TEST_F(TagStreamTest, AnyNonZeroByteIsTrue) {
  // The writer produces 0x01 for true, but the reader must accept other non-zero bytes as well.
  const Bytes bytes{0x02, 0xFF, 0x00};
  TagStreamReader r(bytes);
  bool b = false;
  ASSERT_TRUE(r.ReadBool(&b));
  EXPECT_TRUE(b);
  ASSERT_TRUE(r.ReadBool(&b));
  EXPECT_TRUE(b);
  ASSERT_TRUE(r.ReadBool(&b));
  EXPECT_FALSE(b);
}

TEST_F(TagStreamTest, InvalidUtf8ReadsAsReplacementCharacters) {
  // 0xC3 opens a two-byte sequence that 0x28 cannot continue, so only 0xC3 is replaced and 0x28 is
  // kept as "(". The length 4 counts the raw bytes, while the repaired text has eight.
  const Bytes bytes{0x04, 'a', 0xC3, 0x28, 0xFF};
  TagStreamReader r(bytes);
  std::string s;
  ASSERT_TRUE(r.ReadString(&s));
  EXPECT_EQ(s, "a\xEF\xBF\xBD(\xEF\xBF\xBD");
}

// Bytes that no reader may accept, the read that meets them and the error it reports.
struct MalformedCase {
  const char* name;
  Bytes bytes;
  bool (*read)(TagStreamReader&);
  const char* error;
};

std::ostream& operator<<(std::ostream& os, const MalformedCase& c) { return os << c.name; }

// Returns true if the read succeeds or changes its output, so one expectation of false covers both
// rules. The four helpers below work the same way.
bool ReadOneString(TagStreamReader& r) {
  std::string s = "kept";
  const bool ok = r.ReadString(&s);
  return ok || s != "kept";
}
bool ReadOneInt32(TagStreamReader& r) {
  std::int32_t v = 7;
  return r.ReadInt32(&v) || v != 7;
}
bool ReadOneDouble(TagStreamReader& r) {
  double v = 7;
  return r.ReadDouble(&v) || v != 7;
}
bool ReadOnePlatform(TagStreamReader& r) {
  game::Platform p = game::Platform::Steam;
  return r.ReadEnum(&p) || p != game::Platform::Steam;
}
bool ReadCountOfInts(TagStreamReader& r) {
  std::int32_t n = 7;
  // The 4 is the least number of bytes an item takes. It lets the reader refuse a count before any
  // item is read: 3 items need 12 bytes where 8 are left.
  return r.ReadCount(&n, 4) || n != 7;
}

// The fifth length byte carries the bits from 28 upwards. With 0x07 the length is 2^31 - 1, which
// is permitted but exceeds the one byte left. With 0x0F it is 2^32 - 1, which is refused as a
// length. A fifth byte whose top bit is still set asks for a sixth, and that is refused too.
const MalformedCase kMalformed[] = {
    {"a length past the end",
     {0x05, 'a', 'b'},
     ReadOneString,
     "a string of 5 bytes at offset 0 runs past the end of the data (2 bytes left)"},
    {"a length cut short", {0x80, 0x80}, ReadOneString, "a string length at offset 0 runs past the end of the data"},
    {"a six-byte length",
     {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
     ReadOneString,
     "the string length at offset 0 is longer than 5 bytes"},
    {"a length beyond 2^31 - 1",
     {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
     ReadOneString,
     "the string length at offset 0 is beyond 2^31 - 1"},
    {"a huge length with few bytes",
     {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'x'},
     ReadOneString,
     "a string of 2147483647 bytes at offset 0 runs past the end of the data (1 bytes left)"},
    {"three bytes of an int", {0x01, 0x02, 0x03}, ReadOneInt32, "a 32-bit integer needs 4 bytes at offset 0, 3 left"},
    {"nothing for a double", {}, ReadOneDouble, "a double needs 8 bytes at offset 0, 0 left"},
    {"an enum name the type lacks",
     {0x04, 'X', 'b', 'o', 'x'},
     ReadOnePlatform,
     "'Xbox' at offset 0 is no value of Platform"},
    {"a negative count", {0xFF, 0xFF, 0xFF, 0xFF}, ReadCountOfInts, "the count -1 at offset 0 is negative"},
    {"a count the bytes cannot hold",
     {0x03, 0x00, 0x00, 0x00, 1, 0, 0, 0, 2, 0, 0, 0},
     ReadCountOfInts,
     "3 items at offset 0 cannot fit in the 8 bytes left"},
};

// Uses WithParamInterface because the fixture already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
struct MalformedStreamTest : TagStreamTest, testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedStreamTest, FailsCleanlyAndStaysFailed) {
  const MalformedCase& c = GetParam();
  TagStreamReader r(c.bytes);
  EXPECT_FALSE(c.read(r)) << "the read fails and its output keeps its value";
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.error(), c.error);
  // The position is that of the value that failed, even where its length prefix had already been
  // decoded.
  EXPECT_EQ(r.position(), 0u);
  // Several cases still have a byte that would do for a bool, so this read fails because of the
  // earlier error and not for lack of data.
  bool b = false;
  EXPECT_FALSE(r.ReadBool(&b)) << "a failed reader reads nothing more";
  EXPECT_EQ(r.error(), c.error) << "the first failure is the one reported";
}

INSTANTIATE_TEST_SUITE_P(Streams, MalformedStreamTest, testing::ValuesIn(kMalformed));

TEST_F(TagStreamTest, AFittingCountIsAccepted) {
  // Two items of 4 bytes need exactly the 8 bytes left, the largest count that still fits.
  const Bytes bytes{0x02, 0x00, 0x00, 0x00, 1, 0, 0, 0, 2, 0, 0, 0};
  TagStreamReader r(bytes);
  std::int32_t n = 0;
  ASSERT_TRUE(r.ReadCount(&n, 4));
  EXPECT_EQ(n, 2);
}

}  // namespace
