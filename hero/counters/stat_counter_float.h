#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class TextMesh;
}

namespace game {

class FastDigits;

// A fractional count the HUD shows (the combo count); never saved. Like StatCounter, every change
// refreshes the optional text mesh and digit display, which shows the count rounded up.
class StatCounterFloat final : public engine::Behaviour {
 public:
  static constexpr std::int32_t kInfinityCount = std::numeric_limits<std::int32_t>::max();
  static constexpr float kInfinityValue = std::numeric_limits<float>::max();

  engine::Ref<engine::TextMesh> hudElement;
  engine::Ref<FastDigits> fastDigits;
  std::string statName;  // only for messages
  bool infinity = false;
  float floatValue = 0.0f;
  bool resetOnLevelLoad = true;

  // The largest finite float while infinity is set.
  [[nodiscard]] float Value() const { return infinity ? kInfinityValue : floatValue; }
  void SetValue(float value);
  // The value rounded up to the next whole number (held inside the 32-bit range; not a number reads
  // 0); the largest 32-bit integer while infinity is set.
  [[nodiscard]] std::int32_t Count() const;
  void SetCount(std::int32_t value);
  void SetCountIgnoreText(float value) { floatValue = value; }
  [[nodiscard]] bool Infinity() const { return infinity; }
  void SetInfinity(bool value);
  void Increment();
  void Decrement();
  void AddCount(float addition);
  void SetHudText();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  [[nodiscard]] std::int32_t RoundedUp() const;
};

void RegisterStatCounterFloatClass();

}  // namespace game
