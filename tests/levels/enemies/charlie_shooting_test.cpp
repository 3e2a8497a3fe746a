/*
 * Checks an enemy's sprays and danger shots, then the flight, hits and return to the pool of the
 * bullets it fires. The fixture provides a hero with an aim point and templates for two bullets
 * and a warning; MakeShooter and Launch take a callback that sets fields for one test. Bullets and
 * warnings are pooled, so tests judge them by how many are handed out and whether they are active,
 * not by whether the object exists. Frame and Frames move time on, often by kStep, which turns
 * expected times into frame counts. Random behaviour is either seeded again and compared, or
 * sampled some hundred times to show its range.
 */
#include "levels/enemies/charlie_shooting.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "framework/animation/animation_setup.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "hero/combat/player_cover_controller.h"
#include "hero/movement/player_movement.h"
#include "levels/enemies/charlie_bullet.h"
#include "levels/game_modes/game_mode_manager.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharlieBullet;
using game::CharlieShooting;
using game::ObjectPoolManager;

// These are layer numbers. Where a mask is wanted they are shifted, so 14 becomes 1 << 14 = 16384.
constexpr int kBulletLayer = 14;
constexpr int kDeflectedLayer = 15;
// Frames of 1/20 s: the spray times of this file are whole frames.
constexpr float kStep = 0.05f;

struct ShootingFixture : hero_testing::HeroFixture {
  ShootingFixture() {
    // The tag and the layer names come first, because the objects made below are given them.
    world.DefineTag("CharlieAimNode");
    world.SetLayerName(kBulletLayer, "EnemyBullet");
    world.SetLayerName(kDeflectedLayer, "Deflected");
    Make("Camera", [](GameObject& o) { o.AddComponent<engine::Camera>(); }, nullptr, "MainCamera");
    hero = MakeHero();
    hero->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    aim = Make("Aim", hero);
    aim->SetTag("CharlieAimNode");
    bullet = BulletTemplate("Bullet");
    dangerBullet = BulletTemplate("DangerBullet");
    warning = Template("Warning");
    warning->AddComponent<game::FollowXYZ>();
    auto clip = std::make_unique<engine::AnimationClip>("Blink");
    // One second exactly: the blink test sets 0.25 s as already shown and reckons with 0.75 s
    // left.
    clip->SetLength(1.0f);
    auto* blink = warning->AddComponent<engine::Animation>();
    // The world takes the clip over. The local pointer is empty afterwards, and the component
    // holds only a reference.
    blink->clip = engine::Ref<engine::AnimationClip>(world.AdoptAsset(std::move(clip)));
    warning->AddComponent<game::AnimationSetup>();
  }

  // A pooled bullet: the bullet itself with its body and shootable, its collider on a child.
  GameObject* BulletTemplate(const std::string& name) {
    GameObject* t = Template(name);
    auto* body = t->AddComponent<engine::Rigidbody>();
    // Without gravity a bullet keeps its velocity, so position plus velocity times flight time
    // gives the point it was aimed at. The scatter test relies on this.
    body->useGravity = false;
    t->AddComponent<game::Shootable>();
    auto* b = t->AddComponent<CharlieBullet>();
    b->speed = 10.0f;
    // A mask with one bit set, not a layer number. A deflected bullet's collider has to end up on
    // the layer of that bit, 15.
    b->bulletDeflectionLayer.value = 1 << kDeflectedLayer;
    GameObject* collider = world.CreateAssetObject(name + "Collider");
    collider->transform()->SetParent(t->transform());
    // Only the child gets the bullet layer, so the tests on layers read the collider's object and
    // not the bullet's.
    collider->SetLayer(kBulletLayer);
    collider->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    return t;
  }

  // An enemy 10 units in front of the camera with its muzzle and warning point.
  CharlieShooting* MakeShooter(const std::function<void(CharlieShooting&)>& tune, Vector3 at = Vector3(0.0f, 0.0f, 10.0f)) {
    GameObject* o = Make("Charlie", [&](GameObject& g) {
      g.transform()->SetPosition(at);
      GameObject* muzzle = world.CreateGameObject("BulletSpawn");
      // Attached with its local position kept, so the muzzle, like the warning point below, sits
      // where the enemy does. The muzzle is not handed to the component, which has to find it for
      // itself.
      muzzle->transform()->SetParent(g.transform(), false);
      GameObject* point = world.CreateGameObject("WarningPoint");
      point->transform()->SetParent(g.transform(), false);
      auto* s = g.AddComponent<CharlieShooting>();
      s->bulletPrefab = bullet;
      s->dangerBulletPrefab = dangerBullet;
      s->dangerEffect = warning;
      s->dangerEffectSpawn = point->transform();
      s->prepareShotIndex = 0;
      // Runs last within the build, so a test can override the values set above.
      tune(*s);
    });
    return o->GetComponent<CharlieShooting>();
  }

  // Counts the instances out of the pool at this moment, not those ever fired: with 3 allocated
  // and 2 available the result is 1, and each return lowers it.
  [[nodiscard]] static int Out(const GameObject* templ) {
    return ObjectPoolManager::GetAllocatedCount(templ) - ObjectPoolManager::GetAvailableCount(templ);
  }

  // The bullets of a template handed out now, oldest first.
  std::vector<CharlieBullet*> Flying(const GameObject* templ) {
    std::vector<CharlieBullet*> out;
    // Instances are told apart by the start of their names. "DangerBullet" does not begin with
    // "Bullet", so the two templates do not mix, and inactive bullets waiting in the pool are
    // passed over.
    std::vector<CharlieBullet*> all;
    world.FindObjectsOfType(all);
    for (CharlieBullet* b : all)
      if (b->gameObject()->name().rfind(templ->name(), 0) == 0 && b->gameObject()->activeInHierarchy()) out.push_back(b);
    return out;
  }

  GameObject* hero = nullptr;
  GameObject* aim = nullptr;
  GameObject* bullet = nullptr;
  GameObject* dangerBullet = nullptr;
  GameObject* warning = nullptr;
};

// The ramp's count n, from levels accomplished and continues, against the lead time and the
// danger chance it gives an enemy with a lead of 0.5 s and a base chance of 0.25.
struct RampCase {
  int levels;
  bool continued;
  int n;
  float lead;
  float chance;
};

std::ostream& operator<<(std::ostream& out, const RampCase& c) {
  return out << c.levels << " levels" << (c.continued ? " then a continue" : "");
}

// The rows follow lead = 0.5 - 0.01 n, but at least 0.2, and chance = 0.25 (n + 1). For n = 5 that
// is 0.45 and 1.5; for n = 100 the lead would be -0.5 and is held at 0.2. From a chance above 1
// on, every draw gives a danger shot. The last row shows a continue taking the count from 30 back
// to 0.
const std::vector<RampCase> kRamp = {
    {0, false, 0, 0.5f, 0.25f},   {1, false, 1, 0.49f, 0.5f},   {3, false, 3, 0.47f, 1.0f},
    {5, false, 5, 0.45f, 1.5f},   {30, false, 30, 0.2f, 7.75f}, {100, false, 100, 0.2f, 25.25f},
    {30, true, 0, 0.5f, 0.25f},
};

struct RampTest : ShootingFixture, testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, TheRampShortensTheLeadAndRaisesTheDangerChance) {
  const RampCase& c = GetParam();
  game::GameModeManager* modes = MakeGameModes(game::GameModes::Story, game::GameModeSettings::ScoringType::Standard);
  // Switched on for each mode, so the test does not depend on which entry belongs to the running
  // one.
  for (auto& settings : modes->modeSettings) settings.increaseDifficulty = true;
  for (int i = 0; i < c.levels; ++i) game::GameModeManager::LevelAccomplished();
  if (c.continued) game::GameModeManager::ContinueUsed();
  ASSERT_EQ(game::GameModeManager::GetDifficultyCount(), c.n);

  // Made only when the count stands, since shotDelay is read straight after creation and must
  // already hold the shortened lead.
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) { t.dangerShotPercentage = 0.25f; });
  EXPECT_NEAR(s->GetShotDelay(), c.lead, 1e-6f);
  EXPECT_NEAR(s->shotDelay, c.lead, 1e-6f) << "a spray opens after the lead";
  // The chance: the draw r gives a danger shot exactly when r < chance.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    const float r = engine::Random::value();
    // Seeded again so that the method draws the same r. This holds as long as IsDangerShot decides
    // by its first draw.
    engine::Random::InitState(seed);
    EXPECT_EQ(s->IsDangerShot(), r < c.chance) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Ramp, RampTest, testing::ValuesIn(kRamp));

struct CharlieShootingTest : ShootingFixture {};

TEST_F(CharlieShootingTest, ASprayFiresAfterTheLeadThenAtItsRate) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) {
    // Equal ends give a spray of exactly three. Four bullets per second are 0.25 s or five frames
    // apart, and the lead of 0.5 s is ten frames.
    t.minBulletsPerSpray = 3;
    t.maxBulletsPerSpray = 3;
    t.bulletsPerSecond = 4.0f;
    t.dangerEffectLength = 0.5f;
  });
  Frame(kStep);
  const double start = Now();
  s->PrepareShot(7);
  std::vector<int> shotFrames;
  int fired = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    Frame(kStep);
    // Each bullet beyond those recorded adds the current frame number, two of them if two appear
    // together. Out falls when a bullet returns, so the count works while the earlier bullets are
    // still flying. The rounding absorbs the error of adding up float steps.
    for (; fired < Out(bullet); ++fired) shotFrames.push_back(static_cast<int>(std::lround((Now() - start) / kStep)));
  }
  // 0.5, 0.75 and 1.0 s; each later shot is a zero-delay call of its spray step, so it comes at
  // the next frame's call pass (never inside the pass that scheduled it).
  EXPECT_EQ(shotFrames, (std::vector<int>{10, 16, 21}));
  EXPECT_TRUE(s->HasShot());
  EXPECT_FALSE(s->IsShooting());
  EXPECT_TRUE(s->canDangerShoot) << "ready for the next spray";
  EXPECT_NEAR(s->shotDelay, 0.5f, 1e-6f);
}

TEST_F(CharlieShootingTest, SpraySizesComeFromTheRangeWithTheUpperEndLeftOut) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) {
    t.minBulletsPerSpray = 2;
    t.maxBulletsPerSpray = 4;
  });
  // One slot for each size from 0 to 4; at() throws for a larger one, which ends the test with an
  // error instead of writing past the end.
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 200; ++i) {
    // With one bullet left the next call is the spray's last shot, so every round draws a new
    // size. Over 200 rounds both 2 and 3 are practically certain to come up.
    s->bulletsLeftInSpray = 1;
    s->PrepareShotInternal();  // ends the spray and draws the next size
    seen.at(s->bulletsLeftInSpray) += 1;
  }
  EXPECT_EQ(seen[0] + seen[1] + seen[4], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(CharlieShootingTest, AShotWhileTheWarningPointIsOffScreenFiresNothingButCounts) {
  CharlieShooting* s = MakeShooter(
      [](CharlieShooting& t) {
        t.minBulletsPerSpray = 2;
        t.maxBulletsPerSpray = 2;
      },
      Vector3(1000.0f, 0.0f, 10.0f));
  EXPECT_FALSE(s->IsOnScreen(Vector3(1000.0f, 0.0f, 10.0f)));
  EXPECT_TRUE(s->IsOnScreen(Vector3(0.0f, 0.0f, 10.0f)));
  s->PrepareShot(0);
  // The count drops when a shot is prepared, not when it is fired: 2 has become 1 before any frame
  // has passed.
  EXPECT_EQ(s->bulletsLeftInSpray, 1);
  EXPECT_TRUE(s->IsShooting());
  // Forty frames are 2 s, long enough for the lead and both shots. The count is then back at 2,
  // drawn for the next spray.
  Frames(40, kStep);
  EXPECT_EQ(Out(bullet), 0);
  EXPECT_FALSE(s->HasShot());
  EXPECT_EQ(s->bulletsLeftInSpray, 2) << "the spray ran out unseen";
}

TEST_F(CharlieShootingTest, ADangerShotShowsTheWarningAndHandsItToItsBullet) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) {
    t.firstShotAlwaysDangerShot = true;
    t.bulletsPerBurst = 2;
  });
  s->PrepareShot(0);
  // Kept as a plain pointer, because the shooter lets go of its own reference when it fires and
  // the object is still checked after that.
  GameObject* shown = s->dangerEffectInstance.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), s->dangerEffectSpawn.Get());
  // While the enemy holds the warning, it moves as a child of the warning point, so its own
  // following is off. It is switched on when the bullet takes over, with the bullet's effectSpawn
  // as the object followed.
  EXPECT_FALSE(shown->GetComponent<game::FollowXYZ>()->enabled());
  EXPECT_FALSE(s->firstShotAlwaysDangerShot);
  // 0.55 s, one frame past the lead of 0.5 s. The burst of two must then have put out one danger
  // bullet and one plain one.
  Frames(11, kStep);
  ASSERT_EQ(Out(dangerBullet), 1);
  EXPECT_EQ(Out(bullet), 1) << "the rest of the burst is harmless";
  EXPECT_FALSE(s->dangerEffectInstance.IsSet());
  CharlieBullet* carrier = Flying(dangerBullet).at(0);
  EXPECT_EQ(carrier->dangerEffect.Get(), shown);
  EXPECT_TRUE(shown->GetComponent<game::FollowXYZ>()->enabled());
  EXPECT_EQ(shown->GetComponent<game::FollowXYZ>()->followObject.Get(), carrier->effectSpawn.Get());
  // The warning ends with the predicted flight and goes back to the pool.
  Frames(static_cast<int>(carrier->predictedFlightTime / kStep) + 2, kStep);
  EXPECT_FALSE(shown->activeInHierarchy());
  EXPECT_FALSE(carrier->dangerEffect.IsSet());
}

TEST_F(CharlieShootingTest, AnAbandonedDangerShotReturnsItsWarning) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) { t.firstShotAlwaysDangerShot = true; });
  s->PrepareShot(0);
  GameObject* shown = s->dangerEffectInstance.Get();
  ASSERT_NE(shown, nullptr);
  // Moved after the warning is shown but before the shot is due, so the shot itself has to notice
  // that the enemy is off screen.
  s->gameObject()->transform()->SetPosition(Vector3(1000.0f, 0.0f, 10.0f));  // left the screen
  Frames(11, kStep);
  EXPECT_EQ(Out(dangerBullet), 0);
  EXPECT_FALSE(shown->activeInHierarchy());
  // The returned warning must no longer hang below the enemy, or it would move with him and go
  // when he is destroyed.
  EXPECT_NE(shown->transform()->parent(), s->dangerEffectSpawn.Get());
  EXPECT_FALSE(s->dangerEffectInstance.IsSet());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(warning), 1);
}

// With no bullet to carry it (here the pool manager is gone), the warning is not handed to
// nothing: it is given back and the enemy holds none.
TEST_F(CharlieShootingTest, ADangerShotWithoutABulletReturnsTheWarningAndHoldsNothing) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) { t.firstShotAlwaysDangerShot = true; });
  s->PrepareShot(0);
  GameObject* shown = s->dangerEffectInstance.Get();
  ASSERT_NE(shown, nullptr);
  s->dangerBulletPrefab = Template("Broken");  // a template whose instances carry no bullet
  // Called directly instead of waiting out the lead, so the changed template is the one this shot
  // uses.
  s->ShootDanger();
  EXPECT_FALSE(s->dangerEffectInstance.IsSet());
  EXPECT_FALSE(shown->activeInHierarchy());
  EXPECT_FALSE(s->HadDangerEffectOnDeath());
}

TEST_F(CharlieShootingTest, AKillCancelsTheSprayAndRemembersAHeldWarning) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) {
    t.firstShotAlwaysDangerShot = true;
    t.minBulletsPerSpray = t.maxBulletsPerSpray = 3;
  });
  s->PrepareShot(0);
  GameObject* shown = s->dangerEffectInstance.Get();
  // The message alone, without a real death, is enough to run the shooter's handling of it.
  s->gameObject()->SendMessage("OnKill", engine::Value(true));
  EXPECT_FALSE(s->IsInvoking());
  // True although the warning has been given back by now, so the handler has to note it before it
  // lets go of it.
  EXPECT_TRUE(s->HadDangerEffectOnDeath());
  EXPECT_FALSE(shown->activeInHierarchy());
  // Two seconds, longer than the lead and the three shots would take, so a call left waiting would
  // show as a bullet.
  Frames(40, kStep);
  EXPECT_EQ(Out(bullet) + Out(dangerBullet), 0);
}

// Each harmless bullet flies at the aim point moved by a random offset: sideways and in depth
// either way, upward only. A danger bullet flies at the aim point itself.
TEST_F(CharlieShootingTest, HarmlessShotsScatterAroundTheAimPointButOnlyUpward) {
  CharlieShooting* s = MakeShooter([](CharlieShooting& t) { t.inaccuracy = Vector3(1.0f, 1.0f, 1.0f); });
  const Vector3 target = aim->transform()->position();
  // Where the bullet was aimed: its flight ends there.
  const auto aimedAt = [](GameObject* fired) {
    const auto* b = fired->GetComponent<CharlieBullet>();
    // Read before any frame has run, while the bullet is still at its start. At speed 15 for 4/3
    // s, for example, the end lies 20 units on.
    return b->transform()->position() + b->GetComponent<engine::Rigidbody>()->velocity() * b->predictedFlightTime;
  };
  // Start values beyond any possible offset, so the first bullet replaces both on each axis.
  Vector3 least(1e9f);
  Vector3 most(-1e9f);
  for (int i = 0; i < 200; ++i) {
    GameObject* fired = s->SpawnBullet(bullet, false);
    ASSERT_NE(fired, nullptr);
    const Vector3 offset = aimedAt(fired) - target;
    least = glm::min(least, offset);
    most = glm::max(most, offset);
    // Given back in every round, so the pool can hand it out again and does not grow by 200
    // bullets.
    fired->GetComponent<CharlieBullet>()->DestroyBullet();
  }
  EXPECT_GE(least.y, -1e-4f) << "never below the aim point";
  EXPECT_LE(most.y, 1.0f + 1e-4f);
  EXPECT_GT(most.y, 0.5f);
  // Sideways and in depth. The inner bounds of 0.5 show that the spread is really used in both
  // directions, the outer ones, with a little room for rounding, that it is never exceeded.
  for (const int axis : {0, 2}) {
    EXPECT_LT(least[axis], -0.5f) << "axis " << axis;
    EXPECT_GT(most[axis], 0.5f) << "axis " << axis;
    EXPECT_GE(least[axis], -1.0f - 1e-4f) << "axis " << axis;
    EXPECT_LE(most[axis], 1.0f + 1e-4f) << "axis " << axis;
  }
  GameObject* danger = s->SpawnBullet(dangerBullet, true);
  ASSERT_NE(danger, nullptr);
  const Vector3 dangerOffset = aimedAt(danger) - target;
  EXPECT_NEAR(glm::length(dangerOffset), 0.0f, 1e-4f);
}

TEST_F(CharlieShootingTest, CreationFindsItsPartsAndLogsWhatIsMissing) {
  CharlieShooting* s = MakeShooter([](CharlieShooting&) {});
  // MakeShooter sets none of the five references checked here, so the component must have found
  // them itself.
  EXPECT_EQ(s->bulletSpawn.Get()->gameObject()->name(), "BulletSpawn");
  EXPECT_EQ(s->target.Get(), aim);
  EXPECT_EQ(s->heroNode.Get(), hero);
  EXPECT_NE(s->cam.Get(), nullptr);
  EXPECT_EQ(s->dynamicBin.Get(), game::DynamicBin::GetInstance()->transform());

  // Has no child to serve as muzzle and a rate of zero. Both are logged, and the rate is replaced
  // by 1, so that the pause of one over the rate stays finite.
  GameObject* bare = Make("Bare", [](GameObject& g) { g.AddComponent<CharlieShooting>()->bulletsPerSecond = 0.0f; });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharlieShooting.Start() There is no locatator to spawn bullets."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharlieShooting.Start() bulletsPerSecond must be > 0."));
  EXPECT_EQ(bare->GetComponent<CharlieShooting>()->bulletsPerSecond, 1.0f);
}

// A bullet launched from the origin at an aim point 20 units away.
struct CharlieBulletTest : ShootingFixture {
  CharlieBullet* Launch(const std::function<void(CharlieBullet&)>& tune = {}, Vector3 aimAt = Vector3(0, 0, 20),
                        Vector3 heroVelocity = Vector3(0.0f)) {
    // Changes the template before a bullet is taken from it. The change is not undone: a later
    // Launch in the same test starts from it, which the beep test uses for its second bullet.
    if (tune) tune(*bullet->GetComponent<CharlieBullet>());
    GameObject* b = ObjectPoolManager::InstantiatePooled(bullet, Vector3(0.0f), glm::identity<engine::Quaternion>());
    auto* c = b->GetComponent<CharlieBullet>();
    c->ShootAt(aimAt, heroVelocity, {});
    return c;
  }
};

TEST_F(CharlieBulletTest, ASlowBulletGoesHalfwayToTheSpeedItNeedsAndLeadsAlongX) {
  // Speed 10 needs 20 to arrive within 1 s: it flies at 15 and arrives in 4/3 s.
  CharlieBullet* slow = Launch({}, Vector3(0, 0, 20), Vector3(3.0f, 5.0f, 0.0f));
  EXPECT_FLOAT_EQ(slow->AdjustedSpeed(), 15.0f);
  EXPECT_NEAR(slow->predictedFlightTime, 20.0f / 15.0f, 1e-5f);
  const Vector3 v = slow->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(glm::length(v), 15.0f, 1e-4f);
  // In the 4/3 s of flight the hero moves 3 x 4/3 = 4 units along x, so the slope is 4 / 20 = 0.2.
  // His y velocity of 5 must leave no trace.
  EXPECT_NEAR(v.x / v.z, 3.0f * (20.0f / 15.0f) / 20.0f, 1e-4f) << "led along x by the hero's x velocity only";
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(slow->transform()->forward(), v / 15.0f), 1.0f, 1e-4f);
  // A fast bullet keeps its speed.
  CharlieBullet* fast = Launch([](CharlieBullet& b) { b.speed = 40.0f; });
  // Forty is already more than the 20 needed to arrive within a second, so nothing is added and
  // the 20 units take 0.5 s.
  EXPECT_FLOAT_EQ(fast->AdjustedSpeed(), 40.0f);
  EXPECT_NEAR(fast->predictedFlightTime, 0.5f, 1e-6f);
}

TEST_F(CharlieBulletTest, ItReturnsToThePoolOnceAtTheEndOfItsLife) {
  CharlieBullet* b = Launch([](CharlieBullet& t) { t.lifeTime = 0.2f; });
  EXPECT_EQ(Out(bullet), 1);
  // The life of 0.2 s is four frames; the fifth leaves room for the timed call.
  Frames(5, kStep);
  EXPECT_EQ(Out(bullet), 0);
  EXPECT_TRUE(b->destroyed);
  // Two more ways to end a bullet that has already gone back. Each must do nothing: a second
  // return would put the bullet in the pool twice or log an error.
  b->DestroyAll();
  b->OnEndOfLevelAutoPool();
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(bullet), 1) << "given back once";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CharlieBulletTest, TheLevelEndSweepTakesFlyingBulletsBack) {
  Launch();
  Launch();
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(Out(bullet), 0);
}

enum class Outcome { Intercept, Deflect, Nothing };

struct HitCase {
  const char* name;
  bool explodeOnShot;
  game::DamageType damageType;
  bool deflectable;
  // Only compared with zero: any positive value makes the test run two frames, which are 0.1 s. A
  // row with another time would not wait for that time.
  float sinceLaunch;
  Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const HitCase& c) { return out << c.name; }

// The rows also fix which rule wins. Row two is deflectable as well and is hit at time zero, yet
// it is intercepted, so explodeOnShot goes before deflection and its timer. The explosion row
// shows the same for the damage type.
const std::vector<HitCase> kHits = {
    {"ExplodeOnShotIntercepts", true, game::DamageType::Bullet, false, 0.1f, Outcome::Intercept},
    {"ExplodeOnShotInterceptsEvenAtOnce", true, game::DamageType::Bullet, true, 0.0f, Outcome::Intercept},
    {"AnExplosionAlwaysIntercepts", false, game::DamageType::Explosion, true, 0.1f, Outcome::Intercept},
    {"ADeflectableBulletIsDeflected", false, game::DamageType::Bullet, true, 0.1f, Outcome::Deflect},
    {"NotWithinTheDeflectionTimer", false, game::DamageType::Bullet, true, 0.0f, Outcome::Nothing},
    {"AnOrdinaryBulletShrugsItOff", false, game::DamageType::Bullet, false, 0.1f, Outcome::Nothing},
    {"BladesDeflectToo", false, game::DamageType::Blade, true, 0.1f, Outcome::Deflect},
};

struct BulletHitTest : CharlieBulletTest, testing::WithParamInterface<HitCase> {};

TEST_P(BulletHitTest, TheHerosShotInterceptsDeflectsOrDoesNothing) {
  const HitCase& c = GetParam();
  GameObject* intercepted = Template("Intercepted");
  GameObject* deflected = Template("Deflected");
  CharlieBullet* b = Launch([&](CharlieBullet& t) {
    t.explodeOnShot = c.explodeOnShot;
    t.deflectable = c.deflectable;
    t.interceptionCallout = intercepted;
    t.deflectionCallout = deflected;
  });
  if (c.sinceLaunch > 0.0f) Frames(2, kStep);
  // Taken after the frames and just before the shot, so the difference is the shot's doing alone.
  const Vector3 before = b->GetComponent<engine::Rigidbody>()->velocity();
  // Through the bullet's own shootable, as the hero's gun hits it.
  game::OnShotParameters shot;
  shot.damageType = c.damageType;
  b->GetComponent<game::Shootable>()->Shot(shot);
  const Vector3 after = b->GetComponent<engine::Rigidbody>()->velocity();
  GameObject* collider = b->bulletCollider.Get()->gameObject();
  switch (c.outcome) {
    // The bullet is back in the pool with one callout shown, and its collider never left the
    // bullet layer.
    case Outcome::Intercept:
      EXPECT_EQ(Out(bullet), 0);
      EXPECT_EQ(Out(intercepted), 1);
      EXPECT_EQ(collider->layer(), kBulletLayer);
      break;
    case Outcome::Deflect:
      EXPECT_EQ(Out(bullet), 1);
      EXPECT_EQ(Out(deflected), 1);
      // An exact comparison works because the bullet flies straight along z: its x velocity is 0
      // before, and 10 or -10 after. The upward kick is checked as a range, since it is random.
      EXPECT_EQ(std::abs(after.x - before.x), 10.0f);
      EXPECT_GE(after.y - before.y, 4.0f);
      EXPECT_LE(after.y - before.y, 9.0f);
      EXPECT_EQ(collider->layer(), kDeflectedLayer);
      break;
    case Outcome::Nothing:
      EXPECT_EQ(Out(bullet), 1);
      EXPECT_EQ(Out(intercepted) + Out(deflected), 0);
      // Compared exactly, since a shot without effect must not touch the velocity at all.
      EXPECT_EQ(after, before);
      EXPECT_EQ(collider->layer(), kBulletLayer);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Hits, BulletHitTest, testing::ValuesIn(kHits),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// A deflection moves the bullet's collider to the deflection layer for that flight only: back in
// the pool, and in its next flight, the bullet is on its own layer again and can hit the hero.
TEST_F(CharlieBulletTest, ADeflectedBulletGoesBackToThePoolOnItsOwnLayer) {
  CharlieBullet* b = Launch([](CharlieBullet& t) {
    t.deflectable = true;
    // A negative timer has run out at the moment of launch, so the bullet can be deflected without
    // a frame passing. With the timer left alone, a shot at time zero does nothing.
    t.deflectionTimer = -1.0f;
  });
  GameObject* collider = b->bulletCollider.Get()->gameObject();
  game::OnShotParameters shot;
  b->OnShot(shot);
  ASSERT_EQ(collider->layer(), kDeflectedLayer);
  b->DestroyBullet();
  EXPECT_EQ(collider->layer(), kBulletLayer);
  CharlieBullet* again = Launch();
  // Asserted first, because the layer check below says something about reuse only if this is the
  // bullet that was deflected.
  ASSERT_EQ(again, b) << "the pool hands the same bullet out";
  EXPECT_EQ(collider->layer(), kBulletLayer);
}

// A carried warning's blink is stretched over what is left of it, so that it ends as the bullet
// arrives; handed back, the warning blinks at its own speed again.
TEST_F(CharlieBulletTest, ACarriedWarningsBlinkEndsWhenItsBulletArrives) {
  CharlieBullet* b = Launch();  // 20 units at 15: it arrives in 4/3 s
  GameObject* shown = ObjectPoolManager::InstantiatePooled(warning, Vector3(0.0f), glm::identity<engine::Quaternion>());
  engine::AnimationState* blink = shown->GetComponent<engine::Animation>()->GetState("Blink");
  ASSERT_NE(blink, nullptr);
  // Set before the bullet takes the warning, since the blink's new speed is worked out from what
  // is left at that moment.
  blink->SetTime(0.25f);  // a quarter of the 1 s blink already shown at the muzzle
  b->SetDangerEffect(shown);
  // 0.75 s of blink over 4/3 s of flight gives 0.5625. After 13 frames, 0.65 s, the blink stands
  // at about 0.616, and after 26 at about 0.981.
  const float rate = 0.75f / (4.0f / 3.0f);
  Frames(13, kStep);
  EXPECT_NEAR(blink->time(), 0.25f + 13 * kStep * rate, 1e-4f);
  Frames(13, kStep);  // 1.3 s: just before the arrival
  EXPECT_TRUE(blink->enabled());
  EXPECT_NEAR(blink->time(), 0.25f + 26 * kStep * rate, 1e-4f);
  EXPECT_GT(blink->time(), 0.97f);
  // Now 28 frames or 1.4 s have passed, beyond the arrival at 1.333 s.
  Frames(2, kStep);
  EXPECT_FALSE(shown->activeInHierarchy()) << "arrived: the warning is back in the pool";
  // Without this reset the next user of the pooled warning would see it blink at the stretched
  // speed.
  EXPECT_EQ(blink->speed(), 1.0f);
}

// The deflection's upward kick is a whole number from 4 to 9, both ends included.
TEST_F(CharlieBulletTest, TheUpwardKickOfADeflectionCoversFourToNine) {
  // The slots reach beyond the allowed range on both sides, so a kick of 3 or 10 would be seen.
  // at() throws for anything outside 0 to 11, negative values included, as they turn into huge
  // indices.
  std::vector<int> seen(12, 0);
  for (int i = 0; i < 300; ++i) {
    CharlieBullet* b = Launch([](CharlieBullet& t) {
      t.deflectable = true;
      t.deflectionTimer = -1.0f;
    });
    const float before = b->GetComponent<engine::Rigidbody>()->velocity().y;
    game::OnShotParameters shot;
    b->OnShot(shot);
    seen.at(static_cast<int>(std::lround(b->GetComponent<engine::Rigidbody>()->velocity().y - before))) += 1;
    b->DestroyBullet();
  }
  // With 300 draws over six values, missing one of them by chance is practically impossible, so
  // each slot from 4 to 9 must be filled and the others empty.
  for (int up = 0; up < 12; ++up) EXPECT_EQ(seen[up] > 0, up >= 4 && up <= 9) << up;
}

TEST_F(CharlieBulletTest, ACollisionHurtsAShootableOnceAndOtherCollisionsDoNothing) {
  CharlieBullet* b = Launch();
  GameObject* wall = Make("Wall", [](GameObject& g) { g.AddComponent<engine::SphereCollider>(); });
  // The collisions are built by hand and passed straight to the handler, so no physics step is
  // involved and the contact point is known exactly.
  engine::Collision miss;
  miss.collider = wall->GetComponent<engine::Collider>();
  b->OnCollisionEnter(miss);
  EXPECT_EQ(Out(bullet), 1) << "nothing shootable: the bullet flies on";

  auto* heroCollider = hero->AddComponent<engine::SphereCollider>();
  engine::Collision hit;
  hit.collider = heroCollider;
  // The first contact's point has to arrive unchanged as the point of the shot the hero receives.
  hit.contacts.push_back({Vector3(0.0f, 1.0f, 5.0f), Vector3(0.0f), 0.0f, {}, {}});
  const float healthBefore = hero->GetComponent<game::Health>()->health;
  b->OnCollisionEnter(hit);
  EXPECT_EQ(Out(bullet), 0);
  // One hit costs exactly one point of health, and the single shot heard below confirms that it
  // was dealt once.
  EXPECT_EQ(hero->GetComponent<game::Health>()->health, healthBefore - 1.0f);
  const auto shots = HeardOf("OnShot");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].shot.point, Vector3(0.0f, 1.0f, 5.0f));
  EXPECT_EQ(shots[0].shot.damageType, game::DamageType::Bullet);
  EXPECT_FALSE(shots[0].shot.countAccuracy);
  EXPECT_NEAR(shots[0].shot.direction.z, 1.0f, 1e-5f);
}

TEST_F(CharlieBulletTest, TwoBulletsInFlightBeepOnOneSharedClock) {
  // Added to the template before the first launch, so that both bullets are created with a source
  // of their own.
  auto* source = bullet->AddComponent<engine::AudioSource>();
  (void)source;
  CharlieBullet* first = Launch([](CharlieBullet& t) {
    t.warningBeeps = true;
    t.minBeepTime = 0.1f;
    t.warningBeepTime = 0.0f;
  });
  CharlieBullet* second = Launch();
  int beeps = 0;
  // Below zero until a first beep is seen, so no gap is checked against this start value.
  float last = -1.0f;
  for (int i = 0; i < 20; ++i) {
    Frame(kStep / 2.0f);
    // The time is a static member of the bullet class, so a change means that one of the two has
    // beeped. The gap check then holds across both bullets.
    if (CharlieBullet::lastTimeWarningBeep != last) {
      if (last >= 0.0f) {
        EXPECT_GT(CharlieBullet::lastTimeWarningBeep - last, 0.1f - 1e-4f);
      }
      last = CharlieBullet::lastTimeWarningBeep;
      ++beeps;
    }
  }
  // Twenty steps of 0.025 s make 0.5 s, room for about five beeps at least 0.1 s apart. Two
  // separate clocks would break the gap or exceed the upper bound.
  EXPECT_GE(beeps, 3);
  EXPECT_LE(beeps, 5);
  (void)first;
  (void)second;
}

// Through the hero's real cover controller: it switches his layers against the bullet layers,
// so a bullet hits him out of cover and passes him in cover.
struct BulletOnHeroTest : ShootingFixture {
  static constexpr int kHeroLayer = 10;

  game::PlayerMovement* MakeCoveredHero() {
    // This hero replaces the plain one under the tag "Player".
    if (hero) {
      // Detached first, because the aim point is the old hero's child and would be destroyed with
      // him, while shooters made later still look for it.
      aim->transform()->SetParent(nullptr);
      // Destroyed at once and not at the end of the frame, so that two objects never carry the
      // player's tag when the new hero is made.
      world.DestroyImmediate(hero);
      // Cleared so that a second call skips this block. The hero returned below is not stored
      // here, so the test has to remove him itself.
      hero = nullptr;
    }
    GameObject* h = MakeMovingHero(5.0f, [](GameObject& o) {
      o.SetLayer(kHeroLayer);
      o.AddComponent<engine::SphereCollider>()->radius = 0.5f;
      o.AddComponent<game::Shootable>();
      auto* cover = o.AddComponent<game::PlayerCoverController>();
      cover->heroLayers.value = 1 << kHeroLayer;
      // Holds the bullet layer only. The deflection layer, 15, is not part of the mask.
      cover->filterLayers.value = 1 << kBulletLayer;
    });
    return h->GetComponent<game::PlayerMovement>();
  }

  // Fires a bullet from 3 units behind the hero straight at him and lets it fly.
  CharlieBullet* FireAt(game::PlayerMovement* movement) {
    const Vector3 at = movement->transform()->position();
    GameObject* b = ObjectPoolManager::InstantiatePooled(bullet, at - Vector3(0.0f, 0.0f, 3.0f),
                                                         glm::identity<engine::Quaternion>());
    auto* c = b->GetComponent<CharlieBullet>();
    // Set on this bullet and not on the template. At speed 30 the 3 units take 0.1 s, and no speed
    // is added since 3 would be enough.
    c->speed = 30.0f;
    c->ShootAt(at, movement->GetComponent<engine::Rigidbody>()->velocity(), movement);
    return c;
  }
};

TEST_F(BulletOnHeroTest, ABulletHurtsTheHeroOutOfCoverAndPassesHimInCover) {
  struct Row {
    const char* name;
    game::MovementState state;
    bool hurt;
  };
  for (const Row row : {Row{"Running", game::MovementState::Run, true}, Row{"InCover", game::MovementState::Cover, false}}) {
    SCOPED_TRACE(row.name);
    game::PlayerMovement* movement = MakeCoveredHero();
    Frames(3);
    movement->ChangeState(row.state);
    Frames(40);  // past the protection of leaving cover
    auto* health = movement->GetComponent<game::Health>();
    // Read after the waiting frames, so only the bullet fired next can account for a loss.
    const float before = health->health;
    CharlieBullet* b = FireAt(movement);
    Frames(20);
    EXPECT_EQ(health->health < before, row.hurt);
    EXPECT_EQ(b->destroyed, row.hurt) << "a hit ends the bullet; a miss flies on";
    // In the running case the bullet has already ended and this changes nothing; in cover it takes
    // the bullet out of flight before the next hero is made.
    b->DestroyBullet();
    // Each row needs a fresh hero, and MakeCoveredHero does not know the one it made before.
    world.DestroyImmediate(movement->gameObject());
  }
}

TEST_F(BulletOnHeroTest, ADeflectionWhileTheHeroRunsIsReported) {
  MakeAchievementManager();
  game::PlayerMovement* movement = MakeCoveredHero();
  Frames(3);
  CharlieShooting* s = MakeShooter([](CharlieShooting&) {});
  // The shooter is made after the hero so that it finds him. It passes his movement on to its
  // bullets, which need it to know his state.
  EXPECT_EQ(s->playerMovement.Get(), movement);
  // In cover first, then running, with the same shot each time: the one report expected must come
  // from the second round.
  for (const game::MovementState state : {game::MovementState::Cover, game::MovementState::Run}) {
    movement->ChangeState(state);
    GameObject* fired = s->SpawnBullet(bullet, false);
    ASSERT_NE(fired, nullptr);
    auto* b = fired->GetComponent<CharlieBullet>();
    b->deflectable = true;
    // Puts the time for deflecting in the past, so the shot below deflects without any frame in
    // between.
    b->deflectTime = -1.0f;
    game::OnShotParameters shot;
    b->OnShot(shot);
    b->DestroyBullet();
  }
  std::vector<std::string> deflects;
  for (const std::string& r : Reports())
    if (r.rfind("running_deflect_1", 0) == 0) deflects.push_back(r);
  // The comparison covers the whole list: a report for the deflection in cover would add an entry
  // or change the number.
  EXPECT_EQ(deflects, (std::vector<std::string>{"running_deflect_1=1"}));
}

}  // namespace
