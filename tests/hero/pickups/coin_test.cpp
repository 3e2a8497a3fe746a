/*
 * Tests how a coin total is split over a burst, how a single coin's flight pays the wallet, and
 * how a burst coin is launched. The split tests arm a callout with Initialise, call Spawn, and
 * read the coins back from the shared probe log through the "AutoPickup" events. The flight tests
 * count frames until the collected event fires, and the launch tests compare rigidbody velocities
 * with the floor kept by the coin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/pickups/bonus_coins_reward_callout.h"
#include "hero/pickups/coin_picked_up.h"
#include "hero/pickups/coin_spawn.h"
#include "hero/pickups/pickup_bonus_coin_single.h"
#include "hero/pickups/pickup_bonus_coins.h"
#include "hero/pickups/pickup_fixture.h"
#include "store/wallet/wallet.h"

namespace {

using game::BonusCoinsRewardCallout;
using game::CoinPickedUp;
using game::PickupBonusCoinSingle;
using hero_testing::PickupFixture;
using hero_testing::PickupProbe;

// Holds a coin template and a callout builder. The coin is never live itself. Its probe is carried
// over to the spawned copies, and that is how their values can be found in the log.
struct CoinTest : PickupFixture {
  CoinTest() {
    coin = MakePickup<PickupBonusCoinSingle>("Coin", engine::Vector3(0.0f), [](PickupBonusCoinSingle&) {}, true)
               ->gameObject();
  }

  // A callout that spawns `coin`; its spawn settings as `setup` leaves them.
  template <typename Setup>
  BonusCoinsRewardCallout* MakeCallout(std::int32_t maxCount, Setup&& setup, bool asTemplate = false) {
    // A live callout is assembled between BeginBuild and EndBuild so that its fields, including
    // those changed by `setup`, are in place before it is created. A template needs no such
    // bracket.
    if (!asTemplate) world.BeginBuild();
    engine::GameObject* object = asTemplate ? Template("Callout") : world.CreateGameObject("Callout");
    engine::GameObject* text = asTemplate ? Template("Total") : world.CreateGameObject("Total");
    text->transform()->SetParent(object->transform(), false);
    text->AddComponent<engine::MeshRenderer>();
    auto* callout = object->AddComponent<BonusCoinsRewardCallout>();
    callout->coinValueText = text->AddComponent<engine::TextMesh>();
    callout->spawnObject = coin;
    callout->maxCount = maxCount;
    // A zero interval releases the whole burst inside Spawn, so tests can read the coins without
    // running a frame. CustomEvent keeps the callout from starting by itself.
    callout->interval = 0.0f;
    callout->spawnOn = game::SpawnObject::SpawnOn::CustomEvent;
    setup(*callout);
    if (!asTemplate) world.EndBuild();
    return callout;
  }

  // The values of the coins armed since the last call, by their "AutoPickup" index.
  std::vector<int> CoinValues() {
    std::vector<int> values;
    // Reading resumes at `seen_`, so one call covers one burst. Two bursts between calls would
    // restart the index at 0 midway and fail the check below.
    for (std::size_t i = seen_; i < PickupProbe::Events().size(); ++i) {
      const auto& e = PickupProbe::Events()[i];
      if (e.what != "AutoPickup") continue;
      EXPECT_EQ(e.index, static_cast<int>(values.size())) << "indices count up from 0";
      // The value is read from the coin now, not when the event was logged, so the spawned coins
      // must still exist when this is called.
      values.push_back(e.ref.Get()->GetComponent<PickupBonusCoinSingle>()->coinValue);
    }
    seen_ = PickupProbe::Events().size();
    return values;
  }

  engine::GameObject* coin = nullptr;
  std::size_t seen_ = 0;
};

// One row of the split table: the inputs, the coins expected from them and the text expected on
// the callout.
struct SplitCase {
  const char* name;
  int total;
  int maxCount;
  int mint;
  bool useMint;
  std::vector<int> values;  // by index; the first carries the remainder
  const char* text;
};
std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

struct SplitTest : CoinTest, testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, ATotalSplitsOverItsCoinsAndTheCoinsAddUpToIt) {
  const SplitCase& c = GetParam();
  game::Wallet::SetCoinMintValue(c.mint);
  BonusCoinsRewardCallout* callout = MakeCallout(c.maxCount, [](BonusCoinsRewardCallout&) {});
  Frame();
  // Twice: a callout used again without being handed out pays the whole split again.
  for (int use = 0; use < 2; ++use) {
    callout->Initialise(c.total, c.useMint);
    callout->Spawn();
    const std::vector<int> values = CoinValues();
    EXPECT_EQ(values, c.values) << "use " << use;
    // The sum is compared with the callout's own record, not with `total`, because minting raises
    // what is paid: 25 minted twice pays 50.
    EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), callout->usedCoinValue);
    EXPECT_EQ(callout->coinValueText->text, c.text);
    Frame();
  }
  // The loop initialises the callout twice, so a negative total gives two warnings, one per use.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.total < 0 ? 2u : 0u) << "a negative total is reported";
}

// Builds an expected split: `count` coins of `value`, with the first replaced by `first`. Coins(7,
// 2, 10) is 7 plus nine twos, which makes 25. The count is checked because front() on an empty
// vector is undefined.
std::vector<int> Coins(int first, int value, int count) {
  std::vector<int> out(static_cast<std::size_t>(count), value);
  if (count > 0) out.front() = first;
  return out;
}

// The mint multiplies both the total and the number of coins. With 25 over 10 minted twice, 50
// goes over 20 coins: 2 apiece leaves 10 over, so the first carries 12. A total smaller than the
// slots gives one coin per unit, as 3 over 10 does.
INSTANTIATE_TEST_SUITE_P(
    Coins, SplitTest,
    testing::Values(SplitCase{"TwentyFiveOverTen", 25, 10, 1, true, Coins(7, 2, 10), "r25"},
                    SplitCase{"TwentyFiveOverTenMintedTwice", 25, 10, 2, true, Coins(12, 2, 20), "r50"},
                    SplitCase{"TheMintUnused", 25, 10, 2, false, Coins(7, 2, 10), "r25"},
                    SplitCase{"ThreeOverTen", 3, 10, 1, true, Coins(1, 1, 3), "r3"},
                    SplitCase{"NoSlotsOneCoinPerUnit", 4, 0, 1, true, Coins(1, 1, 4), "r4"},
                    SplitCase{"NothingToPay", 0, 10, 1, true, {}, "r0"},
                    SplitCase{"ANegativeTotalPaysNothing", -25, 10, 1, true, {}, "r0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinTest, ACalloutPaysTheSameOnItsFirstUseFromThePoolAsWhenReused) {
  // Coins a tenth of a second apart, and a timed start that the run must not add to.
  BonusCoinsRewardCallout* templ = MakeCallout(
      10,
      [](BonusCoinsRewardCallout& c) {
        // Ten coins at this interval need about a second, well within the 120 frames run below.
        // The timed start at 0.05 seconds also falls in that window, so an extra run would show up
        // as surplus values.
        c.interval = 0.1f;
        c.spawnOn = game::SpawnObject::SpawnOn::Timeout;
        c.delay = 0.05f;
      },
      true);
  const engine::Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
  for (int use = 0; use < 2; ++use) {
    engine::GameObject* out = game::ObjectPoolManager::InstantiatePooled(templ->gameObject(), {}, none);
    auto* callout = out->GetComponent<BonusCoinsRewardCallout>();
    callout->Initialise(25, false);
    callout->Spawn();
    Frames(120);
    EXPECT_EQ(CoinValues(), Coins(7, 2, 10)) << "use " << use;
    // Handing the callout back lets the second pass draw on the pool, so both a fresh and a reused
    // callout are measured.
    game::ObjectPoolManager::DestroyPooled(out);
  }
}

TEST_F(CoinTest, ACoinBurstPickupHandsItsTotalToItsCallout) {
  BonusCoinsRewardCallout* templ = MakeCallout(5, [](BonusCoinsRewardCallout&) {}, true);
  game::Wallet::SetCoinMintValue(3);
  auto* burst = MakePickup<game::PickupBonusCoins>("Burst", engine::Vector3(0.0f), [&](game::PickupBonusCoins& p) {
    p.coins = 10;
    p.pickupEffect = templ->gameObject();
  });
  Frame();
  burst->gameObject()->SendMessage("OnShot");
  // The wallet's mint of 3 turns 10 coins over 5 slots into 30 over 15, which is 2 apiece with no
  // remainder. No frame runs after the shot, so the burst has to happen within the message.
  EXPECT_EQ(CoinValues(), Coins(2, 2, 15)) << "ten coins minted three times over fifteen coins";
}

// The end-of-level tally bursts its coins at a spot of its own, not at the callout.
TEST_F(CoinTest, ACalloutToldWhereSpawnsAllItsCoinsThere) {
  BonusCoinsRewardCallout* callout = MakeCallout(5, [](BonusCoinsRewardCallout&) {});
  engine::GameObject* spot = Make("CoinSpot", [](engine::GameObject&) {});
  spot->transform()->SetPosition(engine::Vector3(3.0f, 2.0f, 1.0f));
  Frame();
  callout->Initialise(10, false);
  // This start index is separate from `seen_`, so the position loop does not consume the events
  // and CoinValues can read the same burst afterwards.
  const std::size_t before = PickupProbe::Events().size();
  ASSERT_NE(callout->Spawn(spot->transform()), nullptr);
  int coins = 0;
  for (std::size_t i = before; i < PickupProbe::Events().size(); ++i) {
    const auto& e = PickupProbe::Events()[i];
    if (e.what != "AutoPickup") continue;
    ++coins;
    ASSERT_NE(e.ref.Get(), nullptr);
    // Positions are compared before another frame runs, while the coins are still where they were
    // spawned.
    EXPECT_EQ(e.ref->transform()->position(), spot->transform()->position()) << "coin " << e.index;
  }
  EXPECT_EQ(coins, 5);
  EXPECT_EQ(CoinValues(), Coins(2, 2, 5)) << "the split is the run's, wherever it spawns";
}

// The collect effect of a coin worth 5, shot at the middle of the screen.
struct FlightTest : PickupFixture, testing::WithParamInterface<float> {
  FlightTest() {
    effect = Template("CoinEffect");
    engine::GameObject* node = Template("FlyingCoin");
    node->transform()->SetParent(effect->transform(), false);
    node->AddComponent<engine::MeshRenderer>();
    effect->AddComponent<CoinPickedUp>()->collectNode = node->transform();
    pickup = MakePickup<PickupBonusCoinSingle>("Coin", engine::Vector3(1.0f, 0.5f, 0.0f), [&](PickupBonusCoinSingle& p) {
      p.coinValue = 5;
      p.pickupEffect = effect;
    });
    game::CoinPickedUp::onCoinCollected().Add([this](CoinPickedUp* c) { arrivals.push_back(c); });
    Frame();
  }
  engine::GameObject* effect = nullptr;
  PickupBonusCoinSingle* pickup = nullptr;
  std::vector<CoinPickedUp*> arrivals;
};

TEST_P(FlightTest, TheCoinPaysOnlyWhenItReachesTheCounterAtTheRealTimePace) {
  // The flight must ignore the time scale. At 0.25 a scaled flight would take about 80 frames
  // instead of 20, which still ends within the loop's limit of 100 but fails the upper bound
  // below.
  engine::Time::SetTimeScale(GetParam());
  const int before = game::Wallet::coins();
  pickup->gameObject()->SendMessage("OnShot");
  int frames = 0;
  while (arrivals.empty() && frames < 100) {
    Frame();
    ++frames;
    // The check is skipped on the frame of arrival, since the payment has been made by then.
    if (arrivals.empty()) {
      EXPECT_EQ(game::Wallet::coins(), before) << "nothing is paid during the flight";
    }
  }
  ASSERT_EQ(arrivals.size(), 1u);
  // A third of a second of real time at 60 frames a second, plus the effect's first frame.
  EXPECT_GE(frames, 20);
  // Twenty frames of flight and one first frame make 21, so the range leaves one frame of slack on
  // either side.
  EXPECT_LE(frames, 22);
  EXPECT_EQ(game::Wallet::coins(), before + 5);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"gold_farmer=5", "money_bags=5"}));
  CoinPickedUp* arrived = arrivals.front();
  EXPECT_EQ(arrived->coinsValue, 5) << "the coin's value came with its effect";
  // The effect is deactivated, not destroyed, so its value and node can still be inspected after
  // arrival.
  EXPECT_FALSE(arrived->gameObject()->activeSelf()) << "given back to the pool";
  const engine::Transform* node = arrived->collectNode.Get();
  EXPECT_FALSE(node->gameObject()->GetComponent<engine::Renderer>()->enabled());
  const engine::Vector3 onScreen = camera->WorldToViewportPoint(node->position());
  EXPECT_NEAR(onScreen.x, 0.15f, 1e-3f);
  EXPECT_NEAR(onScreen.y, 0.95f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Coins, FlightTest, testing::Values(1.0f, 0.25f),
                         [](const auto& info) { return info.param == 1.0f ? std::string("AtNormalSpeed") : "InSlowMotion"; });

// A coin launched with the burst index `index` at 10 units a second, under gravity.
struct LaunchTest : PickupFixture {
  // Builds a fresh coin, lets a frame pass, then sends the index that launches it. The body is
  // returned and the launcher comes back through `spawnOut`.
  engine::Rigidbody* Launch(int index, game::CoinSpawn** spawnOut) {
    engine::GameObject* object = Make("Coin", [](engine::GameObject& o) {
      o.AddComponent<engine::Rigidbody>();
      o.AddComponent<game::CoinSpawn>()->spawnVelocity = 10.0f;
    });
    Frame();
    object->SendMessage("AutoPickup", engine::Value(index));
    *spawnOut = object->GetComponent<game::CoinSpawn>();
    return object->GetComponent<engine::Rigidbody>();
  }
};

TEST_F(LaunchTest, TheFirstCoinsGoUpTheLaterOnesSidewaysAndKeepTheirFloor) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    for (int index : {0, 1, 2, 3, 4, 7}) {
      // Reseeding before each launch ties the random direction to the seed named in the failure
      // message, so a failing case can be repeated.
      engine::Random::InitState(seed);
      game::CoinSpawn* spawn = nullptr;
      engine::Rigidbody* body = Launch(index, &spawn);
      const engine::Vector3 v = body->velocity();
      const std::string at = "seed " + std::to_string(seed) + " index " + std::to_string(index);
      // The first coin leaves at half the spawn velocity, 5 of 10, and the later ones at full
      // speed.
      EXPECT_NEAR(glm::length(v), index == 0 ? 5.0f : 10.0f, 1e-3f) << at;
      EXPECT_GE(v.y, 0.0f) << at;
      if (index < 3) {
        // Upward means at least as much rise as sideways speed, within 45 degrees of vertical in
        // the x-y plane. The small tolerance absorbs rounding at the edge.
        EXPECT_GE(v.y + 1e-4f, std::fabs(v.x)) << "up: " << at;
        EXPECT_EQ(spawn->velocity, engine::Vector3(0.0f)) << at;
      } else {
        EXPECT_GE(std::fabs(v.x) + 1e-4f, v.y) << "sideways: " << at;
        // Sideways coins keep 15 percent of their launch velocity as a floor: a launch x of -8
        // gives -1.2, and x may not be below that later.
        EXPECT_EQ(spawn->velocity, v * 0.15f) << at;
      }
      const engine::Vector3 floor = spawn->velocity;
      Frames(60);
      const engine::Vector3 later = body->velocity();
      // After 60 frames of gravity the rise would be long gone. For the upward coins the floor is
      // zero, so they may stop rising but not drop.
      EXPECT_GE(later.y, floor.y - 1e-4f) << "it never falls below its floor: " << at;
      EXPECT_GE(later.x, floor.x - 1e-4f) << at;
      body->gameObject()->SetActive(false);
    }
  }
}

}  // namespace
