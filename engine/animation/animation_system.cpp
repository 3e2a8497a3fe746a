/*
 * Evaluates the registered animations in list order, handing each the frame's delta and one shared
 * event buffer. Remove may run during that pass, so it then writes a null over the entry instead
 * of erasing it, which keeps the indexes of the others valid. Animate skips such nulls and sweeps
 * them out once the loop is over.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : WorldSystem(world) {
  // Room for the events of a busy frame, so that steady frames do not grow it.
  events_.reserve(256);
}

void AnimationSystem::Animate() {
  const double dt = world().clock().frameDeltaTime;
  // Fixed before the loop, so entries appended during the pass wait; indexing also survives the
  // reallocation a push_back may cause.
  const std::size_t n = animations_.size();
  iterating_ = true;
  for (std::size_t i = 0; i < n; ++i) {
    Animation* a = animations_[i];
    if (!a || !a->isActiveAndEnabled() || a->gameObject()->IsDestroyed()) continue;
    a->Evaluate(dt, events_);
  }
  iterating_ = false;
  if (holes_) {
    std::erase(animations_, nullptr);
    holes_ = false;
  }
}

void AnimationSystem::Add(Animation& animation) {
  if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end())
    animations_.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
  const auto it = std::find(animations_.begin(), animations_.end(), &animation);
  if (it == animations_.end()) return;
  if (iterating_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animations_.erase(it);
  }
}

std::size_t AnimationSystem::count() const {
  return static_cast<std::size_t>(std::count_if(animations_.begin(), animations_.end(), [](const Animation* a) {
    return a != nullptr;
  }));
}

}  // namespace engine
