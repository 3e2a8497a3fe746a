/*
 * Checks what falls out when something is killed, rescued or asked to drop, and where it lands. A
 * test builds a dropper, seeds the random generator so that the next roll falls in a chosen range,
 * triggers the drop and then collects the names of the objects that started in the following
 * frame. Plain items use a chance, power-ups share out a weighted roll, armour depends on what the
 * hero wears, and guns depend on ownership, mode and level, with coins or a power-up as the
 * fallback. The seeding must come after the setup, as any extra draw would use up the prepared
 * roll.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/time/time.h"
#include "hero/combat/damage_types.h"
#include "hero/drops/drop_armour.h"
#include "hero/drops/drop_gun.h"
#include "hero/drops/drop_item.h"
#include "hero/drops/drop_power_up.h"
#include "hero/pickups/pickup_fixture.h"
#include "hero/pickups/pickup_gun.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "levels/game_modes/game_mode_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include <cctype>

namespace {

using game::DropItem;
using game::DropPowerUp;
using game::GameModes;
using hero_testing::PickupFixture;

// Drops in a world whose game mode is set explicitly (its absence would mean Timebomb): the
// drop stands at (2, 0, 0) and drops one unit above itself.
struct DropTest : PickupFixture {
  DropTest() {
    MakeBuild();
    modes = MakeGameModes(GameModes::Story, game::GameModeSettings::ScoringType::Standard);
  }

  void Modes(GameModes mode, bool weaponDrops, bool armourDrops) {
    // The mode is set both on the manager object and through the static setter, so code reading
    // either one sees the same mode. The flags go into the settings of all modes, which makes them
    // hold whichever mode is chosen.
    modes->gameMode = mode;
    game::GameModeManager::SetGameMode(mode);
    for (auto& settings : modes->modeSettings) {
      settings.weaponDrops = weaponDrops;
      settings.enableArmourDrops = armourDrops;
    }
  }

  // The next random value in [lo, hi): the generator is seeded so that its first draw lands there.
  static void NextRollIn(float lo, float hi) {
    // Seeds are tried in turn until the first draw fits. That trial draw has already advanced the
    // generator, so the seed is set again to make the same value come next. The upper end is
    // excluded: a range of 0.4 to 0.5 never yields 0.5 itself.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
      engine::Random::InitState(seed);
      const float r = engine::Random::value();
      if (r >= lo && r < hi) {
        engine::Random::InitState(seed);
        return;
      }
    }
    // This assertion can only be used in a function returning void, and it ends this function
    // alone; the calling test goes on, marked as failed.
    FAIL() << "no seed rolls in [" << lo << ", " << hi << ")";
  }

  engine::GameObject* Loot(const std::string& name) { return EffectTemplate(name); }

  template <typename D, typename Setup>
  D* MakeDrop(Setup&& setup) {
    engine::GameObject* object = Make("Dropper", [&](engine::GameObject& o) {
      // With the offset below, the drop point is (2, 1, 0), the position that Dropped() expects
      // for each object.
      o.transform()->SetPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
      auto* drop = o.AddComponent<D>();
      drop->dropOffset = engine::Vector3(0.0f, 1.0f, 0.0f);
      setup(*drop);
    });
    return object->GetComponent<D>();
  }

  // What dropped since the last call, in order: each instance's first frame.
  std::vector<std::string> Dropped() {
    // Drops are recognised by their Start event, which needs a frame to run. Calling this
    // therefore also moves game time on by one frame, which counts towards any delay under test.
    Frame();
    std::vector<std::string> out;
    for (std::size_t i = seen_; i < hero_testing::PickupProbe::Events().size(); ++i) {
      const auto& e = hero_testing::PickupProbe::Events()[i];
      if (e.what != "Start") continue;
      std::string name = e.object;
      // A pooled copy is named after its template, with a suffix.
      name = name.substr(0, name.find("(Clone)"));
      out.push_back(name);
      EXPECT_EQ(e.ref.Get()->transform()->position(), engine::Vector3(2.0f, 1.0f, 0.0f)) << "at the drop point";
    }
    // The mark moves past events of other kinds too, so the next call looks only at what was
    // recorded later.
    seen_ = hero_testing::PickupProbe::Events().size();
    return out;
  }

  static game::OnDamagedParameters Kill(bool autoPickupCoins) {
    game::OnDamagedParameters hit;
    hit.killed = true;
    hit.autoPickupCoins = autoPickupCoins;
    return hit;
  }

  game::GameModeManager* modes = nullptr;
  std::size_t seen_ = 0;
};

std::vector<std::string> Times(const std::string& name, int n) { return std::vector<std::string>(static_cast<std::size_t>(n), name); }

TEST_F(DropTest, ARandomItemDropsByItsChanceOnItsTriggers) {
  engine::GameObject* a = Loot("Medal");
  struct Case {
    const char* name;
    float chance;
    float rollLo, rollHi;
    bool dropped;
  };
  // The two middle cases sit on either side of a chance of 0.5: a roll from 0.4 up to 0.5 drops
  // and one from 0.5 up to 0.6 does not. The outer two use rolls close to the ends, where a chance
  // of 1 or 0 would be easiest to get wrong.
  const std::vector<Case> cases = {{"ChanceOneAlways", 1.0f, 0.99f, 1.0f, true},
                                   {"ChanceZeroNever", 0.0f, 0.0f, 0.01f, false},
                                   {"RollWithinTheChance", 0.5f, 0.4f, 0.5f, true},
                                   {"RollAboveTheChance", 0.5f, 0.5f, 0.6f, false}};
  for (const Case& c : cases) {
    auto* drop = MakeDrop<DropItem>([&](DropItem& d) {
      d.dropObjects = {a};
      d.dropChance = c.chance;
      d.dropOnDeath = true;
    });
    NextRollIn(c.rollLo, c.rollHi);
    game::OnDamagedParameters hit = Kill(false);
    drop->OnDamaged(hit);
    EXPECT_EQ(Dropped(), c.dropped ? Times("Medal", 1) : std::vector<std::string>{}) << c.name;
  }

  // The other triggers, each only when set; a rescue waits out its delay in game time.
  auto* drop = MakeDrop<DropItem>([&](DropItem& d) {
    d.dropObjects = {a};
    d.dropOnRescued = true;
    d.dropDelay = 0.5f;
  });
  game::OnDamagedParameters wounded;
  // This hit does not kill, and neither death nor pickup is enabled on this drop, so the rescue is
  // the one trigger that may lead to anything.
  drop->OnDamaged(wounded);
  drop->OnPickedUp();
  drop->gameObject()->SendMessage("OnRescued");
  // At 60 frames a second, these 20 frames and the one inside Dropped() make 0.35 s, short of the
  // 0.5 s delay. The next 21 bring it to 0.7 s.
  Frames(20);
  EXPECT_TRUE(Dropped().empty()) << "nothing before the delay, nothing for the unset triggers";
  Frames(20);
  EXPECT_EQ(Dropped(), Times("Medal", 1));

  // A kill's delay is game time too: at half speed half a second takes a second.
  drop->dropOnDeath = true;
  engine::Time::SetTimeScale(0.5f);
  game::OnDamagedParameters hit = Kill(false);
  drop->OnDamaged(hit);
  // At half speed a frame adds 1/120 s of game time, so 51 frames give about 0.43 s and nothing
  // may fall yet; 21 more reach 0.6 s. A delay counted in real time would have ended well before
  // the first check.
  Frames(50);
  EXPECT_TRUE(Dropped().empty());
  Frames(20);
  EXPECT_EQ(Dropped(), Times("Medal", 1));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DropTest, AMissingTemplateWarnsAndDropsNothing) {
  auto* drop = MakeDrop<game::DropGun>([](game::DropGun& d) { d.numCoins = 2; });
  Modes(GameModes::Story, false, true);
  // The qualified call reaches the base version that takes a template. The warning must still name
  // the object and its actual type, DropGun, so that a missing template can be traced.
  EXPECT_EQ(drop->DropItem::Drop(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dropper DropGun.OnKill(): Trying to drop null object."));
}

struct PowerUpCase {
  const char* name;
  bool airStrikeFirst;
  bool airStrikeUsable;
  float rollLo, rollHi;
  // Multiplies the number of coins: an entry of 2 coins with a mint value of 3 drops 6.
  int mint;
  bool killAllowsAutoPickup;
  bool autoPickupOverride;
  std::vector<std::string> dropped;
  std::vector<int> numbered;  // "AutoPickup" indices the coins got
  // The default lets the cases without a medkit leave this field out.
  bool medkitLast = false;    // a third entry, a medkit of chance 0.2, after coins and air strike
};
std::ostream& operator<<(std::ostream& out, const PowerUpCase& c) { return out << c.name; }

struct PowerUpDropTest : DropTest, testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpDropTest, AWeightedRollPicksOnePowerUpAndCoinsComeMinted) {
  const PowerUpCase& c = GetParam();
  MakeStoreItem("airstrike", 2);
  Button button = MakeButton("AirStrikeButton", "airstrike");
  // Two air strikes are in stock in each case, so it is the disabled button that makes them
  // unusable here, not an empty supply.
  if (!c.airStrikeUsable) button.button->disableCount = 1;
  game::Wallet::SetCoinMintValue(c.mint);
  engine::GameObject* coin = Loot("Coin");
  engine::GameObject* strike = Loot("AirStrike");
  engine::GameObject* medkit = Loot("Medkit");
  auto* drop = MakeDrop<DropPowerUp>([&](DropPowerUp& d) {
    d.coin = coin;
    d.airStrike = strike;
    // An entry holds the template, its share of the roll and how many to drop. The shares are laid
    // end to end in list order, so the order of the list decides which rolls belong to which
    // entry.
    const DropPowerUp::PowerUpDropChance coins{coin, 0.5f, 2};
    const DropPowerUp::PowerUpDropChance air{strike, 0.3f, 1};
    d.powerUps = c.airStrikeFirst ? std::vector{air, coins} : std::vector{coins, air};
    if (c.medkitLast) d.powerUps.push_back({medkit, 0.2f, 1});
    d.dropOnDeath = true;
    d.autoPickupCoinsOverride = c.autoPickupOverride;
  });
  ASSERT_EQ(drop->hudButton.Get(), button.button) << "found by its tag after the load";
  NextRollIn(c.rollLo, c.rollHi);
  game::OnDamagedParameters hit = Kill(c.killAllowsAutoPickup);
  drop->OnDamaged(hit);
  std::vector<int> numbered;
  // The numbers are read before Dropped() runs a frame, so they must have been sent while the hit
  // was being handled.
  for (const auto& e : hero_testing::PickupProbe::Events())
    if (e.what == "AutoPickup") numbered.push_back(e.index);
  EXPECT_EQ(Dropped(), c.dropped);
  EXPECT_EQ(numbered, c.numbered);
}

// With coins first, they own 0 to 0.5 and the air strike 0.5 to 0.8, so a roll of 0.85 finds
// nothing. With the air strike first it would own 0 to 0.3; once skipped, the coins start at 0 and
// a roll of 0.2 yields them. Coins are numbered from 0 across the minted total when either the
// kill or the override allows automatic pickup.
INSTANTIATE_TEST_SUITE_P(
    Drops, PowerUpDropTest,
    testing::Values(
        PowerUpCase{"CoinsInTheirWindow", false, true, 0.1f, 0.3f, 1, false, false, Times("Coin", 2), {}},
        PowerUpCase{"TheAirStrikeInItsWindow", false, true, 0.6f, 0.75f, 1, false, false, Times("AirStrike", 1), {}},
        PowerUpCase{"AnUnusableAirStrikeDropsNothing", false, false, 0.6f, 0.75f, 1, false, false, {}, {}},
        PowerUpCase{"ASkippedAirStrikeLeavesItsWindowToTheCoins", true, false, 0.15f, 0.25f, 1, false, false,
                    Times("Coin", 2), {}},
        PowerUpCase{"BeyondEveryWindowNothing", false, true, 0.85f, 1.0f, 1, false, false, {}, {}},
        PowerUpCase{"MintedCoinsNumberedForTheirAutoPickup", false, true, 0.1f, 0.3f, 3, true, false,
                    Times("Coin", 6), {0, 1, 2, 3, 4, 5}},
        PowerUpCase{"TheOverrideCollectsWithoutTheKill", false, true, 0.1f, 0.3f, 1, false, true, Times("Coin", 2),
                    {0, 1}},
        // Coins 0-0.5, the air strike 0.5-0.8, the medkit 0.8-1; skipped, the air strike's window
        // goes to the medkit, whose window then starts at 0.5 and ends at 0.7.
        PowerUpCase{"AUsableAirStrikeKeepsItsWindowBeforeTheMedkit", false, true, 0.72f, 0.78f, 1, false, false,
                    Times("AirStrike", 1), {}, true},
        PowerUpCase{"ASkippedAirStrikesWindowStartsTheNextEntry", false, false, 0.55f, 0.65f, 1, false, false,
                    Times("Medkit", 1), {}, true},
        PowerUpCase{"PastTheShiftedWindowNothingDrops", false, false, 0.72f, 0.78f, 1, false, false, {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArmourCase {
  const char* name;
  bool vest, helmet;
  bool armourDrops;  // the mode's
  // The vest template is the only armour on offer, so it is also what falls when the hero lacks
  // just the helmet.
  const char* dropped;
};
std::ostream& operator<<(std::ostream& out, const ArmourCase& c) { return out << c.name; }

struct ArmourDropTest : DropTest, testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourDropTest, ArmourDropsWhileTheHeroLacksSomeAndTheModeAllowsIt) {
  const ArmourCase& c = GetParam();
  Modes(GameModes::Story, false, c.armourDrops);
  engine::GameObject* hero = MakeArmouredHero();
  // The hero gets a frame to start before any armour is put on.
  Frame();
  auto* armour = hero->GetComponent<game::PlayerArmourController>();
  if (c.vest) armour->PutOnKevlar();
  if (c.helmet) armour->PutOnHelmet();
  engine::GameObject* vest = Loot("Vest");
  engine::GameObject* medkit = Loot("Medkit");
  // A chance of 1 makes the fallback certain, so a missing medkit means that the fallback was
  // never asked.
  auto* fallback = MakeDrop<DropPowerUp>([&](DropPowerUp& d) { d.powerUps = {{medkit, 1.0f, 1}}; });
  // The offset differs on purpose: the armour drop has to overwrite it with its own, which the
  // comparison below confirms.
  fallback->dropOffset = engine::Vector3(5.0f);
  auto* drop = MakeDrop<game::DropArmour>([&](game::DropArmour& d) {
    d.dropObjects = {vest};
    d.powerupDrop = fallback;
    // If this chance were used, no vest could ever fall, so the cases expecting one prove that it
    // is ignored.
    d.dropChance = 0.0f;  // armour has no chance roll
  });
  EXPECT_EQ(fallback->dropOffset, drop->dropOffset) << "the fallback drops where the armour would";
  drop->Drop();
  EXPECT_EQ(Dropped(), Times(c.dropped, 1));
}

INSTANTIATE_TEST_SUITE_P(Drops, ArmourDropTest,
                         testing::Values(ArmourCase{"NoArmour", false, false, true, "Vest"},
                                         ArmourCase{"OnlyTheVest", true, false, true, "Vest"},
                                         ArmourCase{"FullyArmoured", true, true, true, "Medkit"},
                                         ArmourCase{"TheModeForbidsArmour", false, false, false, "Medkit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rifles of three levels; the store says which the player owns.
struct GunDropTest : DropTest {
  GunDropTest() {
    // The number is the quantity owned, so rifle3 exists in the store but does not belong to the
    // player.
    MakeStore({{"rifle1", 1}, {"rifle2", 1}, {"rifle3", 0}, {"smg1", 1}});
    for (const char* id : {"rifle1", "rifle2", "rifle3", "smg1"}) {
      engine::GameObject* t = Loot(std::string("Gun_") + id);
      t->AddComponent<game::PickupGun>()->storeID = id;
      // The order matters to the tests: indices 0 to 2 are the rifles by rising level and index 3
      // is the SMG.
      guns.push_back(t);
    }
    coin = Loot("Coin");
  }
  std::vector<engine::Ref<engine::GameObject>> Rifles() const { return {guns[0], guns[1], guns[2]}; }
  std::vector<engine::GameObject*> guns;
  engine::GameObject* coin = nullptr;
};

TEST_F(GunDropTest, AKindOffersTheOwnedGunOfTheCurrentLevelAndNothingAboveTheHighest) {
  auto* drop = MakeDrop<game::DropGun>([](game::DropGun&) {});
  struct Case {
    const char* name;
    int level;
    engine::GameObject* current;
    const char* offered;  // "" for nothing
  };
  // The level is an index into the owned guns. Level 3 lies past the two owned rifles and is held
  // at the second, while a player already holding that second rifle is offered nothing, since no
  // owned rifle ranks above it.
  const std::vector<Case> cases = {{"TheFirstLevel", 0, nullptr, "Gun_rifle1"},
                                   {"TheSecondLevel", 1, guns[0], "Gun_rifle2"},
                                   {"ALevelBeyondTheOwnedList", 3, guns[3], "Gun_rifle2"},
                                   {"TheHighestOwnedIsHeld", 1, guns[1], ""}};
  for (const Case& c : cases) {
    // The call appends to the list it is given, so a new list per case keeps earlier offers out of
    // the check.
    game::DropGun::Templates candidates;
    drop->AddWeaponFromList(candidates, Rifles(), c.level, c.current);
    const std::string offered = candidates.empty() ? "" : candidates.front().Get()->name();
    EXPECT_EQ(offered, c.offered) << c.name;
    EXPECT_LE(candidates.size(), 1u);
  }
  game::DropGun::Templates candidates;
  drop->AddWeaponFromList(candidates, {guns[2]}, 0, nullptr);
  EXPECT_TRUE(candidates.empty()) << "nothing owned, nothing offered";
}

struct GunCase {
  const char* name;
  GameModes mode;
  bool weaponDrops;
  // The chance set on the dropper; the Timebomb cases show that this mode does not use it.
  float sceneChance;
  float rollLo, rollHi;
  bool definate;
  bool ownsGuns;
  // A single "Gun" stands for either of two guns, as the test body explains; other entries are
  // exact names.
  std::vector<std::string> dropped;
};
std::ostream& operator<<(std::ostream& out, const GunCase& c) { return out << c.name; }

struct GunDropRollTest : GunDropTest, testing::WithParamInterface<GunCase> {};

TEST_P(GunDropRollTest, AGunDropsByTheModeAndTheRollElseCoins) {
  const GunCase& c = GetParam();
  Modes(c.mode, c.weaponDrops, true);
  // Emptying the whole store leaves no rifle or SMG to offer, even when the roll succeeds.
  if (!c.ownsGuns)
    for (game::StoreItem* item : game::Store::GetStoreItems()) item->SetQuantity(0);
  auto* drop = MakeDrop<game::DropGun>([&](game::DropGun& d) {
    d.dropChance = c.sceneChance;
    d.dropRifles = Rifles();
    d.dropSMGs = {guns[3]};
    d.dropCoin = coin;
    d.numCoins = 3;
    // The rifle chosen here has a quantity of 0, so its drop shows that a definite pickup ignores
    // ownership as well as the candidate lists.
    if (c.definate) d.definateWeaponPickup = guns[2];
  });
  NextRollIn(c.rollLo, c.rollHi);
  drop->Drop();
  std::vector<std::string> dropped = Dropped();
  // With two candidates (the first rifle and the SMG at level 0) either may come.
  if (c.dropped == std::vector<std::string>{"Gun"}) {
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0] == "Gun_rifle1" || dropped[0] == "Gun_smg1") << dropped[0];
  } else {
    EXPECT_EQ(dropped, c.dropped);
  }
}

// Coins replace the gun in two amounts: numCoins, here 3, when the mode or the roll rules a gun
// out, but a single coin when the roll hits and no gun is owned. In Timebomb a dropper chance of 1
// would let any roll hit, yet rolls from 0.1 up miss and those from 0.05 to 0.085 hit, so the
// mode's own smaller chance decides.
INSTANTIATE_TEST_SUITE_P(
    Drops, GunDropRollTest,
    testing::Values(
        GunCase{"WeaponDropsOffCoins", GameModes::Story, false, 1.0f, 0.0f, 0.1f, false, true, Times("Coin", 3)},
        GunCase{"AGunWhenTheRollHits", GameModes::Story, true, 1.0f, 0.5f, 0.6f, false, true, {"Gun"}},
        GunCase{"TheRollMissesCoins", GameModes::Story, true, 0.3f, 0.5f, 0.6f, false, true, Times("Coin", 3)},
        GunCase{"ChanceZeroCoins", GameModes::Story, true, 0.0f, 0.0f, 0.01f, false, true, Times("Coin", 3)},
        GunCase{"NoOwnedGunOneCoin", GameModes::Story, true, 1.0f, 0.5f, 0.6f, false, false, Times("Coin", 1)},
        GunCase{"TheDefiniteGunOnly", GameModes::Story, true, 1.0f, 0.5f, 0.6f, true, true, {"Gun_rifle3"}},
        GunCase{"TimebombHitsBelowItsOwnChance", GameModes::Timebomb, true, 1.0f, 0.05f, 0.085f, false, true, {"Gun"}},
        GunCase{"TimebombMissesAboveIt", GameModes::Timebomb, true, 1.0f, 0.1f, 0.5f, false, true, Times("Coin", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
