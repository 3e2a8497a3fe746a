#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class BlinkerParameters;
class Health;
class InfoMessage;
class LookAtXYZ;
struct OnShotParameters;

// Something in the level that the hero collects without walking to it: by shooting it, when it
// reaches the edge of the screen, or on its own a staggered moment after it was dropped. The base
// spawns the collect effects, hides the pickup, shows the banner text and tells the other
// components of its object with "OnPickedUp"; subclasses add what the pickup gives.
class PickupItem : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> pickupEffect;
  engine::Ref<engine::GameObject> pickupEffect2;
  // Replaces pickupEffect when collected at the screen edge.
  engine::Ref<engine::GameObject> auoPickupEffect;
  bool infinitePickups = false;
  std::string pickupMessage;
  // Parts moved along the look-at axis by the pickup's depth beyond scaleFrom.
  std::vector<engine::Ref<engine::Transform>> fakeScaleLayers;
  float scaleFrom = 0.0f;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<LookAtXYZ> lookAt;
  bool PickupOnlyIfAlive = true;
  bool autoScreenEdgePickup = false;
  bool autoPickup = false;
  // Own transform when empty at creation.
  engine::Ref<engine::Transform> effectSpawn;
  engine::Ref<BlinkerParameters> blinkerParameters;
  float autoPickupDelay = 0.2f;
  float additionalAutoPickupDelay = 0.1f;

  // State.
  engine::Ref<InfoMessage> infoMessage;
  engine::Ref<Health> playerHealth;
  bool pickedUp = false;
  engine::Ref<engine::Camera> cam;
  // Every collider of the pickup and its children, inactive ones included.
  std::vector<engine::Ref<engine::Collider>> colliders;
  // Real time left before the auto pickup.
  float pickupTime = 0.0f;
  bool autoPickupActive = false;

  // Collects as the shot's pickup.
  void OnShot();
  // Arms the staggered auto pickup of a dropped item.
  void AutoPickup(std::int32_t dropIndex);
  virtual void PickedUp();
  virtual void PickedUp(engine::GameObject* effect1, engine::GameObject* effect2);
  // Deactivates a collected pickup; bound to scene events such as the end of its collect clip.
  virtual void Disable();

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 protected:
  // Finds the hero's components at post-load; subclasses find theirs and then run the base.
  virtual void OnPostLoadSpecific();
  // What the pickup gives; the effect instances spawned for this collection, or null.
  virtual void PickedUpSpecific(engine::GameObject* effect1Instance, engine::GameObject* effect2Instance);

  void SetCollidersEnabled(bool enabled);

 private:
  void OnPostLoad();
  void ApplyFakeScale();
  [[nodiscard]] bool AtScreenEdge() const;
};

void RegisterPickupItemClass();

}  // namespace game
