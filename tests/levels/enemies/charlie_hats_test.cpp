/*
 * Shoots hats off enemies and checks how the hat, the enemy's health, the achievement reports and
 * the hat counter respond. MakeCharlie builds an enemy whose hat carries a CharlieHatShot, while a
 * CharlieHatActivator on the root decides whether that hat is worn. Shoot hits the hat itself,
 * which passes the damage on to the enemy, whereas Damage hits the enemy directly. Tests combine
 * the two in different orders to separate a hat shot off a living enemy, one dropped by the death
 * and one taken from a corpse.
 */
#include "levels/enemies/charlie_hat_shot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "levels/enemies/charlie_hat_activator.h"
#include "levels/enemies/charlie_shooting.h"
#include "tests/levels/awards/awards_fixture.h"

namespace {

using awards_testing::ShownLog;
using engine::GameObject;
using engine::Vector3;
using game::CharlieHatActivator;
using game::CharlieHatShot;

struct HatsTest : awards_testing::AwardsFixture {
  HatsTest() {
    // Outside the Timebomb mode the scene data's hats are worn.
    MakeGameModes(game::GameModes::Story, game::GameModeSettings::ScoringType::Standard);
    world.DefineTag("HatCounter");
    hats = Make("HatCounter", [](GameObject& o) { o.AddComponent<game::StatCounter>(); }, nullptr, "HatCounter")
               ->GetComponent<game::StatCounter>();
  }

  // An enemy of `hitPoints` at (0, 0, 10) wearing a hat one unit above, with its clip.
  GameObject* MakeCharlie(float hitPoints, const std::function<void(CharlieHatShot&)>& tune) {
    GameObject* charlie = Make("Charlie", [&](GameObject& o) {
      o.transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
      auto* health = o.AddComponent<game::Health>();
      health->startingHealth = hitPoints;
      health->deathOption = game::DeathOptions::Nothing;
      // Hears the damage messages on the root; HatHitsHeard depends on it.
      o.AddComponent<hero_testing::MessageRecorder>();
      GameObject* head = world.CreateGameObject("Head");
      head->transform()->SetParent(o.transform(), false);
      GameObject* hat = world.CreateGameObject("Hat");
      hat->transform()->SetParent(head->transform(), false);
      // Puts the hat at (0, 1, 10) in the world, the position where the award callout is expected.
      hat->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
      hat->AddComponent<engine::SphereCollider>()->radius = 0.2f;
      auto* clip = hat->AddComponent<engine::Animation>();
      clip->playAutomatically = false;
      clip->clip = MakeClip("Spin", 1.0f, engine::WrapMode::Once);
      clip->clips = {clip->clip};
      auto* shot = hat->AddComponent<CharlieHatShot>();
      shot->victomType = game::VictomType::Hat;
      shot->charlieRoot = o.transform();
      tune(*shot);
      auto* activator = o.AddComponent<CharlieHatActivator>();
      activator->hatNode = hat;
    });
    return charlie;
  }

  // Goes through the activator's reference instead of the hierarchy, so it still finds the hat
  // after a drop has moved it from Head to the root.
  static CharlieHatShot* HatOf(GameObject* charlie) {
    return charlie->GetComponent<CharlieHatActivator>()->hatNode.Get()->GetComponent<CharlieHatShot>();
  }
  static void Shoot(CharlieHatShot* hat, float damage = 1.0f) {
    game::OnShotParameters shot;
    shot.damage = damage;
    shot.point = hat->transform()->position();
    // The knock follows this direction, so its effect shows up along x, apart from launch
    // velocities set along y.
    shot.direction = Vector3(1.0f, 0.0f, 0.0f);
    hat->Shot(shot);
  }
  static bool Playing(CharlieHatShot* hat) { return hat->GetComponent<engine::Animation>()->IsPlaying("Spin"); }
  // The hat hits the enemy's health heard, as their hit kinds.
  static int HatHitsHeard() {
    int count = 0;
    for (const auto& h : HeardOf("OnDamaged"))
      if (h.object == "Charlie" && h.damage.victomType == game::VictomType::Hat) ++count;
    return count;
  }

  game::StatCounter* hats = nullptr;
};

TEST_F(HatsTest, HatOfTwoHitPointsFallsAtTheSecondHitAndEveryHitIsAlsoAHatHitOnTheEnemy) {
  GameObject* charlie = MakeCharlie(5.0f, [&](CharlieHatShot& h) {
    h.health = 2.0f;
    h.hatShotAwardMessage = Callout("HatShot");
    h.achievementID = "hat_trick";
    // Equal bounds leave the random draw a single possible result, so the velocity can be compared
    // exactly.
    h.randomVelocityMin = h.randomVelocityMax = Vector3(0.0f, 3.0f, 0.0f);
  });
  Frame();
  CharlieHatShot* hat = HatOf(charlie);
  Shoot(hat);
  EXPECT_FALSE(hat->Dropped());
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(Playing(hat));
  Shoot(hat);
  ASSERT_TRUE(hat->Dropped());
  EXPECT_EQ(hat->transform()->parent(), charlie->transform());
  // MakeCharlie gives the hat a collider but no rigidbody, so the one found here was added by the
  // drop.
  EXPECT_EQ(hat->GetComponent<engine::Rigidbody>()->mass, 5.0f);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"hat_trick=1", "mad_hatter=1"}));
  EXPECT_EQ(hats->Count(), 1);
  ASSERT_EQ(awards_testing::AwardsFixture::ShownNames(), std::vector<std::string>{"HatShot"});
  EXPECT_EQ(ShownLog()[0].position, Vector3(0.0f, 1.0f, 10.0f));
  EXPECT_EQ(HatHitsHeard(), 2);
  // Both hits were passed on at full damage, including the one that left the hat in place: 5 - 2 *
  // 1 = 3.
  EXPECT_EQ(charlie->GetComponent<game::Health>()->health, 3.0f);

  // The written velocity holds at once; the knock's impulse (100 along x on mass 5) joins it at the
  // next physics step.
  auto* body = hat->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->velocity(), Vector3(0.0f, 3.0f, 0.0f));
  Frame();
  EXPECT_NEAR(body->velocity().x, 20.0f, 1e-3f);

  // Fallen, it falls no more.
  Shoot(hat, 5.0f);
  EXPECT_EQ(Reports().size(), 2u);
  EXPECT_EQ(hats->Count(), 1);
}

// The launch velocity drawn in a range, brought up to the least speed.
struct LaunchCase {
  Vector3 min, max;
  int least;
  Vector3 velocity;
};

std::ostream& operator<<(std::ostream& out, const LaunchCase& c) {
  return out << "least " << c.least << " from (" << c.min.x << ", " << c.min.y << ", " << c.min.z << ")";
}

// A speed of 3 is above the least speed of 2 and stays as drawn. A speed of 1 is stretched to 2
// along its own direction. A zero vector has no direction to stretch, so the least speed of 4 is
// applied along x.
const LaunchCase kLaunches[] = {
    {Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f), 2, Vector3(0.0f, 3.0f, 0.0f)},
    {Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 2, Vector3(0.0f, 2.0f, 0.0f)},
    {Vector3(0.0f), Vector3(0.0f), 4, Vector3(4.0f, 0.0f, 0.0f)},
};

struct LaunchTest : HatsTest, testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, LaunchIsAtLeastTheLeastSpeed) {
  const LaunchCase& c = GetParam();
  GameObject* charlie = MakeCharlie(5.0f, [&](CharlieHatShot& h) {
    h.randomVelocityMin = c.min;
    h.randomVelocityMax = c.max;
    h.initialVelocityScaleMin = c.least;
  });
  Frame();
  Shoot(HatOf(charlie));
  // Read before any Frame, because the next physics step would add the knock along x and hide the
  // launch velocity.
  const Vector3 v = HatOf(charlie)->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
  EXPECT_NEAR(v.z, c.velocity.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchTest, testing::ValuesIn(kLaunches));

TEST_F(HatsTest, HatDroppedByTheDeathIsNotKnockedOffAgainButTheShotStillCounts) {
  GameObject* charlie = MakeCharlie(1.0f, [&](CharlieHatShot& h) {
    h.dropOnDeath = true;
    h.hatShotAwardMessage = Callout("HatShot");
  });
  charlie->GetComponent<CharlieHatActivator>()->notRemovedOnKilLAchievementID = "hat_kept";
  Frame();
  auto record = Hit();
  Damage(charlie, record);
  CharlieHatShot* hat = HatOf(charlie);
  ASSERT_TRUE(hat->Dropped());
  // The kept-hat achievement is reported although this same death drops the hat: what counts is
  // that it was still on when the enemy was killed.
  EXPECT_EQ(Reports(), std::vector<std::string>{"hat_kept=1"});
  Shoot(hat);
  EXPECT_EQ(Reports(), std::vector<std::string>{"hat_kept=1"});
  EXPECT_TRUE(ShownLog().empty());
  EXPECT_TRUE(Playing(hat));
  // The killing hit went to the body and is not a hat hit, so the one heard comes from the shot at
  // the fallen hat.
  EXPECT_EQ(HatHitsHeard(), 1);
}

// The same hat left off by the scene data: a dying Charlie without one keeps no hat and drops none.
TEST_F(HatsTest, AHatlessCharlieReportsAndDropsNoHatWhenHeDies) {
  GameObject* charlie = MakeCharlie(1.0f, [](CharlieHatShot& h) { h.dropOnDeath = true; });
  auto* activator = charlie->GetComponent<CharlieHatActivator>();
  activator->notRemovedOnKilLAchievementID = "hat_kept";
  activator->hasHat = false;
  // The activator has already acted while Make ran, so changing hasHat afterwards has no effect on
  // the hat until this call applies it.
  activator->ActivateHat();
  Frame();
  CharlieHatShot* hat = HatOf(charlie);
  ASSERT_FALSE(hat->gameObject()->activeSelf());
  Damage(charlie, Hit());
  EXPECT_FALSE(hat->Dropped());
  EXPECT_NE(hat->transform()->parent(), charlie->transform()) << "still on his head, out of sight";
  EXPECT_FALSE(hat->gameObject()->activeSelf());
  EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(HatsTest, HatShotOffADeadEnemyIsAGraveRobbery) {
  GameObject* charlie = MakeCharlie(1.0f, [&](CharlieHatShot& h) { h.hatShotAwardMessage = Callout("HatShot"); });
  Frame();
  Damage(charlie, Hit());
  CharlieHatShot* hat = HatOf(charlie);
  EXPECT_FALSE(hat->Dropped());
  // Without dropOnDeath the hat stays on the corpse, and the death marks it so that a later shot
  // earns grave_robber on top of the usual mad_hatter.
  EXPECT_TRUE(hat->awardGraveRobberOnShot);
  Shoot(hat);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"mad_hatter=1", "grave_robber=1"}));
}

TEST_F(HatsTest, TimebombDrawsEachHatAnewAndAHatAddsDanger) {
  for (const game::GameModes mode : {game::GameModes::Story, game::GameModes::Timebomb}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // Set before the enemies are made, since whether a hat is worn is settled during Make.
    game::GameModeManager::SetGameMode(mode);
    int worn = 0;
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) {
      GameObject* charlie = Make("Charlie", [&](GameObject& o) {
        auto* shooting = o.AddComponent<game::CharlieShooting>();
        shooting->dangerShotPercentage = 0.25f;
        GameObject* hat = world.CreateGameObject("Hat");
        hat->transform()->SetParent(o.transform(), false);
        auto* activator = o.AddComponent<CharlieHatActivator>();
        // The scene data says no hat, so in Story none may appear and any hat seen in Timebomb
        // comes from the draw.
        activator->hasHat = false;
        activator->hatNode = hat;
      });
      const auto* activator = charlie->GetComponent<CharlieHatActivator>();
      EXPECT_EQ(activator->hatNode.Get()->activeSelf(), activator->hasHat);
      // A worn hat adds 0.5 to the danger. These values are exact in binary, so comparing floats
      // for equality works here.
      EXPECT_EQ(charlie->GetComponent<game::CharlieShooting>()->dangerShotPercentage, activator->hasHat ? 0.75f : 0.25f);
      if (activator->hasHat) ++worn;
    }
    if (mode == game::GameModes::Timebomb) {
      // Loose bounds for a random draw: of 40 enemies, more than 10 and fewer than 30 + 4 = 34
      // must wear a hat. Tighter limits would make the test fail by chance more often.
      EXPECT_GT(worn, kCount / 4);
      EXPECT_LT(worn, kCount * 3 / 4 + 4);
    } else {
      EXPECT_EQ(worn, 0);
    }
  }
}

}  // namespace
