/*
 * Fires an air strike from its HUD button in a world stepped frame by frame and checks where and
 * when the bombs drop. A press turns the enemies of the active sets, or a point ahead of the hero,
 * into a target box; later frames walk along that box and take bombs from the pool. Probes on the
 * bomb and explosion templates record their hand-outs, and the tests read positions and counts
 * from that shared record. Enemies have to be placed before the press, because the box is worked
 * out there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/powerups/air_strike.h"
#include "hero/powerups/bomb.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/power_up_fixture.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/enemies/charlie_set.h"

namespace {

using game::AirStrike;
using game::Bomb;
using hero_testing::SpawnProbe;
using State = game::ConsumableItemHUDButton::ConsumableState;

// The templates are built first because the bomb points at the explosion and the strike points at
// the bomb.
struct AirStrikeTest : hero_testing::PowerUpFixture {
  AirStrikeTest() {
    MakeBuild();
    MakeAchievementManager();
    explosion = Template("Explosion");
    explosion->AddComponent<SpawnProbe>();
    bomb = Template("Bomb");
    bomb->AddComponent<engine::Rigidbody>()->useGravity = false;
    bomb->AddComponent<engine::SphereCollider>();
    bomb->AddComponent<Bomb>()->explosionEffect = explosion;
    bomb->AddComponent<SpawnProbe>();
    hero = Make("Hero", [](engine::GameObject&) {}, nullptr, "Player");
    item = MakeStoreItem("airstrike", 2);
    b = MakeButton("AirStrikeButton", "airstrike", [this](engine::GameObject& o) {
      strike = o.AddComponent<AirStrike>();
      strike->hudButton = o.GetComponent<game::ConsumableItemHUDButton>();
      strike->bombTemplate = bomb;
    });
    Frame();
    PostLoad();
    // Drops what set-up itself left in the log, so the lists compared in the tests hold just what
    // a test caused.
    hero_testing::HeardLog().clear();
  }

  // An active enemy set with one enemy at each position.
  void Enemies(const std::vector<engine::Vector3>& at) {
    auto* charlies = world.CreateGameObject("Set")->AddComponent<game::CharlieSet>();
    for (const engine::Vector3& p : at) {
      engine::GameObject* enemy = world.CreateGameObject("Enemy");
      enemy->transform()->SetPosition(p);
      charlies->charlieAnimations.emplace_back(enemy->AddComponent<game::CharlieAnimation>());
    }
    // Assignment replaces the shared list, so the latest call decides the targets. With no
    // positions the set is active but empty, which is how the case without enemies is made.
    game::CharlieSet::activeSets() = {charlies};
  }
  // The positions the bombs were handed out at, in order.
  [[nodiscard]] static std::vector<engine::Vector3> Bombs() {
    std::vector<engine::Vector3> out;
    // The probe also records explosions, so bombs are told apart by the start of the object's
    // name.
    for (const SpawnProbe::Use& use : SpawnProbe::Uses())
      if (use.object.starts_with("Bomb")) out.push_back(use.position);
    return out;
  }
  [[nodiscard]] static int Explosions() {
    int count = 0;
    for (const SpawnProbe::Use& use : SpawnProbe::Uses()) count += use.object.starts_with("Explosion") ? 1 : 0;
    return count;
  }
  // No randomness, so the positions show the walk.
  void Steady() {
    strike->halfMinScatter = engine::Vector3(0.0f);
    strike->intervalVariation = 0.0f;
  }

  engine::GameObject* explosion = nullptr;
  engine::GameObject* bomb = nullptr;
  engine::GameObject* hero = nullptr;
  game::StoreItem* item = nullptr;
  Button b;
  AirStrike* strike = nullptr;
};

struct BoxCase {
  const char* name;
  std::vector<engine::Vector3> enemies;
  engine::Vector3 min;
  engine::Vector3 max;
};

// Lets googletest print a case's name on failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

// The test puts the hero at (0, 1, 2), so without enemies the box's centre (10, 1, 22) lies 10
// further along x and 20 along z. The box is widened by 5 at both ends of x but not in z: enemies
// from x 30 to 50 give 25 to 55, while z stays -2 to 8. Height is not spanned; the first enemy's 4
// counts although the others stand at 9 and 0.
const BoxCase kBoxCases[] = {
    {"NoEnemiesAimAheadOfTheHero", {}, {5.0f, 1.0f, 22.0f}, {15.0f, 1.0f, 22.0f}},
    {"OneEnemyIsTheBoxsMiddle", {{30.0f, 4.0f, 6.0f}}, {25.0f, 4.0f, 6.0f}, {35.0f, 4.0f, 6.0f}},
    {"SeveralSpanTheBoxAtTheFirstOnesHeight",
     {{30.0f, 4.0f, 6.0f}, {50.0f, 9.0f, -2.0f}, {40.0f, 0.0f, 8.0f}},
     {25.0f, 4.0f, -2.0f},
     {55.0f, 4.0f, 8.0f}},
};

struct AirStrikeBoxTest : AirStrikeTest, testing::WithParamInterface<BoxCase> {};

TEST_P(AirStrikeBoxTest, TheTargetBoxHoldsTheActiveEnemiesWithItsBuffer) {
  const BoxCase& c = GetParam();
  hero->transform()->SetPosition({0.0f, 1.0f, 2.0f});
  Enemies(c.enemies);
  b.button->Pressed();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_FLOAT_EQ(strike->min[axis], c.min[axis]) << "min " << axis;
    EXPECT_FLOAT_EQ(strike->max[axis], c.max[axis]) << "max " << axis;
  }
  // The walk starts at the low x end. Ten bombs have nine gaps, so a box from 25 to 55 gives a
  // step of 30 / 9, about 3.33, and the tenth bomb reaches the high end.
  EXPECT_FLOAT_EQ(strike->dropPositionX, c.min.x);
  EXPECT_FLOAT_EQ(strike->dropStepX, (c.max.x - c.min.x) / 9.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AirStrikeBoxTest, testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirStrikeTest, TheDriftOfTheFallIsTakenOffInAdvance) {
  // Time to fall from 30 to 1 under constant acceleration; fabs is needed because gravity points
  // down and the quotient is negative. With gravity at -9.81 this is sqrt(29 / 4.905), about 2.43
  // s, and 5 units of drift a second make an offset of about -12.2.
  const float fall = std::sqrt(std::fabs((30.0f - 1.0f) / (0.5f * engine::Physics::gravity().y)));
  EXPECT_FLOAT_EQ(strike->dropPositionXOffset, -5.0f * fall);
  EXPECT_FLOAT_EQ(strike->GetAirStrikeDuration(), 2.0f);
  EXPECT_FLOAT_EQ(strike->airStrikeDuration, 2.0f);
}

TEST_F(AirStrikeTest, BombsWalkFromTheLowEndMovingWithTheHero) {
  Steady();
  Enemies({{30.0f, 0.0f, 6.0f}});
  b.button->Pressed();
  Frames(12);  // the first drop after 0.1 s, then one every 0.1 s
  // Splits the list of bombs: those below this index were placed from the hero's old position, the
  // rest from the new one.
  const auto before = static_cast<std::size_t>(strike->droppedCount);
  ASSERT_GT(before, 0u);
  hero->transform()->SetPosition({3.0f, 2.0f, 0.0f});
  Frames(60);
  const std::vector<engine::Vector3> bombs = Bombs();
  ASSERT_EQ(bombs.size(), 10u);
  const float offset = strike->dropPositionXOffset;
  const float step = 10.0f / 9.0f;
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    // The hero ran 3 units on and climbed 2 after the first bombs.
    const bool moved = i >= before;
    // Before the drift offset, bomb 0 is due at 25 and bomb 9 at 35. The hero's run is added as a
    // bomb drops, not when the box is made, so the later ones shift by 3.
    EXPECT_NEAR(bombs[i].x, 25.0f + step * static_cast<float>(i) + offset + (moved ? 3.0f : 0.0f), 1e-3f) << "bomb " << i;
    EXPECT_NEAR(bombs[i].y, (moved ? 2.0f : 0.0f) + 30.0f, 1e-3f) << "bomb " << i;
    EXPECT_NEAR(bombs[i].z, 6.0f, 1e-3f) << "bomb " << i;
  }
  EXPECT_EQ(Reports(), std::vector<std::string>{"air_strike=1"});
}

TEST_F(AirStrikeTest, ASingleBombFallsInTheMiddleOfTheBox) {
  Steady();
  // One bomb leaves no gap to divide the width by, so it follows its own rule: the middle at 30,
  // not the low end at 25.
  strike->bombCount = 1;
  Enemies({{30.0f, 0.0f, 6.0f}});
  b.button->Pressed();
  Frames(10);
  ASSERT_EQ(Bombs().size(), 1u);
  EXPECT_NEAR(Bombs()[0].x, 30.0f + strike->dropPositionXOffset, 1e-3f);
}

TEST_F(AirStrikeTest, TheScatterStaysInsideItsBounds) {
  Enemies({{30.0f, 0.0f, 6.0f}, {40.0f, 0.0f, 12.0f}});
  b.button->Pressed();
  Frames(120);
  const std::vector<engine::Vector3> bombs = Bombs();
  ASSERT_EQ(bombs.size(), 10u);
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    // Scatter is left on, so bounds are checked instead of exact places. The box runs from 25 to
    // 45 with lanes 20 / 9 apart, and a bomb may stray 3 from its lane, or 3 beyond the enemies' z
    // span of 6 to 12.
    const float lane = 25.0f + 20.0f / 9.0f * static_cast<float>(i) + strike->dropPositionXOffset;
    EXPECT_LE(std::fabs(bombs[i].x - lane), 3.0f + 1e-3f) << "bomb " << i;
    EXPECT_GE(bombs[i].z, 6.0f - 3.0f - 1e-3f);
    EXPECT_LE(bombs[i].z, 12.0f + 3.0f + 1e-3f);
  }
}

TEST_F(AirStrikeTest, TheCountdownEndsAfterTheDurationWhateverIsLeftToDrop) {
  // Ten bombs half a second apart would take 4.6 s, so the 2 s countdown has to cut the strike
  // short.
  strike->bombInterval = 0.5f;
  b.button->Pressed();
  Frame();
  EXPECT_EQ(b.timer->text, "2");
  EXPECT_TRUE(b.TimerShown());
  // Starts at 1 for the frame already run. The cap of 600 turns a strike that never ends into a
  // failure instead of a hang.
  int frames = 1;
  while (strike->airStrikeActive && frames < 600) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1);
  // The text stays from the last countdown before the end, when a fraction of a second still
  // rounded up to 1.
  EXPECT_EQ(b.timer->text, "1");
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnItemUseOver"}));
  EXPECT_EQ(b.button->state, State::NotInUse);
  const std::size_t dropped = Bombs().size();
  EXPECT_EQ(dropped, 4u) << "at 0.1, 0.6, 1.1 and 1.6 s";
  Frames(60);
  EXPECT_EQ(Bombs().size(), dropped);
}

TEST_F(AirStrikeTest, ASecondStrikeRestartsTheCountAndTheBox) {
  Steady();
  b.button->Pressed();
  Frames(30);
  ASSERT_GT(strike->droppedCount, 0);
  Enemies({{60.0f, 0.0f, 6.0f}});
  // Sent directly because a press is ignored while the power-up runs.
  b.object->SendMessage(engine::Name("UseItem"));
  EXPECT_EQ(strike->droppedCount, 0);
  EXPECT_FLOAT_EQ(strike->min.x, 55.0f);
  EXPECT_FLOAT_EQ(strike->timer, 0.0f);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"air_strike=1", "air_strike=1"}));
}

TEST_F(AirStrikeTest, ABombExplodesOnceAndComesBackToThePool) {
  engine::GameObject* one = game::ObjectPoolManager::InstantiatePooled(bomb, {0.0f, 10.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  Frame();
  auto* b1 = one->GetComponent<Bomb>();
  b1->Explode({1.0f, 2.0f, 3.0f});
  b1->Explode({4.0f, 5.0f, 6.0f});
  EXPECT_EQ(Explosions(), 0) << "an explosion's first frame comes next frame";
  Frame();
  EXPECT_EQ(Explosions(), 1);
  EXPECT_FALSE(one->activeSelf());
  EXPECT_FALSE(b1->canExplode);

  engine::GameObject* again = game::ObjectPoolManager::InstantiatePooled(bomb, {0.0f, 10.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  ASSERT_EQ(again, one) << "reused";
  EXPECT_TRUE(b1->canExplode) << "the pool's hand-out starts a new life";
  EXPECT_FLOAT_EQ(one->GetComponent<engine::Rigidbody>()->angularDrag, 0.05f);
}

TEST_F(AirStrikeTest, ABombFallingOutOfTheLevelIsDestroyed) {
  engine::GameObject* lost = game::ObjectPoolManager::InstantiatePooled(bomb, {0.0f, -49.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
  // The Ref reads null once the bomb is destroyed, whereas the raw pointer would dangle after that
  // frame.
  const engine::Ref<engine::GameObject> ref(lost);
  Frame();
  ASSERT_NE(ref.Get(), nullptr);
  lost->transform()->SetPosition({0.0f, -51.0f, 0.0f});
  Frame();
  EXPECT_EQ(ref.Get(), nullptr) << "destroyed outright, not given back";
  EXPECT_EQ(Explosions(), 0);
}

}  // namespace
