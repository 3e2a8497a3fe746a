/*
 * Checks when on-screen callouts appear for chicken kills, destroyed barrels, near misses and
 * repeated hits on a dead target, and where they are placed. Each test builds its objects with the
 * fixture's helpers, deals damage or calls the handler, then reads the log of shown callouts and
 * the reported achievements. Timing is part of what is checked: chicken callouts come a frame
 * after the kill, barrel and near-miss callouts within the call. The chicken counters are static
 * and outlive a single chicken, so the order of making, killing and loading matters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_manager.h"
#include "hero/combat/player_cover_controller.h"
#include "levels/awards/barrel_awards.h"
#include "levels/awards/chicken_awards.h"
#include "levels/awards/close_shave_award.h"
#include "levels/awards/multi_hit_callout.h"
#include "tests/levels/awards/awards_fixture.h"

namespace {

using awards_testing::AwardsFixture;
using awards_testing::ShownLog;
using engine::GameObject;
using engine::Vector3;
using game::ChickenAwards;
using game::DamageType;
using game::WeaponType;

// Base of the later parameterised suites as well, which add only their parameter type.
struct KillCalloutsTest : AwardsFixture {
  // A chicken of one hit point whose body is a kinematic child.
  ChickenAwards* MakeChicken(const std::string& name, Vector3 at, const std::function<void(ChickenAwards&)>& tune = {}) {
    GameObject* root = Make(name, [&](GameObject& o) {
      o.transform()->SetPosition(at);
      auto* health = o.AddComponent<game::Health>();
      health->deathOption = game::DeathOptions::Nothing;
      GameObject* body = world.CreateGameObject(name + "Body");
      // Without keeping the world position, the body sits at the chicken's own position, so
      // expected callout positions can be read from the root's coordinates.
      body->transform()->SetParent(o.transform(), false);
      body->AddComponent<engine::Rigidbody>()->isKinematic = true;
      auto* awards = o.AddComponent<ChickenAwards>();
      // Runs after the component is added, so a test can set only the callouts it needs.
      if (tune) tune(*awards);
    });
    return root->GetComponent<ChickenAwards>();
  }
};

// Chickens 0 to 2 stand at x = 0, 2 and 4 and share one chain list. A kill's callout waits a
// frame, because a kill in the next frame would merge with it.
TEST_F(KillCalloutsTest, ChickensKilledWithinTheTimeOutChainAndConsecutiveFramesMerge) {
  std::vector<engine::Ref<GameObject>> chain = {Callout("Chain0"), Callout("Chain1")};
  GameObject* multi = Callout("Double", 2, 5);
  std::vector<ChickenAwards*> chickens;
  for (int i = 0; i < 3; ++i) {
    chickens.push_back(MakeChicken("Chicken" + std::to_string(i), Vector3(static_cast<float>(2 * i), 0.0f, 0.0f),
                                   [&](ChickenAwards& w) {
                                     w.chainKillMessages = chain;
                                     w.multiKillMessages = {multi};
                                   }));
  }
  // Past the time-out of the game's start, so the first kill starts the chain.
  Frames(70);
  auto launcher = Hit();
  launcher.weaponType = WeaponType::ChickenLauncher;
  // The first kill only opens the chain, so it shows nothing; its launcher weapon is what yields
  // the single chicken_chicken report checked further down.
  FrameWith([&] { Damage(chickens[0]->gameObject(), launcher); });
  Frame();
  EXPECT_TRUE(ShownLog().empty());
  // The second kill, half a second later, offers the first chain entry.
  Frames(28);
  // This kill comes 30 frames after the first: one frame after that kill, 28 more, then this one.
  FrameWith([&] { Damage(chickens[1]->gameObject(), Hit()); });
  Frame();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"Chain0"});
  EXPECT_EQ(Reports(), std::vector<std::string>{"chicken_chicken=1"});
  // Two more in consecutive frames merge, at the midpoint, over the chain.
  ShownLog().clear();
  chickens.push_back(MakeChicken("Chicken3", Vector3(8.0f, 0.0f, 0.0f), [&](ChickenAwards& w) { w.multiKillMessages = {multi}; }));
  // Gives the new chicken a frame before it is killed.
  Frame();
  FrameWith([&] { Damage(chickens[2]->gameObject(), Hit()); });
  FrameWith([&] { Damage(chickens[3]->gameObject(), Hit()); });
  // Still empty after the second kill: the merged callout waits for a frame without a kill.
  EXPECT_TRUE(ShownLog().empty());
  Frame();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"Double"});
  // The midpoint of the chickens at x = 4 and x = 8: (4 + 8) / 2 = 6.
  EXPECT_EQ(ShownLog()[0].position, Vector3(6.0f, 0.0f, 0.0f));
  // A chicken made counts the level's dead from 0 again.
  EXPECT_EQ(ChickenAwards::chickensDead(), 2);
  // The merge count is back at 0 once the callout is out, so the next kill starts a new group.
  EXPECT_EQ(ChickenAwards::multiKillCount(), 0);
}

TEST_F(KillCalloutsTest, NoChickenKillsIsReportedOnlyAtTheEndOfALevelWithChickensAndNoneKilled) {
  // The load replaces the scene, so a new achievement manager is made and the fixture's pointer is
  // moved to it before Reports is read again.
  const auto load = [&](int index) {
    world.RequestSceneLoad({"Level", "", index, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
    Frame();
    achievements = Make("Achievements", [](GameObject& o) { o.AddComponent<game::InGameAchievementManager>(); })
                       ->GetComponent<game::InGameAchievementManager>();
  };
  // Before any chicken the marker holds no scene.
  load(5);
  ChickenAwards::OnLevelFinished();
  EXPECT_TRUE(Reports().empty());
  ChickenAwards* chicken = MakeChicken("Chicken", Vector3(0.0f));
  // The marker is set as soon as the chicken is made, before a frame has run.
  EXPECT_EQ(ChickenAwards::lastChickenMission(), 5);
  Frame();
  ChickenAwards::OnLevelFinished();
  EXPECT_EQ(Reports(), std::vector<std::string>{"no_chicken_kills=1"});
  achievements->achievementReports.clear();
  // One kill is enough to withhold the report, though the marker still matches scene 5.
  FrameWith([&] { Damage(chicken->gameObject(), Hit()); });
  ChickenAwards::OnLevelFinished();
  EXPECT_TRUE(Reports().empty());
  // The next level has no chickens: the marker holds the last one's index.
  load(6);
  ChickenAwards::OnLevelFinished();
  EXPECT_TRUE(Reports().empty());
}

// Both passes deal the same 5 points to a one-point chicken; only the damage type differs.
// Comparing the whole name list also proves that the other callout stayed hidden.
TEST_F(KillCalloutsTest, ChickenOverkillTellsExplosionsFromBullets) {
  for (const DamageType type : {DamageType::Bullet, DamageType::Explosion}) {
    ShownLog().clear();
    ChickenAwards* chicken = MakeChicken("Chicken", Vector3(0.0f), [&](ChickenAwards& w) {
      w.overKillAward = Callout("Overkill");
      w.explosionKillAward = Callout("Blast");
    });
    // Waits out the time-out as in the chain test, so that the kill counts as a single one and not
    // as part of a chain.
    Frames(70);
    auto record = Hit(5.0f);
    record.damageType = type;
    FrameWith([&] { Damage(chicken->gameObject(), record); });
    Frame();
    EXPECT_EQ(ShownNames(), std::vector<std::string>{type == DamageType::Bullet ? "Overkill" : "Blast"});
    Frames(70);
  }
}

TEST_F(KillCalloutsTest, BarrelCalloutOnlyForAChainReactionAndEveryDestroyedBarrelReported) {
  GameObject* callout = Callout("Chain");
  const auto makeBarrel = [&] {
    return Make("Barrel", [&](GameObject& o) {
      o.AddComponent<game::Health>()->deathOption = game::DeathOptions::Nothing;
      GameObject* body = world.CreateGameObject("BarrelBody");
      body->transform()->SetParent(o.transform(), false);
      // The body is moved away from the barrel's root, so the expected position shows that the
      // callout starts from the body: (3, 0, 0) plus the offset (0, 2, 0) gives (3, 2, 0).
      body->transform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
      body->AddComponent<engine::Rigidbody>()->isKinematic = true;
      auto* awards = o.AddComponent<game::BarrelAwards>();
      awards->chainReaction = callout;
      awards->awardSpawnOffset = Vector3(0.0f, 2.0f, 0.0f);
    });
  };
  auto chained = Hit();
  chained.damageType = DamageType::Explosion;
  chained.chainReaction = true;
  auto bullet = Hit(0.5f);
  // Half a point leaves the barrel standing, so nothing is reported.
  Damage(makeBarrel(), bullet);
  EXPECT_TRUE(Reports().empty());
  Damage(makeBarrel(), Hit());
  EXPECT_TRUE(ShownLog().empty());
  // No frame runs after the damage, so callout and report must both come within the call. Reports
  // are not cleared between barrels: the two entries at the end belong to this barrel and the one
  // before it.
  Damage(makeBarrel(), chained);
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"Chain"});
  EXPECT_EQ(ShownLog()[0].position, Vector3(3.0f, 2.0f, 0.0f));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"destroy_barrel=1", "destroy_barrel=1"}));
}

// A bullet entering the hero's trigger volume against the cover controller's state.
struct ShaveCase {
  const char* name;
  bool parented;
  int parentLayer;
  bool ignoring;
  // Seconds since the duck began, copied to ignoreCollisionTime. The rows put the limit somewhere
  // between 0.1 and 0.3.
  float since;
  bool shown;
};

std::ostream& operator<<(std::ostream& out, const ShaveCase& c) { return out << c.name; }

constexpr int kDanger = 12;

// Each failing row differs from the first in exactly one value, so a failure points at a single
// condition.
const ShaveCase kShaves[] = {
    {"just ducked", true, kDanger, true, 0.1f, true},
    {"ducked too long ago", true, kDanger, true, 0.3f, false},
    {"not ducking", true, kDanger, false, 0.1f, false},
    {"another layer", true, 3, true, 0.1f, false},
    {"a collider without parent", false, kDanger, true, 0.1f, false},
};

struct ShaveTest : KillCalloutsTest, testing::WithParamInterface<ShaveCase> {};

TEST_P(ShaveTest, CalloutAtTheHeroOnlyForADangerBulletJustAfterHeDucked) {
  const ShaveCase& c = GetParam();
  GameObject* hero = Make("Hero", [&](GameObject& o) {
    o.transform()->SetPosition(Vector3(1.0f, 0.0f, 5.0f));
    o.AddComponent<game::PlayerCoverController>();
    auto* shave = o.AddComponent<game::CloseShaveAward>();
    // A mask with one bit per layer: 1 << 12 is 4096, while layer 3 has bit 8, so that row does
    // not match.
    shave->dangerBulletLayer.value = 1 << kDanger;
    shave->closeShaveAward = Callout("Shave");
    shave->messageOffset = Vector3(0.0f, 3.0f, 0.0f);
  });
  // Only the parent gets the layer; the collider's own layer is left alone, so the match must be
  // made on the parent.
  GameObject* bullet = Make("Bullet", [&](GameObject& o) { o.SetLayer(c.parentLayer); });
  GameObject* collider = Make("BulletCollider", [](GameObject& o) { o.AddComponent<engine::SphereCollider>(); },
                              c.parented ? bullet : nullptr);
  Frame();
  auto* cover = hero->GetComponent<game::PlayerCoverController>();
  // Set after the frame, so the controller's own update cannot change them before the trigger
  // call.
  cover->ignoreCollision = c.ignoring;
  cover->ignoreCollisionTime = c.since;
  hero->GetComponent<game::CloseShaveAward>()->OnTriggerEnter(collider->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(ShownLog().size(), c.shown ? 1u : 0u);
  if (c.shown) {
    EXPECT_EQ(ShownLog()[0].position, Vector3(1.0f, 3.0f, 5.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(Shaves, ShaveTest, testing::ValuesIn(kShaves));

// Hits on a dead target after its kill frame, against entries in list order.
struct MultiHitCase {
  const char* name;
  std::vector<int> thresholds;
  // The hit count after each hit that showed a callout, with the threshold shown.
  std::vector<std::pair<int, int>> shown;
};

std::ostream& operator<<(std::ostream& out, const MultiHitCase& c) { return out << c.name; }

// Order decides which entry is met first. With {10, 5, 1}, hits 1 to 4 reach only the 1, hit 5
// reaches the 5 and hit 10 the 10, each bigger than the last shown. With {1, 5, 10} the search
// stops at the 1 on each hit, so the larger entries are not shown.
const std::vector<MultiHitCase> kMultiHits = {
    {"descending thresholds show each in turn", {10, 5, 1}, {{1, 1}, {5, 5}, {10, 10}}},
    {"ascending thresholds show only the first", {1, 5, 10}, {{1, 1}}},
    {"no threshold reached", {20}, {}},
};

struct MultiHitTest : KillCalloutsTest, testing::WithParamInterface<MultiHitCase> {};

TEST_P(MultiHitTest, HitsAfterTheKillFrameShowTheFirstEntryReachedUnlessABiggerOneWasShown) {
  const MultiHitCase& c = GetParam();
  GameObject* target = Make("Target", [&](GameObject& o) {
    o.transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // The target is hit again after its death, so death must leave it in place.
    o.AddComponent<game::Health>()->deathOption = game::DeathOptions::Nothing;
    auto* callout = o.AddComponent<game::MultiHitCallout>();
    for (int threshold : c.thresholds)
      callout->awardMessages.push_back({threshold, Callout("Hits" + std::to_string(threshold))});
  });
  Frame();
  // The kill frame's extra pellets do not count.
  FrameWith([&] {
    // The first hit kills. The second lands on a dead target in the same frame and is left out, so
    // the loop below starts counting at 1.
    Damage(target, Hit());
    Damage(target, Hit());
  });
  EXPECT_TRUE(ShownLog().empty());
  std::vector<std::pair<int, int>> shown;
  // Twelve hits pass the threshold of 10 but stay below 20.
  for (int hit = 1; hit <= 12; ++hit) {
    const std::size_t before = ShownLog().size();
    FrameWith([&] { Damage(target, Hit()); });
    // Names are "Hits" plus the threshold, so dropping four characters gives the number back:
    // "Hits10" becomes 10.
    if (ShownLog().size() > before) shown.emplace_back(hit, std::stoi(ShownLog().back().name.substr(4)));
  }
  EXPECT_EQ(shown, c.shown);
  if (!ShownLog().empty()) {
    // Two units above the target at y = 1, although the test sets no offset. The guard is for the
    // row that shows nothing.
    EXPECT_EQ(ShownLog()[0].position, Vector3(0.0f, 3.0f, 0.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(MultiHits, MultiHitTest, testing::ValuesIn(kMultiHits));

}  // namespace
