#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A timed sequence of pooled effects: each entry waits its delay after the previous spawn, then its
// effect is taken from the pool at its spawn point. Several entries of delay 0 spawn in one frame.
class EffectsChoreograph final : public engine::Behaviour {
 public:
  struct ChoreographedEffect {
    engine::Ref<engine::Transform> spawn;
    float delay = 0.0f;  // seconds after the previous spawn
    engine::Ref<engine::GameObject> effect;
  };

  // Scene data.
  std::vector<ChoreographedEffect> choreographedEffects;

  float lastTime = 0.0f;  // game time of the last spawn
  std::int32_t index = 0;  // the next entry

  // Also run again by the pool's "Start" on reuse: the sequence starts over.
  void Start() override;
  void Update() override;
};

void RegisterEffectsChoreographClass();

}  // namespace game
