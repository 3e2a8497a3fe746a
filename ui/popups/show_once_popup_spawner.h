#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PersistentShowOncePopupData;
class PlayerMovement;
class SpawnObject;

// Spawns a tutorial popup through a level-object spawner, after a delay, the first time its
// situation arises: a hit (in cover, running, at the last point of health), a pickup, or the
// level's start. Shared spawners keep each other quiet for a cool-down after each spawn.
class ShowOncePopupSpawner final : public engine::Behaviour {
 public:
  enum class ShowEvent : std::int32_t {
    OnShot = 0,
    OnShotInCover = 1,
    OnShotRunning = 2,
    PickedUp = 3,
    LastHealthCover = 4,
    LastHealthRunning = 5,
    OnStart = 6,
  };

  // Scene data.
  engine::Ref<engine::GameObject> popupTemplate;
  engine::Ref<SpawnObject> spawnObject;
  ShowEvent showWhen = ShowEvent::OnShot;
  std::string parentTransformName;
  DamageType damageType = DamageType::All;
  float delay = 0.0f;
  bool showOnce = true;
  bool sharedSpawn = false;
  float sharedSpawnTimeOut = 5.0f;

  // Game time until which shared spawners stay quiet.
  static float sharedSpawnLastTime;

  // Found when created.
  engine::Ref<PersistentShowOncePopupData> showOncePopupData;
  engine::Ref<PlayerMovement> playerMovement;

  // The object with that unique tag becomes the spawn point; an unknown tag leaves it as it was.
  void SetSpawnTransform(const std::string& parentNodeName);
  void SetPopupTemplate(engine::GameObject* templ);
  // Spawns the popup and records it as shown (also when nothing was spawned); answers the new
  // instance or null.
  engine::GameObject* Spawn();
  // Requests the popup, unless switched off, held by the shared cool-down or already shown.
  void ShowMe();

  // Messages.
  void OnDamaged(OnDamagedParameters& parameters);
  void OnPickedUp();

  void Awake() override;
  void Start() override;

 private:
  [[nodiscard]] bool Matches(const OnDamagedParameters& parameters) const;
};

void RegisterShowOncePopupSpawnerClass();

}  // namespace game
