#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
}

namespace game {

// Shakes the object that moves the level camera by blending shake clips in on its clip player,
// each at a weight equal to its strength, the strongest on the lowest layer.
class CameraShake final : public engine::Behaviour {
 public:
  struct AnimationScale {
    std::string animaitonName;
    // The clip's last requested strength.
    float scale = 0.0f;
  };

  engine::Ref<engine::AnimationClip> idle;
  // One entry per shake clip used so far; entries are never removed.
  std::vector<AnimationScale> animationScales;

  // Strength 0 to 1.
  void ShakeCamera(engine::AnimationClip* shakeAnimation, float scale);

  void Start() override;

 private:
  void AssignLayers(engine::Animation& animation);
};

void RegisterCameraShakeClass();

}  // namespace game
