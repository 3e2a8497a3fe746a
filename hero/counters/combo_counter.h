#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animation_state_ref.h"
#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class FastDigits;
class ScoreCounter;
class SlideOnOff;
class StatCounter;
class StatCounterFloat;

// The running combo of hits on the HUD object tagged "ComboCounter": every accepted hit adds its
// damage and buys time on the combo's bar; a finish scores a combo that reached the activation
// count, a kill ends it as lost. Listeners on the object and the registered listener objects hear
// every change as a named message with the new count. A scored combo reaches the mission score
// counter once its display has slid off.
//
// A combo finished short of the activation count stays open with an empty bar, so later hits
// continue it; without HUD renderers the bar still runs out (only the display is not driven).
class ComboCounter final : public engine::Behaviour {
 public:
  // Scene data.
  float timeOut = 1.0f;
  float timeoutAdditionPerHit = 0.2f;  // per unit of damage
  std::int32_t comboActivationCount = 3;
  engine::Ref<SlideOnOff> slideOnOff;  // the object's own when unset
  engine::Ref<StatCounterFloat> comboCounter;
  engine::Ref<StatCounter> multiplyCounter;
  engine::Ref<FastDigits> multiplierCount;
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<engine::AnimationClip> comboHitsGainAnimation;
  engine::Ref<engine::AnimationClip> comboMultiGainAnimation;
  // The bar: it never holds more than this clip's length.
  engine::Ref<engine::AnimationClip> comboTimeoutAnimation;
  engine::Ref<engine::AnimationClip> killComboAnimation;
  engine::Ref<engine::AudioClip> multiplierAdded;
  engine::Ref<engine::AudioClip> comboTallied;
  engine::Ref<engine::AudioClip> comboLost;
  std::vector<engine::Ref<engine::GameObject>> comboEventListeners;
  // Every HUD renderer copies this one's enabled state each frame.
  engine::Ref<engine::Renderer> hudRenderersEnabled;

  // Run-time state.
  float timeoutTimer = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> comboEventListenersList;
  bool comboGoing = false;
  std::vector<engine::Ref<engine::Renderer>> hudRenderers;  // under the animation node
  engine::Ref<ScoreCounter> scoreCounter;
  engine::AnimationStateRef comboTimeoutAnimationState;
  float comboPitch = 1.0f;
  float timeOutSpeed = 1.0f;
  float blendedTimeoutAnimationTime = 0.0f;
  float timeOutBlendVelocity = 0.0f;

  [[nodiscard]] bool ComboGoing() const { return comboGoing; }
  [[nodiscard]] std::int32_t ComboCount() const;
  // Sets the count and slides the display on.
  void SetComboCount(std::int32_t count);

  // Adds hits (an addition of 0 counts as 1).
  void AddCombo(float addition);
  // One hit, except in accuracy scoring.
  void AddCombo();
  void AddMultiplier(std::int32_t addition);
  void AddMultiplier() { AddMultiplier(1); }
  void AddComboTime(float additionComboTime);
  // Ends the running combo and scores it once it reached the activation count.
  void FinishCombo();
  // Ends the running combo as lost.
  void KillCombo();
  // At each level start.
  void Reset();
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
  void Update() override;

 private:
  // Counters back to 0 hits and a multiplier of 1, their displays left as they are.
  void ClearCounts();
  // Stops and plays the clip's state on the animation node.
  void Restart(const engine::Ref<engine::AnimationClip>& clip) const;
  void PlaySound(const engine::Ref<engine::AudioClip>& clip, float pitch) const;
  [[nodiscard]] std::int32_t ComboScore() const;
};

void RegisterComboCounterClass();

}  // namespace game
