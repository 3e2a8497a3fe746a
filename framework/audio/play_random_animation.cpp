/*
 * Starts one random animation on an object found by its tag. Awake registers for the post-load
 * call, OnPostLoad stores the target, and Start reads it to begin the cross-fade. Start tries
 * once, so the target has to be stored by then; one found later gets no animation from here.
 */
#include "framework/audio/play_random_animation.h"

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

void PlayRandomAnimation::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &PlayRandomAnimation::OnPostLoad);
}

void PlayRandomAnimation::Start() {
  engine::GameObject* target = targetObject.Get();
  engine::Animation* animation = target ? target->GetComponent<engine::Animation>() : nullptr;
  if (startAnimations.empty() || !animation) return;
  const engine::AnimationClip* clip =
      startAnimations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(startAnimations.size())))].Get();
  // An empty slot in the list can be drawn, and then nothing plays. The fade is requested by name,
  // so the target's own animation component must hold a clip under that name.
  if (clip) animation->CrossFade(clip->name());
}

void PlayRandomAnimation::OnDestroy() {
  // Names the same object and method as the registration in Awake, so the two must change
  // together.
  InitialisationController::UnregisterPostLoadMessageObject(this, &PlayRandomAnimation::OnPostLoad);
}

void PlayRandomAnimation::OnPostLoad() {
  if (targetTag.empty()) return;
  engine::TagStatus status = engine::TagStatus::Found;
  engine::GameObject* found = CachedUniqueTagObjectMap::GetObject(targetTag, &status);
  // Only an undefined tag is logged. When the tag is defined but no object is found, Start simply
  // has nothing to animate.
  if (status == engine::TagStatus::UndefinedTag) {
    engine::Log::Error("PlayRandomAnimation.OnPostLoad(): the tag \"{}\" is not defined; \"{}\" plays no start animation",
                       targetTag, gameObject()->name());
    return;
  }
  targetObject = found;
}

void RegisterPlayRandomAnimationClass() {
  engine::ClassDB::Class<PlayRandomAnimation, engine::Behaviour>("PlayRandomAnimation")
      .Field("targetTag", &PlayRandomAnimation::targetTag)
      .Field("startAnimations", &PlayRandomAnimation::startAnimations);
}

}  // namespace game
