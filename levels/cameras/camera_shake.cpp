/*
 * Plays shake clips on the object's Animation, each blended to the strength last asked for.
 * ShakeCamera adds a clip on its first use, records its strength, has AssignLayers reorder the
 * layers of all recorded clips, and then starts or rewinds the clip. The clip's name ties it to
 * both its animation state and its entry in animationScales.
 */
#include "levels/cameras/camera_shake.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"

namespace game {

void CameraShake::Start() {
  auto* animation = GetComponent<engine::Animation>();
  if (const engine::AnimationClip* clip = idle.Get(); animation && clip) animation->Play(clip->name());
}

void CameraShake::ShakeCamera(engine::AnimationClip* shakeAnimation, float scale) {
  if (!enabled()) return;
  auto* animation = GetComponent<engine::Animation>();
  if (!animation || !shakeAnimation) return;
  const std::string& name = shakeAnimation->name();
  if (!animation->GetState(name)) animation->AddClip(shakeAnimation, name);
  auto entry = std::find_if(animationScales.begin(), animationScales.end(),
                            [&](const AnimationScale& e) { return e.animaitonName == name; });
  if (entry != animationScales.end()) {
    // A repeated request replaces the old strength, even with a weaker one; strengths are not
    // added up.
    entry->scale = scale;
  } else {
    animationScales.push_back({name, scale});
  }
  // This comes after AddClip, so the clip count used for the layers includes the new clip.
  AssignLayers(*animation);
  engine::AnimationState* state = animation->GetState(name);
  if (state && animation->IsPlaying(name)) {
    // A clip that is already playing is rewound, so a new shake starts from its beginning.
    state->SetTime(0.0f);
  } else {
    animation->CrossFade(name);
  }
  animation->Blend(name, scale, 0.01f);
}

// The weakest shake lies on the highest layer: it takes its weight first and the stronger shakes
// below share what it leaves.
void CameraShake::AssignLayers(engine::Animation& animation) {
  const int clipCount = animation.GetClipCount();
  std::sort(animationScales.begin(), animationScales.end(), [](const AnimationScale& a, const AnimationScale& b) {
    // Equal strengths are ordered by name, which keeps their layers from depending on the order of
    // requests.
    return a.scale != b.scale ? a.scale < b.scale : a.animaitonName < b.animaitonName;
  });
  for (std::size_t k = 0; k < animationScales.size(); ++k) {
    if (engine::AnimationState* state = animation.GetState(animationScales[k].animaitonName)) {
      // With 3 clips and recorded strengths 0.2 and 0.5, the weaker goes to layer 2 and the
      // stronger to layer 1.
      state->SetLayer(clipCount - 1 - static_cast<int>(k));
    }
  }
}

void RegisterCameraShakeClass() {
  using C = CameraShake;
  engine::ClassDB::Record<C::AnimationScale>("CameraShake.AnimationScale")
      .Field("animaitonName", &C::AnimationScale::animaitonName)
      .Field("scale", &C::AnimationScale::scale);
  engine::ClassDB::Class<C, engine::Behaviour>("CameraShake")
      .Field("idle", &C::idle)
      .Field("animationScales", &C::animationScales);
}

}  // namespace game
