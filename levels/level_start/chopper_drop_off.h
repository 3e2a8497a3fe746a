#pragma once

#include "engine/core/component.h"

namespace game {

// The level start: hands control to the hero, or drops him off at once with a respawn.
class ChopperDropOff final : public engine::Behaviour {
 public:
  // Control passes to the hero: his movement runs.
  void HandOver();
  // The drop-off without the flight: the hero respawns where he stands (nothing replenished).
  void InstantDropOff();
};

void RegisterChopperDropOffClass();

}  // namespace game
