/*
 * Offers callouts for overkill and quick successive kills, and merges kills from consecutive
 * frames into one callout. OnDamaged and OnKill fill bestAward and the shared counters; LateUpdate
 * moves the winner to bestAwardPending and spawns it in the first frame after the last kill. The
 * shared multikillAwarded and the per-chicken multikillAwardedByThisChicken together mark who
 * holds the merged callout.
 */
#include "levels/awards/chicken_awards.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/awards/award_callouts.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

struct Shared {
  std::int32_t chickensDead = 0;
  std::int32_t lastChickenMission = -1;
  std::int32_t multiKillCount = 0;
  engine::Vector3 positionTally{0.0f};
  bool multikillAwarded = false;
  float lastKillTime = 0.0f;
  std::int32_t lastKillFrame = 0;
  std::int32_t chainedKills = 0;
};

Shared g_shared;
engine::ResetOnWorld reset([] { g_shared = Shared{}; });

std::int32_t SceneIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }

}  // namespace

std::int32_t ChickenAwards::chickensDead() { return g_shared.chickensDead; }
std::int32_t ChickenAwards::lastChickenMission() { return g_shared.lastChickenMission; }
std::int32_t ChickenAwards::multiKillCount() { return g_shared.multiKillCount; }
engine::Vector3 ChickenAwards::positionTally() { return g_shared.positionTally; }
bool ChickenAwards::multikillAwarded() { return g_shared.multikillAwarded; }
float ChickenAwards::lastKillTime() { return g_shared.lastKillTime; }
std::int32_t ChickenAwards::lastKillFrame() { return g_shared.lastKillFrame; }
std::int32_t ChickenAwards::chainedKills() { return g_shared.chainedKills; }

void ChickenAwards::Awake() {
  rigidbodyNode = award_callouts::FirstBodyTransform(*gameObject());
  health = GetComponent<Health>();
  // Each new chicken restarts the count and stamps the scene, so the level-end check covers the
  // deaths since the latest Awake.
  g_shared.chickensDead = 0;
  g_shared.lastChickenMission = SceneIndex();
}

engine::Vector3 ChickenAwards::BodyPosition() const {
  return award_callouts::BodyPosition(rigidbodyNode, *transform());
}

bool ChickenAwards::SetBestAward(engine::GameObject* award) {
  return SetBestAward(award, BodyPosition() + awardSpawnOffset);
}

bool ChickenAwards::SetBestAward(engine::GameObject* award, const engine::Vector3& position) {
  return award_callouts::Offer(bestAward, bestAwardPosition, award, position);
}

void ChickenAwards::OnLevelFinished() {
  // The scene comparison keeps a level without chickens from qualifying: if chickens were last
  // created in scene 4, finishing scene 5 reports nothing even with a count of 0.
  if (g_shared.chickensDead == 0 && g_shared.lastChickenMission == SceneIndex())
    InGameAchievementManager::ReportAchievement("no_chicken_kills", 1);
}

void ChickenAwards::OnDamaged(OnDamagedParameters& parameters) {
  const std::int32_t frame = award_callouts::Frame();
  if (parameters.killed) {
    killedFrame = frame;
    // Kept in a field because a later hit in the same frame may be the one that passes the
    // overkill threshold; the callout still follows the type of the killing hit.
    damageTypeOnKill = parameters.damageType;
    if (parameters.weaponType == WeaponType::ChickenLauncher)
      InGameAchievementManager::ReportAchievement("chicken_chicken", 1);
  }
  const Health* own = Live(health);
  // With the default threshold of 4, health of -4 or lower is overkill. Every type but Bullet
  // selects explosionKillAward.
  if (killedFrame == frame && own && own->health <= -static_cast<float>(excessiveDamageThreshold))
    SetBestAward(Live(damageTypeOnKill != DamageType::Bullet ? explosionKillAward : overKillAward));
}

void ChickenAwards::OnKill(bool /*killed*/) {
  Shared& s = g_shared;
  const float now = engine::Time::time();
  // The window runs from the previous kill, not the first. With the default of 1 second and a
  // chain starting at 10.0, kills at 10.6 and 11.2 offer entries 0 and 1; one at 12.5 is past 12.2
  // and sets the chain back to 0.
  if (now < s.lastKillTime + chainKillTimeOut) {
    SetBestAward(award_callouts::Entry(chainKillMessages, s.chainedKills));
    s.chainedKills += 1;
  } else {
    s.chainedKills = 0;
  }
  s.multiKillCount += 1;
  s.chickensDead += 1;
  s.positionTally += BodyPosition();
  s.lastKillTime = now;
  s.lastKillFrame = award_callouts::Frame();
}

void ChickenAwards::LateUpdate() {
  Shared& s = g_shared;
  // Once multikillAwarded is set, only the chicken that holds the callout gets in, so a third kill
  // offers entry 1 to that same chicken.
  if (s.multiKillCount >= 2 && !multiKillMessages.empty() && (!s.multikillAwarded || multikillAwardedByThisChicken)) {
    const engine::Vector3 average = s.positionTally / static_cast<float>(s.multiKillCount) + awardSpawnOffset;
    if (SetBestAward(award_callouts::Entry(multiKillMessages, s.multiKillCount - 2), average)) {
      bestAwardPending = bestAward;
      bestAwardPositionPending = bestAwardPosition;
      multikillAwardedByThisChicken = true;
      bestAward = nullptr;
    }
    s.multikillAwarded = true;
  }
  // The other chickens give up their own awards, including one left pending from an earlier frame,
  // so that the run shows a single callout.
  if (s.multikillAwarded && !multikillAwardedByThisChicken) {
    bestAward = nullptr;
    bestAwardPending = nullptr;
  }
  if (Live(bestAward) && !s.multikillAwarded) {
    bestAwardPending = bestAward;
    bestAwardPositionPending = bestAwardPosition;
  }
  // Strictly later than the last kill: with kills in frames 100 and 101, the callout appears in
  // 102.
  if (award_callouts::Frame() > s.lastKillFrame) {
    if (engine::GameObject* pending = Live(bestAwardPending)) {
      award_callouts::Spawn(pending, bestAwardPositionPending);
      bestAwardPending = nullptr;
    }
    // Follows the spawn because it clears bestAwardPending. Chickens that don't hold the callout
    // skip it, or they would wipe the counts before the holder has spawned.
    if (!s.multikillAwarded || multikillAwardedByThisChicken) {
      multikillAwardedByThisChicken = false;
      bestAwardPending = nullptr;
      s.multiKillCount = 0;
      s.positionTally = engine::Vector3(0.0f);
      s.multikillAwarded = false;
    }
  }
  bestAward = nullptr;
}

void RegisterChickenAwardsClass() {
  using C = ChickenAwards;
  engine::ClassDB::Class<C, engine::Behaviour>("ChickenAwards")
      .Field("rigidbodyNode", &C::rigidbodyNode)
      .Field("health", &C::health)
      .Field("awardSpawnOffset", &C::awardSpawnOffset)
      .Field("damageTypeOnKill", &C::damageTypeOnKill)
      .Field("overKillAward", &C::overKillAward)
      .Field("explosionKillAward", &C::explosionKillAward)
      .Field("excessiveDamageThreshold", &C::excessiveDamageThreshold)
      .Field("killedFrame", &C::killedFrame)
      .Field("multiKillMessages", &C::multiKillMessages)
      .Field("chainKillMessages", &C::chainKillMessages)
      .Field("chainKillTimeOut", &C::chainKillTimeOut)
      .Field("bestAward", &C::bestAward)
      .Field("bestAwardPosition", &C::bestAwardPosition)
      .Field("bestAwardPending", &C::bestAwardPending)
      .Field("bestAwardPositionPending", &C::bestAwardPositionPending)
      .Field("multikillAwardedByThisChicken", &C::multikillAwardedByThisChicken)
      .Method("OnDamaged", &C::OnDamaged)
      .Method("OnKill", &C::OnKill)
      .Method("SetBestAward", static_cast<bool (C::*)(engine::GameObject*)>(&C::SetBestAward))
      .Method("SetBestAward", static_cast<bool (C::*)(engine::GameObject*, const engine::Vector3&)>(&C::SetBestAward));
}

}  // namespace game
