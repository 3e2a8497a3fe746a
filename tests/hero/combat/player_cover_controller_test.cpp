/*
 * Drives a hero through messages and movement states, then reads the engine's hero-against-bullet
 * collision matrix to see whether the controller protects it. The fixture builds the hero and
 * keeps pointers to its movement and controller, which the tests use as inputs and as extra
 * readings. That matrix is global to the physics engine, so a test that builds several heroes in a
 * row destroys one before making the next. Timed protection is measured by stepping frames until
 * the matrix or a flag changes.
 */
#include "hero/combat/player_cover_controller.h"

#include <functional>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "tests/hero/hero_fixture.h"

namespace {

using game::MovementState;
using game::PlayerCoverController;
using hero_testing::HeroFixture;

// These are layer indices, not masks: the controller gets them shifted (1 << 10 is 1024), while
// the physics query takes the plain index.
constexpr int kHeroLayer = 10;
constexpr int kBulletLayer = 11;

struct PlayerCoverControllerTest : HeroFixture {
  // A blinkLength of 0 leaves invulnerabilityEffect unset, which is how the tests get a hero
  // without a blink. A call overwrites the three pointers below, so a previous hero must be
  // destroyed first.
  void MakeCoveredHero(float blinkLength = 0.0f) {
    hero = MakeMovingHero(2.0f, [&](engine::GameObject& o) {
      auto* cover = o.AddComponent<PlayerCoverController>();
      cover->heroLayers.value = 1 << kHeroLayer;
      cover->filterLayers.value = 1 << kBulletLayer;
      if (blinkLength > 0.0f) {
        engine::GameObject* blinker = Template("Blinker");
        blinker->AddComponent<game::Blinker>();
        blinker->AddComponent<engine::Animation>()->playAutomatically = false;
        auto* parameters = o.AddComponent<game::BlinkerParameters>();
        parameters->blinker = blinker;
        parameters->multiBlink = true;
        parameters->animationClip = MakeClip("Blink", blinkLength, engine::WrapMode::Once);
        cover->invulnerabilityEffect = parameters;
      }
    });
    Make("Model", [](engine::GameObject& o) { o.AddComponent<engine::MeshRenderer>(); }, hero);
    movement = hero->GetComponent<game::PlayerMovement>();
    controller = hero->GetComponent<PlayerCoverController>();
    Frame();
  }
  [[nodiscard]] static bool BulletsHit() { return !engine::Physics::GetIgnoreLayerCollision(kHeroLayer, kBulletLayer); }

  engine::GameObject* hero = nullptr;
  game::PlayerMovement* movement = nullptr;
  PlayerCoverController* controller = nullptr;
};

// Each row drives the hero through its inputs and reads the matrix the controller wrote.
TEST_F(PlayerCoverControllerTest, BulletsHitOnlyAnExposedHero) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&, game::PlayerMovement&)> drive;
    bool hit;
  };
  // The lambda keeps only the pointer, so message has to outlive the table; the string literals
  // passed here do.
  const auto send = [](const char* message) {
    return [message](engine::GameObject& h, game::PlayerMovement&) { h.SendMessage(message); };
  };
  const auto cover = [](engine::GameObject&, game::PlayerMovement& m) { m.ChangeState(MovementState::Cover); };
  const Case cases[] = {
      {"Running", [](engine::GameObject&, game::PlayerMovement& m) { m.ChangeState(MovementState::Run); }, true},
      {"InCover", cover, false},
      {"AimingInCover",
       [&](engine::GameObject& h, game::PlayerMovement& m) {
         cover(h, m);
         h.SendMessage("OnAim");
       },
       true},
      {"AimOverInCover",
       [&](engine::GameObject& h, game::PlayerMovement& m) {
         cover(h, m);
         h.SendMessage("OnAim");
         h.SendMessage("OnAimOver");
       },
       false},
      {"Jumping", send("OnJump"), false},
      {"Landed",
       [](engine::GameObject& h, game::PlayerMovement&) {
         h.SendMessage("OnJump");
         h.SendMessage("OnGrounded");
       },
       true},
      {"OffScreenAiming",
       [](engine::GameObject& h, game::PlayerMovement&) {
         // Aiming exposes a hero in cover, so this row shows that being off screen outweighs the
         // aim.
         h.SendMessage("OnAim");
         h.SendMessage("OnBecameInvisible");
       },
       false},
      {"BackOnScreen",
       [](engine::GameObject& h, game::PlayerMovement&) {
         h.SendMessage("OnBecameInvisible");
         h.SendMessage("OnBecameVisible");
       },
       true},
      {"Dead", [](engine::GameObject& h, game::PlayerMovement&) { h.SendMessage("OnKill", engine::Value(true)); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeCoveredHero();
    // Lets the ignore-collision clock run above 0; otherwise the zero expected after the input
    // would hold even if nothing had restarted it.
    Frames(3);
    c.drive(*hero, *movement);
    EXPECT_EQ(BulletsHit(), c.hit);
    EXPECT_EQ(controller->ShouldCollideWithBullets(), c.hit);
    EXPECT_EQ(controller->IgnoreCollision(), !c.hit);
    EXPECT_EQ(controller->IgnoreCollisionTime(), 0.0f) << "every input restarts the clock";
    // Removes this controller before the next row, so that two of them do not write the same layer
    // pair.
    world.DestroyImmediate(hero);
  }
}

TEST_F(PlayerCoverControllerTest, LeavingCoverKeepsProtectionAWhileAndReturningCancelsItsEnd) {
  MakeAchievementManager();
  MakeCoveredHero();
  movement->ChangeState(MovementState::Cover);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"running_man=0", "cover_1=1"}));
  movement->ChangeState(MovementState::Run);
  EXPECT_FALSE(BulletsHit()) << "just left cover";
  // Steps until bullets hit again, giving up after a second so a protection that stays on fails
  // instead of hanging. The change is seen only after a whole frame, hence the tolerance of one
  // frame around 0.3 s.
  const double left = Now();
  while (!BulletsHit() && Now() - left < 1.0) Frame();
  EXPECT_NEAR(Now() - left, 0.3, kFrame + 1e-4);
  EXPECT_NEAR(controller->IgnoreCollisionTime(), 0.0f, 1e-6f);
  Frames(2);
  EXPECT_GT(controller->IgnoreCollisionTime(), 0.0f) << "game time since the last write";

  movement->ChangeState(MovementState::Cover);
  movement->ChangeState(MovementState::Run);
  // Six frames are about 0.1 s, well inside the 0.3 s of protection, so the delayed end is still
  // pending when cover is entered again.
  Frames(6);
  movement->ChangeState(MovementState::Cover);
  EXPECT_FALSE(controller->IsInvoking(engine::Name("LeaveCoverDelay"))) << "re-entry cancels the pending end";
  EXPECT_FALSE(controller->leaveCoverProtection);
  hero->SendMessage("OnAim");
  Frames(30);
  EXPECT_TRUE(BulletsHit()) << "aiming in cover, no stale protection";
}

// The pairs column counts Invincible messages as on-then-off pairs. Without an effect the pair is
// still sent, but it opens and closes inside the OnDamaged call; a fatal hit sends none even
// though a blink of 0.5 s is available.
TEST_F(PlayerCoverControllerTest, ANonFatalHitBlinksAndAFatalOneDoesNot) {
  struct Case {
    const char* name;
    float blinkLength;
    bool killed;
    std::size_t pairs;
    float protectedFor;
  };
  const Case cases[] = {{"WithoutAnEffect", 0.0f, false, 1, 0.0f},
                        {"WithAnEffect", 0.5f, false, 1, 0.5f},
                        {"FatalHit", 0.5f, true, 0, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The heard messages outlive a row, and leftovers would spoil the count of pairs.
    hero_testing::HeardLog().clear();
    MakeCoveredHero(c.blinkLength);
    game::OnDamagedParameters record;
    record.invulnerable = true;
    record.killed = c.killed;
    hero->SendMessage("OnDamaged", engine::Value::Lend(record));
    const double hit = Now();
    if (c.protectedFor > 0.0f) {
      EXPECT_TRUE(controller->invulnerable);
      EXPECT_FALSE(BulletsHit());
      while (controller->invulnerable && Now() - hit < 2.0) Frame();
      EXPECT_NEAR(Now() - hit, c.protectedFor, kFrame + 1e-4);
    }
    // For rows with no protected time this runs with no frame after the hit, so any protection
    // must already be over.
    EXPECT_FALSE(controller->invulnerable);
    EXPECT_TRUE(BulletsHit());
    std::vector<bool> invincible;
    for (const auto& h : HeardOf("Invincible")) invincible.push_back(h.argument.AsBool());
    EXPECT_EQ(invincible.size(), 2 * c.pairs);
    if (c.pairs) {
      EXPECT_EQ(invincible, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(hero->GetComponent<game::Health>()->invincible, 0.0f) << "the pair reached the health";
    world.DestroyImmediate(hero);
  }
}

TEST_F(PlayerCoverControllerTest, ARespawnBlinksAfterDeath) {
  MakeCoveredHero(0.4f);
  hero->SendMessage("OnKill", engine::Value(true));
  EXPECT_FALSE(BulletsHit());
  hero->SendMessage("OnRespawnLate", engine::Value(true));
  EXPECT_FALSE(controller->dead);
  EXPECT_TRUE(controller->invulnerable);
  // Thirty frames are about 0.5 s, enough to outlast the 0.4 s blink that the respawn began.
  Frames(30);
  EXPECT_TRUE(BulletsHit());
}

}  // namespace
