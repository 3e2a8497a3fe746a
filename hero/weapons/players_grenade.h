#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/projectiles/ballistic_shell_parameters.h"

namespace engine {
class AudioClip;
class Camera;
class Transform;
}  // namespace engine

namespace game {

class PlayerAnimation;
enum class MovementState : std::int32_t;

// The hero's grenade throw. The grenade pickup enables it and puts a grenade in his hand; while it
// is enabled the first touch aims (an arc from the hand to the touched point), lifting the finger
// throws, and after the rest of the throw clip the hero swaps back to his gun. It never claims a
// touch.
class PlayersGrenade final : public engine::Behaviour {
 public:
  enum class GrenadeThrowState : std::int32_t { Idle = 0, ThrowPrepared = 1, Throwing = 2 };

  // Scene data.
  engine::Ref<engine::Camera> cam;
  float prepareThrowTime = 0.2f;
  BallisticShellParameters grenade;
  std::string grenadeReleaseNodeName = "Wrist_Left";
  engine::LayerMask ShootableLayers;
  engine::Ref<engine::AudioClip> grenadePrepSound;
  engine::Ref<engine::AudioClip> grenadeThrowSound;
  std::int32_t maxDistance = std::numeric_limits<std::int32_t>::max();

  engine::Ref<engine::Transform> grenadeReleaseNode;
  engine::Ref<PlayerAnimation> playerAnimation;
  GrenadeThrowState state = GrenadeThrowState::Idle;
  engine::Ref<engine::Transform> dynamicBin;

  void SpawnGrenade();
  [[nodiscard]] bool IsHoldingGrenade() const { return grenade.ShellInstance() != nullptr; }
  void CalculateNadeTarget(engine::Vector2 screenPoint);
  void ThrowPrepared();
  void ThrowGrenade();
  void ReleaseGrenade();
  void GrenadeThrowOver();
  void SwapBackToGun();
  void OnKill() { SetEnabled(false); }

  void Awake() override;
  void OnEnable() override { state = GrenadeThrowState::Idle; }
  void Update() override;
  void OnDestroy() override;

 private:
  void OnMovementStateChanged(MovementState) { SwapBackToGun(); }
  void PlayOnHero(engine::AudioClip* clip);
};

void RegisterPlayersGrenadeClass();

}  // namespace game
