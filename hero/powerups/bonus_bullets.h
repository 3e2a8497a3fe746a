#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ConsumableItemHUDButton;
class InfoMessage;
class PlayerAnimation;
class PlayerShooting;

// The super-ammo power-up on its HUD button's object: the hero shoots bonus bullets for a while
// in game time. Carried into the next level, it switches the new hero's bonus bullets on.
class BonusBullets final : public engine::Behaviour {
 public:
  // Scene data.
  float bonusBulletTime = 20.0f;
  engine::Ref<ConsumableItemHUDButton> hudButton;
  engine::Ref<engine::GameObject> playerPowerUpEffect;

  // Collaborators: the hero's, taken again after every load.
  engine::Ref<PlayerShooting> playerShooting;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<InfoMessage> message;

  // State.
  float timer = 0.0f;
  bool bonusBulletsOn = false;

  void OnUseItem();
  void BonusOver();
  // Clears the running flag and nothing else.
  void ResetPowerUp() { bonusBulletsOn = false; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Post-load phase 2.
  void OnPostLoad2();
};

void RegisterBonusBulletsClass();

}  // namespace game
