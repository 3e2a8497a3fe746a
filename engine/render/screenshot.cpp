#include "engine/render/screenshot.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height,
                          std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("Screenshot.WritePng(): a {} x {} image needs {} bytes, not {}; \"{}\" was not written", width, height,
               static_cast<long long>(width) * height * 4, rgba.size(), file.string());
    return false;
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  if (!stbi_write_png(temporary.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot.WritePng(): \"{}\" could not be written", file.string());
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::Error("Screenshot.WritePng(): \"{}\" could not be written: {}", file.string(), error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

std::string Screenshot::FileName(std::uint64_t frame) {
  return fmt::format("frame_{:06}.png", frame);
}

}  // namespace engine
