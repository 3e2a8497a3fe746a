#pragma once

#include "engine/core/component.h"

namespace game {

// Width guides for a text mesh, drawn only by the scene editor; a running game keeps the values
// and does nothing with them.
class TextMeshExtra final : public engine::Behaviour {
 public:
  float lineWidth = 0.0f;
  bool useLineWidth = false;
};

void RegisterTextMeshExtraClass();

}  // namespace game
