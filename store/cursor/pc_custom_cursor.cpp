/*
 * Restarts or starts the crosshair's shot animation on each Shoot, provided the object is active
 * and both animation and clip are live.
 */
#include "store/cursor/pc_custom_cursor.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/live.h"

namespace game {

void PCCustomCursor::Shoot() {
  if (!gameObject()->activeInHierarchy()) return;
  engine::Animation* animation = Live(crosshairAnimation);
  const engine::AnimationClip* clip = Live(shootAnimation);
  if (!animation || !clip) return;
  engine::AnimationState* state = animation->GetState(clip->name());
  // A state that is already enabled is rewound to its start, so rapid shots replay the motion from
  // the beginning; otherwise Play starts the clip.
  if (state && state->enabled()) {
    state->SetTime(0.0f);
  } else {
    animation->Play(clip->name());
  }
}

void RegisterPCCustomCursorClass() {
  using C = PCCustomCursor;
  engine::ClassDB::Class<C, engine::Behaviour>("PCCustomCursor")
      .Field("useForPowerWeapons", &C::useForPowerWeapons)
      .Field("crosshairAnimation", &C::crosshairAnimation)
      .Field("shootAnimation", &C::shootAnimation)
      .Method("Shoot", &C::Shoot);
}

}  // namespace game
