#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "levels/enemies/charlie_animation.h"

namespace engine {
class GameObject;
}

namespace game {

class Health;
class InvokerComponent;
class MultiPhaseBossController;

// One set of enemies that a zone switches on and off together. It listens to the health of every
// object tagged "Charlie" below it; when the last of them dies it frees the living hostages below
// it and tells its zone ("OnCharlieSetFinished", upwards, receiver required).
class CharlieSet final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<InvokerComponent> onEnabledInvoker;
  engine::Ref<InvokerComponent> onDisabledInvoker;
  engine::Ref<InvokerComponent> onFinishedInvoker;
  bool resetableSet = false;

  // Collected from the set's object and all its descendants, inactive ones included.
  std::vector<engine::Ref<CharlieAnimation>> charlieAnimations;
  std::vector<engine::Ref<MultiPhaseBossController>> bosses;
  // The enemy-shooting components, pop-up cycles and animation components, switched together.
  std::vector<engine::Ref<engine::Behaviour>> charlieScripts;
  std::vector<engine::Ref<Health>> charlieHealthsList;
  // Enemies of the set still alive.
  std::int32_t charlieCount = 0;

  // The sets currently switched on, in the order they were switched on (a set switched on twice
  // is listed twice); kept across scene loads.
  [[nodiscard]] static std::vector<engine::Ref<CharlieSet>>& activeSets();
  // A new list of the objects of every pop-up cycle of every active set, set by set and in array
  // order, whatever state each enemy is in. Missing entries and sets that are gone are skipped.
  [[nodiscard]] static std::vector<engine::GameObject*> GetActiveCharlies();

  // Collects the members and registers as their kill listener, once. Creation runs it, and so
  // does a zone above that is created first and switches the set off before the set's own
  // creation.
  void CollectMembers();

  // Switches the set on: listed as active, its scripts enabled, its enemies brought in, its
  // bosses started.
  void EnableCharlies();
  // Switches its scripts on (and brings its enemies in) or off.
  void EnableCharlies(bool enableCharlies);
  // Switches the set off: scripts disabled (enemies freeze where they are), no longer active and,
  // for a resetable set, every enemy back to its hidden start pose.
  void DisableCharlies(bool fireEvent);
  // Force-kills its living enemies.
  void KillCharlies();
  // A counted enemy died.
  void OnKill(bool killed);

  void Awake() override;
  // While switched on: an enemy that vanished without dying (a one-shot enemy destroys itself
  // after its pop-out) is dropped from the count, so that the set can still finish.
  void Update() override;

 private:
  void CountDown();
  void Finish();
  [[nodiscard]] bool IsActiveSet() const;
  // The member is a counted enemy, or part of one, whose health is spent.
  [[nodiscard]] bool BelongsToDeadCharlie(const engine::Component& member) const;
  static void RemoveActive(const CharlieSet* set);

  bool collected_ = false;
  // Per entry of charlieHealthsList: its death was counted, or it was dropped.
  std::vector<bool> counted_;
};

void RegisterCharlieSetClass();

}  // namespace game
