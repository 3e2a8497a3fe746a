#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class BlinkerParameters;
class ConsumableItemHUDButton;
class InfoMessage;
class PlayerAnimation;
class PlayerArmourController;
class QzMusicController;

// The robot-armour power-up on its HUD button's object: for a while in game time the hero wears
// the robot armour and cannot be hurt, with robot music; shortly before the end he blinks and the
// level's music comes back as a warning.
class RoboInvicibility final : public engine::Behaviour {
 public:
  // Scene data.
  float roboInvincibilityTime = 20.0f;
  engine::Ref<BlinkerParameters> invincibilityEffect;
  engine::Ref<engine::AnimationClip> roboFlashOn;
  engine::Ref<engine::AnimationClip> roboFlashTimeout;
  engine::Ref<engine::AudioClip> roboMusic;
  engine::Ref<ConsumableItemHUDButton> hudButton;
  engine::Ref<engine::GameObject> playerPowerUpEffect;

  // Collaborators, taken again after every load (the HUD outlives the levels).
  engine::Ref<PlayerArmourController> armourController;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::GameObject> playerModelObject;
  engine::Ref<QzMusicController> musicController;
  engine::Ref<InfoMessage> message;

  // State.
  float timer = 0.0f;
  bool roboOn = false;
  bool warnStarted = false;
  // The warning clip's length less 0.1 s: the warning starts that long before the end.
  float timeoutAnimationLength = 0.0f;

  void OnUseItem();
  void RoboWarnTimeout();
  void RoboInvincibilityOver();
  // Clears the running flag and nothing else.
  void ResetPowerUp() { roboOn = false; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Post-load phase 1.
  void OnPostLoad();

 private:
  // Blinks the hero's model with `clip`.
  void Blink(const engine::Ref<engine::AnimationClip>& clip);
};

void RegisterRoboInvicibilityClass();

}  // namespace game
