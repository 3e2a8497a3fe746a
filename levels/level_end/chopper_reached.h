#pragma once

#include "engine/core/component.h"

namespace game {

// The level-end chopper. So far the level-ended flag the hero reads: false from the chopper's
// first frame in a level, true once the hero has reached it.
class ChopperReached final : public engine::Behaviour {
 public:
  [[nodiscard]] static bool levelEnded();
  static void SetLevelEnded(bool ended);

  void Start() override;
};

void RegisterChopperReachedClass();

}  // namespace game
