#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The samples of a sound from a RIFF WAVE file: uncompressed PCM, 8-bit (unsigned) or 16-bit
// (signed, little-endian), mono or stereo, at any rate from 1 Hz to 384 kHz. Samples are kept as
// floats in -1..1, interleaved by channel.
//
// A file that is not such a file, or whose chunks claim more bytes than it holds, is logged and
// refused: nothing is read past its end. Chunks other than the format and the data are skipped;
// a last frame cut short is dropped.
class WavClip {
 public:
  // Files larger than this are not read (a generated tone is a few kilobytes).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  static constexpr int kMaxSampleRate = 384000;

  // `name` says which clip a log line is about. Null when refused.
  [[nodiscard]] static std::shared_ptr<const WavClip> Read(std::span<const std::uint8_t> bytes, std::string_view name);
  [[nodiscard]] static std::shared_ptr<const WavClip> Load(const std::filesystem::path& file);

  WavClip(int channels, int sampleRate, std::vector<float> samples);

  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  [[nodiscard]] double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
  [[nodiscard]] std::span<const float> samples() const { return samples_; }
  // One channel of one frame; the frame must be below frameCount().
  [[nodiscard]] float Sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }

 private:
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
};

}  // namespace engine
