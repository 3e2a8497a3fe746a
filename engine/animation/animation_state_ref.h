#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace engine {

class Animation;
class AnimationState;

// A weak handle to an animation state, for keeping across frames: reads as null once its
// animation is freed or the state removed (RemoveClip, a queued copy that ended).
class AnimationStateRef {
 public:
  AnimationStateRef() = default;
  AnimationStateRef(const Animation* animation, const AnimationState* state);

  [[nodiscard]] AnimationState* Get() const;
  AnimationState* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] Animation* animation() const;

  friend bool operator==(const AnimationStateRef& a, const AnimationStateRef& b) {
    return a.animation_.id() == b.animation_.id() && a.serial_ == b.serial_;
  }

 private:
  Ref<Animation> animation_;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
