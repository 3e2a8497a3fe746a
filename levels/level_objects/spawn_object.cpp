/*
 * Spawns pooled objects on a chosen event and keeps a run of them going. Hooks and messages
 * compare spawnOn with their own event and then either call Spawn at once or load spawnNext, which
 * Update counts down before calling Spawn. Spawn counts each attempt and reloads spawnNext until
 * the count is reached, so Spawn and Update drive each other through that one field.
 */
#include "levels/level_objects/spawn_object.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"

namespace game {

engine::GameObject* SpawnObject::Spawn() {
  // A refused call returns before anything is counted. With spawnOnce set, a run of 3 therefore
  // gives one object: the second call stops here and leaves the countdown idle.
  if (!enabled() || (spawnOnce && spawnedOnce)) return nullptr;
  spawnedOnce = true;
  // Counted before the pool is asked, so an attempt that yields no object still uses up one place
  // and the run can end.
  spawnedCount += 1;

  // Awake fills an empty link, but the linked node may be gone by now; the component's own
  // transform then takes its place.
  engine::Transform* node = Live(spawnTransform);
  if (!node) node = transform();
  // Without useRotation the base is identity, and the angular offset counts from the world axes.
  const engine::Quaternion base = useRotation ? node->rotation() : glm::identity<engine::Quaternion>();
  const engine::Quaternion rotation = base * engine::EulerToQuaternion(spawnAngularOffset);
  const engine::Vector3 position = node->position() + spawnOffset;
  engine::GameObject* instance = ObjectPoolManager::InstantiatePooled(Live(spawnObject), position, rotation);

  if (instance) {
    if (parentToSpawnNode) {
      instance->transform()->SetParent(node);
      // Set after parenting, so the instance takes on the node's scale: under a node at scale 2, a
      // local scale of 1 shows it at twice its size.
      instance->transform()->SetLocalScale(engine::Vector3(1.0f));
    }
    if (preserveMomentium) {
      const engine::Rigidbody* source = Live(rigidbodyNode);
      // Needs a living source body and a body on the instance; if either is absent, the instance
      // keeps the motion it has.
      if (auto* body = instance->GetComponent<engine::Rigidbody>(); source && body) {
        body->SetVelocity(source->velocity());
        body->SetAngularVelocity(source->angularVelocity());
      }
    }
    if (dontCollideWithSpawner) {
      auto* own = instance->GetComponent<engine::Collider>();
      // The collider to ignore is looked up on the spawn transform's object, which need not be the
      // object that holds this component.
      auto* spawner = node->gameObject()->GetComponent<engine::Collider>();
      if (own && spawner) engine::Physics::IgnoreCollision(own, spawner);
    }
  }

  // Returning here leaves spawnNext unloaded, which ends the run. A later call still spawns one
  // object, but starts no new countdown.
  if (spawnedCount >= count) return instance;
  // A zero interval completes the run inside this call, each spawn through the virtual Spawn. The
  // outermost call loops, so a run of any count takes no stack; the calls it makes only spawn.
  if (interval <= 0.0f && !inZeroIntervalRun_) {
    inZeroIntervalRun_ = true;
    // With count 3 and interval 0, the outer call has made the first object; two inner calls raise
    // spawnedCount from 1 to 3. The caller gets the first instance back.
    while (spawnedCount < count) {
      const std::int32_t before = spawnedCount;
      Spawn();
      // Disabled, spawn-once or an override that declined: the run ends, as it always did.
      if (spawnedCount == before) break;
    }
    inZeroIntervalRun_ = false;
  }
  spawnNext = interval;
  return instance;
}

void SpawnObject::OnKill() {
  if (killTriggered) return;
  if (spawnOn == SpawnOn::DeathTimeout) spawnNext = delay;
  if (spawnOn == SpawnOn::Death) Spawn();
  // Later kill messages stop at the check above, so they neither spawn again nor restart the
  // delay.
  killTriggered = true;
}

void SpawnObject::OnShot() {
  if (spawnOn == SpawnOn::OnShot) Spawn();
}

void SpawnObject::Awake() {
  if (!spawnTransform.IsSet()) spawnTransform = engine::Ref<engine::Transform>(transform());
  if (!rigidbodyNode.IsSet()) rigidbodyNode = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void SpawnObject::Start() {
  // Reset before the branches below, because Spawn advances the count and may load the countdown.
  spawnedCount = 0;
  spawnNext = 0.0f;
  if (spawnOn == SpawnOn::Start) {
    Spawn();
  } else if (spawnOn == SpawnOn::Timeout) {
    spawnNext = delay;
  }
}

void SpawnObject::Update() {
  if (spawnNext <= 0.0f) return;
  // Overshoot is dropped: with 0.01 left and a frame of 0.03 the value becomes -0.02, and Spawn
  // then loads the full interval. At most one call to Spawn comes from each Update.
  spawnNext -= useRealtimeDelta ? DeltaRealtime::deltaRealtimeCapped() : engine::Time::deltaTime();
  if (spawnNext <= 0.0f) Spawn();
}

void SpawnObject::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (spawnOn == SpawnOn::Collision) Spawn();
}

void SpawnObject::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) {
  if (spawnOn == SpawnOn::Trigger) Spawn();
}

void RegisterSpawnObjectClass() {
  using S = SpawnObject;
  engine::ClassDB::Enum<S::SpawnOn>("SpawnObject.SpawnOn", {{"Start", S::SpawnOn::Start},
                                                            {"Timeout", S::SpawnOn::Timeout},
                                                            {"Death", S::SpawnOn::Death},
                                                            {"Collision", S::SpawnOn::Collision},
                                                            {"Trigger", S::SpawnOn::Trigger},
                                                            {"DeathTimeout", S::SpawnOn::DeathTimeout},
                                                            {"CustomEvent", S::SpawnOn::CustomEvent},
                                                            {"OnShot", S::SpawnOn::OnShot}});
  // Spawn and TimeOutSpawn do not look at spawnOn, so a call by name works in every mode,
  // including CustomEvent, which no hook here tests for.
  engine::ClassDB::Class<S, engine::Behaviour>("SpawnObject")
      .Field("spawnObject", &S::spawnObject)
      .Field("delay", &S::delay)
      .Field("spawnTransform", &S::spawnTransform)
      .Field("spawnOffset", &S::spawnOffset)
      .Field("spawnAngularOffset", &S::spawnAngularOffset)
      .Field("useRotation", &S::useRotation)
      .Field("parentToSpawnNode", &S::parentToSpawnNode)
      .Field("rigidbodyNode", &S::rigidbodyNode)
      .Field("preserveMomentium", &S::preserveMomentium)
      .Field("spawnOnce", &S::spawnOnce)
      .Field("spawnedOnce", &S::spawnedOnce)
      .Field("dontCollideWithSpawner", &S::dontCollideWithSpawner)
      .Field("count", &S::count)
      .Field("interval", &S::interval)
      .Field("useRealtimeDelta", &S::useRealtimeDelta)
      .Field("killTriggered", &S::killTriggered)
      .Field("spawnOn", &S::spawnOn)
      .Field("spawnedCount", &S::spawnedCount)
      .Field("spawnNext", &S::spawnNext)
      .Method("Spawn", &S::Spawn)
      .Method("TimeOutSpawn", &S::TimeOutSpawn)
      .Method("OnKill", &S::OnKill)
      .Method("OnShot", &S::OnShot);
}

}  // namespace game
