/*
 * Builds small WAVE files in memory, byte by byte, and checks what `WavClip::Read` makes of them:
 * the exact samples of a good file, or null and one logged reason for a bad one. The helpers nest:
 * number and tag writers fill a body, `PutChunk` frames it, `Chunks` joins several and `Riff` puts
 * the file header in front. Where a test needs a wrong size, it edits or extends the finished
 * bytes by hand, because the helpers write true sizes. The last test loads real sounds from the
 * content folder instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/wav_clip.h"
#include "engine/core/log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::WavClip;
using Bytes = std::vector<std::uint8_t>;

// The low byte goes first, as WAVE files store their numbers: 8000 is 0x1F40 and becomes 0x40,
// 0x1F. Bits above the sixteenth are dropped.
void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// The low half goes first, so the four bytes together are little-endian: 100 becomes 100, 0, 0, 0.
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Copies four characters and no terminator, so a three-letter name must bring its own space, as
// "fmt " does.
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A chunk with its real size, padded to an even length.
void PutChunk(Bytes& out, const char* tag, const Bytes& body) {
  PutTag(out, tag);
  // The size counts the body without the pad byte: a body of 3 bytes says 3 but takes 8 + 3 + 1 =
  // 12 bytes in the file.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
}

// A negative `blockAlign` means the frame size is worked out: 2 channels of 16 bits give 4 bytes,
// and at 8000 Hz a byte rate of 32000. Zero is written as given, which the "frame size zero" case
// needs. The result is the 16-byte format body without an extension.
Bytes Fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits, int blockAlign = -1) {
  const unsigned align = blockAlign >= 0 ? static_cast<unsigned>(blockAlign) : channels * (bits / 8);
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

// The plain 16 bytes are followed by a 2-byte extension size and the 22 bytes it counts (2 + 4 + 2
// + 14), 40 in all. The leading tag only says that the format is extended; the real one is the
// sub-format at offset 24.
Bytes ExtensiblePcm(unsigned channels, std::uint32_t rate, unsigned bits) {
  Bytes b = Fmt(0xFFFE, channels, rate, bits);
  Put16(b, 22);
  Put16(b, bits);
  Put32(b, channels == 2 ? 3 : 4);
  Put16(b, 1);  // the sub-format: PCM, then the rest of its identifier
  for (int i = 0; i < 14; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

// The casts keep the two's complement pattern of negative values: -32768 becomes 0x8000, written
// as 0x00, 0x80.
Bytes Samples16(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) Put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  return b;
}

// RIFF, its size and WAVE, then `body` (chunks).
Bytes Riff(const Bytes& body) {
  Bytes out;
  PutTag(out, "RIFF");
  // The size counts "WAVE" and the chunks but not the tag or itself, so a file without chunks says
  // 4 and is 12 bytes long.
  Put32(out, static_cast<std::uint32_t>(4 + body.size()));
  PutTag(out, "WAVE");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Chunks land in the file in list order, which the "samples first" case relies on.
Bytes Chunks(std::initializer_list<std::pair<const char*, Bytes>> chunks) {
  Bytes out;
  for (const auto& [tag, body] : chunks) PutChunk(out, tag, body);
  return out;
}

// `samples` is interleaved: a stereo file lists left, right, left, right, so its frames are half
// its samples.
struct Good {
  const char* name;
  Bytes file;
  int channels;
  int rate;
  std::vector<float> samples;
};

// Each table entry must come back with its exact format and samples and without a log line. The
// file cut short stands outside the table because it must be refused.
TEST(WavClipTest, GoodFilesGiveTheirSamples) {
  // 12 bytes of header, 24 of format and 10 of data make 46; one byte fewer leaves a data chunk
  // that claims 2 bytes where 1 is left.
  Bytes cutShort = Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Samples16({100})}}));
  cutShort.pop_back();  // the data chunk's size still says 2
  cutShort[4] = 0;      // and the RIFF size is wrong too, which nobody needs
  // Three 8-bit samples get a pad byte, and only that byte is removed, so all samples must
  // survive. 8-bit samples are unsigned around 128: 200 gives (200 - 128) / 128 = 0.5625.
  Bytes oddLastChunk = Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", Bytes{200, 56, 128}}}));
  oddLastChunk.pop_back();  // no pad byte after the last chunk
  const Good cases[] = {
      {"16-bit mono", Riff(Chunks({{"fmt ", Fmt(1, 1, 44100, 16)}, {"data", Samples16({0, 16384, -32768, 32767})}})),
       1, 44100, {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
      {"8-bit stereo", Riff(Chunks({{"fmt ", Fmt(1, 2, 22050, 8)}, {"data", Bytes{128, 255, 0, 192}}})), 2, 22050,
       {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
      {"other chunks, odd sizes padded",
       Riff(Chunks({{"LIST", Bytes{1, 2, 3}}, {"fmt ", Fmt(1, 1, 8000, 16)}, {"junk", Bytes{9}},
                    {"data", Samples16({-16384})}, {"cue ", Bytes{1, 2}}})),
       1, 8000, {-0.5f}},
      {"extensible PCM", Riff(Chunks({{"fmt ", ExtensiblePcm(2, 48000, 16)}, {"data", Samples16({1, -1})}})), 2, 48000,
       {1.0f / 32768.0f, -1.0f / 32768.0f}},
      {"a last frame cut short is dropped",
       Riff(Chunks({{"fmt ", Fmt(1, 2, 8000, 16)}, {"data", Bytes{0, 64, 0, 192, 1, 2}}})), 2, 8000, {0.5f, -0.5f}},
      {"no samples at all", Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", Bytes{}}})), 1, 8000, {}},
      {"an odd last chunk without its pad byte", oddLastChunk, 1, 8000, {0.5625f, -0.5625f, 0.0f}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto clip = WavClip::Read(c.file, c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    // Exact comparison works because the samples are divided by 128 or 32768, powers of two, which
    // a float holds without rounding.
    EXPECT_EQ(std::vector<float>(clip->samples().begin(), clip->samples().end()), c.samples);
    // The whole-number division counts frames, not samples: the 8-bit stereo case has 4 / 2 = 2
    // frames, so it lasts 2 / 22050 s.
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.samples.size() / c.channels) / c.rate);
  }
  LogCapture log;
  EXPECT_EQ(WavClip::Read(cutShort, "cut short"), nullptr) << "a data chunk that claims more than is there";
}

// `reason` is the end of the expected log line, after "was refused: ", and is compared in full.
struct Bad {
  const char* name;
  Bytes file;
  const char* reason;
};

TEST(WavClipTest, BrokenFilesAreLoggedAndRefused) {
  const Bytes pcm = Samples16({1, 2});
  // The data header is appended by hand because `PutChunk` would write the true size. It claims
  // 100 bytes and 4 follow.
  Bytes dataPastEnd = Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 16)}}));
  PutTag(dataPastEnd, "data");
  Put32(dataPastEnd, 100);
  dataPastEnd.insert(dataPastEnd.end(), {1, 2, 3, 4});
  // The largest 32-bit size is also odd: adding its pad byte in 32 bits would wrap to 0, so the
  // bounds check must hold without such a sum.
  Bytes hugeChunk = Riff({});
  PutTag(hugeChunk, "LIST");
  Put32(hugeChunk, 0xFFFFFFFFu);
  hugeChunk.insert(hugeChunk.end(), {1, 2, 3, 4});
  Bytes riffOnly;
  PutTag(riffOnly, "RIFF");
  const Bad cases[] = {
      {"empty", Bytes{}, "it is no RIFF WAVE file"},
      {"RIFF only", riffOnly, "it is no RIFF WAVE file"},
      {"big-endian", [] { Bytes b = Riff({}); b[3] = 'X'; return b; }(), "it is no RIFF WAVE file"},
      {"not WAVE", [] { Bytes b = Riff({}); b[8] = 'A'; return b; }(), "it is no RIFF WAVE file"},
      {"float samples", Riff(Chunks({{"fmt ", Fmt(3, 1, 8000, 32)}, {"data", pcm}})),
       "its samples are in the format 3, not uncompressed PCM"},
      {"compressed extensible", [&] {
         Bytes f = ExtensiblePcm(1, 8000, 16);
         // Offset 24 is the low byte of the sub-format (16 + 2 + 2 + 4 bytes come before it).
         // Setting it to 3 shows that the reader judges the sub-format and not just the outer tag.
         f[24] = 3;
         return Riff(Chunks({{"fmt ", f}, {"data", pcm}}));
       }(),
       "its samples are in the format 3, not uncompressed PCM"},
      {"short extension", Riff(Chunks({{"fmt ", Fmt(0xFFFE, 1, 8000, 16)}, {"data", pcm}})),
       "its extended format chunk is too short"},
      {"24-bit", Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 24)}, {"data", pcm}})), "its samples have 24 bits, not 8 or 16"},
      {"three channels", Riff(Chunks({{"fmt ", Fmt(1, 3, 8000, 16)}, {"data", pcm}})), "it has 3 channels, not 1 or 2"},
      {"no channels", Riff(Chunks({{"fmt ", Fmt(1, 0, 8000, 16)}, {"data", pcm}})), "it has 0 channels, not 1 or 2"},
      {"rate 0", Riff(Chunks({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", pcm}})), "its rate of 0 Hz is out of range"},
      {"rate too high", Riff(Chunks({{"fmt ", Fmt(1, 1, 400000, 16)}, {"data", pcm}})),
       "its rate of 400000 Hz is out of range"},
      {"frame size wrong", Riff(Chunks({{"fmt ", Fmt(1, 2, 8000, 16, 2)}, {"data", pcm}})),
       "its frames of 2 bytes do not fit 2 channels of 16 bits"},
      {"frame size zero", Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 16, 0)}, {"data", pcm}})),
       "its frames of 0 bytes do not fit 1 channels of 16 bits"},
      {"format chunk short", Riff(Chunks({{"fmt ", Bytes{1, 0, 1, 0, 0x40, 0x1F}}, {"data", pcm}})),
       "its format chunk is too short"},
      {"samples first", Riff(Chunks({{"data", pcm}, {"fmt ", Fmt(1, 1, 8000, 16)}})),
       "its samples come before their format"},
      {"no samples", Riff(Chunks({{"fmt ", Fmt(1, 1, 8000, 16)}})), "it holds no samples"},
      {"no format", Riff(Chunks({{"LIST", Bytes{1, 2}}})), "it holds no format"},
      {"data past the end", dataPastEnd, "a chunk claims 100 bytes where 4 are left"},
      {"chunk past the end", hugeChunk, "a chunk claims 4294967295 bytes where 4 are left"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(WavClip::Read(c.file, c.name), nullptr);
    // This has to stop the test on failure, since the next lines index the first log line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, std::string("WavClip.Read(): \"") + c.name + "\" was refused: " + c.reason);
  }
}

// The whole file is 12 + 12 + 48 + 20 = 92 bytes, and just that length may be read. The data chunk
// comes last and has an even size; with an odd one, the cut that loses only the pad byte would be
// readable too.
TEST(WavClipTest, EveryCutOfAGoodFileIsReadOrRefusedWithinItsBytes) {
  const Bytes file = Riff(Chunks({{"LIST", Bytes{1, 2, 3}}, {"fmt ", ExtensiblePcm(2, 8000, 16)},
                                  {"data", Samples16({1, 2, 3, 4, 5, 6})}}));
  for (std::size_t size = 0; size <= file.size(); ++size) {
    // A copy of exactly that size, so the sanitiser sees any read past it.
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    LogCapture log;
    const auto clip = WavClip::Read(cut, "cut");
    EXPECT_EQ(clip != nullptr, size == file.size()) << size;
  }
}

TEST(WavClipTest, TheContentsSoundsAllRead) {
  const std::filesystem::path folder = std::filesystem::path(COVERFIRE_SOURCE_CONTENT) / "audio";
  struct Sound {
    const char* file;
    int channels;
    int rate;
    double seconds;
  };
  for (const Sound& s : {Sound{"ToneA440.wav", 1, 44100, 1.0}, Sound{"ToneE660.wav", 1, 44100, 0.5},
                         Sound{"BeepA880.wav", 1, 22050, 0.1}, Sound{"ChimeStereo.wav", 2, 44100, 0.5},
                         Sound{"Shot.wav", 1, 22050, 0.15}}) {
    SCOPED_TRACE(s.file);
    LogCapture log;
    const auto clip = WavClip::Load(folder / s.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), s.channels);
    EXPECT_EQ(clip->sampleRate(), s.rate);
    // A millisecond of slack, about 22 frames at 22050 Hz, lets a file be off its nominal length
    // by a few frames.
    EXPECT_NEAR(clip->length(), s.seconds, 1e-3);
    EXPECT_TRUE(log.Lines().empty());
  }
  LogCapture log;
  EXPECT_EQ(WavClip::Load(folder / "NoSuchSound.wav"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a missing file is said";
}

}  // namespace
