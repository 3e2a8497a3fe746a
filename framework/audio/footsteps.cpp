#include "framework/audio/footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"

namespace game {
namespace {

// Whether the frame that ended at `time` (within the loop) and lasted `delta` crossed `footTime`.
bool Crossed(float time, float delta, float footTime) { return time - delta < footTime && footTime <= time; }

}  // namespace

void Footsteps::Awake() {
  if (animationNodeName.empty()) return;
  if (engine::Transform* node = transform()->FindDeep(animationNodeName)) {
    animationNode = node->gameObject()->GetComponent<engine::Animation>();
  }
}

void Footsteps::Start() {
  visible = false;
  if (!animationNode) animationNode = GetComponent<engine::Animation>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  engine::Animation* animation = animationNode.Get();
  if (!animation) return;
  for (const engine::Ref<engine::AnimationClip>& ref : footstepAnimations) {
    const engine::AnimationClip* clip = ref.Get();
    if (!clip) continue;
    // A clip the animation lacks has no state to follow: it is left out rather than kept empty.
    if (const engine::AnimationState* state = animation->GetState(clip->name())) {
      footStepAnimationStates.emplace_back(animation, state);
    }
  }
}

void Footsteps::LateUpdate() {
  if (PlayWhenOnScreenOnly && !visible) return;
  // Without sounds no step can sound (there is no clip to pick).
  if (footStepSounds.empty()) return;
  const int count = static_cast<int>(footStepSounds.size());
  const float delta = engine::Time::deltaTime();
  for (const engine::AnimationStateRef& ref : footStepAnimationStates) {
    const engine::AnimationState* state = ref.Get();
    if (!state) continue;
    engine::AudioClip* clip =
        footStepSounds[static_cast<std::size_t>(std::min(engine::Random::Range(0, count), count - 1))].Get();
    // A state that is not playing keeps its time and sounds no steps.
    if (!state->enabled()) continue;
    const float normalized = state->normalizedTime();
    const float time = (normalized - std::floor(normalized)) * state->length();
    if (Crossed(time, delta, leftFootTime)) Step(clip);
    if (Crossed(time, delta, rightFootTime)) Step(clip);
  }
}

void Footsteps::Step(engine::AudioClip* clip) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !clip) return;
  source->pitch = engine::Random::Range(minPitch, maxPitch);
  source->clip = clip;
  source->PlayOneShot(clip, 1.0f);
}

void RegisterFootstepsClass() {
  engine::ClassDB::Class<Footsteps, engine::Behaviour>("Footsteps")
      .Field("footstepAnimations", &Footsteps::footstepAnimations)
      .Field("leftFootTime", &Footsteps::leftFootTime)
      .Field("rightFootTime", &Footsteps::rightFootTime)
      .Field("animationNodeName", &Footsteps::animationNodeName)
      .Field("footStepSounds", &Footsteps::footStepSounds)
      .Field("minPitch", &Footsteps::minPitch)
      .Field("maxPitch", &Footsteps::maxPitch)
      .Field("audioSource", &Footsteps::audioSource)
      .Field("PlayWhenOnScreenOnly", &Footsteps::PlayWhenOnScreenOnly);
}

}  // namespace game
