#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ConsumableItemHUDButton;

// The air-strike power-up on its HUD button's object: a short salvo of bombs along the stretch of
// level held by the enemies active now, walking from its low x end to its high x end and moving
// along with the running hero.
class AirStrike final : public engine::Behaviour {
 public:
  // Scene data.
  std::int32_t bombCount = 10;
  float initialDropDelay = 0.1f;
  float bombInterval = 0.1f;
  // Random plus or minus on each delay.
  float intervalVariation = 0.03f;
  // Random plus or minus on each bomb's x and z.
  engine::Vector3 halfMinScatter{3.0f, 0.0f, 3.0f};
  // Margin around the enemies' box.
  engine::Vector3 halfBuffer{5.0f, 0.0f, 0.0f};
  engine::Ref<engine::GameObject> bombTemplate;
  // Above the hero.
  float dropHeight = 30.0f;
  engine::Vector3 initialVelocity{5.0f, -1.0f, 0.0f};
  // The button whose timer text the strike writes.
  engine::Ref<ConsumableItemHUDButton> hudButton;

  [[nodiscard]] float GetAirStrikeDuration() const;
  void OnUseItem();
  // Clears the running flag and nothing else.
  void ResetPowerUp() { airStrikeActive = false; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Post-load phase 1: the hero of the new level.
  void OnPostLoad();

  // State (read by tests and the inspector).
  std::vector<engine::Ref<engine::GameObject>> activeCharlies;
  engine::Vector3 min{0.0f};
  engine::Vector3 max{0.0f};
  // The bombs' drift in x during their fall, taken off in advance.
  float dropPositionXOffset = 0.0f;
  float dropPositionX = 0.0f;
  float dropStepX = 0.0f;
  std::int32_t droppedCount = 0;
  engine::Ref<engine::Transform> playerPosition;
  engine::Vector3 initialPlayerPosition{0.0f};
  float dropTimer = 0.0f;
  float timer = 0.0f;
  float airStrikeDuration = 0.0f;
  bool airStrikeActive = false;

 private:
  [[nodiscard]] engine::Vector3 HeroPosition() const;
  void DropBomb();
};

void RegisterAirStrikeClass();

}  // namespace game
