/*
 * Runs one phase of a boss fight through the references held in scene data, passing over those
 * that are no longer live. Initialise puts the controller on the listener list of each goal,
 * StartPhase starts the enemies and counts the living goals, and ReportDead takes one off that
 * count per call until the completion invoker fires. EndPhase sends the enemies away; it is a
 * separate call that ReportDead does not make.
 */
#include "levels/enemies/boss_phase.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/invoker/invoker_component.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/enemies/charlie_animation.h"

namespace game {
namespace {

void Fire(const engine::Ref<InvokerComponent>& invoker) {
  if (InvokerComponent* live = Live(invoker)) live->Fire();
}

}  // namespace

void BossPhase::Initialise(engine::GameObject* controller) {
  for (const engine::Ref<Health>& ref : phaseKillGoals) {
    Health* goal = Live(ref);
    if (!goal) continue;
    // Assigning replaces the scratch content, so the listeners of the previous goal do not carry
    // over to this one.
    killListeners.assign(goal->killListeners.begin(), goal->killListeners.end());
    killListeners.emplace_back(controller);
    goal->killListeners.assign(killListeners.begin(), killListeners.end());
  }
  killListeners.clear();
}

bool BossPhase::StartPhase() {
  for (const engine::Ref<CharlieAnimation>& ref : animatedPhaseComponents) {
    if (CharlieAnimation* charlie = Live(ref)) {
      // StartSpawn returns at once while stopSpawn is set, so the flag has to be cleared first.
      charlie->stopSpawn = false;
      charlie->StartSpawn();
    }
  }
  for (const engine::Ref<Health>& ref : phaseKillGoals)
    if (const Health* goal = Live(ref); goal && goal->Alive()) ++goalsLeft;
  Fire(onPhaseBegin);
  phaseActive = true;
  return freezeProgress;
}

void BossPhase::EndPhase() {
  for (const engine::Ref<CharlieAnimation>& ref : animatedPhaseComponents)
    if (CharlieAnimation* charlie = Live(ref)) charlie->Despawn();
  Fire(onPhaseEnd);
  phaseActive = false;
}

bool BossPhase::ReportDead() {
  --goalsLeft;
  // With two living goals the first report leaves 1 and answers false; the second leaves 0, fires
  // the invoker and answers true.
  const bool done = goalsLeft <= 0;
  if (done) Fire(onPhaseComplete);
  return done;
}

void RegisterBossPhaseClass() {
  using P = BossPhase;
  engine::ClassDB::Class<P, engine::Behaviour>("BossPhase")
      .Field("freezeProgress", &P::freezeProgress)
      .Field("onPhaseBegin", &P::onPhaseBegin)
      .Field("onPhaseComplete", &P::onPhaseComplete)
      .Field("onPhaseEnd", &P::onPhaseEnd)
      .Field("animatedPhaseComponents", &P::animatedPhaseComponents)
      .Field("phaseKillGoals", &P::phaseKillGoals)
      .Field("goalsLeft", &P::goalsLeft)
      .Field("phaseActive", &P::phaseActive)
      .Method("StartPhase", &P::StartPhase)
      .Method("EndPhase", &P::EndPhase)
      .Method("IsPhaseActive", &P::IsPhaseActive)
      .Method("ReportDead", &P::ReportDead);
}

}  // namespace game
