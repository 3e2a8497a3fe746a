#pragma once

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A thrown shell (the hero's grenade): its templates, flight time and target, the velocity that
// reaches the target, and the shell and aiming line while they are held.
struct BallisticShellParameters {
  static constexpr float DefaultFlightTime = 3.0f;
  static constexpr float DefaultLaunchDelay = 1.0f;

  // Scene data.
  engine::Ref<engine::GameObject> shell;
  float flightTime = DefaultFlightTime;
  float launchDelay = DefaultLaunchDelay;
  engine::Ref<engine::GameObject> trajectoryLine;

  engine::Vector3 worldTarget{0.0f};
  engine::Vector3 launchVelocity{0.0f};
  engine::Ref<engine::GameObject> shellInstance;
  engine::Ref<engine::GameObject> trajectoryLineInstance;
  // The component that holds the record, set by it: a line that shows the record reads it only
  // while its holder lives.
  engine::Ref<engine::Behaviour> owner;

  // Puts a shell from the pool in the hand: parented there, its body kinematic.
  void SpawnShell(engine::Transform* spawnPoint);
  // Shows the aiming line from the held shell; nothing without a line template or a held shell.
  void SpawnTrajectoryLine(engine::Transform* spawnPoint);
  void Update();
  // Throws the held shell into the bin (the scene root without one); nothing without a shell.
  void FireShell(engine::Transform* dynamicBin);
  void FireShellInstant(engine::Vector3 target, engine::Transform* spawnPoint, engine::Transform* dynamicBin);
  void DestroyShell();
  void DestroyTrajectoryLine();
  [[nodiscard]] engine::GameObject* ShellInstance() const;
};

void RegisterBallisticShellParametersRecord();

}  // namespace game
