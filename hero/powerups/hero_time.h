#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class ComboCounter;
class ConsumableItemHUDButton;
class InfoMessage;
class PlayerAnimation;
class PlayerArmourController;
class PlayerShooting;
class QzMusicController;
class SlowTimeController;

// The hero-time power-up on its HUD button's object: slow motion, the hero-time music, the hero's
// hero-time clips and shooting, and a combo that runs out half as fast, for a countdown in capped
// real time that the slow motion does not slow (nor a pause stop).
class HeroTime final : public engine::Behaviour {
 public:
  // Scene data.
  float timeScale = 0.2f;
  float slowDownTime = 0.3f;
  float speedUpTime = 0.3f;
  float heroTimeDuration = 20.0f;
  engine::Ref<ComboCounter> comboCounter;
  engine::Ref<engine::GameObject> playerPowerUpEffect;
  engine::Ref<engine::AudioClip> heroMusic;
  engine::Ref<ConsumableItemHUDButton> hudButton;

  // Collaborators. The slow-time controller belongs to each scene: it is taken again after every
  // load, and a running hero time asks the new one for its slow motion.
  engine::Ref<SlowTimeController> slowTimeController;
  engine::Ref<QzMusicController> musicController;
  engine::Ref<InfoMessage> message;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<PlayerShooting> playerShooting;
  engine::Ref<PlayerArmourController> playerArmourController;

  // State.
  float timer = 0.0f;
  bool heroTimeActive = false;

  // The newest HeroTime created, or null.
  [[nodiscard]] static HeroTime* GetInstance();
  [[nodiscard]] bool Active() const { return heroTimeActive; }
  // Clears the running flag; a running hero time also gives the combo back its normal speed, as
  // the combo outlives the level that the reset leaves.
  void ResetPowerUp();
  void StartHeroTimeEffects();
  void HeroTimeOver();
  void OnUseItem();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Post-load phase 1, after every load: the hero's components and the scene's slow motion.
  void OnPostLoad();
};

void RegisterHeroTimeClass();

}  // namespace game
