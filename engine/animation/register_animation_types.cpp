/*
 * Fills the class table with the animation area's enums, records and classes, once per process.
 * The enums and the bounds record are listed here, while curves, clip and component are registered
 * by functions defined elsewhere.
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/class_db.h"

namespace engine {
namespace {

// Names and values are paired by hand, so an enumerator added to a header stays unknown to the
// table until it is listed here too.
void RegisterAnimationEnumsAndRecords() {
  // Once and Clamp share the value 1, so both names lead to the same mode, and the number alone
  // cannot tell which was written.
  ClassDB::Enum<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                       {"Once", WrapMode::Once},
                                       {"Clamp", WrapMode::Clamp},
                                       {"Loop", WrapMode::Loop},
                                       {"PingPong", WrapMode::PingPong},
                                       {"ClampForever", WrapMode::ClampForever}});
  RegisterAnimationCurveTypes();
  ClassDB::Enum<PlayMode>("PlayMode", {{"StopSameLayer", PlayMode::StopSameLayer}, {"StopAll", PlayMode::StopAll}});
  ClassDB::Enum<QueueMode>("QueueMode",
                           {{"CompleteOthers", QueueMode::CompleteOthers}, {"PlayNow", QueueMode::PlayNow}});
  ClassDB::Enum<AnimationBlendMode>("AnimationBlendMode",
                                    {{"Blend", AnimationBlendMode::Blend}, {"Additive", AnimationBlendMode::Additive}});
  ClassDB::Enum<AnimationCullingType>("AnimationCullingType", {{"AlwaysAnimate", AnimationCullingType::AlwaysAnimate},
                                                               {"BasedOnRenderers", AnimationCullingType::BasedOnRenderers}});
  ClassDB::Record<AnimationBounds>("AnimationBounds")
      .Field("center", &AnimationBounds::center)
      .Field("size", &AnimationBounds::size);
}

}  // namespace

void RegisterAnimationTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call made from within one of the registrations returns at once
  // instead of starting over.
  done = true;
  // Enums and records first, then the clip, so the component's fields name registered types.
  RegisterAnimationEnumsAndRecords();
  RegisterAnimationClipClass();
  RegisterAnimationClass();
}

}  // namespace engine
