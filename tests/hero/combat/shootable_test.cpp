/*
 * Fires shot records at body parts and follows them through filtering, damage multiplication, the
 * OnShot announcement, delivery to the health, effects and the combo count. A table covers single
 * shots, while the separate tests cover what persists between calls: the accuracy flag on a shared
 * record, delayed blasts, the target list and the layer wait. The fixture creates both counters
 * before any part, and messages are read back from the shared heard log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/hero_fixture.h"

namespace {

using game::DamageType;
using game::Health;
using game::OnShotParameters;
using game::Shootable;
using game::VictomType;
using game::WeaponType;
using hero_testing::HeardLog;

constexpr float kTick = 1.0f / 16.0f;

struct ShootableTest : hero_testing::HeroFixture {
  ShootableTest() {
    combo = MakeComboCounter();
    accuracy = MakeAccuracyCounter();
  }

  // An enemy of `health` points with one body part.
  Shootable* MakePart(VictomType type, float health = 10.0f) {
    // The part is the enemy's first child and the health is reached through it, so the tests work
    // from the part alone.
    engine::GameObject* enemy = MakeTarget("Enemy", health, {{"Part", type}});
    auto* part = enemy->transform()->children()[0]->gameObject()->GetComponent<Shootable>();
    part->countInCombo = true;
    return part;
  }

  [[nodiscard]] static std::vector<float> DamagesHeard() {
    std::vector<float> out;
    for (const auto& h : HeardLog())
      if (h.message == "OnDamaged") out.push_back(h.damage.damage);
    return out;
  }

  game::ComboCounter* combo = nullptr;
  game::AccuracyCounter* accuracy = nullptr;
};

// One shot and its expected outcome. The fields from part to bodyDead set up the target, those
// from type to distance fill the shot, and those from accepted on are what must come out.
struct ShotCase {
  const char* name;
  VictomType part;
  float multiplier;
  bool immune;
  float maxExplosionDistance;
  // The health is put to 0 directly before the shot, without a killing hit, so no death message or
  // earlier damage is in the log.
  bool bodyDead;
  DamageType type;
  float damage;
  int shotPower;
  float distance;
  bool accepted;
  // Points taken off the health, measured as a drop, so it also holds for a dead body that goes
  // from 0 to -6.
  float delivered;
  bool effects;  // hit effect and hit sound
  int comboCount;
};

// Lets GoogleTest print a failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ShotCase& c) { return out << c.name; }

constexpr float kFar = 1e30f;
// A bullet of 1.5 at multiplier 2 delivers 3. The explosion limit is inclusive: with a maximum of
// 5, distance 5.0 is accepted and 5.5 refused. On a dead body a head hit of 2 stays 2, while
// another part at multiplier 3 delivers 6 and yet adds only 2 to the combo. Damage 0 is announced,
// heard and shown with effects but leaves the combo at 0.
constexpr ShotCase kShotCases[] = {
    {"ABulletIsMultiplied", VictomType::Generic, 2.0f, false, kFar, false, DamageType::Bullet, 1.5f, 1, 0.0f, true, 3.0f, true, 3},
    {"AnImmuneTargetIgnoresShotPowerTwo", VictomType::Generic, 1.0f, true, kFar, false, DamageType::Bullet, 1.0f, 2, 0.0f, false, 0.0f, false, 0},
    {"AnImmuneTargetTakesTheFirstHit", VictomType::Generic, 1.0f, true, kFar, false, DamageType::Bullet, 1.0f, 1, 0.0f, true, 1.0f, true, 1},
    {"AnExplosionBeyondItsMaximumDistance", VictomType::Generic, 1.0f, false, 5.0f, false, DamageType::Explosion, 4.0f, 1, 5.5f, false, 0.0f, false, 0},
    {"AnExplosionIsNeverMultiplied", VictomType::Head, 3.0f, false, 5.0f, false, DamageType::Explosion, 4.0f, 1, 5.0f, true, 4.0f, false, 4},
    {"AHeadOnADeadBodyKeepsThePlainDamage", VictomType::Head, 3.0f, false, kFar, true, DamageType::Bullet, 2.0f, 1, 0.0f, true, 2.0f, true, 2},
    {"AnotherPartOfADeadBodyIsMultiplied", VictomType::Generic, 3.0f, false, kFar, true, DamageType::Bullet, 2.0f, 1, 0.0f, true, 6.0f, true, 2},
    {"DamageZeroIsAnnouncedButAddsNoCombo", VictomType::Generic, 2.0f, false, kFar, false, DamageType::Bullet, 0.0f, 1, 0.0f, true, 0.0f, true, 0},
};

// WithParamInterface adds just the parameter access; TestWithParam would bring in a second
// testing::Test base beside the fixture's.
struct ShotTest : ShootableTest, testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTest, FiltersMultipliesAnnouncesAndDelivers) {
  const ShotCase& c = GetParam();
  Shootable* part = MakePart(c.part);
  part->damageMultiplier = c.multiplier;
  part->immuneToPowerShots = c.immune;
  part->explosiveDamageMaxDistance = c.maxExplosionDistance;
  engine::GameObject* effect = Template("Sparks");
  part->hitEffect = effect;
  part->hitSound = engine::AudioClip::Create(world, "Ping", 1.0f);
  auto* source = part->gameObject()->AddComponent<engine::AudioSource>();
  // Keeps the source silent by itself, so a one-shot found on it later comes from the hit.
  source->playOnAwake = false;
  Frame(kTick);
  Health* health = part->GetHealth();
  // Has to come before the reading of before, or setting the health to 0 would count as delivered
  // damage.
  if (c.bodyDead) health->health = 0.0f;
  const float before = health->HealthPoints();

  OnShotParameters shot;
  shot.damageType = c.type;
  shot.damage = c.damage;
  shot.shotPower = c.shotPower;
  shot.disatance = c.distance;
  shot.point = {1.0f, 2.0f, 3.0f};
  shot.direction = {0.0f, 0.0f, 1.0f};
  shot.weaponType = WeaponType::Rifle;
  shot.sprayID = 4;
  part->Shot(shot);

  EXPECT_EQ(HeardOf("OnShot").size(), c.accepted ? 1u : 0u) << "announced to the part's ancestors";
  EXPECT_FLOAT_EQ(before - health->HealthPoints(), c.delivered);
  if (c.accepted) {
    // An assertion that stops the test, because the next line indexes the first heard record.
    ASSERT_EQ(DamagesHeard().size(), 1u);
    const game::OnDamagedParameters record = HeardOf("OnDamaged")[0].damage;
    EXPECT_FLOAT_EQ(record.damage, c.delivered);
    EXPECT_TRUE(record.invulnerable);
    EXPECT_EQ(record.victomType, c.part);
    EXPECT_EQ(record.weaponType, WeaponType::Rifle);
    EXPECT_EQ(record.sprayId, 4);
    EXPECT_EQ(record.point, shot.point);
  }
  // Counts pooled copies of the template: one for an accepted bullet, none for a refused shot or
  // an explosion.
  EXPECT_EQ(game::ObjectPoolManager::GetAllocatedCount(effect), c.effects ? 1 : 0);
  EXPECT_EQ(source->oneShots().size(), c.effects ? 1u : 0u);
  EXPECT_EQ(combo->ComboCount(), c.comboCount);
}

// GoogleTest accepts only letters, digits and underscores in generated names and wants them
// unique, which is why the table's names have no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ShotTest, testing::ValuesIn(kShotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShootableTest, OneRecordHandedToTwoAccuracyTargetsCountsOneHitOnTheFirst) {
  Shootable* first = MakePart(VictomType::Generic);
  Shootable* second = MakePart(VictomType::Generic);
  first->countTowardsAccuracy = true;
  second->countTowardsAccuracy = true;
  Frame(kTick);
  accuracy->AddShot();
  OnShotParameters shot;
  // Shot writes countedAccuracy back into the caller's record. The second target gets the same
  // record with the flag set and adds nothing, so one shot gives one hit and 100 percent, not 200.
  first->Shot(shot);
  EXPECT_TRUE(shot.countedAccuracy);
  second->Shot(shot);
  EXPECT_EQ(accuracy->totalHits->Count(), 1);
  EXPECT_EQ(accuracy->accuracy->Count(), 100);

  OnShotParameters uncounted;
  // With counting turned off the record is not marked either, and the total stays at 1.
  uncounted.countAccuracy = false;
  first->Shot(uncounted);
  EXPECT_FALSE(uncounted.countedAccuracy);
  EXPECT_EQ(accuracy->totalHits->Count(), 1);
}

TEST_F(ShootableTest, AnInvincibleOrDisabledHealthAddsNothingToTheCombo) {
  Shootable* part = MakePart(VictomType::Generic);
  Frame(kTick);
  // Invincibility acts after the announcement: OnShot is still heard, but no OnDamaged follows and
  // no combo begins.
  part->GetHealth()->Invincible(true);
  OnShotParameters shot;
  part->Shot(shot);
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(HeardOf("OnShot").size(), 1u) << "still announced";
  EXPECT_TRUE(DamagesHeard().empty());
}

TEST_F(ShootableTest, DelayedBarrelDamageArrivesAfterTheDelayWithItsOwnValues) {
  Shootable* part = MakePart(VictomType::Generic, 20.0f);
  // Eight ticks of 1/16 s. The wait holds back the OnShot announcement as well as the damage, so
  // the bullet fired later is announced first.
  part->explosionDamageDelay = 0.5f;
  Frame(kTick);
  Health* health = part->GetHealth();

  OnShotParameters blast;
  blast.damageType = DamageType::Explosion;
  blast.weaponType = WeaponType::Barrel;
  blast.damage = 4.0f;
  blast.chainReaction = true;
  part->Shot(blast);
  EXPECT_FLOAT_EQ(health->HealthPoints(), 20.0f) << "nothing yet";

  // A hit inside the delay reuses the part's damage record; the blast must keep its own.
  Frame(kTick);
  OnShotParameters bullet;
  bullet.damage = 1.0f;
  part->Shot(bullet);
  EXPECT_FLOAT_EQ(health->HealthPoints(), 19.0f);

  // The bullet came one tick after the blast, so the blast is due in seven more ticks and the
  // eighth is a spare. Health goes 20, 19, then 15.
  Frames(8, kTick);
  EXPECT_FLOAT_EQ(health->HealthPoints(), 15.0f);
  EXPECT_EQ(DamagesHeard(), (std::vector<float>{1.0f, 4.0f}));
  const auto announced = HeardOf("OnShot");
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1].shot.damageType, DamageType::Explosion);
  EXPECT_TRUE(HeardOf("OnDamaged")[1].damage.chainReaction);
  // The bullet is announced one tick into the 0.5 s delay, leaving 0.4375 s until the blast's own
  // announcement.
  EXPECT_DOUBLE_EQ(announced[1].time - announced[0].time, 0.5 - kTick);
}

TEST_F(ShootableTest, TheHitEffectIsSpawnedUnrotatedBackAlongTheShot) {
  Shootable* part = MakePart(VictomType::Generic);
  engine::GameObject* effect = Template("Sparks");
  part->hitEffect = effect;
  part->hitEffectFowardOffset = 0.5f;
  Frame(kTick);
  OnShotParameters shot;
  shot.point = {0.0f, 1.0f, 10.0f};
  shot.direction = {0.0f, 0.0f, 1.0f};
  part->Shot(shot);
  std::vector<engine::GameObject*> spawned;
  // The template lacks the clone suffix and pooled copies at rest are inactive, so both filters
  // together leave just the copy spawned by this shot.
  for (const auto& object : world.objects())
    if (object->name().starts_with("Sparks(Clone)") && object->activeInHierarchy())
      spawned.push_back(object.get());
  ASSERT_EQ(spawned.size(), 1u);
  // The offset is taken against the shot direction: z 10 minus 0.5 gives 9.5, in front of the
  // surface that was hit.
  EXPECT_EQ(spawned[0]->transform()->position(), engine::Vector3(0.0f, 1.0f, 9.5f));
  EXPECT_EQ(spawned[0]->transform()->rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(ShootableTest, OnlyEnemyTargetsEnterTheTargetListOnceUntilCleared) {
  engine::GameObject* enemy = MakeTarget("Enemy", 1.0f, {{"Body", VictomType::Generic}, {"Head", VictomType::Head}});
  engine::GameObject* friendObject = MakeTarget("Friend", 1.0f, {{"Body", VictomType::Generic}});
  friendObject->transform()->children()[0]->gameObject()->GetComponent<Shootable>()->isFriendly = true;
  Make("Crate", [](engine::GameObject& o) { o.AddComponent<Shootable>(); });
  // The friend's flag is scene data: set it before the first enabling, as a scene file would.
  friendObject->SetActive(false);
  // Drops whatever registered while the targets were being built, so the list afterwards holds
  // only what the enablings below add.
  Shootable::ClearAllTargets();
  friendObject->SetActive(true);
  enemy->SetActive(false);
  // Clearing does not register live objects again; a part returns to the list when it is next
  // enabled, here through its parent.
  enemy->SetActive(true);
  ASSERT_EQ(Shootable::Targets().size(), 2u);
  EXPECT_EQ(Shootable::Targets()[0]->gameObject()->name(), "Body");
  EXPECT_EQ(Shootable::Targets()[1]->gameObject()->name(), "Head");
  EXPECT_TRUE(Shootable::Targets()[1]->targetType.priorityTarget);
  Shootable::ClearAllTargets();
  EXPECT_TRUE(Shootable::Targets().empty());
  enemy->SetActive(false);
  enemy->SetActive(true);
  EXPECT_EQ(Shootable::Targets().size(), 2u);
}

TEST_F(ShootableTest, AfterEachEnablingTheObjectWaitsOnTheDelayedLayer) {
  world.SetLayerName(12, "Delayed");
  Shootable* part = MakePart(VictomType::Generic);
  engine::GameObject* enemy = part->transform()->parent()->gameObject();
  // The delay, mask and layer are set while the enemy is inactive, so the enabling below is the
  // one that sees them.
  enemy->SetActive(false);
  part->shootableDelay = 0.25f;
  // Two bits are set, and the object is expected on layer 12, the lower one.
  part->delayedLayer.value = (1 << 12) | (1 << 14);
  part->firstEnable = true;
  part->gameObject()->SetLayer(3);
  enemy->SetActive(true);
  EXPECT_EQ(part->gameObject()->layer(), 12);
  // The 0.25 s delay is four ticks; the fifth leaves room for the return to layer 3.
  Frames(5, kTick);
  EXPECT_EQ(part->gameObject()->layer(), 3);
}

// The alive effect is used only while it is set and the body has health. With none set, or once
// health is 0, the plain screen effect is returned.
TEST_F(ShootableTest, TheScreenHitEffectDependsOnWhetherTheBodyLives) {
  Shootable* part = MakePart(VictomType::Generic);
  engine::GameObject* screen = Template("Splat");
  engine::GameObject* alive = Template("Blood");
  part->screenHitEffect = screen;
  EXPECT_EQ(part->GetScreenHitEffect(), screen);
  part->aliveScreenHitEffect = alive;
  EXPECT_EQ(part->GetScreenHitEffect(), alive);
  part->GetHealth()->health = 0.0f;
  EXPECT_EQ(part->GetScreenHitEffect(), screen);
}

}  // namespace
