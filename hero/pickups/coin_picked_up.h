#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The collect effect of a coin: its visible coin flies from where it was collected to the coin
// counter at the top left of the screen in real time, and only on arrival are its coins added to
// the wallet. The effect then goes back to the pool.
class CoinPickedUp final : public engine::Behaviour {
 public:
  // Scene data.
  // Flight progress per second of real time.
  float blendSpeed = 3.0f;
  float startDelay = 0.0f;
  engine::Ref<engine::Transform> collectNode;
  // Set by the coin pickup that spawned the effect.
  std::int32_t coinsValue = 1;
  std::string cameraTag = "MainCamera";

  // State.
  float blend = 0.0f;
  // The counter in viewport units, from the bottom left.
  engine::Vector3 viewPortCoinCounterPostion{0.15f, 0.95f, 0.0f};
  engine::Vector3 worldSpaceCoinCounterPosition{0.0f};
  engine::Vector3 pickedUpPosition{0.0f};
  engine::Ref<engine::Camera> cam;
  // The flight runs.
  bool pickedUp = false;

  // Raised at every arrival with the coin.
  [[nodiscard]] static engine::StaticEvent<CoinPickedUp*>& onCoinCollected();

  // Starts the flight.
  void Collect();

  // The first frame, again whenever the pool hands the effect out.
  void Start() override;
  void Update() override;

 private:
  void ShowCoin(bool shown) const;
};

void RegisterCoinPickedUpClass();

}  // namespace game
