#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Spawns a template from the object pool at a spawn transform when a chosen event happens, once
// or as a run of `count` spawns `interval` seconds apart. Subclasses override Spawn and the
// per-frame step; every spawn of a run goes through the virtual Spawn.
class SpawnObject : public engine::Behaviour {
 public:
  enum class SpawnOn : std::int32_t {
    Start = 0,
    Timeout = 1,
    Death = 2,
    Collision = 3,
    Trigger = 4,
    DeathTimeout = 5,
    CustomEvent = 6,
    OnShot = 7,
  };

  // Scene data.
  engine::Ref<engine::GameObject> spawnObject;
  float delay = 0.0f;
  // Own transform when empty at creation.
  engine::Ref<engine::Transform> spawnTransform;
  // On world axes, not rotated.
  engine::Vector3 spawnOffset{0.0f};
  // Euler degrees, applied in the spawn transform's own frame.
  engine::Vector3 spawnAngularOffset{0.0f};
  bool useRotation = true;
  bool parentToSpawnNode = false;
  // Own rigid body when empty at creation (may stay empty).
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  bool preserveMomentium = false;
  bool spawnOnce = false;
  bool dontCollideWithSpawner = false;
  std::int32_t count = 1;
  float interval = 1.0f;
  bool useRealtimeDelta = false;
  SpawnOn spawnOn = SpawnOn::Timeout;
  // State: spawnedOnce and killTriggered last for the component's life, also across pool reuse.
  bool spawnedOnce = false;
  bool killTriggered = false;
  std::int32_t spawnedCount = 0;
  // Countdown to the next spawn; it runs only while above 0.
  float spawnNext = 0.0f;

  // The object this call spawned, or null.
  virtual engine::GameObject* Spawn();
  // Restarts the countdown at `delay`, for scene events.
  void TimeOutSpawn() { spawnNext = delay; }
  // Messages; their arguments are not read.
  void OnKill();
  void OnShot();

  void Awake() override;
  // The first frame, again whenever the pool hands the object out anew.
  void Start() override;
  // The per-frame countdown.
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

 private:
  // Set while the outermost Spawn of a zero-interval run loops over the rest of the run.
  bool inZeroIntervalRun_ = false;
};

void RegisterSpawnObjectClass();

}  // namespace game
