/*
 * Carries a thrown shell from the hand to its flight. SpawnShell takes a pooled shell and holds it
 * kinematic, SpawnTrajectoryLine adds an aiming line to it, Update keeps solving the launch
 * velocity for the current target, and FireShell lets both go. The two instance references are the
 * shared state: a null shell means nothing is held, and firing or aiming then does nothing. Update
 * has to run after the target is set and before FireShell, which throws with the last velocity
 * solved.
 */
#include "hero/projectiles/ballistic_shell_parameters.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/weapons/trajectory_calculator.h"
#include "hero/weapons/trajectory_line.h"

namespace game {
namespace {

const engine::Name kOnFire("OnFire");
const engine::Name kStartFade("StartFade");

}  // namespace

engine::GameObject* BallisticShellParameters::ShellInstance() const { return Live(shellInstance); }

void BallisticShellParameters::SpawnShell(engine::Transform* spawnPoint) {
  if (!spawnPoint) return;
  // The reference is overwritten below, so this record can no longer return the earlier shell to
  // the pool.
  if (ShellInstance()) engine::Log::Warning("shellInstance will not be pooled");
  const engine::GameObject* templ = Live(shell);
  engine::GameObject* spawned =
      templ ? ObjectPoolManager::InstantiatePooled(templ, spawnPoint->position(), spawnPoint->rotation()) : nullptr;
  // Stored before the null test, so a failed spawn leaves the slot empty and FireShell has nothing
  // to throw.
  shellInstance = spawned;
  if (!spawned) return;
  spawned->transform()->SetParent(spawnPoint);
  // Keeps physics from moving the shell out of the hand; FireShell turns this off again.
  if (auto* body = spawned->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void BallisticShellParameters::SpawnTrajectoryLine(engine::Transform* spawnPoint) {
  const engine::GameObject* templ = Live(trajectoryLine);
  engine::GameObject* held = ShellInstance();
  if (!templ || !held) return;
  if (Live(trajectoryLineInstance)) engine::Log::Warning("trajectoryLineInstance will not be pooled");
  engine::GameObject* line = ObjectPoolManager::InstantiatePooled(templ, held->transform()->position(),
                                                                  held->transform()->rotation());
  trajectoryLineInstance = line;
  if (!line) return;
  if (auto* trajectory = line->GetComponent<TrajectoryLine>()) trajectory->SetShellParameters(this);
  if (spawnPoint) line->transform()->SetParent(spawnPoint);
}

// Solved from the shell's present position, so the velocity follows the hand as it moves. With no
// shell held the last velocity stays.
void BallisticShellParameters::Update() {
  if (const engine::GameObject* held = ShellInstance())
    launchVelocity = TrajectoryCalculator::GetLaunchVelocity(held->transform()->position(), worldTarget, flightTime);
}

void BallisticShellParameters::FireShell(engine::Transform* dynamicBin) {
  engine::GameObject* held = ShellInstance();
  if (!held) return;
  // A bin that is no longer live counts as none.
  engine::Transform* parent = IsLive(dynamicBin) ? dynamicBin : nullptr;
  held->transform()->SetParent(parent);
  engine::GameObject* line = Live(trajectoryLineInstance);
  if (line) line->transform()->SetParent(parent);
  if (auto* body = held->GetComponent<engine::Rigidbody>()) {
    // The body is handed back to physics before it gets its velocity, as a kinematic body is not
    // driven by one.
    body->isKinematic = false;
    body->SetVelocity(launchVelocity);
  }
  // The line is let go to fade by itself; with the reference cleared, DestroyShell will not pool
  // it halfway through.
  if (line) {
    line->SendMessage(kStartFade, engine::SendMessageOptions::DontRequireReceiver);
    trajectoryLineInstance = nullptr;
  }
  // Cleared before the message goes out, so an OnFire handler that comes back to this record finds
  // the hand empty.
  shellInstance = nullptr;
  held->SendMessage(kOnFire, engine::SendMessageOptions::RequireReceiver);
}

// The order matters: the velocity is solved from the spawned shell's position and the new target,
// then used by the throw. launchDelay is not applied here.
void BallisticShellParameters::FireShellInstant(engine::Vector3 target, engine::Transform* spawnPoint,
                                                engine::Transform* dynamicBin) {
  worldTarget = target;
  SpawnShell(spawnPoint);
  Update();
  FireShell(dynamicBin);
}

void BallisticShellParameters::DestroyShell() {
  if (engine::GameObject* held = ShellInstance()) ObjectPoolManager::DestroyPooled(held);
  if (engine::GameObject* line = Live(trajectoryLineInstance)) ObjectPoolManager::DestroyPooled(line);
  shellInstance = nullptr;
  trajectoryLineInstance = nullptr;
}

void BallisticShellParameters::DestroyTrajectoryLine() {
  engine::GameObject* line = Live(trajectoryLineInstance);
  if (!line) return;
  // The fade is stopped before pooling so that it does not run on in a parked line. The shell
  // stays held.
  if (auto* trajectory = line->GetComponent<TrajectoryLine>()) trajectory->StopFade();
  ObjectPoolManager::DestroyPooled(line);
  trajectoryLineInstance = nullptr;
}

void RegisterBallisticShellParametersRecord() {
  using P = BallisticShellParameters;
  engine::ClassDB::Record<P>("BallisticShellParameters")
      .Field("shell", &P::shell)
      .Field("flightTime", &P::flightTime)
      .Field("launchDelay", &P::launchDelay)
      .Field("trajectoryLine", &P::trajectoryLine);
}

}  // namespace game
