/*
 * Draws a row of medals, either set at once or filled over time towards a goal. DisplayMedals
 * writes both the goal and the shown state; SetDisplayMedalsTarget raises only the goal, and
 * Update then moves the shown state, calling DisplayNextMedal whenever a medal is full. That state
 * is a number of full medals plus the fill of the next, so 2 and 0.4 mean two full medals and a
 * third at 40 percent. SetMaxVisibleMedals must run after Awake and before DisplayMedals, since
 * Awake sets the limit to 0 and DisplayMedals draws nothing beyond it.
 */
#include "levels/level_records/medal_display.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

template <typename T>
T* SlotOf(const std::vector<engine::Ref<T>>& list, std::int32_t slot) {
  // The lists may differ in length, so a slot outside this one gives null, which callers treat as
  // nothing to draw.
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) return nullptr;
  return Live(list[static_cast<std::size_t>(slot)]);
}

std::int32_t CountOf(const auto& list) { return static_cast<std::int32_t>(list.size()); }

}  // namespace

engine::Renderer* MedalDisplay::Medal(std::int32_t slot) const { return SlotOf(medalRenderers, slot); }
engine::Renderer* MedalDisplay::Empty(std::int32_t slot) const { return SlotOf(emptyMedalRenderers, slot); }
engine::Animation* MedalDisplay::Player(std::int32_t slot) const { return SlotOf(medalAniamtion, slot); }

engine::AnimationState* MedalDisplay::FillState(std::int32_t slot) const {
  engine::Animation* player = Player(slot);
  return player ? player->GetState(medalFillAnimationName) : nullptr;
}

void MedalDisplay::SetFill(std::int32_t slot, float normalizedTime) const {
  if (engine::AnimationState* state = FillState(slot)) state->SetNormalizedTime(normalizedTime);
}

void MedalDisplay::Show(engine::Renderer* renderer, bool shown) {
  if (renderer) renderer->SetEnabled(shown);
}

// A missing material leaves the renderer with the one it has.
void MedalDisplay::Look(engine::Renderer* renderer, engine::Material* material) {
  if (renderer && material) renderer->SetSharedMaterial(material);
}

void MedalDisplay::Awake() {
  for (std::int32_t i = 0; i < CountOf(medalRenderers); ++i) Show(Medal(i), false);
  for (std::int32_t i = 0; i < CountOf(emptyMedalRenderers); ++i) Show(Empty(i), true);
  maxVisibleMedals = 0;
  // Without a clip, medalFillAnimationName keeps the value it already had.
  if (const engine::AnimationClip* clip = medalFillAnimation.Get()) medalFillAnimationName = clip->name();
}

void MedalDisplay::OnEnable() {
  // Until a limit is set there is nothing to restore.
  if (maxVisibleMedals == 0) return;
  for (std::int32_t i = 0; i < maxVisibleMedals; ++i) {
    if (engine::AnimationState* state = FillState(i)) {
      state->SetEnabled(true);
      state->SetSpeed(0.0f);
    }
  }
  DisplayMedals(actuallyDisplayedFull, actuallyDisplayedPercentage);
}

void MedalDisplay::SetMaxVisibleMedals(std::int32_t count) {
  maxVisibleMedals = count;
  // A negative count is taken as 0, so the loop hides the whole row and never starts below slot 0.
  for (std::int32_t i = std::max(count, 0); i < CountOf(medalRenderers); ++i) Show(Medal(i), false);
  for (std::int32_t i = std::max(count, 0); i < CountOf(emptyMedalRenderers); ++i) Show(Empty(i), false);
  targetPercentage = 0.0f;
  actuallyDisplayedPercentage = 0.0f;
}

void MedalDisplay::DisplayMedals(std::int32_t count, float percentage) {
  // Slots are capped by the number of medal images, but full only by the limit. With a limit of 5,
  // a count of 2 and 0.4, slots 0 and 1 are awarded, slot 2 is filled to 0.4, and slots 3 and 4
  // stay empty.
  const std::int32_t slots = std::min(maxVisibleMedals, CountOf(medalRenderers));
  const std::int32_t full = std::min(maxVisibleMedals, count);
  // Each visible slot first goes back to empty, so a lower count than before leaves no old medal
  // showing.
  for (std::int32_t i = 0; i < slots; ++i) {
    engine::Renderer* medal = Medal(i);
    Show(medal, false);
    if (engine::Animation* player = Player(i)) {
      Look(medal, fillMaterial.Get());
      if (engine::AnimationState* state = FillState(i)) {
        state->SetLayer(1);
        // The state plays at speed 0, so time never moves it and SetFill alone decides the pose.
        player->Play(medalFillAnimationName);
        state->SetNormalizedTime(0.0f);
        state->SetSpeed(0.0f);
      }
    }
    Show(Empty(i), true);
  }
  for (std::int32_t i = 0; i < std::min(slots, full); ++i) {
    engine::Renderer* medal = Medal(i);
    Show(medal, true);
    Look(medal, awardedMaterial.Get());
    SetFill(i, 1.0f);
    Show(Empty(i), false);
  }
  // A full row has no next medal to fill, and a negative count has no valid slot.
  if (!medalAniamtion.empty() && full < slots && full < CountOf(medalAniamtion) && full >= 0) {
    engine::Renderer* next = Medal(full);
    Show(next, true);
    Look(next, fillMaterial.Get());
    SetFill(full, percentage);
  }
  // Goal and shown state are made equal, so the next Update has nothing to animate.
  targetPercentage = actuallyDisplayedPercentage = percentage;
  targetFullMedals = actuallyDisplayedFull = full;
}

void MedalDisplay::SetDisplayMedalsTarget(std::int32_t count, float newPercentage) {
  // A higher count takes its percentage even if that is lower: going from 2 and 0.8 to 3 and 0.1
  // is still a rise.
  if (count > targetFullMedals) {
    targetFullMedals = count;
    targetPercentage = newPercentage;
  } else if (newPercentage > targetPercentage) {
    targetPercentage = newPercentage;
  }
}

void MedalDisplay::ResetActuallyDisplayed() {
  actuallyDisplayedFull = 0;
  actuallyDisplayedPercentage = 0.0f;
}

void MedalDisplay::Update() {
  if (targetFullMedals >= actuallyDisplayedFull) {
    actuallyDisplayedPercentage += fillVelocity * engine::Time::deltaTime();
    // The cap applies only on the last medal. Before that the value may pass 1, which is what
    // triggers an award in the step below.
    if (actuallyDisplayedFull == targetFullMedals)
      actuallyDisplayedPercentage = std::min(actuallyDisplayedPercentage, targetPercentage);
    if (engine::Animation* player = Player(actuallyDisplayedFull)) {
      SetFill(actuallyDisplayedFull, std::min(actuallyDisplayedPercentage, 1.0f));
      player->Sample();
    }
  }
  if (actuallyDisplayedPercentage >= 1.0f && actuallyDisplayedFull < targetFullMedals) {
    // The surplus carries over: at a velocity of 3, a frame of 0.1 seconds takes 0.9 to 1.2, and
    // the next medal goes on from 0.2.
    actuallyDisplayedPercentage -= 1.0f;
    DisplayNextMedal();
  }
}

void MedalDisplay::DisplayNextMedal() {
  const std::int32_t n = actuallyDisplayedFull;
  // The next slot starts filling only when it is one of the visible ones: a row may hold more
  // images than it shows.
  if (engine::Renderer* next = Medal(n + 1); next && n + 1 < maxVisibleMedals) {
    Show(next, true);
    if (Player(n + 1)) {
      Look(next, fillMaterial.Get());
      SetFill(n + 1, 0.0f);
    }
  }
  Show(Empty(n), false);
  if (engine::Animation* player = Player(n)) {
    Look(Medal(n), awardedMaterial.Get());
    SetFill(n, 1.0f);
    player->Play();
  }
  if (auto* sound = GetComponent<engine::AudioSource>()) {
    // With an increment of 0.1, slot 0 sounds at pitch 1.0 and slot 3 at 1.3.
    sound->pitch = pitchIncrement * static_cast<float>(n) + 1.0f;
    sound->Play();
  }
  // The count moves on last, since the steps above address the finished slot by its old value.
  actuallyDisplayedFull = n + 1;
}

void RegisterMedalDisplayClass() {
  using T = MedalDisplay;
  engine::ClassDB::Class<T, engine::Behaviour>("MedalDisplay")
      .Field("medalRenderers", &T::medalRenderers)
      .Field("emptyMedalRenderers", &T::emptyMedalRenderers)
      .Field("medalAniamtion", &T::medalAniamtion)
      .Field("blinkerParameters", &T::blinkerParameters)
      .Field("pitchIncrement", &T::pitchIncrement)
      .Field("maxVisibleMedals", &T::maxVisibleMedals)
      .Field("fillVelocity", &T::fillVelocity)
      .Field("medalFillAnimation", &T::medalFillAnimation)
      .Field("medalFillAnimationName", &T::medalFillAnimationName)
      .Field("fillMaterial", &T::fillMaterial)
      .Field("awardedMaterial", &T::awardedMaterial)
      .Field("targetFullMedals", &T::targetFullMedals)
      .Field("targetPercentage", &T::targetPercentage)
      .Field("actuallyDisplayedFull", &T::actuallyDisplayedFull)
      .Field("actuallyDisplayedPercentage", &T::actuallyDisplayedPercentage)
      .Method("SetMaxVisibleMedals", &T::SetMaxVisibleMedals)
      .Method("DisplayMedals", &T::DisplayMedals)
      .Method("SetDisplayMedalsTarget", &T::SetDisplayMedalsTarget)
      .Method("ResetActuallyDisplayed", &T::ResetActuallyDisplayed)
      .Method("DisplayNextMedal", &T::DisplayNextMedal);
}

}  // namespace game
