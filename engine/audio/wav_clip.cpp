/*
 * Turns the bytes of a WAV file into interleaved float samples, or logs why it cannot and gives
 * null. Load fetches the bytes and passes them to Read, which walks the chunks with a
 * bounds-checking cursor. CheckFormat must accept the format chunk before Decode may run, because
 * Decode relies on the values it has verified.
 */
#include "engine/audio/wav_clip.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A cursor over the file's bytes that never reads past their end.
class Bytes {
 public:
  // Keeps a view only, so the bytes must outlive the cursor.
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
  // Moves on only when all four characters match, so a failed test can be followed by a test for
  // another tag.
  [[nodiscard]] bool Tag(const char (&tag)[5]) {
    if (left() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
      if (bytes_[at_ + i] != static_cast<std::uint8_t>(tag[i])) return false;
    at_ += 4;
    return true;
  }
  [[nodiscard]] bool U16(std::uint16_t& out) {
    if (left() < 2) return false;
    // Little-endian whatever the host: the bytes 0x44 0xAC give 0xAC44, which is 44100.
    out = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  [[nodiscard]] bool U32(std::uint32_t& out) {
    if (left() < 4) return false;
    // Widened before shifting, since a top byte of 128 or more shifted by 24 would not fit a
    // signed int.
    out = static_cast<std::uint32_t>(bytes_[at_]) | static_cast<std::uint32_t>(bytes_[at_ + 1]) << 8 |
          static_cast<std::uint32_t>(bytes_[at_ + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at_ + 3]) << 24;
    at_ += 4;
    return true;
  }
  // Makes no check of its own: the caller must have compared count with left() first.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// Empty when the format chunk is one the clip can play; else why not.
std::string CheckFormat(std::span<const std::uint8_t> chunk, Format& format) {
  Bytes in(chunk);
  std::uint16_t tag = 0;
  std::uint32_t byteRate = 0;
  // The fields are read in file order, and the first failed read ends the chain. The byte rate is
  // read only to step past it.
  if (!in.U16(tag) || !in.U16(format.channels) || !in.U32(format.sampleRate) || !in.U32(byteRate) ||
      !in.U16(format.blockAlign) || !in.U16(format.bits)) {
    return "its format chunk is too short";
  }
  if (tag == kFormatExtensible) {
    // The extension names the real format in the first two bytes of its sub-format.
    std::uint16_t extension = 0;
    std::uint16_t validBits = 0;
    std::uint32_t channelMask = 0;
    // The last read overwrites tag with the sub-format, so the PCM test below judges the real
    // format.
    if (!in.U16(extension) || extension < 22 || !in.U16(validBits) || !in.U32(channelMask) || !in.U16(tag)) {
      return "its extended format chunk is too short";
    }
  }
  if (tag != kFormatPcm) return fmt::format("its samples are in the format {}, not uncompressed PCM", tag);
  if (format.bits != 8 && format.bits != 16) return fmt::format("its samples have {} bits, not 8 or 16", format.bits);
  if (format.channels != 1 && format.channels != 2) {
    return fmt::format("it has {} channels, not 1 or 2", format.channels);
  }
  if (format.sampleRate < 1 || format.sampleRate > static_cast<std::uint32_t>(WavClip::kMaxSampleRate)) {
    return fmt::format("its rate of {} Hz is out of range", format.sampleRate);
  }
  // Two channels of 16 bits need frames of 4 bytes. With the checks above, this also means
  // blockAlign is never 0 when Decode divides by it.
  if (format.blockAlign != format.channels * (format.bits / 8)) {
    return fmt::format("its frames of {} bytes do not fit {} channels of {} bits", format.blockAlign, format.channels,
                       format.bits);
  }
  return {};
}

// Bytes after the last whole frame are dropped: 10 bytes in 4-byte stereo frames give 2 frames, so
// 4 samples. Eight-bit data is unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit data
// is signed, so -32768 becomes -1.
std::vector<float> Decode(std::span<const std::uint8_t> data, const Format& format) {
  const std::size_t frames = data.size() / format.blockAlign;
  const std::size_t count = frames * format.channels;
  std::vector<float> samples(count);
  if (format.bits == 8) {
    for (std::size_t i = 0; i < count; ++i) samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2 * i] | data[2 * i + 1] << 8));
      samples[i] = static_cast<float>(value) / 32768.0f;
    }
  }
  return samples;
}

}  // namespace

// Raises a channel count or rate below 1 to 1, so neither is ever 0 or negative.
WavClip::WavClip(int channels, int sampleRate, std::vector<float> samples)
    : channels_(channels < 1 ? 1 : channels), sampleRate_(sampleRate < 1 ? 1 : sampleRate), samples_(std::move(samples)) {}

std::shared_ptr<const WavClip> WavClip::Read(std::span<const std::uint8_t> bytes, std::string_view name) {
  const auto refuse = [&](std::string_view why) {
    Log::Error("WavClip.Read(): \"{}\" was refused: {}", name, why);
    return nullptr;
  };
  Bytes in(bytes);
  std::uint32_t riffSize = 0;
  if (!in.Tag("RIFF") || !in.U32(riffSize) || !in.Tag("WAVE")) return refuse("it is no RIFF WAVE file");

  Format format;
  bool haveFormat = false;
  // Eight bytes are a chunk's tag and size; a shorter remainder ends the walk.
  while (in.left() >= 8) {
    const bool isFormat = in.Tag("fmt ");
    const bool isData = !isFormat && in.Tag("data");
    // Steps over an unknown tag, so its size is read and its body skipped like that of the others.
    if (!isFormat && !isData) in.Take(4);
    std::uint32_t size = 0;
    if (!in.U32(size)) break;
    // Must come before Take, which trusts its count.
    if (size > in.left()) {
      return refuse(fmt::format("a chunk claims {} bytes where {} are left", size, in.left()));
    }
    const auto chunk = in.Take(size);
    // Chunks are padded to an even length; a file may end without the last pad byte.
    if (size % 2 != 0 && in.left() > 0) in.Take(1);
    if (isFormat) {
      const std::string why = CheckFormat(chunk, format);
      if (!why.empty()) return refuse(why);
      haveFormat = true;
    } else if (isData) {
      // The first data chunk ends the walk, so a format chunk after it would not be seen.
      if (!haveFormat) return refuse("its samples come before their format");
      return std::make_shared<const WavClip>(format.channels, static_cast<int>(format.sampleRate),
                                             Decode(chunk, format));
    }
  }
  return refuse(haveFormat ? "it holds no samples" : "it holds no format");
}

std::shared_ptr<const WavClip> WavClip::Load(const std::filesystem::path& file) {
  const FileStore store(file.parent_path());
  // The store is rooted at the file's own folder and asked for the bare file name, with
  // kMaxFileBytes as the limit.
  const auto bytes = store.ReadBytes(file.filename().string(), kMaxFileBytes);
  if (!bytes) return nullptr;
  return Read(*bytes, file.filename().string());
}

}  // namespace engine
