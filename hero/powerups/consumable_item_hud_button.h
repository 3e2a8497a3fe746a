#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class AudioSource;
class TextMesh;
}  // namespace engine

namespace game {

class StoreItem;

// A HUD button of one consumable power-up. It shows the units left of its store item, or the
// countdown while the power-up runs; a press spends one unit and starts the power-up on its own
// object with "OnUseItem", and the power-up's "OnItemUseOver" brings the button back. The
// buttons live for the whole run, across level loads.
class ConsumableItemHUDButton final : public engine::Behaviour {
 public:
  enum class ConsumableState : std::int32_t { NoQuantity = 0, InUse = 1, NotInUse = 2, Disabled = 3, NotSet = 4 };
  static constexpr int kStateCount = 5;

  // Scene data.
  bool cacheMeWithTag = true;
  std::string storeItemId;
  engine::Ref<engine::TextMesh> counterDisplay;
  engine::Ref<engine::TextMesh> timerDisplay;
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<engine::AnimationClip> inUseAnimation;
  engine::Ref<engine::AnimationClip> notInUseAnimation;
  engine::Ref<engine::AnimationClip> zeroQuantityAnimation;
  // The menu manager's source when not set.
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> usePowerUp;
  engine::Ref<engine::AudioClip> powerupOver;
  engine::Ref<engine::AudioClip> timerTick;
  // Seconds left below which the countdown ticks every 1, 0.5, 0.2 and 0.1 seconds.
  std::int32_t countSoundTickThreshold = 20;
  std::int32_t countSoundTickDoubleTimeThreshold = 4;
  std::int32_t countSoundTickTrippleTimeThreshold = 2;
  std::int32_t countSoundTickQuadTimeThreshold = 1;

  // State.
  ConsumableState state = ConsumableState::NoQuantity;
  // The clip name per state, by the state's value.
  std::vector<std::string> stateAnimationNames;
  engine::Ref<StoreItem> storeItem;
  bool stateChanged = false;
  bool usedThisLevel = false;
  bool usePowerupOncePlatform = false;
  // Holds that disable the button; never below 0.
  std::int32_t disableCount = 0;
  // Time left at which the countdown last ticked.
  float soundLastPlayed = 0.0f;

  void Pressed();
  void Consume() { Consume(false); }
  void Consume(bool hudButtonTriggered);
  // Starts the power-up without spending a unit.
  void UseItem();
  void OnItemUseOver();
  void SetTimer(float time);
  void ResetButton();
  void Enable();
  void Disable();
  [[nodiscard]] bool CanUseAirStrike() const { return disableCount == 0; }
  void OnQuantityChanged(std::int32_t quantity);
  void UpdateButton();
  void UpdateStateAnimations();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // Post-load phase 2, at every level: a new level allows a new use.
  void OnPostLoad2();

 private:
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip) const;
  void Tick();
};

void RegisterConsumableItemHUDButtonClass();

}  // namespace game
