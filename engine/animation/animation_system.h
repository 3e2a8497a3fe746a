#pragma once

#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/core/world.h"

namespace engine {

class Animation;

// Step 6 of the frame: evaluates every enabled Animation on an active object, in the order they
// were enabled, by the frame's game time. An animation enabled during the step waits for the next
// frame; one disabled during it is skipped.
class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world);

  void Animate() override;

  // Animations join when enabled and leave when disabled or freed.
  void Add(Animation& animation);
  void Remove(Animation& animation);
  [[nodiscard]] std::size_t count() const;

 private:
  std::vector<Animation*> animations_;  // not owning; null where one left during a pass
  std::vector<AnimationEventHit> events_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace engine
