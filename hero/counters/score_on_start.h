#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class ComboCounter;
class ScoreCounter;

// The award of a kill callout or a scored pickup: combo multiplier, combo hits and time, score
// and coins, given in its first frame (again on every pooled reuse), when picked up, or only on a
// direct call.
class ScoreOnStart final : public engine::Behaviour {
 public:
  enum class ScoreWhen : std::int32_t { Start = 0, Custom = 1, OnPickedup = 2 };

  // Scene data.
  std::int32_t comboMultiplierAddition = 1;
  std::int32_t comboHitsAddition = 0;
  std::int32_t scoreAddition = 0;
  std::int32_t coinsAddition = 0;
  engine::Ref<engine::TextMesh> multiplierText;
  engine::Ref<engine::TextMesh> additionText;
  float additionComboTime = 0.0f;
  ScoreWhen scoreWhen = ScoreWhen::Start;
  std::int32_t priority = 0;  // rank among competing callouts

  // Found when created.
  engine::Ref<ComboCounter> comboCounter;
  engine::Ref<ScoreCounter> scoreCounter;

  void Score();
  void OnPickedUp();

  void Awake() override;
  void Start() override;
};

void RegisterScoreOnStartClass();

}  // namespace game
