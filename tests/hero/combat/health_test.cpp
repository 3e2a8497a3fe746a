/*
 * Checks how a target takes damage, dies, heals and is measured against the camera, by calling its
 * health component and reading back the damage record, the logged messages and the playing sounds.
 * DamageHealth changes the points and tells the object and its kill listeners at once, whereas
 * OnDeath and the chosen death option follow after a delay on a later tick. Tables of cases carry
 * the expected values, and frames of a fixed binary fraction let the delays be compared exactly.
 * The message log is shared, so a test that hits twice clears it in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "hero/combat/health.h"
#include "hero/hero_fixture.h"

namespace {

using game::DeathOptions;
using game::Health;
using game::OnDamagedParameters;
using hero_testing::HeardLog;

// Ticks of 1/16 s keep every delay exact.
constexpr float kTick = 1.0f / 16.0f;

// The base class supplies the world, the targets and the message log. This layer adds the two
// sounds and the helpers that turn what was played and heard into plain values for the tables.
struct HealthTest : hero_testing::HeroFixture {
  // A target with a hurt and a death sound on its own source.
  Health* MakeSounding(float startingHealth, bool playHurtAfterDeath = true) {
    engine::GameObject* target = MakeTarget("Target", startingHealth);
    auto* source = target->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* health = target->GetComponent<Health>();
    health->hurtSound = hurt;
    health->deathSounds = {death};
    health->playHurtAfterDeath = playHurtAfterDeath;
    health->audioSource = source;
    // The object stays active after its death, so its sounds can still be counted and a later hit
    // can still reach it.
    health->deathOption = DeathOptions::Nothing;
    Frame(kTick);
    return health;
  }

  [[nodiscard]] int Playing(const Health& health, const engine::AudioClip* clip) const {
    int n = 0;
    // Counting rather than searching makes a sound that was started twice fail the test.
    for (const auto& shot : health.audioSource->oneShots()) n += shot.clip.Get() == clip ? 1 : 0;
    return n;
  }

  // The names of the messages the target's object heard, in order.
  [[nodiscard]] static std::string TargetHeard() {
    std::string out;
    for (const auto& h : HeardLog()) {
      // Kill listeners write to the same log, so entries are picked by object name. The rest is
      // joined with commas and no spaces, the form the tables use.
      if (h.object != "Target") continue;
      out += (out.empty() ? "" : ",") + h.message;
    }
    return out;
  }

  engine::AudioClip* hurt = engine::AudioClip::Create(world, "Hurt", 1.0f);
  engine::AudioClip* death = engine::AudioClip::Create(world, "Death", 1.0f);
};

// The expected healthLeft is the one in the damage record, not the component's own points. A row
// whose hit is ignored expects 0, the record's untouched value, although the target still has its
// 1 point.
struct DamageCase {
  const char* name;
  float startingHealth;
  float earlierHit;  // 0: none
  bool invincible;
  bool disabled;
  bool playHurtAfterDeath;
  float damage;
  bool killed;
  float healthLeft;
  const char* heard;
  int hurtSounds;
  int deathSounds;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// Points are not held at zero. A hit of 3 on 1 leaves -2 and kills; another hit of 1 on that body
// leaves -3 and is announced, but is not a second kill and sends no second OnKill.
constexpr DamageCase kDamageCases[] = {
    {"InvincibleChangesNothing", 1, 0, true, false, true, 3, false, 0, "", 0, 0},
    {"DisabledChangesNothing", 1, 0, false, true, true, 3, false, 0, "", 0, 0},
    {"ThreeOnOneKillsWithMinusTwoLeft", 1, 0, false, false, true, 3, true, -2, "OnDamaged,OnKill", 0, 1},
    {"AHitOnTheDeadBodyNeverKillsAgain", 1, 3, false, false, true, 1, false, -3, "OnDamaged", 1, 0},
    {"TheDeadBodyIsQuietWithoutHurtAfterDeath", 1, 3, false, false, false, 1, false, -3, "OnDamaged", 0, 0},
    {"ANonLethalHitHurts", 3, 0, false, false, false, 1, false, 2, "OnDamaged", 1, 0},
    {"DamageZeroOnlyAnnounces", 1, 0, false, false, true, 0, false, 1, "OnDamaged", 0, 0},
};

struct DamageHealthTest : HealthTest, testing::WithParamInterface<DamageCase> {};

TEST_P(DamageHealthTest, AppliesTheRecord) {
  const DamageCase& c = GetParam();
  Health* health = MakeSounding(c.startingHealth, c.playHurtAfterDeath);
  engine::GameObject* effect = Template("Puff");
  health->damageEffect = effect;
  if (c.earlierHit > 0.0f) {
    OnDamagedParameters first;
    first.damage = c.earlierHit;
    health->DamageHealth(first);
    // The earlier hit left a death sound and messages behind. Both are removed so that the counts
    // below belong to the hit under test alone.
    health->audioSource->Stop();
    HeardLog().clear();
  }
  // The earlier hit may have taken an effect from the pool already, so only the growth from here
  // on is compared.
  const int effectsBefore = game::ObjectPoolManager::GetAllocatedCount(effect);
  if (c.invincible) health->Invincible(true);
  if (c.disabled) health->SetEnabled(false);
  const float before = health->HealthPoints();

  // The record works both ways: the caller fills in damage, and DamageHealth writes killed and
  // healthLeft back into it.
  OnDamagedParameters record;
  record.damage = c.damage;
  health->DamageHealth(record);

  EXPECT_EQ(record.killed, c.killed);
  EXPECT_FLOAT_EQ(record.healthLeft, c.healthLeft);
  EXPECT_EQ(TargetHeard(), c.heard);
  EXPECT_EQ(Playing(*health, hurt), c.hurtSounds);
  EXPECT_EQ(Playing(*health, death), c.deathSounds);
  if (c.invincible || c.disabled) {
    EXPECT_FLOAT_EQ(health->HealthPoints(), before);
  }
  const int spawned = game::ObjectPoolManager::GetAllocatedCount(effect) - effectsBefore;
  // An effect needs a hit that was announced and did some damage. An empty heard column rules out
  // the ignored hits, and DamageZeroOnlyAnnounces sends OnDamaged but still spawns nothing.
  EXPECT_EQ(spawned, c.heard[0] != '\0' && c.damage != 0.0f ? 1 : 0);
  // An ignored hit sends no message, so there would be no first entry to index.
  if (!HeardOf("OnDamaged").empty()) {
    EXPECT_EQ(HeardOf("OnDamaged")[0].damage.healthLeft, c.healthLeft) << "receivers see the written record";
  }
}

// GoogleTest builds the test's name from this text and accepts only letters, digits and
// underscores, so a row's name must have no spaces and be unique in its table.
INSTANTIATE_TEST_SUITE_P(Cases, DamageHealthTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
  const char* name;
  float clip;  // 0: no death clip
  float blink;  // 0: no blink
  float addition;
  float delay;
};

std::ostream& operator<<(std::ostream& out, const DelayCase& c) { return out << c.name; }

// The delay is the longer of clip and blink, plus the addition: max(1.25, 2) + 0.5 = 2.5, and
// without a blink 1.25 + 0.5 = 1.75. Keep new values multiples of 1/16, or the exact comparison of
// times breaks.
constexpr DelayCase kDelayCases[] = {
    {"TheBlinkOutlastsTheClip", 1.25f, 2.0f, 0.5f, 2.5f},
    {"TheClipAlone", 1.25f, 0.0f, 0.5f, 1.75f},
    {"TheBlinkAlone", 0.0f, 2.0f, 0.0f, 2.0f},
    {"NeitherDiesAtTheNextCalls", 0.0f, 0.0f, 0.0f, 0.0f},
};

struct KillDelayTest : HealthTest, testing::WithParamInterface<DelayCase> {};

TEST_P(KillDelayTest, DeathComesAfterTheLongerOfClipAndBlinkPlusTheAddition) {
  const DelayCase& c = GetParam();
  engine::GameObject* target = MakeTarget("Target", 1.0f);
  auto* health = target->GetComponent<Health>();
  health->deathOption = DeathOptions::Nothing;
  health->deathDelayAddition = c.addition;
  if (c.clip > 0.0f) {
    auto clip = std::make_unique<engine::AnimationClip>("Die");
    clip->SetLength(c.clip);
    health->deathAnimation = world.AdoptAsset(std::move(clip));
    auto* animation = target->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    health->deathAnimationNode = animation;
  }
  if (c.blink > 0.0f) {
    engine::GameObject* blinker = Template("Blinker");
    blinker->AddComponent<game::Blinker>();
    blinker->AddComponent<engine::Animation>()->playAutomatically = false;
    auto blinkClip = std::make_unique<engine::AnimationClip>("Blink");
    // The row's blink time enters the scene only as the length of this clip, so the death delay
    // has to be read from it.
    blinkClip->SetLength(c.blink);
    auto* parameters = target->AddComponent<game::BlinkerParameters>();
    parameters->blinker = blinker;
    parameters->animationClip = world.AdoptAsset(std::move(blinkClip));
    parameters->targets = {Make("Body", target)->AddComponent<engine::MeshRenderer>()};
    health->blinkerParameters = parameters;
  }
  health->Awake();  // the death clip joins its node as scene data would have it
  Frame(kTick);

  OnDamagedParameters record;
  record.damage = 1.0f;
  health->DamageHealth(record);
  const double killed = Now();
  if (c.clip > 0.0f) {
    EXPECT_EQ(health->deathAnimationNode->GetState("Die")->layer(), 31);
  }
  // A delay of 2.5 s is 40 ticks, and the two added ones give 42. They leave room for the call
  // that a zero delay still puts off to the next tick, and for an unwanted second OnDeath to show.
  Frames(static_cast<int>(c.delay / kTick) + 2, kTick);
  const auto deaths = HeardOf("OnDeath");
  ASSERT_EQ(deaths.size(), 1u);
  // With no delay at all the death still waits for the next tick, so the expected time is one tick
  // and not zero.
  EXPECT_DOUBLE_EQ(deaths[0].time - killed, c.delay == 0.0f ? kTick : c.delay);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillDelayTest, testing::ValuesIn(kDelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The activeAfter value of the Destroy row is never read, because a destroyed object has no state
// left to ask for.
struct DeathOptionCase {
  const char* name;
  DeathOptions option;
  bool activeAfter;  // when not destroyed
  bool destroyedAfter;
  const char* heard;
};

std::ostream& operator<<(std::ostream& out, const DeathOptionCase& c) { return out << c.name; }

const DeathOptionCase kDeathOptionCases[] = {
    {"Deactivate", DeathOptions::Deactivate, false, false, "OnDamaged,OnKill,OnDeath"},
    {"Destroy", DeathOptions::Destroy, true, true, "OnDamaged,OnKill,OnDeath"},
    {"Respawn", DeathOptions::Respawn, true, false, "OnDamaged,OnKill,OnDeath,OnRespawn,OnRespawnLate"},
    {"Nothing", DeathOptions::Nothing, true, false, "OnDamaged,OnKill,OnDeath"},
};

struct DeathOptionTest : HealthTest, testing::WithParamInterface<DeathOptionCase> {};

TEST_P(DeathOptionTest, PerformsTheOptionAfterTheDelay) {
  const DeathOptionCase& c = GetParam();
  engine::GameObject* target = MakeTarget("Target", 2.0f);
  auto* health = target->GetComponent<Health>();
  health->deathOption = c.option;
  Frame(kTick);
  OnDamagedParameters record;
  record.damage = 5.0f;
  health->DamageHealth(record);
  // The raw pointer says nothing about whether its object still exists. The reference is taken
  // while the target is alive and answers null once it is destroyed, which decides whether target
  // may be used below.
  const engine::Ref<engine::GameObject> kept(target);
  Frame(kTick);
  EXPECT_EQ(kept.Get() == nullptr, c.destroyedAfter);
  if (!c.destroyedAfter) {
    EXPECT_EQ(target->activeSelf(), c.activeAfter);
  }
  EXPECT_EQ(TargetHeard(), c.heard);
  if (c.option == DeathOptions::Respawn) {
    EXPECT_FLOAT_EQ(health->HealthPoints(), 2.0f) << "a replenishing respawn restores the starting health";
    // The argument true asks for the points to be restored; a respawn sent with false leaves them
    // as they are.
    EXPECT_TRUE(HeardOf("OnRespawn")[0].argument.AsBool());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathOptionTest, testing::ValuesIn(kDeathOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, KillListenersHearTheHitTheKillAndTheDeathAndGoneOnesAreSkipped) {
  engine::GameObject* listener = Make("Listener", [](engine::GameObject& o) { o.AddComponent<hero_testing::MessageRecorder>(); });
  engine::GameObject* gone = Make("Gone");
  Health* health = MakeSounding(1.0f);
  health->killListeners = {gone};
  health->AddKillListener(listener);
  // The listener is destroyed while it is still on the list, so the hit has to step over a dead
  // entry and go on to the one after it.
  world.DestroyImmediate(gone);
  OnDamagedParameters record;
  record.damage = 1.0f;
  health->DamageHealth(record);
  Frame(kTick);
  // The target hears each message before its listeners do. The hit and the kill are sent within
  // the call, the death on the tick after it.
  EXPECT_EQ(MessageNames(), (std::vector<std::string>{"Target:OnDamaged", "Listener:OnDamaged", "Target:OnKill",
                                                      "Listener:OnKill", "Target:OnDeath", "Listener:OnDeath"}));
  EXPECT_TRUE(HeardOf("OnKill")[0].argument.AsBool());
}

TEST_F(HealthTest, InvincibilityCountsRequestsInPairsAndNeverBelowZero) {
  engine::GameObject* target = MakeTarget("Target", 1.0f);
  auto* health = target->GetComponent<Health>();
  // The count is at 0 here and must stay there. Were it to drop to -1, the next request would only
  // bring it back to 0 and protect nothing. From 0 the calls below lead to 1, 2, 1 and 0, so one
  // of two requests is still open at the first check.
  target->SendMessage("Invincible", engine::Value(false));
  EXPECT_FLOAT_EQ(health->invincible, 0.0f);
  target->SendMessage("Invincible", engine::Value(true));
  health->HealthBecomeInvincible();
  health->HealthBecomeVulnerable();
  EXPECT_TRUE(health->IsInvincible());
  target->SendMessage("Invincible", engine::Value(false));
  EXPECT_FALSE(health->IsInvincible());
}

// No hit takes place, so neither OnDamaged nor a death sound is expected, and the points go
// straight from 2 to 0. The second call finds the target dead and sends nothing.
TEST_F(HealthTest, ForceKillKillsTheLivingWithoutAHitAndLeavesTheDeadAlone) {
  Health* health = MakeSounding(2.0f);
  health->ForceKill();
  EXPECT_EQ(TargetHeard(), "OnKill,OnForceKill");
  EXPECT_FLOAT_EQ(health->HealthPoints(), 0.0f);
  EXPECT_EQ(Playing(*health, death), 0);
  HeardLog().clear();
  health->ForceKill();
  EXPECT_EQ(TargetHeard(), "");
}

TEST_F(HealthTest, HealingAndGradualRegenerationStopAtTheMaximum) {
  engine::GameObject* target = MakeTarget("Target", 1.0f);
  auto* health = target->GetComponent<Health>();
  health->maxHealth = 3.0f;
  // Adding 5 to 1 would give 6, so the result 3 shows the cap.
  health->Heal(5);
  EXPECT_FLOAT_EQ(health->HealthPoints(), 3.0f);
  // Healing has already reached the maximum, so the points are put back to 1 to give the
  // regeneration something to do.
  health->health = 1.0f;
  health->useRegenerationRate = true;
  health->regenerationRate = 1.5f;
  health->StartRegeneration();
  Frames(40, kTick);
  EXPECT_FLOAT_EQ(health->HealthPoints(), 3.0f);
  EXPECT_FALSE(health->regenerating);
  // The starting health was 1, so a respawn that did restore it would show here as a drop from 3
  // to 1.
  target->SendMessage("OnRespawn", engine::Value(false));
  EXPECT_FLOAT_EQ(health->HealthPoints(), 3.0f) << "no replenishing";
}

struct Placed {
  float x;
  float z;
  bool useMinDistance;
  bool hero;
};

struct DistanceCase {
  const char* name;
  std::vector<Placed> targets;
  float distance;
};

std::ostream& operator<<(std::ostream& out, const DistanceCase& c) { return out << c.name; }

// A visible target that uses the minimum counts as at least 80, so one at depth 30 gives 80, or 30
// without it. Targets far off to the side do not count, however deep: the one at depth 500 loses
// to the visible one at 120.
const DistanceCase kDistanceCases[] = {
    {"NoTargets", {}, Health::DEFAULT_DISTANCE},
    {"AllOffScreen", {{1000.0f, 30.0f, true, false}, {-5000.0f, 100.0f, true, false}}, Health::DEFAULT_DISTANCE},
    {"OneAtThirtyCountsAsEighty", {{0.0f, 30.0f, true, false}}, 80.0f},
    {"OneAtThirtyWithoutTheMinimum", {{0.0f, 30.0f, false, false}}, 30.0f},
    {"TheFarthestVisibleWins", {{0.0f, 30.0f, true, false}, {5.0f, 120.0f, true, false}, {3000.0f, 500.0f, true, false}}, 120.0f},
    {"TheHeroIsLeftOut", {{0.0f, 30.0f, false, false}, {0.0f, 200.0f, false, true}}, 30.0f},
};

struct FurthestDistanceTest : HealthTest, testing::WithParamInterface<DistanceCase> {
  engine::Camera* MakeCamera() {
    // The camera keeps its initial place and direction, so a target's z can serve directly as its
    // depth.
    return Make("Camera", [](engine::GameObject& o) { o.AddComponent<engine::Camera>(); })
        ->GetComponent<engine::Camera>();
  }
  Health* Place(const Placed& p, int index) {
    engine::GameObject* object = p.hero ? MakeHero() : MakeTarget("Target" + std::to_string(index), 1.0f);
    object->transform()->SetPosition({p.x, 0.0f, p.z});
    auto* health = object->GetComponent<Health>();
    health->useMinDistance = p.useMinDistance;
    return health;
  }
};

TEST_P(FurthestDistanceTest, AnswersTheDepthOfTheFarthestTargetOnOrNearTheScreen) {
  const DistanceCase& c = GetParam();
  engine::Camera* camera = MakeCamera();
  for (std::size_t i = 0; i < c.targets.size(); ++i) Place(c.targets[i], static_cast<int>(i));
  Frame(kTick);
  EXPECT_FLOAT_EQ(Health::GetFurthestActiveHealthDistance(*camera), c.distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, FurthestDistanceTest, testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FurthestDistanceTest, ASecondCallInTheFrameAnswersFromTheCache) {
  engine::Camera* camera = MakeCamera();
  Health* target = Place({0.0f, 100.0f, true, false}, 0);
  Frame(kTick);
  EXPECT_FLOAT_EQ(Health::GetFurthestActiveHealthDistance(*camera), 100.0f);
  // The move stays unseen until a tick has passed, because the first answer is kept for the whole
  // frame.
  target->transform()->SetPosition({0.0f, 0.0f, 150.0f});
  EXPECT_FLOAT_EQ(Health::GetFurthestActiveHealthDistance(*camera), 100.0f);
  Frame(kTick);
  EXPECT_FLOAT_EQ(Health::GetFurthestActiveHealthDistance(*camera), 150.0f);
  // No tick follows this, so the 150 from the same frame is still cached. An empty list of active
  // targets must win over it and give the default.
  target->gameObject()->SetActive(false);
  EXPECT_TRUE(Health::ActiveHealth().empty());
  EXPECT_FLOAT_EQ(Health::GetFurthestActiveHealthDistance(*camera), Health::DEFAULT_DISTANCE);
}

}  // namespace
