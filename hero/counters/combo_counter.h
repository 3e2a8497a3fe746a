#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class GameObject;
}  // namespace engine

namespace game {

class SlideOnOff;
class StatCounter;
class StatCounterFloat;

// The running combo of hits on the HUD object tagged "ComboCounter": every accepted hit adds its
// damage and buys time on the combo's bar; a finish scores a combo that reached the activation
// count, a kill ends it as lost. Listeners on the object and the registered listener objects hear
// every change as a named message with the new count.
//
// This is the counting core; the display clips, sounds, the bar's per-frame run-out and the
// hand-over of the score to the mission score counter come with that counter.
class ComboCounter final : public engine::Behaviour {
 public:
  // Scene data.
  float timeOut = 1.0f;
  float timeoutAdditionPerHit = 0.2f;  // per unit of damage
  std::int32_t comboActivationCount = 3;
  engine::Ref<SlideOnOff> slideOnOff;  // the object's own when unset
  engine::Ref<StatCounterFloat> comboCounter;
  engine::Ref<StatCounter> multiplyCounter;
  // The bar never holds more than this clip's length.
  engine::Ref<engine::AnimationClip> comboTimeoutAnimation;
  std::vector<engine::Ref<engine::GameObject>> comboEventListeners;

  // Run-time state.
  float timeoutTimer = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> comboEventListenersList;
  bool comboGoing = false;
  float comboPitch = 1.0f;
  float timeOutSpeed = 1.0f;
  float blendedTimeoutAnimationTime = 0.0f;
  float timeOutBlendVelocity = 0.0f;

  [[nodiscard]] bool ComboGoing() const { return comboGoing; }
  [[nodiscard]] std::int32_t ComboCount() const;

  // Adds hits (an addition of 0 counts as 1).
  void AddCombo(float addition);
  void AddComboTime(float additionComboTime);
  // Ends the running combo and scores it once it reached the activation count.
  void FinishCombo();
  // Ends the running combo as lost.
  void KillCombo();
  void BeginCombo();
  void ComboAddition(float addition);
  void SetDisplay();
  [[nodiscard]] bool ComboActivated() const;
  void SendListenerMessage(engine::Name message, std::int32_t value);
  void RegisterListener(engine::GameObject* listener);
  void RemoveListener(engine::GameObject* listener);
  void Pause() { SetEnabled(false); }
  void Unpause() { SetEnabled(true); }
  void SetTimeOutSpeed(float newSpeed) { timeOutSpeed = newSpeed; }

  void Awake() override;

 private:
  // Counters back to 0 hits and a multiplier of 1, their displays left as they are.
  void ClearCounts();
};

void RegisterComboCounterClass();

}  // namespace game
