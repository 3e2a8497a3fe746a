#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

struct BallisticShellParameters;

// The aiming arc of a held shell, on a pooled line object hanging from the hand: it grows to full
// length after it is shown and, once the shell is thrown, fades out and goes back to the pool.
class TrajectoryLine final : public engine::Behaviour {
 public:
  engine::Color c1{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  engine::Color c2{1.0f, 0.0f, 0.0f, 1.0f};
  float lineWidth = 0.5f;
  std::int32_t lengthOfLineRenderer = 20;
  float animateLineOnDuration = 0.3f;
  float fadeLineOffDuration = 0.5f;

  bool fading = false;
  float fadeTime = 0.0f;
  float animateOnTime = 0.0f;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Vector3> points;

  void SetShellParameters(BallisticShellParameters* newShellParameters);
  // The record shown, or null once its holder is gone.
  [[nodiscard]] BallisticShellParameters* ShellParameters() const;
  void StartFade() { fading = true; }
  void StopFade() {
    fading = false;
    fadeTime = 0.0f;
  }
  void DrawTrajectory();

  void Awake() override;
  void Start() override;
  void Update() override { DrawTrajectory(); }
  void OnDisable() override { StopFade(); }

 private:
  // Not owned: the record lives in its holder, read only while `shellOwner_` lives (when set).
  BallisticShellParameters* shellParameters_ = nullptr;
  engine::Ref<engine::Behaviour> shellOwner_;
};

void RegisterTrajectoryLineClass();

}  // namespace game
