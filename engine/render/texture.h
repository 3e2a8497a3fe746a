#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// An image asset: its name and size, and the pixels when code or content gave them (drawn as white
// otherwise).
class Texture : public Object {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height);

  std::string name;
  int width = 0;
  int height = 0;

  [[nodiscard]] const std::string& GetName() const override { return name; }

  // RGBA, four bytes a pixel, bottom row first; empty when none were given.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Takes width x height x 4 bytes; any other count is logged and the old pixels are kept.
  bool SetPixels(std::vector<std::uint8_t> rgba);
  // Changes whenever the pixels do, so a drawn copy knows when it is stale.
  [[nodiscard]] std::uint64_t pixelsRevision() const { return pixelsRevision_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::uint64_t pixelsRevision_ = 0;
};

}  // namespace engine
