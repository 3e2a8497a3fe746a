#pragma once

#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
}

namespace game {

// The pooled flash effect: while its animation plays, every frame it copies the enabled flag that
// the animation switches on its own `targetsEnabled` renderer onto the target renderers. It goes
// back to the pool by its "Disable" timer.
class Blinker final : public engine::Behaviour {
 public:
  // Scene data: the renderer whose enabled flag the effect's animation switches.
  engine::Ref<engine::Renderer> targetsEnabled;
  std::vector<engine::Ref<engine::Renderer>> targets;
  // Blink every renderer below each target's object too.
  bool blinkChildren = true;

  // Large enough that the blink keeps running off screen; and nothing.
  static constexpr engine::AnimationBounds fakeBounds{engine::Vector3(0.0f), engine::Vector3(10000.0f)};
  static constexpr engine::AnimationBounds noBounds{engine::Vector3(0.0f), engine::Vector3(0.0f)};

  // Collects the live targets (and their renderers below when blinkChildren), lets the animation
  // run off screen and copies the flag once at once.
  void Initialise();
  // Back to the pool.
  void Disable();
  void OnEndOfLevelAutoPool();

  void Update() override;
};

void RegisterBlinkerClass();

}  // namespace game
