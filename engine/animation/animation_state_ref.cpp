/*
 * Pairs a weak reference to the animation with a state's serial number, and looks the state up
 * afresh on each Get instead of holding its pointer.
 */
#include "engine/animation/animation_state_ref.h"

#include "engine/animation/animation.h"

namespace engine {

AnimationStateRef::AnimationStateRef(const Animation* animation, const AnimationState* state)
    : animation_(state ? animation : nullptr), serial_(animation && state ? state->serial_ : 0) {}

AnimationState* AnimationStateRef::Get() const {
  const Animation* a = animation_.Get();
  return a ? a->FindStateBySerial(serial_) : nullptr;
}

Animation* AnimationStateRef::animation() const { return animation_.Get(); }

}  // namespace engine
