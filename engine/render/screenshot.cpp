#include "engine/render/screenshot.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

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
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
  if (!png) {
    Log::Error("Screenshot.WritePng(): \"{}\" could not be encoded", file.string());
    return false;
  }
  // The store writes through a temporary file of its own, created exclusively beside the image,
  // so a link planted in the folder is never written through.
  FileStore folder(file.parent_path());
  const bool written =
      folder.WriteBytes(file.filename().string(), std::span<const std::uint8_t>(png, static_cast<std::size_t>(size)));
  STBIW_FREE(png);
  return written;
}

std::string Screenshot::FileName(std::uint64_t frame) {
  return fmt::format("frame_{:06}.png", frame);
}

}  // namespace engine
