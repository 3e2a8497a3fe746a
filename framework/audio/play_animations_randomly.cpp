/*
 * Plays random animation clips by keeping one absolute time, nextPlayTime, for the next play. Each
 * play picks a clip, starts it and sets that time again. Enabling the object also sets the time
 * and poses the object at the end of its current clip, and Start adds a one-time extra wait.
 */
#include "framework/audio/play_animations_randomly.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/time/time.h"

namespace game {

void PlayAnimationsRandomly::PickNextPlayTime() {
  const engine::Animation* animation = GetComponent<engine::Animation>();
  const engine::AnimationClip* current = animation ? animation->clip.Get() : nullptr;
  // At time 10, with a wait of 3 and a 2-second clip, the next play is due at 15; without a clip,
  // at 13.
  nextPlayTime = engine::Time::time() + RandomWait() + (current ? current->length() : 0.0f);
}

void PlayAnimationsRandomly::PlayAnimation() {
  // Leaves nextPlayTime as it is, so the held play is not rescheduled.
  if (HeldOffScreen()) return;
  engine::Animation* animation = GetComponent<engine::Animation>();
  if (animation && !randomAnimations.empty()) {
    const int count = static_cast<int>(randomAnimations.size());
    animation->clip = randomAnimations[static_cast<std::size_t>(std::min(engine::Random::Range(0, count), count - 1))];
    animation->Play();
  }
  // Has to follow the clip change, because the new time includes the length of the clip just
  // chosen.
  PickNextPlayTime();
}

void PlayAnimationsRandomly::OnEnable() {
  PickNextPlayTime();
  // Rest in the end pose of the current clip; an object without an animation or clip has none.
  engine::Animation* animation = GetComponent<engine::Animation>();
  const engine::AnimationClip* current = animation ? animation->clip.Get() : nullptr;
  if (!current || !animation->Play()) return;
  if (engine::AnimationState* state = animation->GetState(current->name())) state->SetNormalizedTime(1.0f);
  // Applies the end pose at once, while the clip is still playing, so it comes before Stop.
  animation->Sample();
  animation->Stop();
}

void PlayAnimationsRandomly::Start() {
  // Picks afresh instead of extending the time set in OnEnable.
  PickNextPlayTime();
  nextPlayTime += initialAdditionalWait;
}

void RegisterPlayAnimationsRandomlyClass() {
  auto builder = engine::ClassDB::Class<PlayAnimationsRandomly, engine::Behaviour>("PlayAnimationsRandomly");
  RandomPlayer::BindShared(builder);
  builder.Field("randomAnimations", &PlayAnimationsRandomly::randomAnimations)
      .Method("PickNextPlayTime", &PlayAnimationsRandomly::PickNextPlayTime)
      .Method("PlayAnimation", &PlayAnimationsRandomly::PlayAnimation);
}

}  // namespace game
