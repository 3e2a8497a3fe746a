#pragma once

#include <string>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

// A two-dimensional image asset (the kind content and resource loads give).
class Texture2D final : public Texture {
 public:
  Texture2D() = default;
  Texture2D(int width, int height) : Texture({}, width, height) {}
  Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
};

}  // namespace engine
