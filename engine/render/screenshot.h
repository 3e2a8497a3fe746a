#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Frames written as PNG files.
class Screenshot {
 public:
  // Writes RGBA pixels, top row first, to the file (through a unique temporary file made beside it,
  // so a crash mid-write leaves no half image under the real one and no link in the folder is
  // followed). False, logged, when the size and the pixels disagree or the file cannot be written.
  static bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);
  // "frame_000120.png" for frame 120: names that sort in frame order.
  [[nodiscard]] static std::string FileName(std::uint64_t frame);
};

}  // namespace engine
