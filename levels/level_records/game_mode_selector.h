#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// Menu-button hooks that choose the mode and the level a run starts from.
class GameModeSelector final : public engine::Behaviour {
 public:
  void SetMode(std::int32_t mode);
  void SetInitialLevel(std::int32_t level);
};

void RegisterGameModeSelectorClass();

}  // namespace game
