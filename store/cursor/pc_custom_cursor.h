#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

namespace game {

// The desktop crosshair, on the menu manager's object or below it. So far it kicks its crosshair
// clip when the hero fires.
class PCCustomCursor final : public engine::Behaviour {
 public:
  // Scene data: whether instant-ray guns kick it too, and the crosshair's clip player and clip.
  bool useForPowerWeapons = false;
  engine::Ref<engine::Animation> crosshairAnimation;
  engine::Ref<engine::AnimationClip> shootAnimation;

  // Plays the shoot clip, or rewinds it when it already plays; nothing while the cursor is hidden.
  void Shoot();
};

void RegisterPCCustomCursorClass();

}  // namespace game
