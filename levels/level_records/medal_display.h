#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/scene_behaviours/blinker_parameters.h"

namespace game {

// One row of medal slots: full medals, then the next one filled part way over its empty image.
// Shown at once (DisplayMedals) or filled animated towards a target that only rises, one medal
// awarded per frame at most, each award sounding a little higher than the one before.
class MedalDisplay final : public engine::Behaviour {
 public:
  // Scene data: the medal image of each slot, slot 0 first; the empty-slot images and the fill
  // players may be fewer or missing.
  std::vector<engine::Ref<engine::Renderer>> medalRenderers;
  std::vector<engine::Ref<engine::Renderer>> emptyMedalRenderers;
  std::vector<engine::Ref<engine::Animation>> medalAniamtion;
  engine::Ref<BlinkerParameters> blinkerParameters;
  float pitchIncrement = 0.1f;
  std::int32_t maxVisibleMedals = 0;
  // Medals per second of game time.
  float fillVelocity = 3.0f;
  // Used as a pose: 0 empty, 1 full.
  engine::Ref<engine::AnimationClip> medalFillAnimation;
  std::string medalFillAnimationName;
  engine::Ref<engine::Material> fillMaterial;
  engine::Ref<engine::Material> awardedMaterial;
  // The animation's goal and what is shown.
  std::int32_t targetFullMedals = 0;
  float targetPercentage = 0.0f;
  std::int32_t actuallyDisplayedFull = 0;
  float actuallyDisplayedPercentage = 0.0f;

  // Hides both images of every slot from `count` on.
  void SetMaxVisibleMedals(std::int32_t count);
  void DisplayMedals(std::int32_t count, float percentage);
  // Raises the goal: more full medals, or the same number filled further. The goal never falls.
  void SetDisplayMedalsTarget(std::int32_t count, float newPercentage);
  void ResetActuallyDisplayed();
  void DisplayNextMedal();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] engine::Renderer* Medal(std::int32_t slot) const;
  [[nodiscard]] engine::Renderer* Empty(std::int32_t slot) const;
  [[nodiscard]] engine::Animation* Player(std::int32_t slot) const;
  [[nodiscard]] engine::AnimationState* FillState(std::int32_t slot) const;
  void SetFill(std::int32_t slot, float normalizedTime) const;
  static void Show(engine::Renderer* renderer, bool shown);
  static void Look(engine::Renderer* renderer, engine::Material* material);
};

void RegisterMedalDisplayClass();

}  // namespace game
