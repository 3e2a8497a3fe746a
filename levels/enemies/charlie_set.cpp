/*
 * Switches a group of enemies on and off and works out when the group is finished. CollectMembers
 * gathers the components once, and the public entry points that need them call it first, since
 * they may run before Awake. Deaths arrive through OnKill and vanished enemies are found by
 * Update; both lower charlieCount through CountDown, and reaching zero runs Finish. counted_ runs
 * parallel to charlieHealthsList and keeps an enemy from being counted by both ways. The file-wide
 * list g_activeSets holds the sets that are switched on.
 */
#include "levels/enemies/charlie_set.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "framework/invoker/invoker_component.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/enemies/charlie_shooting.h"
#include "levels/enemies/hostage_free.h"
#include "levels/enemies/multi_phase_boss_controller.h"
#include "levels/level_messages.h"

namespace game {
namespace {

constexpr std::string_view kCharlieTag = "Charlie";

std::vector<engine::Ref<CharlieSet>> NewActiveSets() {
  std::vector<engine::Ref<CharlieSet>> sets;
  sets.reserve(8);
  return sets;
}

std::vector<engine::Ref<CharlieSet>> g_activeSets = NewActiveSets();
// Scene loads leave the list alone, so it can hold sets that are gone; a world reset replaces it
// with a new one.
engine::ResetOnWorld reset([] { g_activeSets = NewActiveSets(); });

void Fire(const engine::Ref<InvokerComponent>& invoker) {
  if (InvokerComponent* live = Live(invoker)) live->Fire();
}

// Appends every component of type T on the object and all its descendants, inactive ones too.
template <typename T, typename Out>
void CollectBelow(const engine::GameObject& root, std::vector<engine::Ref<Out>>& out) {
  for (T* found : root.GetComponentsInChildren<T>(true)) out.emplace_back(found);
}

}  // namespace

// Climbs from the member's object towards the set's own object, and the first Health tagged as a
// Charlie decides. Health components without the tag are passed over, so a separately damageable
// part does not answer for its owner. With no tagged Health on the way the member counts as not
// dead.
bool CharlieSet::BelongsToDeadCharlie(const engine::Component& member) const {
  for (const engine::Transform* node = member.gameObject()->transform(); node; node = node->parent()) {
    const engine::GameObject& object = *node->gameObject();
    if (const Health* health = object.GetComponent<Health>(); health && health->CompareTag(kCharlieTag))
      return !health->Alive();
    // Tested after the health check, so that the set's own object is examined too but nothing
    // above it.
    if (&object == gameObject()) break;
  }
  return false;
}

std::vector<engine::Ref<CharlieSet>>& CharlieSet::activeSets() { return g_activeSets; }

std::vector<engine::GameObject*> CharlieSet::GetActiveCharlies() {
  std::vector<engine::GameObject*> charlies;
  for (const engine::Ref<CharlieSet>& setRef : g_activeSets) {
    // A set destroyed with an earlier scene contributes nothing.
    const CharlieSet* set = Live(setRef);
    if (!set) continue;
    for (const engine::Ref<CharlieAnimation>& ref : set->charlieAnimations)
      if (const CharlieAnimation* charlie = Live(ref)) charlies.push_back(charlie->gameObject());
  }
  return charlies;
}

void CharlieSet::Awake() { CollectMembers(); }

void CharlieSet::CollectMembers() {
  // A second pass would register the listener again, raise charlieCount again and double the
  // lists, and the count would then never match the deaths.
  if (collected_) return;
  collected_ = true;
  const engine::GameObject& root = *gameObject();
  for (Health* health : root.GetComponentsInChildren<Health>(true)) {
    if (!health->CompareTag(kCharlieTag)) continue;
    // From here on a death of this enemy reaches the set's object as the OnKill message.
    health->AddKillListener(gameObject());
    charlieHealthsList.emplace_back(health);
    ++charlieCount;
  }
  // One flag for each entry of charlieHealthsList under the same index, so it is sized after that
  // list is full.
  counted_.assign(charlieHealthsList.size(), false);
  CollectBelow<CharlieShooting>(root, charlieScripts);
  CollectBelow<CharlieAnimation>(root, charlieScripts);
  CollectBelow<engine::Animation>(root, charlieScripts);
  // Both this list and bosses are also registered fields and may come filled from scene data. They
  // are emptied first, since a duplicate entry would start the same enemy's spawn twice.
  charlieAnimations.clear();
  CollectBelow<CharlieAnimation>(root, charlieAnimations);
  bosses.clear();
  CollectBelow<MultiPhaseBossController>(root, bosses);
}

void CharlieSet::EnableCharlies() {
  CollectMembers();
  // Entries of sets destroyed with an earlier scene are dropped here, as the list grows.
  std::erase_if(g_activeSets, [](const engine::Ref<CharlieSet>& set) { return !Live(set); });
  // Added after the clean-up and before the enemies start, so the set is already listed while its
  // scripts are switched on.
  g_activeSets.emplace_back(this);
  EnableCharlies(true);
  Fire(onEnabledInvoker);
}

void CharlieSet::EnableCharlies(bool enableCharlies) {
  CollectMembers();
  // A Charlie killed earlier stays down when his set comes back on (the hero left the zone and
  // returned, or respawned): brought in again he would shoot and could not be killed.
  for (const engine::Ref<engine::Behaviour>& script : charlieScripts)
    if (engine::Behaviour* live = Live(script); live && !(enableCharlies && BelongsToDeadCharlie(*live)))
      live->SetEnabled(enableCharlies);
  if (!enableCharlies) return;
  // Runs after the loop above, so the scripts are already enabled when the spawn starts.
  // disableBeforeSpawn holds back the Enable call but not the spawn.
  for (const engine::Ref<CharlieAnimation>& ref : charlieAnimations) {
    CharlieAnimation* charlie = Live(ref);
    if (!charlie || BelongsToDeadCharlie(*charlie)) continue;
    if (!charlie->disableBeforeSpawn) charlie->Enable();
    charlie->StartSpawn();
  }
  for (const engine::Ref<MultiPhaseBossController>& ref : bosses)
    if (MultiPhaseBossController* boss = Live(ref)) boss->StartSpawn();
}

// Scripts go off first, then the set leaves the active list, and last the enemies of a resetable
// set are put back. With fireEvent false the set goes off without telling its invoker.
void CharlieSet::DisableCharlies(bool fireEvent) {
  EnableCharlies(false);
  RemoveActive(this);
  if (fireEvent) Fire(onDisabledInvoker);
  if (!resetableSet) return;
  for (const engine::Ref<CharlieAnimation>& ref : charlieAnimations)
    if (CharlieAnimation* charlie = Live(ref)) charlie->Initialise();
}

void CharlieSet::KillCharlies() {
  CollectMembers();
  // The kills below come back here as "OnKill" and may finish the set; walk a copy.
  const std::vector<engine::Ref<Health>> healths = charlieHealthsList;
  // Alive() is asked as the walk reaches each enemy, so one that died through an earlier kill in
  // this loop is not killed twice.
  for (const engine::Ref<Health>& ref : healths)
    if (Health* health = Live(ref); health && health->Alive()) health->ForceKill();
}

void CharlieSet::OnKill(bool /*killed*/) {
  // The message does not say who died: every counted enemy that is now dead has been counted.
  for (std::size_t i = 0; i < charlieHealthsList.size(); ++i)
    if (const Health* health = Live(charlieHealthsList[i]); health && !health->Alive()) counted_[i] = true;
  // One message stands for one death, so the count drops by one however many entries were just
  // marked. If two of three enemies are dead before the first message, both are marked at once and
  // the two messages take the count from 3 to 2 to 1.
  CountDown();
}

void CharlieSet::Update() {
  // A set that is switched off or finished does not count vanished enemies; those are picked up
  // when it is active again.
  if (charlieCount <= 0 || !IsActiveSet()) return;
  for (std::size_t i = 0; i < charlieHealthsList.size() && charlieCount > 0; ++i) {
    // Skips entries already counted and those whose Health still exists, dead or alive. A dead
    // enemy whose object is destroyed later was marked in OnKill and is not counted again.
    if (counted_[i] || Live(charlieHealthsList[i])) continue;
    counted_[i] = true;
    CountDown();
  }
}

void CharlieSet::CountDown() {
  --charlieCount;
  if (charlieCount <= 0) Finish();
}

// The hostages are freed before the zone hears of the finish. The set is taken off the active list
// last, so code reached by the message or the invokers can still find it there. Its scripts are
// not switched off here.
void CharlieSet::Finish() {
  RescueLivingHostages(*gameObject());
  gameObject()->SendMessageUpwards(engine::Name(level_messages::kOnCharlieSetFinished),
                                   engine::SendMessageOptions::RequireReceiver);
  Fire(onFinishedInvoker);
  Fire(onDisabledInvoker);
  RemoveActive(this);
}

bool CharlieSet::IsActiveSet() const {
  return std::any_of(g_activeSets.begin(), g_activeSets.end(),
                     [this](const engine::Ref<CharlieSet>& set) { return set.Get() == this; });
}

void CharlieSet::RemoveActive(const CharlieSet* set) {
  // Takes out the first matching entry and leaves later ones: with A switched on twice, the list
  // A, B, A becomes B, A and A still counts as active. Finding no entry is fine, as when a set is
  // disabled while it was never on.
  const auto it = std::find_if(g_activeSets.begin(), g_activeSets.end(),
                               [set](const engine::Ref<CharlieSet>& entry) { return entry.Get() == set; });
  if (it != g_activeSets.end()) g_activeSets.erase(it);
}

void RegisterCharlieSetClass() {
  using S = CharlieSet;
  // EnableCharlies is registered twice under one name; the casts pick the overload without an
  // argument and the one with a bool.
  engine::ClassDB::Class<S, engine::Behaviour>("CharlieSet")
      .Field("onEnabledInvoker", &S::onEnabledInvoker)
      .Field("onDisabledInvoker", &S::onDisabledInvoker)
      .Field("onFinishedInvoker", &S::onFinishedInvoker)
      .Field("charlieAnimations", &S::charlieAnimations)
      .Field("bosses", &S::bosses)
      .Field("charlieScripts", &S::charlieScripts)
      .Field("charlieHealthsList", &S::charlieHealthsList)
      .Field("charlieCount", &S::charlieCount)
      .Field("resetableSet", &S::resetableSet)
      .Method("EnableCharlies", static_cast<void (S::*)()>(&S::EnableCharlies))
      .Method("EnableCharlies", static_cast<void (S::*)(bool)>(&S::EnableCharlies))
      .Method("DisableCharlies", &S::DisableCharlies)
      .Method("KillCharlies", &S::KillCharlies)
      .Method("OnKill", &S::OnKill);
}

}  // namespace game
