#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "levels/level_objects/cover.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIButton;

// A checkpoint zone: what enters it hears "OnSpawnEnter" with the zone's parameters, upwards.
class Spawn final : public engine::Behaviour {
 public:
  struct SpawnParameters {
    engine::Ref<engine::Transform> spawnLocation;
    bool usePlayerPosition = false;
  };
  SpawnParameters spawnParameters;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Announce(engine::GameObject* other);
};

// A speed zone: what enters it hears "OnSpeedModifierEnter" with the zone, upwards.
class SpeedModifier final : public engine::Behaviour {
 public:
  float speedModifier = 1.0f;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Announce(engine::GameObject* other);
};

// A zone that ties a HUD element to the hero: while the hero's main collider is inside, his jump
// input can fire the element's button, and its help shows when he is stuck.
class UIElementEnabler final : public engine::Behaviour {
 public:
  bool triggerWithGesture = true;
  bool helpWhenStuck = true;
  engine::Ref<engine::GameObject> uiElement;
  engine::Ref<UIButton> button;

  void GestureTrigger();
  void ShowHelp();
  void HideHelp();

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

void RegisterHeroZoneClasses();

}  // namespace game
