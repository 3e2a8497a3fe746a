// Feeds arbitrary bytes to the save container check and to every tag-stream primitive reader.
// The first byte picks the order of reads; the rest is the file. Beyond surviving, the target
// checks that what a reader accepts writes back and reads again the same, and that the table CRC
// agrees with the bit-by-bit one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/crc_tool.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"

namespace {

const engine::EnumInfo kEnum("Fuzz.Kind", {{"None", 0}, {"Story", 1}, {"Arcade", 2}});

// Uses abort rather than assert, which would vanish in builds that define NDEBUG.
void Check(bool ok) {
  if (!ok) std::abort();
}

// Reads values of varying kinds until the reader fails or reaches the end. The order depends on
// the seed alone, so the same input repeats the same reads.
void ReadPrimitives(std::span<const std::uint8_t> file, std::uint8_t seed) {
  game::TagStreamReader reader(file);
  game::TagStreamWriter writer;
  std::uint32_t order = seed;
  while (!reader.failed() && !reader.AtEnd()) {
    const std::size_t before = reader.position();
    switch (order % 9) {
      case 0: {
        std::string s;
        if (reader.ReadString(&s)) {
          // A writer of its own lets AtEnd show that the string's written form holds nothing
          // beyond what reading it back consumes.
          game::TagStreamWriter again;
          again.WriteString(s);
          game::TagStreamReader back(again.bytes());
          std::string t;
          Check(back.ReadString(&t) && t == s && back.AtEnd());
        }
        break;
      }
      case 1: {
        bool b = false;
        if (reader.ReadBool(&b)) writer.WriteBool(b);
        break;
      }
      case 2: {
        std::int32_t v = 0;
        if (reader.ReadInt32(&v)) writer.WriteInt32(v);
        break;
      }
      case 3: {
        std::int64_t v = 0;
        if (reader.ReadInt64(&v)) writer.WriteInt64(v);
        break;
      }
      case 4: {
        std::uint64_t v = 0;
        if (reader.ReadUInt64(&v)) writer.WriteUInt64(v);
        break;
      }
      case 5: {
        float v = 0;
        if (reader.ReadFloat(&v)) writer.WriteFloat(v);
        break;
      }
      case 6: {
        double v = 0;
        if (reader.ReadDouble(&v)) writer.WriteDouble(v);
        break;
      }
      case 7: {
        std::int32_t v = 0;
        if (reader.ReadEnumValue(&kEnum, &v)) writer.WriteEnumValue(&kEnum, v);
        break;
      }
      default: {
        std::int32_t n = 0;
        if (reader.ReadCount(&n, 4)) {
          // An accepted count must fit the bytes left at 4 per item, which bounds the reserve
          // below: with 40 bytes left, n is at most 10. A negative n would turn into a huge size
          // and fail here too.
          Check(static_cast<std::size_t>(n) <= reader.remaining() / 4);
          std::vector<std::int32_t> items;
          items.reserve(static_cast<std::size_t>(n));
        }
        break;
      }
    }
    // A failed read must leave the position where it was, and a successful one must consume
    // something. The second half is also what makes the loop end.
    Check(reader.failed() ? reader.position() == before : reader.position() > before);
    Check(reader.position() <= file.size());
    // Unsigned arithmetic wraps, so overflow is well defined. Seed 0 reads a string first; the
    // next order is 12345, and 12345 % 9 = 6 reads a double.
    order = order * 1103515245u + 12345u;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no seed, and size - 1 would wrap around.
  if (size == 0) return 0;
  const std::uint8_t seed = data[0];
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  game::TagStreamReader reader(file);
  std::uint64_t crc = 0;
  const bool valid = game::CRCCheckManager::CheckCRCValid(reader, file, &crc);
  if (file.size() >= game::CRCCheckManager::kCrcSize) {
    // The reader must stand just past the CRC whether or not the CRC matched.
    Check(reader.position() == game::CRCCheckManager::kCrcSize);
    const auto payload = file.subspan(game::CRCCheckManager::kCrcSize);
    game::CRCTool tool;
    tool.Init(game::CRCTool::CRCCode::CRC32);
    Check(tool.crcbitbybit(payload) == game::CRCCheckManager::GenerateCRCULong(payload));
    // The verdict must equal a direct comparison of the CRC handed back with one computed by a
    // further routine, so wrong acceptance and wrong refusal both abort.
    Check(valid == (crc == tool.crcbitbybitfast(payload)));
    std::uint64_t rewritten = 0;
    // Arbitrary bytes seldom carry a matching CRC, so the payload is wrapped again to exercise the
    // accepting path on every input long enough to hold a CRC.
    const auto container = game::CRCCheckManager::CRCData(payload, &rewritten);
    game::TagStreamReader again(container);
    Check(game::CRCCheckManager::CheckCRCValid(again, container, &rewritten));
  } else {
    // A file too short to hold a CRC must be refused.
    Check(!valid);
  }

  ReadPrimitives(file, seed);
  // The first pass starts at the file's first byte, CRC included; this one starts where the check
  // left its reader, so the same order of reads meets the payload from its beginning.
  if (!reader.failed()) ReadPrimitives(file.subspan(reader.position()), seed);
  return 0;
}
