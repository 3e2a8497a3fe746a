#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "hero/statistics/statistics_manager.h"

namespace engine {
class TextMesh;
}

namespace game {

class FastDigits;

// An integer the HUD shows and gameplay counts. Every change is written to the optional text mesh
// and digit display; infinity stands for an unlimited amount. Sums stop at the 32-bit limits.
class StatCounter final : public engine::Behaviour {
 public:
  static constexpr std::int32_t kInfinityCount = std::numeric_limits<std::int32_t>::max();

  engine::Ref<engine::TextMesh> hudElement;
  engine::Ref<FastDigits> fastDigits;
  std::string statName;  // only for messages
  StatisticsManager::StatID statID = StatisticsManager::StatID::None;
  bool infinity = false;
  std::int32_t count = 0;
  bool resetOnLevelLoad = true;

  // The largest 32-bit integer while infinity is set.
  [[nodiscard]] std::int32_t Count() const { return infinity ? kInfinityCount : count; }
  void SetCount(std::int32_t newCount);
  void SetCountIgnoreText(std::int32_t value) { count = value; }
  [[nodiscard]] bool Infinity() const { return infinity; }
  void SetInfinity(bool value);
  // These change `count` also while infinity is set.
  void Increment();
  void Decrement();
  void AddCount(std::int32_t addition);
  void SetHudText();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

// The counter's Count, or 0 when it is missing or gone.
[[nodiscard]] std::int32_t CountOf(const engine::Ref<StatCounter>& counter);

void RegisterStatCounterClass();

}  // namespace game
