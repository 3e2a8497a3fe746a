/*
 * Plays whole frames of the hero's shooting, from a screen touch through the aim ray and the hit
 * search to the shot that lands, and the reloads that follow. Fixture helpers do the driving:
 * MakeShooter puts a hero with a gun in the world, Hold keeps a touch on a world point for some
 * frames and Release ends it. Results are read from outside, mainly as the clip's count, the
 * messages the targets heard and the accuracy count. Tests that loop over rows share one world, so
 * each row destroys its hero and targets before the next begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/projectiles/ballistic.h"
#include "hero/weapons/shooting_fixture.h"
#include "levels/level_end/chopper_reached.h"
#include "engine/render/text_mesh.h"
#include "ui/hud/info_message.h"

namespace {

using engine::Vector3;
using game::PlayerGun;
using game::PlayerShooting;
using Fixture = hero_testing::ShootingFixture;
constexpr float kTick = Fixture::kTick;
constexpr int kScenery = Fixture::kScenery;
constexpr int kEnemy = Fixture::kEnemy;
constexpr int kDanger = Fixture::kDanger;

// Claims every record of the frame before the hero's shooting reads them, as a HUD button would.
class ShotTouchClaimer : public engine::Behaviour {
 public:
  void Update() override {
    // The record is marked and stays in the list, so the shooting still finds a touch and has to
    // respect the mark.
    for (const auto& record : game::InputManager::inputData()) record->processed = true;
  }
  // Registration goes to the class database and not to an object of the test's world, so the
  // static flag keeps a second call in the same process from registering the class again.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<ShotTouchClaimer, engine::Behaviour>("ShotTouchClaimer");
  }
};

struct PlayerShootingTest : hero_testing::ShootingFixture {
  // A shootable target box in front of the hero, on the enemies' layer.
  engine::GameObject* AimTarget(Vector3 at = Vector3(0.0f, 1.0f, 10.0f)) {
    return MakeBox("Target", at, kEnemy, true);
  }
  // An enemy-like ball.
  engine::GameObject* Ball(const std::string& name, Vector3 at, int layer, float radius = 0.3f) {
    engine::GameObject* ball = Make(name, [&](engine::GameObject& o) {
      // The layer decides how the hit search treats the ball: kEnemy draws the auto-aim, and
      // kDanger is tried ahead of the enemies if the gun can shoot such bullets.
      o.SetLayer(layer);
      o.AddComponent<engine::SphereCollider>()->radius = radius;
      o.AddComponent<game::Shootable>();
    });
    ball->transform()->SetPosition(at);
    return ball;
  }
  // How often the target was shot.
  [[nodiscard]] static std::size_t ShotsHeard() { return HeardOf("OnShot").size(); }
};

// ---- Touch gating ----

struct GateCase {
  const char* name;
  std::function<void(PlayerShootingTest&)> arrange;
  engine::TouchPhase phase;  // of the one touch, when there is one
  bool touch;
  bool shootingFlagKept;  // the gun's burst flag survives the frame
};

std::ostream& operator<<(std::ostream& os, const GateCase& c) { return os << c.name; }

struct TouchGating : PlayerShootingTest, testing::WithParamInterface<GateCase> {};

// The gun is loaded and the target stands in the aim, so the row's own obstacle is what has to
// stop the shot. Clip and target are both checked, since a round could be spent without a hit.
TEST_P(TouchGating, NoShotLeavesTheClipAndTheTargetAlone) {
  const GateCase& c = GetParam();
  MakeShooter(GunTemplate("Rifle"));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  c.arrange(*this);
  // Set after arrange, because some arrangements run a frame with shooting switched off, and such
  // a frame clears the flag.
  Gun()->shooting = true;
  if (c.touch) Touch(0, c.phase, ScreenOf(at));
  Frame(kTick);
  EXPECT_EQ(Clip(), 30);
  EXPECT_EQ(ShotsHeard(), 0u);
  EXPECT_EQ(Gun()->shooting, c.shootingFlagKept);
}

// The touch began in a frame when shooting was off, so that its end comes as a record of its own.
void BeganUnseen(PlayerShootingTest& t) {
  t.shooter->SetActivated(false);
  t.Touch(0, engine::TouchPhase::Began, t.ScreenOf(Vector3(0.0f, 1.0f, 10.0f)));
  t.Frame(kTick);
  t.shooter->SetActivated(true);
}

// The last column splits the rows in two. A touch record that is claimed or over leaves the gun's
// shooting flag alone, while no record at all, or a hero who may not shoot, clears it. The phase
// in the row without a touch is not used. The table is const and not constexpr because it holds
// std::function objects.
const GateCase kGateCases[] = {
    {"Claimed",
     [](PlayerShootingTest& t) {
       ShotTouchClaimer::Register();
       // Puts the claimer ahead of the shooting within a frame; if it ran later, the record would
       // be marked after the shot had been fired.
       engine::ExecutionOrder::Set("ShotTouchClaimer", -250);
       t.Make("Claimer", [](engine::GameObject& o) { o.AddComponent<ShotTouchClaimer>(); });
       t.Frame(kTick);
     },
     engine::TouchPhase::Began, true, true},
    {"Ended", BeganUnseen, engine::TouchPhase::Ended, true, true},
    {"Canceled", BeganUnseen, engine::TouchPhase::Canceled, true, true},
    {"NoTouch", [](PlayerShootingTest&) {}, engine::TouchPhase::Began, false, false},
    {"JumpPenalty", [](PlayerShootingTest& t) { t.hero->SendMessage("OnJump"); }, engine::TouchPhase::Began, true,
     false},
    {"BlockingClip",
     [](PlayerShootingTest& t) {
       t.hero->GetComponent<game::PlayerAnimation>()->PlayAnimation(game::PlayerAnimationType::Throw, false);
     },
     engine::TouchPhase::Began, true, false},
    {"OffScreen", [](PlayerShootingTest& t) { t.hero->transform()->SetPosition(Vector3(500.0f, 0.0f, 0.0f)); },
     engine::TouchPhase::Began, true, false},
    {"HeroDead", [](PlayerShootingTest& t) { t.hero->GetComponent<game::Health>()->health = 0.0f; },
     engine::TouchPhase::Began, true, false},
    {"NotActivated", [](PlayerShootingTest& t) { t.shooter->SetActivated(false); }, engine::TouchPhase::Began, true,
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TouchGating, testing::ValuesIn(kGateCases),
                         [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerShootingTest, AnUnclaimedTouchOnATargetAimsAndShootsIt) {
  MakeShooter(GunTemplate("Rifle"));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  // A single held frame both aims and shoots: the target hears the start of the aim and the shot,
  // and one round leaves the clip.
  Hold(at);
  EXPECT_EQ(Clip(), 29);
  ASSERT_EQ(ShotsHeard(), 1u);
  EXPECT_EQ(HeardOf("OnShot")[0].object, "Target");
  EXPECT_EQ(HeardOf("OnAim").size(), 1u) << "the start of an aim";
  EXPECT_TRUE(Gun()->shooting);
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, ""));
}

// ---- The firing loop ----

struct LoopCase {
  const char* name;
  bool automatic;
  int rounds;
  int frames;    // frames of 1/64 s held
  float bigDt;   // then one longer frame, when above 0
  int expected;  // shots in all
};

std::ostream& operator<<(std::ostream& os, const LoopCase& c) { return os << c.name; }

struct FiringLoop : PlayerShootingTest, testing::WithParamInterface<LoopCase> {};

// The clip's loss and the shots the target heard are compared with the same number, so a round
// spent without a hit fails the row just as a hit without a spent round does.
TEST_P(FiringLoop, ShotsEqualTheWholeIntervalsElapsedCappedByTheClip) {
  const LoopCase& c = GetParam();
  MakeShooter(GunTemplate("Rifle", [&](PlayerGun& g) {
    g.automatic = c.automatic;
    g.roundsPerClip = c.rounds;
  }));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, c.frames);
  // The long frame needs a touch record of its own, because Hold steps in frames of 1/64 s.
  if (c.bigDt > 0.0f) {
    Touch(0, engine::TouchPhase::Stationary, ScreenOf(at));
    Frame(c.bigDt);
  }
  EXPECT_EQ(c.rounds - Clip(), c.expected);
  EXPECT_EQ(static_cast<int>(ShotsHeard()), c.expected);
}

// The first shot comes in the first frame and then one in 8 frames: 33 frames give 1 + 32 / 8 = 5,
// and 32 frames give 1 + 31 / 8 = 4, rounded down. Half a second is four intervals of 1/8 s on top
// of the first shot, 5 in all, unless a clip of 3 runs out first. A held semi-automatic gun keeps
// to the same interval.
const LoopCase kLoopCases[] = {
    // 8 frames make one interval: shots at frames 1, 9, 17, 25 and 33.
    {"HeldFor33Frames", true, 30, 33, 0.0f, 5},
    {"HeldOneFrameLess", true, 30, 32, 0.0f, 4},
    // One frame of half a second after the first shot catches up four intervals.
    {"LongFrameCatchesUp", true, 30, 1, 0.5f, 5},
    {"ClipCapsTheCatchUp", true, 3, 1, 0.5f, 3},
    {"SemiAutomaticHeld", false, 30, 33, 0.0f, 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, FiringLoop, testing::ValuesIn(kLoopCases),
                         [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerShootingTest, ASemiAutomaticTapFiresOnceEvenInsideTheInterval) {
  MakeShooter(GunTemplate("Pistol", [](PlayerGun& g) { g.automatic = false; }));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  // Hold and Release take a frame each, so the taps come 2 frames apart against an interval of 8.
  // The new touch is what lets the second and third shot through.
  for (int tap = 0; tap < 3; ++tap) {
    Hold(at);
    Release(at);
  }
  EXPECT_EQ(Clip(), 27) << "three taps two frames apart, each inside the interval";
}

// A pass that fires nothing ends the frame's firing: the same ray would be cast again forever.
TEST_F(PlayerShootingTest, AimedAtNothingShootableTheFrameEndsAfterOnePass) {
  struct Row {
    const char* name;
    game::ProjectileType type;
  };
  for (const Row& row : {Row{"instant", game::ProjectileType::InstantRay}, Row{"shell", game::ProjectileType::Ballistic}}) {
    SCOPED_TRACE(row.name);
    engine::GameObject* shell = Template("Shell");
    MakeShooter(GunTemplate("Gun", [&](PlayerGun& g) {
      g.projectileType = row.type;
      g.projectile = shell;
    }));
    const Vector3 at(0.0f, 1.0f, 10.0f);
    engine::GameObject* wall = MakeBox("Wall", at, kScenery, false, Vector3(10.0f, 10.0f, 1.0f));
    const int before = AccuracyShots();
    // No shot is fired, so no interval is used up and the gun is ready again in each of the three
    // frames. Three instant passes count 3 towards accuracy, while a shell that is not launched
    // counts nothing.
    Hold(at, 3);
    EXPECT_EQ(Clip(), 30);
    // Each instant pass counts one shot per ray: one pass a frame.
    EXPECT_EQ(AccuracyShots() - before, row.type == game::ProjectileType::InstantRay ? 3 : 0);
    Release(at);
    world.DestroyImmediate(wall);
    world.DestroyImmediate(hero);
    Frame(kTick);
  }
}

// ---- Reload ----

TEST_F(PlayerShootingTest, ReleasingAnEmptyClipStartsABlockingReload) {
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.roundsPerClip = 2; }));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  // Shots in frames 1 and 9 empty the clip of two.
  Hold(at, 9);
  ASSERT_EQ(Clip(), 0);
  Release(at);
  EXPECT_FALSE(shooter->reloading) << "the released touch's record is still in the list";
  Frame(kTick);
  EXPECT_TRUE(shooter->reloading);
  EXPECT_EQ(Clip(), 2) << "the clip refills when the reload starts";
  EXPECT_EQ(hero->GetComponent<game::PlayerAnimation>()->CurrentClipName(), "Reload");
  Hold(at);
  EXPECT_EQ(Clip(), 2) << "no shot while the reload blocks";
  Touch(0, engine::TouchPhase::Ended, ScreenOf(at));
  Frames(40, kTick);  // half of the reload clip
  EXPECT_FALSE(shooter->reloading);
}

struct AutoReloadCase {
  const char* name;
  bool heroTime;
  float expectedDelay;  // fade 0.2 + reloadDelay 0.3 + warm-up 0.5 x cool-down 0.4, halved in hero time
};

// AimOver is called directly, so the 0.5 s that an aim holds after its last frame is not part of
// the measured delay.
TEST_F(PlayerShootingTest, TheAutomaticReloadWaitsFadeDelayAndCoolDown) {
  for (const AutoReloadCase& c : {AutoReloadCase{"normal", false, 0.7f}, AutoReloadCase{"hero time", true, 0.35f}}) {
    SCOPED_TRACE(c.name);
    MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) {
      g.reloadAfterCoolDown = true;
      g.coolDownTime = 0.4f;
    }), [](PlayerShooting& s) { s.autoReload = true; });
    if (c.heroTime) shooter->ActivateHeroTime();
    const Vector3 at(0.0f, 1.0f, 10.0f);
    AimTarget(at);
    Hold(at);
    Release(at);
    ASSERT_EQ(Clip(), 29);
    // Set right before AimOver with no frame in between, so the gun cannot cool first and the
    // cool-down share stays 0.5 x 0.4 = 0.2 s.
    Gun()->warmUp = 0.5f;
    const double start = Now();
    shooter->AimOver();
    int frames = 0;
    // The refill shows at a frame's end, which is why the delay may be off by one frame. If no
    // refill comes, the wait stops after 200 frames, about 3 s, and the check on the delay fails.
    while (Clip() != 30 && frames < 200) {
      Frame(kTick);
      ++frames;
    }
    EXPECT_NEAR(Now() - start, c.expectedDelay, kTick);
    EXPECT_FALSE(shooter->reloading) << "an automatic reload does not block shooting";
    world.DestroyImmediate(hero);
    world.DestroyImmediate(world.Find("Target"));
    Frame(kTick);
  }
}

TEST_F(PlayerShootingTest, OutOfAmmunitionTheReloadHandsOutTheDefaultGunAndNamesIt) {
  engine::GameObject* fallback = GunTemplate("PISTOL", [](PlayerGun& g) { g.roundsPerClip = 12; });
  game::InfoMessage* banner = Make("Banner", [](engine::GameObject& o) {
                                 auto* info = o.AddComponent<game::InfoMessage>();
                                 info->textObject = o.AddComponent<engine::TextMesh>();
                               })->GetComponent<game::InfoMessage>();
  // Two rounds without an endless supply: after two shots the clip and the reserve are both at 0,
  // so the reload has nothing to load and turns to defaultGun.
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) {
    g.roundsPerClip = 2;
    g.infinateAmmo = false;
  }), [&](PlayerShooting& s) { s.defaultGun = fallback; });
  shooter->infoMessage = banner;
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, 9);
  ASSERT_EQ(Gun()->TotalAmmoLeft(), 0);
  Release(at);
  Frame(kTick);
  EXPECT_EQ(shooter->CurrentGunTemplate(), fallback);
  EXPECT_EQ(Clip(), 12);
  EXPECT_FALSE(shooter->reloading) << "the gun switch ended the reload";
  // The banner is off screen, so the queued name shows at once.
  EXPECT_EQ(banner->textObject->text, "PISTOL");
}

TEST_F(PlayerShootingTest, AGunSwitchEndsARunningReload) {
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.roundsPerClip = 2; }));
  engine::GameObject* other = GunTemplate("Shotgun");
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, 9);
  Release(at);
  Frame(kTick);
  ASSERT_TRUE(shooter->reloading);
  shooter->InitialiseGun(other);
  EXPECT_FALSE(shooter->reloading);
  Hold(at);
  EXPECT_EQ(Clip(), 29) << "the new gun shoots at once";
  // 80 frames are 1.25 s, the whole length of the reload clip, so anything the old reload had left
  // to do would have happened by now and shown in the flag.
  Frames(80, kTick);
  EXPECT_FALSE(shooter->reloading);
}

TEST_F(PlayerShootingTest, AfterTheLevelEndedAReloadRefillsWithoutTheClip) {
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.roundsPerClip = 2; }));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, 9);
  // Raised after the last shot and before the release, so the reload that follows is what meets
  // it.
  game::ChopperReached::SetLevelEnded(true);
  Release(at);
  Frame(kTick);
  // The flag is set through a static call and does not belong to this test's world. It is lowered
  // ahead of the checks, so a failing check cannot leave it raised for later tests.
  game::ChopperReached::SetLevelEnded(false);
  EXPECT_EQ(Clip(), 2);
  EXPECT_FALSE(shooter->reloading);
  EXPECT_NE(hero->GetComponent<game::PlayerAnimation>()->CurrentClipName(), "Reload");
}

// ---- Guns from the equipment and missing templates ----

TEST_F(PlayerShootingTest, AMissingGunTemplateKeepsTheGunInHandAndSaysSo) {
  engine::GameObject* rifle = GunTemplate("Rifle");
  MakeShooter(rifle);
  // The old gun is not taken down before the template is checked, so a missing template costs a
  // warning and not the weapon in hand.
  shooter->InitialiseGun(nullptr);
  EXPECT_EQ(shooter->CurrentGunTemplate(), rifle);
  EXPECT_NE(Gun(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "PlayerShooting.InitialiseGun(): No gun template"));
}

// Having no gun is a state the shooting has to bear: held touches pass without a shot, and the
// static HasAmmo answers false.
TEST_F(PlayerShootingTest, WithoutAStartingGunTheHeroHoldsNothingAndNeverFires) {
  MakeShooter(nullptr);
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, 3);
  EXPECT_EQ(Gun(), nullptr);
  EXPECT_FALSE(PlayerShooting::HasAmmo());
  EXPECT_EQ(ShotsHeard(), 0u);
}

// ---- Hit search ----

struct SearchScene {
  const char* name;
  std::function<void(PlayerShootingTest&)> build;
  bool powerWeapon;
  bool canShootDangerBullets;
  std::vector<std::string> expected;  // the hits' objects, in the order they are to be tried
};

std::ostream& operator<<(std::ostream& os, const SearchScene& c) { return os << c.name; }

struct HitSearch : PlayerShootingTest, testing::WithParamInterface<SearchScene> {};

TEST_P(HitSearch, ListsWhatTheShotMeetsInTheOrderItIsTried) {
  const SearchScene& c = GetParam();
  MakeShooter(GunTemplate("Rifle", [&](PlayerGun& g) { g.canShootDangerBullets = c.canShootDangerBullets; }));
  c.build(*this);
  std::vector<engine::RaycastHit> hits;
  // kNoDistance stands for nothing found; as soon as one hit is listed, guess has to end up below
  // it.
  float guess = PlayerShooting::kNoDistance;
  // The search is called directly with a ray from the origin along +z, without a touch or the
  // camera, so a scene can be checked straight from its coordinates.
  shooter->GetRayHitsList(hits, guess, engine::Ray{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)},
                          engine::Physics::kInfinity, 0.5f, 0.0f, c.powerWeapon);
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit.collider->gameObject()->name());
  EXPECT_EQ(names, c.expected);
  if (!hits.empty()) {
    EXPECT_LT(guess, PlayerShooting::kNoDistance);
  }
}

// The scenes lie around the line x = 0, y = 0. The enemy with the smallest angle to the ray is
// preferred, and the list then follows the line to it and on to what lies behind. When no enemy
// can be reached, the hits of the plain ray are listed by distance.
const SearchScene kSearchScenes[] = {
    {"AutoAimTakesTheEnemyClosestInAngleNotInDistance",
     [](PlayerShootingTest& t) {
       // Seen from the origin, Near is 6.8 degrees off the ray (0.6 over 5) and Far 1.7 degrees
       // (0.6 over 20), so the farther ball wins. With a radius of 0.3 both clear the ray itself,
       // so a plain cast would meet neither.
       t.Ball("Near", Vector3(0.6f, 0.0f, 5.0f), kEnemy);
       t.Ball("Far", Vector3(0.6f, 0.0f, 20.0f), kEnemy);
     },
     false, true, {"Far"}},
    {"AnOccluderGivesThePlainAimRay",
     [](PlayerShootingTest& t) {
       t.Ball("Enemy", Vector3(0.6f, 0.0f, 20.0f), kEnemy);
       // At z = 10 the occluder covers x from 0.14 to 0.24. The ray along x = 0 passes beside it
       // to the backdrop, and the line to the ball's centre, at x = 0.3 there, would clear it too.
       // What it blocks is the way to the near side of the ball, so moving either object by a
       // little changes the outcome.
       t.MakeBox("Occluder", Vector3(0.19f, 0.0f, 10.0f), kScenery, false, Vector3(0.1f, 1.0f, 0.5f));
       t.MakeBox("Backdrop", Vector3(0.0f, 0.0f, 30.0f), kScenery, true, Vector3(20.0f, 20.0f, 1.0f));
     },
     false, true, {"Backdrop"}},
    {"NothingInBetweenTheLineToTheEnemyGoesOnBehindIt",
     [](PlayerShootingTest& t) {
       t.Ball("Enemy", Vector3(0.0f, 0.0f, 20.0f), kEnemy);
       t.MakeBox("Backdrop", Vector3(0.0f, 0.0f, 30.0f), kScenery, true, Vector3(20.0f, 20.0f, 1.0f));
     },
     false, true, {"Enemy", "Backdrop"}},
    {"DangerBulletsFirstAndAlone",
     [](PlayerShootingTest& t) {
       // Rocket and enemy stand on the same line; the rocket ends the search, so the enemy behind
       // it is not listed.
       t.Ball("Rocket", Vector3(0.0f, 0.0f, 8.0f), kDanger);
       t.Ball("Enemy", Vector3(0.0f, 0.0f, 20.0f), kEnemy);
     },
     false, true, {"Rocket"}},
    {"APowerWeaponGoesOnPastTheDangerBullets",
     [](PlayerShootingTest& t) {
       // The scene of the row above with powerWeapon set: the rocket still comes first but no
       // longer ends the search.
       t.Ball("Rocket", Vector3(0.0f, 0.0f, 8.0f), kDanger);
       t.Ball("Enemy", Vector3(0.0f, 0.0f, 20.0f), kEnemy);
     },
     true, true, {"Rocket", "Enemy"}},
    {"AGunThatCannotShootThemIgnoresDangerBullets",
     [](PlayerShootingTest& t) {
       // With the gun's flag off the rocket is neither listed nor in the way, although it stands
       // in front of the enemy.
       t.Ball("Rocket", Vector3(0.0f, 0.0f, 8.0f), kDanger);
       t.Ball("Enemy", Vector3(0.0f, 0.0f, 20.0f), kEnemy);
     },
     false, false, {"Enemy"}},
    {"NoEnemyTheRayHitsSortedByDistance",
     [](PlayerShootingTest& t) {
       // The farther box is made first, so the expected order cannot come from the order of
       // creation. Front is not shootable and is listed all the same; being shootable is no
       // condition for this list.
       t.MakeBox("Back", Vector3(0.0f, 0.0f, 12.0f), kScenery, true);
       t.MakeBox("Front", Vector3(0.0f, 0.0f, 6.0f), kScenery, false);
     },
     false, true, {"Front", "Back"}},
    {"AnEnemyAroundTheMuzzleIsShotAlongTheRay",
     [](PlayerShootingTest& t) {
       // The ball reaches from z = -0.2 to 0.6 and so encloses the ray's origin. It gives no
       // direction to aim in and is missing from the list, which holds what the ray meets beyond
       // it.
       t.Ball("Hugger", Vector3(0.0f, 0.0f, 0.2f), kEnemy, 0.4f);
       t.MakeBox("Backdrop", Vector3(0.0f, 0.0f, 30.0f), kScenery, true, Vector3(20.0f, 20.0f, 1.0f));
     },
     false, true, {"Backdrop"}},
};

INSTANTIATE_TEST_SUITE_P(Scenes, HitSearch, testing::ValuesIn(kSearchScenes),
                         [](const testing::TestParamInfo<SearchScene>& info) { return std::string(info.param.name); });

// ---- One firing pass ----

TEST_F(PlayerShootingTest, APowerWeaponShootsEveryShootableWithRisingPowersAndEffectsForTheFirstOrALivingHead) {
  engine::GameObject* splash = Template("ScreenHit");
  engine::GameObject* tracer = Template("Tracer");
  MakeShooter(GunTemplate("Railgun", [&](PlayerGun& g) {
    g.powerWeapon = true;
    g.bulletTracer = tracer;
  }));
  shooter->screenHitEffect = splash;
  MakeBox("First", Vector3(0.0f, 1.0f, 5.0f), kScenery, true);
  engine::GameObject* enemy = MakeTarget("Enemy", 2.0f, {{"Head", game::VictomType::Head}});
  engine::GameObject* head = enemy->transform()->GetChild(0)->gameObject();
  // On the scenery layer the head is met by the plain ray at its distance, between the boxes at 5
  // and 11, and is not singled out by the auto-aim.
  head->SetLayer(kScenery);
  head->AddComponent<engine::BoxCollider>();
  head->transform()->SetPosition(Vector3(0.0f, 1.0f, 8.0f));
  MakeBox("Third", Vector3(0.0f, 1.0f, 11.0f), kScenery, true);
  // One frame and one pass: shotPower rises by one with each shootable met along the ray, which
  // gives 1, 2 and 3 for a single round.
  Hold(Vector3(0.0f, 1.0f, 5.0f));
  std::vector<std::string> order;
  std::vector<int> powers;
  for (const auto& heard : HeardOf("OnShot")) {
    order.push_back(heard.object);
    powers.push_back(heard.shot.shotPower);
  }
  // The head's shot is heard by its owner.
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Enemy", "Third"}));
  EXPECT_EQ(powers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Clip(), 29) << "one shot from the clip however many it hits";
  // The first hit and the living head show the effect and the tracer; the third does not.
  EXPECT_EQ(game::ObjectPoolManager::GetAllocatedCount(splash), 2);
  EXPECT_EQ(game::ObjectPoolManager::GetAllocatedCount(tracer), 2);
}

TEST_F(PlayerShootingTest, ABurstCountsOneShotPerRayAndFiresOncePerPass) {
  MakeShooter(GunTemplate("Shotgun", [](PlayerGun& g) {
    g.burstNumber = 5;
    g.burstSpread = 2.0f;
  }));
  // The wall is 20 wide, far more than a spread of 2 degrees needs, so all five rays land and each
  // one is heard.
  MakeBox("Wall", Vector3(0.0f, 1.0f, 10.0f), kScenery, true, Vector3(20.0f, 20.0f, 1.0f));
  const int before = AccuracyShots();
  Hold(Vector3(0.0f, 1.0f, 10.0f));
  EXPECT_EQ(AccuracyShots() - before, 5);
  EXPECT_EQ(Clip(), 29);
  EXPECT_EQ(ShotsHeard(), 5u);
}

TEST_F(PlayerShootingTest, AcePendsOnlyWhileSomeDeliveredHitWasAccurate) {
  struct Row {
    const char* name;
    bool countsAccuracy;
    bool aceKept;
  };
  for (const Row& row : {Row{"accurate", true, true}, Row{"scenery", false, false}}) {
    SCOPED_TRACE(row.name);
    // Indexing the map creates the entry for this name, and the report is put in the list before
    // the shot. The test then sees whether the shot lets it stand or takes it away.
    achievements->achievementsEventIDMap["ace"];
    achievements->achievementReports.push_back({"ace", 1.0f});
    MakeShooter(GunTemplate("Rifle"));
    engine::GameObject* box = MakeBox("Box", Vector3(0.0f, 1.0f, 10.0f), kScenery, true);
    box->GetComponent<game::Shootable>()->countTowardsAccuracy = row.countsAccuracy;
    Hold(Vector3(0.0f, 1.0f, 10.0f));
    const auto reports = Reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "ace=1") > 0, row.aceKept);
    Release(Vector3(0.0f, 1.0f, 10.0f));
    world.DestroyImmediate(box);
    world.DestroyImmediate(hero);
    // The manager is not destroyed with the hero, so its reports are emptied by hand or they would
    // count in the next row.
    achievements->achievementReports.clear();
    Frame(kTick);
  }
}

TEST_F(PlayerShootingTest, AnInstantHitPushesTheBodyAlongTheRayAndUp) {
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.bulletForce = 2.0f; }));
  engine::GameObject* crate = MakeBox("Crate", Vector3(0.0f, 1.0f, 10.0f), kScenery, true);
  auto* body = crate->AddComponent<engine::Rigidbody>();
  // With gravity off, the speed along y comes from the push alone.
  body->useGravity = false;
  Hold(Vector3(0.0f, 1.0f, 10.0f));
  Frame(kTick);  // the velocity change applies at the next physics step
  const Vector3 v = body->velocity();
  EXPECT_GT(v.z, 25.0f) << "15 x the gun's 2 along the ray";
  EXPECT_NEAR(v.y, 10.0f, 1.0f) << "up against gravity";
}

// The push is decided once the shot has landed: a kill that frees a kinematic body knocks it back,
// a kinematic body that lives on stays where it is.
TEST_F(PlayerShootingTest, AKillingShotPushesTheBodyItsDeathFreed) {
  struct Row {
    const char* name;
    float startingHealth;
    bool pushed;
  };
  for (const Row& row : {Row{"killed", 1.0f, true}, Row{"survives", 5.0f, false}}) {
    SCOPED_TRACE(row.name);
    MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.bulletForce = 2.0f; }));
    engine::GameObject* crate = Make("Crate", [&](engine::GameObject& o) {
      o.SetLayer(kEnemy);
      o.transform()->SetPosition(Vector3(0.0f, 1.0f, 10.0f));
      o.AddComponent<engine::BoxCollider>();
      auto* body = o.AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      // Kinematic while alive; isKinematicOnDeath is false, so dying hands the body to physics.
      // The shot uses up a health of 1 and frees the body before the push is decided, while at 5
      // the body stays kinematic and gets no push.
      body->isKinematic = true;
      auto* health = o.AddComponent<game::Health>();
      health->startingHealth = row.startingHealth;
      health->maxHealth = row.startingHealth;
      health->rigidbodyNode = body;
      health->isKinematicOnDeath = false;
      health->deathOption = game::DeathOptions::Nothing;  // the body stays to be read
      o.AddComponent<game::Shootable>();
    });
    auto* body = crate->GetComponent<engine::Rigidbody>();
    auto* health = crate->GetComponent<game::Health>();
    Hold(Vector3(0.0f, 1.0f, 10.0f));
    Frame(kTick);  // the velocity change applies at the next physics step
    EXPECT_EQ(health->Alive(), !row.pushed);
    EXPECT_EQ(body->velocity().z > 25.0f, row.pushed) << "15 x the gun's 2 along the ray";
    Release(Vector3(0.0f, 1.0f, 10.0f));
    world.DestroyImmediate(crate);
    world.DestroyImmediate(hero);
    Frame(kTick);
  }
}

}  // namespace

namespace {

// A shell flies to the best guess of where the aim lands, never further than the deepest active
// health: an enemy's body far behind its owner is aimed at the owner's depth.
TEST_F(PlayerShootingTest, AShellsTargetIsTheBestGuessCappedAtTheFurthestHealth) {
  struct Row {
    const char* name;
    float bodyZ;
    float expectedZ;  // of the shell's target
  };
  // The aim ray starts on the camera's near plane, at z = -9.7; the owner's depth is 20.
  for (const Row& row : {Row{"body at its owner", 10.0f, 9.6f}, Row{"body far behind", 60.0f, 10.3f}}) {
    SCOPED_TRACE(row.name);
    engine::GameObject* shell = Template("Shell");
    shell->AddComponent<game::Ballistic>()->speed = 10.0f;
    MakeShooter(GunTemplate("Launcher", [&](PlayerGun& g) {
      g.projectileType = game::ProjectileType::Ballistic;
      g.projectile = shell;
    }));
    engine::GameObject* enemy = MakeTarget("Enemy", 5.0f);
    enemy->GetComponent<game::Health>()->useMinDistance = false;
    engine::GameObject* body = Ball("Body", Vector3(0.0f), kEnemy, 0.4f);
    // The body is made a child first, then the owner is placed and the body last. Moving the owner
    // after the body would drag the body away from bodyZ.
    body->transform()->SetParent(enemy->transform());
    enemy->transform()->SetPosition(Vector3(0.0f, 1.0f, 10.0f));
    body->transform()->SetPosition(Vector3(0.0f, 1.0f, row.bodyZ));
    Hold(Vector3(0.0f, 1.0f, row.bodyZ));
    EXPECT_EQ(Clip(), 29);
    // The lookup goes by the name of the flying copy, which is the same in both rows. That is why
    // the shell is destroyed at the end of a row: the next lookup could otherwise return the old
    // one.
    engine::GameObject* flying = world.Find("Shell(Clone)1");
    ASSERT_NE(flying, nullptr);
    // With the body at 10 and a radius of 0.4 the aim lands on its front at 9.6. With the body at
    // 60 it would land at 59.6, but the owner's depth of 20, counted from the ray's start, gives
    // -9.7 + 20 = 10.3.
    EXPECT_NEAR(flying->GetComponent<game::Ballistic>()->target.z, row.expectedZ, 0.05f);
    Release(Vector3(0.0f, 1.0f, row.bodyZ));
    for (engine::GameObject* o : {enemy, hero, flying}) world.DestroyImmediate(o);
    Frame(kTick);
  }
}

}  // namespace

namespace {

// ---- Jumps, aim ends and paused reloads ----

TEST_F(PlayerShootingTest, AJumpBlocksShootingForItsBlockTimeOnly) {
  MakeShooter(GunTemplate("Rifle"));
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  hero->SendMessage("OnJump");
  Hold(at, 12);  // 0.1875 s of the 0.2 s block
  EXPECT_EQ(Clip(), 30);
  // The 13th frame ends at 0.203 s, past the block. Two frames leave room for one shot and not for
  // a second, which would need 8 more.
  Hold(at, 2);
  EXPECT_EQ(Clip(), 29) << "the block is over while the hero is still in the air";
}

struct AimEndCase {
  const char* name;
  bool autoReload;
  bool refilled;
};

std::ostream& operator<<(std::ostream& os, const AimEndCase& c) { return os << c.name; }

struct AimEnd : PlayerShootingTest, testing::WithParamInterface<AimEndCase> {};

// The aim holds 0.5 s after its last aiming frame; with automatic reloading the partly used clip
// refills after the fade (0.2 s) and the gun's reload delay (0.3 s).
TEST_P(AimEnd, TheAimEndsAfterItsHoldTimeAndAnAutomaticReloadFollows) {
  const AimEndCase& c = GetParam();
  MakeShooter(GunTemplate("Rifle"), [&](PlayerShooting& s) { s.autoReload = c.autoReload; });
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at);
  const double lastAim = Now();
  Release(at);
  ASSERT_EQ(Clip(), 29);
  // The release and these 40 frames put the time 41 frames, or 0.64 s, after the last aim: past
  // the hold of 0.5 s but short of the 1.0 s at which the refill is due. The next 40 frames bring
  // it to 1.27 s.
  Frames(40, kTick);
  const std::vector<hero_testing::Heard> over = HeardOf("OnAimOver");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_NEAR(over[0].time - lastAim, 0.5, 1e-4);
  EXPECT_EQ(Clip(), 29) << "the reload waits for the fade and the delay";
  Frames(40, kTick);
  EXPECT_EQ(Clip(), c.refilled ? 30 : 29);
  EXPECT_FALSE(shooter->reloading);
}

const AimEndCase kAimEndCases[] = {
    {"AutoReload", true, true},
    {"NoAutoReload", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AimEnd, testing::ValuesIn(kAimEndCases),
                         [](const testing::TestParamInfo<AimEndCase>& info) { return std::string(info.param.name); });

// A jump or roll clip that starts while the aim or the automatic reload is pending pauses the
// reload; the reload runs when the clip ends.
TEST_F(PlayerShootingTest, ABlockingClipPausesAPendingReloadUntilItEnds) {
  struct Row {
    const char* name;
    int framesAfterRelease;  // before the clip starts
    std::size_t aimOversAtStart;  // "OnAimOver" messages once the clip has started
  };
  // 8 frames after the release the aim still holds, and the clip cuts it short; after 40 it has
  // ended by itself and the reload is waiting. Either way a single OnAimOver has been sent once
  // the clip has started.
  for (const Row& row : {Row{"while the aim holds", 8, 1}, Row{"while the reload waits", 40, 1}}) {
    SCOPED_TRACE(row.name);
    MakeShooter(GunTemplate("Rifle"), [](PlayerShooting& s) { s.autoReload = true; });
    const Vector3 at(0.0f, 1.0f, 10.0f);
    engine::GameObject* target = AimTarget(at);
    Hold(at);
    Release(at);
    Frames(row.framesAfterRelease, kTick);
    hero->SendMessage("OnBlockingAnimationStart");
    EXPECT_EQ(HeardOf("OnAimOver").size(), row.aimOversAtStart) << "an aim cut short still ends";
    // 2 s, far beyond the 0.5 s of fade and delay, so a reload that was not paused would have
    // refilled the clip by now.
    Frames(128, kTick);
    EXPECT_EQ(Clip(), 29) << "no reload while the clip plays";
    hero->SendMessage("OnBlockingAnimationEnd");
    Frame(kTick);
    EXPECT_EQ(Clip(), 30) << "the paused reload runs when the clip ends";
    EXPECT_FALSE(shooter->pauseReload);
    world.DestroyImmediate(hero);
    world.DestroyImmediate(target);
    // The log of heard messages is shared by the rows; left full, it would add the first row's
    // OnAimOver to the count of the second.
    hero_testing::HeardLog().clear();
    Frame(kTick);
  }
}

// ---- What one shot carries ----

struct PassCase {
  const char* name;
  bool bonusBullets;
  std::vector<std::string> shot;  // objects shot, nearest first
  float damage;                   // of every shot
};

std::ostream& operator<<(std::ostream& os, const PassCase& c) { return os << c.name; }

struct FiringPass : PlayerShootingTest, testing::WithParamInterface<PassCase> {};

TEST_P(FiringPass, TheShotStopsAtTheFirstTargetUnlessBonusBulletsCarryItThroughAtDoubleDamage) {
  const PassCase& c = GetParam();
  MakeShooter(GunTemplate("Rifle", [](PlayerGun& g) { g.damage = 3.0f; }));
  if (c.bonusBullets) shooter->ActivateBonusBullets();
  MakeBox("Near", Vector3(0.0f, 1.0f, 5.0f), kScenery, true);
  MakeBox("Far", Vector3(0.0f, 1.0f, 10.0f), kScenery, true);
  // The touch is on the near box, and the far one stands behind it in the same aim, so whether it
  // is shot depends on the bullet going through.
  Hold(Vector3(0.0f, 1.0f, 5.0f));
  std::vector<std::string> shot;
  for (const auto& heard : HeardOf("OnShot")) {
    shot.push_back(heard.object);
    EXPECT_FLOAT_EQ(heard.shot.damage, c.damage);
    EXPECT_EQ(heard.shot.bonusBulletsActive, c.bonusBullets);
  }
  EXPECT_EQ(shot, c.shot);
  EXPECT_EQ(Clip(), 29);
}

// With bonus bullets the gun's damage of 3 becomes 6 for both boxes, the first one included, and
// the two hits still cost one round.
const PassCase kPassCases[] = {
    {"AnOrdinaryGun", false, {"Near"}, 3.0f},
    {"BonusBullets", true, {"Near", "Far"}, 6.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, FiringPass, testing::ValuesIn(kPassCases),
                         [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// Every reload starts a new spray, a reload of a full clip too: the shots of one spray carry one id.
TEST_F(PlayerShootingTest, EachReloadStartsANewSprayId) {
  MakeShooter(GunTemplate("Rifle"), [](PlayerShooting& s) { s.autoReload = true; });
  const Vector3 at(0.0f, 1.0f, 10.0f);
  AimTarget(at);
  Hold(at, 9);  // two shots of one spray
  Release(at);
  Frames(80, kTick);  // the aim ends and the automatic reload refills the clip
  ASSERT_EQ(Clip(), 30);
  Hold(at);
  Release(at);
  Frames(80, kTick);
  ASSERT_EQ(Clip(), 30);
  shooter->AimOver();  // an automatic reload of the full clip: a spray of its own all the same
  // 0.625 s, enough for the fade and the delay of 0.5 s in all that the direct call of AimOver
  // starts.
  Frames(40, kTick);
  Hold(at);
  std::vector<int> sprays;
  for (const auto& heard : HeardOf("OnShot")) sprays.push_back(heard.shot.sprayID);
  // The id moves on with reloads and not with shots: 0 for the two shots before the first reload,
  // 1 for the shot after it. The second refill makes it 2 and the reload of the full clip 3 before
  // another shot is fired, so no shot carries 2.
  EXPECT_EQ(sprays, (std::vector<int>{0, 0, 1, 3}));
}

}  // namespace
