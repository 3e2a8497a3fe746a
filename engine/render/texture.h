#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

// An image asset. Headless, only its name and size are kept.
class Texture : public Object {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height);

  std::string name;
  int width = 0;
  int height = 0;

  [[nodiscard]] const std::string& GetName() const override { return name; }
};

}  // namespace engine
