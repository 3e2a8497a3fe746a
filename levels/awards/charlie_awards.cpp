/*
 * Collects callout candidates during a frame and settles them in LateUpdate. OnDamaged and OnKill
 * offer awards to the component's own bestAward and add to the shared kill counters; LateUpdate
 * moves the winner to bestAwardPending, which outlives the frame, and spawns it once a frame
 * passes without a kill. When a run reaches two kills, one component can become owner and carry
 * the merged callout while the others drop theirs. All components share one g_shared, so the order
 * of their LateUpdate calls decides who claims the run.
 */
#include "levels/awards/charlie_awards.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/awards/award_callouts.h"
#include "levels/enemies/charlie_shooting.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

constexpr const char* kHeadShotStreakId = "headshot_streak";

// The defaults double as the reset state, since the hook below assigns a fresh Shared.
// lastKillSprayId starts at -1, the id OnDamaged skips, so the first real spray can't match it.
struct Shared {
  std::int32_t multiKillShotgunCount = 0;
  std::int32_t multiKillCount = 0;
  engine::Vector3 positionTally{0.0f};
  std::int32_t lastKillFrame = 0;
  std::int32_t chainedKills = 0;
  std::int32_t lastKillSprayId = -1;
  std::int32_t headShotStreakCount = 0;
  bool headShotThisFrame = false;
  bool headShotReset = false;
  bool shotRegistered = false;
  engine::Ref<CharlieAwards> multiKillOwner;
};

Shared g_shared;
engine::ResetOnWorld reset([] { g_shared = Shared{}; });

// An owner marked for destruction keeps the run until its disable hook drops it, as a disabled
// one does; the handle reads null once the owner is freed.
CharlieAwards* Owner() { return g_shared.multiKillOwner.Get(); }

bool IsShotgun(WeaponType weapon) { return weapon == WeaponType::Shotgun || weapon == WeaponType::AutomaticShotgun; }

}  // namespace

std::int32_t CharlieAwards::multiKillShotgunCount() { return g_shared.multiKillShotgunCount; }
std::int32_t CharlieAwards::multiKillCount() { return g_shared.multiKillCount; }
engine::Vector3 CharlieAwards::positionTally() { return g_shared.positionTally; }
std::int32_t CharlieAwards::lastKillFrame() { return g_shared.lastKillFrame; }
std::int32_t CharlieAwards::chainedKills() { return g_shared.chainedKills; }
std::int32_t CharlieAwards::lastKillSprayId() { return g_shared.lastKillSprayId; }
std::int32_t CharlieAwards::headShotStreakCount() { return g_shared.headShotStreakCount; }
bool CharlieAwards::headShotThisFrame() { return g_shared.headShotThisFrame; }
bool CharlieAwards::headShotReset() { return g_shared.headShotReset; }
bool CharlieAwards::shotRegistered() { return g_shared.shotRegistered; }
CharlieAwards* CharlieAwards::multiKillOwner() { return Owner(); }

void CharlieAwards::Awake() {
  rigidbodyNode = award_callouts::FirstBodyTransform(*gameObject());
  health = GetComponent<Health>();
  shootingScripts.clear();
  for (CharlieShooting* shooting : gameObject()->GetComponents<CharlieShooting>()) shootingScripts.emplace_back(shooting);
}

engine::Vector3 CharlieAwards::AwardPosition() const {
  return award_callouts::BodyPosition(rigidbodyNode, *transform()) + awardSpawnOffset;
}

bool CharlieAwards::SetBestAward(engine::GameObject* award) { return SetBestAward(award, AwardPosition()); }

bool CharlieAwards::SetBestAward(engine::GameObject* award, const engine::Vector3& position) {
  return award_callouts::Offer(bestAward, bestAwardPosition, award, position);
}

void CharlieAwards::SpawnAward(engine::GameObject* templ, const engine::Vector3& position) {
  award_callouts::Spawn(templ, position);
}

void CharlieAwards::ResetMultikillVariables() {
  g_shared.multiKillOwner = nullptr;
  bestAwardPending = nullptr;
  bestAwardPositionPending = engine::Vector3(0.0f);
  g_shared.multiKillShotgunCount = 0;
  g_shared.multiKillCount = 0;
  g_shared.positionTally = engine::Vector3(0.0f);
}

void CharlieAwards::ResetHeadShotStreak() {
  g_shared.headShotStreakCount = 0;
  g_shared.shotRegistered = false;
  g_shared.headShotThisFrame = false;
  g_shared.headShotReset = true;
}

// Counts repeats, not kills: the first kill of a spray sets chainedKills to 0, the second makes it
// 1, and the third makes it 2, which reaches firstChainKillThreshold and offers entry 1 of
// chainKillMessages. A kill with another spray id starts over at 0.
void CharlieAwards::ChainStep(std::int32_t sprayId) {
  if (sprayId == g_shared.lastKillSprayId) {
    g_shared.chainedKills += 1;
    if (g_shared.chainedKills >= firstChainKillThreshold)
      SetBestAward(award_callouts::Entry(chainKillMessages, g_shared.chainedKills - 1));
  } else {
    g_shared.chainedKills = 0;
  }
  g_shared.lastKillSprayId = sprayId;
}

void CharlieAwards::OnDamaged(OnDamagedParameters& parameters) {
  const std::int32_t frame = award_callouts::Frame();
  frameDamagedCount += 1;
  if (parameters.killed) {
    killedFrame = frame;
    if (IsShotgun(parameters.weaponType)) g_shared.multiKillShotgunCount += 1;
    if (parameters.sprayId != -1) ChainStep(parameters.sprayId);
    if (parameters.shotPower > 1) {
      powerShotDeath = parameters.shotPower;
      // Shot power 2 is the lowest that gets here and maps to entry 0.
      SetBestAward(award_callouts::Entry(powerKillMessages, parameters.shotPower - 2));
    }
  }
  // Hits that arrive after the killing one in the same frame still pass, so a later hit can add a
  // head shot or overkill; damage in a frame other than killedFrame stops here.
  if (killedFrame != frame) return;

  g_shared.shotRegistered = true;
  const bool bullet = parameters.damageType == DamageType::Bullet;
  // A bullet in the hat keeps the streak from being broken this frame but doesn't lengthen it.
  if (parameters.victomType == VictomType::Hat && bullet) g_shared.headShotThisFrame = true;
  // headShotCounted lets one enemy add to the streak once, however many head hits land in its last
  // frame. A second enemy in a row brings the count to 2, HEADSHOT_STREAK_START, and offers the
  // callout.
  if (parameters.victomType == VictomType::Head && bullet && !headShotCounted) {
    headShotCounted = true;
    g_shared.headShotThisFrame = true;
    g_shared.headShotStreakCount += 1;
    InGameAchievementManager::ReportAchievement(kHeadShotStreakId, 1);
    if (g_shared.headShotStreakCount >= HEADSHOT_STREAK_START) SetBestAward(Live(headShotStreak));
  }
  if (parameters.chainReaction && parameters.damageType == DamageType::Explosion) SetBestAward(Live(barrelKillAward));
  const Health* own = Live(health);
  if (own && own->health <= -static_cast<float>(excessiveDamageThreshold)) SetBestAward(Live(overKillAward));
}

void CharlieAwards::OnKill(bool /*killed*/) {
  bool dangerUp = false;
  bool fired = false;
  // One live script is enough to set either flag. With no live script both stay false, so the kill
  // counts as rapid and not as a quick draw.
  for (const engine::Ref<CharlieShooting>& ref : shootingScripts) {
    const CharlieShooting* shooting = Live(ref);
    if (!shooting) continue;
    dangerUp = dangerUp || shooting->HadDangerEffectOnDeath();
    fired = fired || shooting->HasShot();
  }
  if (dangerUp) {
    InGameAchievementManager::ReportAchievement("quick_draw_1", 1);
    SetBestAward(Live(quickDrawAward));
  }
  if (!fired) {
    InGameAchievementManager::ReportAchievement("rapid_kill_1", 1);
    SetBestAward(Live(rapidKill));
  }
  g_shared.multiKillCount += 1;
  g_shared.lastKillFrame = award_callouts::Frame();
  g_shared.positionTally += award_callouts::BodyPosition(rigidbodyNode, *transform());
}

void CharlieAwards::Update() { g_shared.headShotReset = false; }

void CharlieAwards::LateUpdate() {
  Shared& s = g_shared;
  if (s.multiKillShotgunCount == 2) InGameAchievementManager::ReportAchievement("double_down", 1);

  CharlieAwards* owner = Owner();
  // Only an unowned run, or one this component already owns, gets in. The claimant is the first to
  // reach this in LateUpdate and need not have been killed itself.
  if (s.multiKillCount >= 2 && !multiKillMessages.empty() && (!owner || owner == this)) {
    // The owner's earlier winner comes back from pending so that the offer for the larger kill
    // count is compared with it.
    if (owner == this) {
      bestAward = bestAwardPending;
      bestAwardPosition = bestAwardPositionPending;
    }
    // Kills at x 2 and 6 give a tally of 8 and an average of 4, before the offset. The count is at
    // least 2 here, so the division is defined and the message index starts at 0.
    const engine::Vector3 average = s.positionTally / static_cast<float>(s.multiKillCount) + awardSpawnOffset;
    // The offer stands left of || so that it is made in both cases. Without an owner the component
    // claims the run even if the offer is refused, and its present best becomes the pending
    // callout.
    if (SetBestAward(award_callouts::Entry(multiKillMessages, s.multiKillCount - 2), average) || !owner) {
      bestAwardPending = bestAward;
      bestAwardPositionPending = bestAwardPosition;
      s.multiKillOwner = this;
      owner = this;
      bestAward = nullptr;
    }
  }

  if (owner && owner != this) {
    if (powerShotDeath >= 1) owner->SetBestAward(Live(bestAward), owner->bestAwardPositionPending);
    powerShotDeath = 0;
    bestAward = nullptr;
    bestAwardPending = nullptr;
  }

  if (Live(bestAward) && !owner) {
    bestAwardPending = bestAward;
    bestAwardPositionPending = bestAwardPosition;
    bestAward = nullptr;
  }

  // Kills in frames 100 and 101 hold the callout back until 102.
  if (award_callouts::Frame() > s.lastKillFrame) {
    if (engine::GameObject* pending = Live(bestAwardPending)) {
      SpawnAward(pending, bestAwardPositionPending);
      bestAwardPending = nullptr;
    }
    // Has to follow the spawn, because the reset clears bestAwardPending. A non-owner must leave
    // the run alone, or it would wipe the counts before the owner has shown its callout.
    if (!owner || owner == this) ResetMultikillVariables();
  }

  bestAward = nullptr;

  // The first component to get here in a frame judges the streak for all, as it clears
  // shotRegistered and sets headShotReset below; Update opens the check again. A kill with neither
  // a head nor a hat hit ends the streak.
  if (!s.headShotReset && !s.headShotThisFrame && s.shotRegistered) {
    s.headShotStreakCount = 0;
    InGameAchievementManager::ResetAchievement(kHeadShotStreakId);
  }
  s.shotRegistered = false;
  s.headShotThisFrame = false;
  s.headShotReset = true;
  frameDamagedCount = 0;
}

void CharlieAwards::OnDisable() {
  // While a disabled owner stayed registered, the other components could neither claim a run nor
  // reset the counts.
  if (Owner() == this) ResetMultikillVariables();
}

void RegisterCharlieAwardsClass() {
  using C = CharlieAwards;
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieAwards")
      .Field("rigidbodyNode", &C::rigidbodyNode)
      .Field("health", &C::health)
      .Field("awardSpawnOffset", &C::awardSpawnOffset)
      .Field("quickDrawAward", &C::quickDrawAward)
      .Field("shootingScripts", &C::shootingScripts)
      .Field("overKillAward", &C::overKillAward)
      .Field("excessiveDamageThreshold", &C::excessiveDamageThreshold)
      .Field("killedFrame", &C::killedFrame)
      .Field("multiKillMessages", &C::multiKillMessages)
      .Field("powerKillMessages", &C::powerKillMessages)
      .Field("rapidKill", &C::rapidKill)
      .Field("chainKillMessages", &C::chainKillMessages)
      .Field("headShotStreak", &C::headShotStreak)
      .Field("headShotCounted", &C::headShotCounted)
      .Field("bestAward", &C::bestAward)
      .Field("bestAwardPosition", &C::bestAwardPosition)
      .Field("frameDamagedCount", &C::frameDamagedCount)
      .Field("barrelKillAward", &C::barrelKillAward)
      .Field("powerShotDeath", &C::powerShotDeath)
      .Field("bestAwardPending", &C::bestAwardPending)
      .Field("bestAwardPositionPending", &C::bestAwardPositionPending)
      .Method("OnDamaged", &C::OnDamaged)
      .Method("OnKill", &C::OnKill)
      .Method("SetBestAward", static_cast<bool (C::*)(engine::GameObject*)>(&C::SetBestAward))
      .Method("SetBestAward", static_cast<bool (C::*)(engine::GameObject*, const engine::Vector3&)>(&C::SetBestAward))
      .Method("SpawnAward", &C::SpawnAward)
      .Method("ResetMultikillVariables", &C::ResetMultikillVariables);
}

}  // namespace game
