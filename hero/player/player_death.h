#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "hero/combat/damage_types.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class InfoMessage;
class UIMenuManager;

// The hero's game over. Every hit spoils the no-damage achievements; a real death (not a contact
// hazard's sham one) spoils the no-death ones, shows the game-over banner, leaves a pool of blood
// unless the hero fell, and opens the continue screen, or the timebomb tally where the mode has
// no continues.
class PlayerDeath final : public engine::Behaviour {
 public:
  // Scene data.
  std::string gameOverText = "Game Over";
  engine::Ref<engine::AudioClip> gameOverSound;
  float deadMessageDelay = 0.5f;  // the message stays this long after it has slid on
  std::string continueScreenName = "ContinueScreen";
  std::string tallyScreenName = "TimebombTally";
  engine::Ref<engine::GameObject> poolOfBlood;  // taken from the pool
  float bloodPoolDelay = 0.75f;
  engine::Ref<engine::Transform> bloodPoolSpawn;

  // Taken when created.
  engine::Ref<InfoMessage> infoMessage;
  engine::Ref<UIMenuManager> menuManager;
  // The type of the last damage received.
  DamageType damageType = DamageType::Bullet;

  void OnDamaged(OnDamagedParameters& parameters);
  void OnKill(bool gameOver);
  void SpawnBlood();

  void Awake() override;

 private:
  engine::Routine DeathSequence();
};

void RegisterPlayerDeathClass();

}  // namespace game
