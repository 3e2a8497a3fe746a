#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// Cross-fades the object under a unique tag to a random start clip in its first frame; the object
// is looked up once the scene has loaded.
class PlayRandomAnimation final : public engine::Behaviour {
 public:
  // Scene data.
  std::string targetTag;
  std::vector<engine::Ref<engine::AnimationClip>> startAnimations;

  // State: the object found under targetTag.
  engine::Ref<engine::GameObject> targetObject;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Post-load phase 1: finds the target.
  void OnPostLoad();
};

void RegisterPlayRandomAnimationClass();

}  // namespace game
