/*
 * Checks how sets of enemies are listed, counted, switched on and off and finished. The first
 * tests fill sets by hand in a bare world and assign the list behind activeSets(), which belongs
 * to the class and is shared by the sets. The scene tests build zone, set and enemies inside one
 * Scene call, then move them with Enter, Exit and Frame and read the set's count and each enemy's
 * layer and state. Parameterised tests run one script over a table of cases, so a new situation is
 * usually a new row.
 */
#include "levels/enemies/charlie_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/game_types.h"
#include "levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using game::CharlieAnimation;
using game::CharlieSet;

struct CharlieSetTest : testing::Test {
  // The body runs after the member world has been built and before the test's own code, so the
  // types are known when the first component is added.
  CharlieSetTest() { game::RegisterGameTypes(); }

  // An empty name becomes a null entry: {"a1", "", "a2"} gives three slots with a gap in the
  // middle. The enemies are created as objects of their own, not below the set, so in these tests
  // only the array ties them to it.
  CharlieSet* Set(const std::string& name, const std::vector<std::string>& charlies) {
    auto* set = world.CreateGameObject(name)->AddComponent<CharlieSet>();
    for (const std::string& charlie : charlies)
      set->charlieAnimations.emplace_back(
          charlie.empty() ? nullptr : world.CreateGameObject(charlie)->AddComponent<CharlieAnimation>());
    return set;
  }

  // Each pointer is read for its name, so the list passed in must hold no null entry.
  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->name());
    return names;
  }

  engine::World world;
};

TEST_F(CharlieSetTest, ActiveCharliesComeSetBySetInArrayOrderSkippingGaps) {
  CharlieSet* first = Set("First", {"a1", "", "a2"});
  CharlieSet* second = Set("Second", {"b1"});
  Set("Off", {"c1"});
  // Listed against the order of creation, so b1 before a1 can only come from the order of this
  // list. "Off" is left out of it, and so c1 must not appear.
  CharlieSet::activeSets() = {second, first};
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"b1", "a1", "a2"}));
  // Nothing removes duplicates: the second entry for the same set adds b1 once more at the end.
  CharlieSet::activeSets().emplace_back(second);
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"b1", "a1", "a2", "b1"}))
      << "a set switched on twice is listed twice";
}

TEST_F(CharlieSetTest, GoneSetsAndEnemiesContributeNothing) {
  CharlieSet* gone = Set("Gone", {"g1"});
  CharlieSet* kept = Set("Kept", {"k1", "k2"});
  CharlieSet::activeSets() = {gone, kept};
  // The entry for this set stays in the list. Its enemy g1 is no child of it and is not destroyed
  // here, so g1 has to drop out because its set is gone. No frame runs before the query, so both
  // destroyed objects must count as gone at once.
  world.Destroy(gone->gameObject());
  // Enemies hide themselves when created, so no search finds them: destroy through the set.
  world.Destroy(kept->charlieAnimations[0]->gameObject());
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"k2"}));
}

using zone_testing::Notes;
using Strings = std::vector<std::string>;

struct CharlieSetSceneTest : zone_testing::ZoneFixture {};

TEST_F(CharlieSetSceneTest, CountsEveryTaggedHealthBelowItInactiveOnesIncluded) {
  CharlieSet* set = nullptr;
  game::Health* hidden = nullptr;
  Scene([&] {
    game::CharlieZone* zone = MakeZone("Zone");
    set = MakeSet("Set", zone->gameObject());
    MakeCharlie("visible", set->gameObject());
    engine::GameObject* off = Make("Off", set->gameObject());
    // Switched off before the enemy is made below it, so that enemy is inactive in the hierarchy
    // from the start.
    off->SetActive(false);
    hidden = MakeCharlie("hidden", off);
    // Has a Health but does not come from MakeCharlie. The expected count of 2, with three Healths
    // below the set, shows that it is left out.
    Make("Untagged", [](GameObject& o) { o.AddComponent<game::Health>(); }, set->gameObject());
  });
  EXPECT_EQ(set->charlieCount, 2);
  EXPECT_EQ(set->charlieHealthsList.size(), 2u);
  EXPECT_EQ(set->charlieAnimations.size(), 2u);
  // The argument true lets the search include inactive children. The first one found has to be
  // "visible", made first: were it "hidden", the second ForceKill would strike an enemy already
  // dead and the count would stay at 1.
  set->gameObject()->GetComponentsInChildren<game::Health>(true).front()->ForceKill();
  EXPECT_EQ(set->charlieCount, 1) << "the set finishes only after its inactive enemy died too";
  hidden->ForceKill();
  EXPECT_EQ(set->charlieCount, 0);
}

// A one-shot enemy destroys itself after its pop-out without dying: it leaves the count, so that
// its set can still finish; an enemy destroyed after its death is not counted twice.
TEST_F(CharlieSetSceneTest, EnemyDestroyedWithoutDyingLeavesTheCountAndTheSetStillFinishes) {
  game::CharlieZone* zone = nullptr;
  CharlieSet* set = nullptr;
  game::Health *killed = nullptr, *oneShot = nullptr, *last = nullptr;
  Scene([&] {
    zone = MakeZone("Zone");
    // The recorder supplies the notes counted at the end, so it is put on the zone's object while
    // the scene is built, before any message of interest is sent.
    zone->gameObject()->AddComponent<zone_testing::LevelRecorder>();
    zone->waitForPopupBeforeSpawn = false;
    set = MakeSet("Set", zone->gameObject());
    killed = MakeCharlie("killed", set->gameObject());
    oneShot = MakeCharlie("oneShot", set->gameObject());
    last = MakeCharlie("last", set->gameObject());
  });
  Enter(*zone);
  // Three enemies count at first. The kill takes the count to 2, and destroying the same object
  // afterwards must not take it to 1.
  killed->ForceKill();
  world.Destroy(killed->gameObject());
  Frame();
  EXPECT_EQ(set->charlieCount, 2) << "a death and a later destruction count once";
  world.Destroy(oneShot->gameObject());
  Frame();
  EXPECT_EQ(set->charlieCount, 1);
  // The count goes from 1 to 0 here. The message must have been sent once in all, so neither the
  // earlier death nor the destruction may have finished the set.
  last->ForceKill();
  Frames(3);
  EXPECT_EQ(Notes().CountOf("Zone:OnCharlieSetFinished"), 1);
  EXPECT_FALSE(zone->enabled());
}

// A zone is created before the sets below it (parents first) and switches them off at once; built
// the other way round, with the sets created first, the result must be the same.
struct CreationOrderCase {
  const char* name;
  bool resetableSet;
  bool activated;  // the enemy hides itself at its creation
};
// GoogleTest finds this function through the type's namespace and prints the case by name in
// failure messages instead of as raw bytes.
void PrintTo(const CreationOrderCase& c, std::ostream* os) { *os << c.name; }

// The four rows are all the combinations of the two flags.
constexpr CreationOrderCase kCreationOrders[] = {
    {"Plain", false, true},
    {"PlacedVisible", false, false},
    {"ResetablePlacedVisible", true, false},
    {"Resetable", true, true},
};

struct CreationOrderTest : CharlieSetSceneTest, testing::WithParamInterface<CreationOrderCase> {
  // Plain copies of the values, since Build destroys the scene before it returns them. The
  // defaulted comparison covers each field, so a field added here is compared too.
  struct Seen {
    bool active, cycleEnabled, shootingCounted;
    int layer, count;
    bool operator==(const Seen&) const = default;
  };
  // The scene with the zone's component made first, or added once the sets exist.
  std::pair<Seen, Seen> Build(bool zoneFirst) {
    const CreationOrderCase& c = GetParam();
    game::CharlieZone* zone = nullptr;
    engine::GameObject* zoneObject = nullptr;
    game::Health* charlie = nullptr;
    Scene([&] {
      if (zoneFirst) {
        zone = MakeZone("Zone");
        zoneObject = zone->gameObject();
      } else {
        // Only the bare object for now: its zone component is added after Scene has returned, when
        // the set and the enemy below it already exist. Both ways give the same hierarchy.
        zoneObject = Make("Zone");
      }
      CharlieSet* set = MakeSet("Set", zoneObject);
      set->resetableSet = c.resetableSet;
      charlie = MakeCharlie("charlie", set->gameObject(), c.activated);
    });
    if (!zoneFirst) zone = zoneObject->AddComponent<game::CharlieZone>();
    zone->waitForPopupBeforeSpawn = false;
    const auto seen = [&] {
      // Taken from the zone's own list and not from the set made above, so the reading also
      // depends on the zone having found its set.
      const CharlieSet* set = zone->charlieSets.front().Get();
      return Seen{charlie->gameObject()->activeSelf(), charlie->GetComponent<game::CharlieAnimation>()->enabled(),
                  !set->charlieScripts.empty(), charlie->gameObject()->layer(), set->charlieCount};
    };
    Frame();
    const Seen before = seen();
    Enter(*zone);
    Frames(3);
    const Seen after = seen();
    // Build runs twice in one test and one world, so the first scene is removed, and a frame
    // passes, before the second is built.
    world.Destroy(zoneObject);
    Frame();
    return {before, after};
  }
};

TEST_P(CreationOrderTest, ZoneSwitchesItsSetsOffWhicheverWasCreatedFirst) {
  const auto [zoneFirstBefore, zoneFirstAfter] = Build(true);
  const auto [setsFirstBefore, setsFirstAfter] = Build(false);
  EXPECT_EQ(zoneFirstBefore, setsFirstBefore);
  EXPECT_EQ(zoneFirstAfter, setsFirstAfter);
  // The checks from here on read the zone-first result alone. The two comparisons above carry them
  // over to the other order.
  EXPECT_FALSE(zoneFirstBefore.cycleEnabled) << "no pop-up countdown before the zone is entered";
  EXPECT_EQ(zoneFirstBefore.count, 1);
  EXPECT_TRUE(zoneFirstAfter.active);
  EXPECT_EQ(zoneFirstAfter.layer, kCharlieLayer) << "entered, the enemy is back on its own layer";
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, CreationOrderTest, testing::ValuesIn(kCreationOrders),
                         [](const testing::TestParamInfo<CreationOrderCase>& info) { return info.param.name; });

// Leaving the zone switches its set off: the enemies freeze where they are, and a resetable
// set's enemies go back to hiding for the next entry.
struct SwitchOffCase {
  const char* name;
  bool resetableSet;
  // The expectation after leaving: whether the enemy's object stays active. It also selects the
  // expected layer, kCharlieLayer when true and kDisabledLayer when false.
  bool stillShown;
};
void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.name; }

constexpr SwitchOffCase kSwitchOffs[] = {
    {"PlainSetFreezesItsEnemies", false, true},
    {"ResetableSetHidesItsEnemies", true, false},
};

struct SwitchOffTest : CharlieSetSceneTest, testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchOffTest, LeavingTheZoneSwitchesTheSetOff) {
  const SwitchOffCase& c = GetParam();
  game::CharlieZone* zone = nullptr;
  game::Health* charlie = nullptr;
  Scene([&] {
    zone = MakeZone("Zone");
    zone->waitForPopupBeforeSpawn = false;
    CharlieSet* set = MakeSet("Set", zone->gameObject());
    set->resetableSet = c.resetableSet;
    charlie = MakeCharlie("charlie", set->gameObject());
  });
  Enter(*zone);
  Frames(3);
  // Asserted before the exit: an enemy that had never come out would otherwise pass the hidden
  // case without showing anything.
  ASSERT_TRUE(charlie->gameObject()->activeSelf());
  ASSERT_EQ(charlie->gameObject()->layer(), kCharlieLayer);
  Exit(*zone);
  Frames(1);
  EXPECT_FALSE(charlie->GetComponent<CharlieAnimation>()->enabled()) << "frozen either way";
  EXPECT_EQ(charlie->gameObject()->activeSelf(), c.stillShown);
  EXPECT_EQ(charlie->gameObject()->layer(), c.stillShown ? kCharlieLayer : kDisabledLayer);
}

INSTANTIATE_TEST_SUITE_P(Sets, SwitchOffTest, testing::ValuesIn(kSwitchOffs),
                         [](const testing::TestParamInfo<SwitchOffCase>& info) { return info.param.name; });

TEST_F(CharlieSetSceneTest, EqualNamesSortInARandomOrderAfterTheDistinctOnesAndNeverBreakTheSort) {
  std::vector<engine::Ref<CharlieSet>> sets;
  // One A, two Bs and four Xs, so there are 2 x 24 = 48 orders that all read the same by name.
  for (const char* name : {"X", "B", "X", "A", "X", "X", "B"})
    sets.emplace_back(Make(name, [](GameObject& o) { o.AddComponent<CharlieSet>(); })->GetComponent<CharlieSet>());
  std::set<std::vector<CharlieSet*>> orders;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    engine::Random::InitState(seed);
    // Each seed sorts a fresh copy, so a difference between two results comes from the seed and
    // not from the previous sort.
    std::vector<engine::Ref<CharlieSet>> sorted = sets;
    game::CharlieZone::SortByName(sorted);
    Strings names;
    // The names are the same for every seed; only the pointers tell sets of equal name apart.
    std::vector<CharlieSet*> order;
    for (const auto& set : sorted) {
      names.push_back(set->gameObject()->name());
      order.push_back(set.Get());
    }
    EXPECT_EQ(names, (Strings{"A", "B", "B", "X", "X", "X", "X"}));
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u) << "sets of equal names come in a seeded random order";
}

TEST_F(CharlieSetSceneTest, SwitchingASetOnDropsSetsOfAnEarlierScene) {
  CharlieSet* gone = MakeSet("Gone", nullptr);
  CharlieSet* kept = MakeSet("Kept", nullptr);
  // The set is entered by hand and the test does not take it out again. Once "Kept" is switched
  // on, the list must name that set alone.
  CharlieSet::activeSets() = {gone};
  world.Destroy(gone->gameObject());
  Frame();
  kept->EnableCharlies();
  EXPECT_EQ(ActiveSets(), (Strings{"Kept"}));
}

// The hero leaves the zone and comes back (or respawns): the Charlie killed meanwhile stays down,
// whether his body has been put away yet or not, and whether the set resets its enemies or not.
struct ReentryCase {
  const char* name;
  bool resetableSet;
  bool bodyPutAway;  // the death's end deactivated the body before the hero left
};
void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }

constexpr ReentryCase kReentries[] = {
    {"BodyLying", false, false},
    {"BodyPutAway", false, true},
    {"ResetableBodyLying", true, false},
    {"ResetableBodyPutAway", true, true},
};

struct ReentryTest : CharlieSetSceneTest, testing::WithParamInterface<ReentryCase> {};

TEST_P(ReentryTest, SwitchingASetOnAgainLeavesItsDeadDown) {
  game::CharlieZone* zone = nullptr;
  CharlieSet* set = nullptr;
  game::Health *dead = nullptr, *alive = nullptr;
  Scene([&] {
    zone = MakeZone("Zone");
    zone->waitForPopupBeforeSpawn = false;
    set = MakeSet("Set", zone->gameObject());
    set->resetableSet = GetParam().resetableSet;
    dead = MakeCharlie("dead", set->gameObject());
    alive = MakeCharlie("alive", set->gameObject());
  });
  Enter(*zone);
  Frames(3);
  dead->ForceKill();
  // Done by hand while the hero is still inside, so the exit finds the body already inactive.
  if (GetParam().bodyPutAway) dead->gameObject()->SetActive(false);
  Exit(*zone);
  Frame();
  // Recorded after the exit as the baseline. The second entry must change neither value, whatever
  // state the case has left the body in.
  const bool deadShownBefore = dead->gameObject()->activeSelf();
  const int deadLayerBefore = dead->gameObject()->layer();
  Enter(*zone);
  Frames(3);
  const auto* deadCycle = dead->GetComponent<CharlieAnimation>();
  const auto* aliveCycle = alive->GetComponent<CharlieAnimation>();
  EXPECT_FALSE(deadCycle->enabled()) << "no pop-up cycle for the dead";
  EXPECT_EQ(dead->gameObject()->activeSelf(), deadShownBefore) << "not brought back in";
  EXPECT_EQ(dead->gameObject()->layer(), deadLayerBefore);
  EXPECT_TRUE(aliveCycle->enabled());
  EXPECT_TRUE(aliveCycle->spawned) << "the living come back as before";
  EXPECT_EQ(alive->gameObject()->layer(), kCharlieLayer);
  // Two enemies less one death: the second entry neither counts the dead again nor adds the living
  // twice.
  EXPECT_EQ(set->charlieCount, 1);
  // No frame runs after this kill, so the count and the zone's switching off must both follow
  // within the call.
  alive->ForceKill();
  EXPECT_EQ(set->charlieCount, 0) << "the last living enemy still finishes the set";
  EXPECT_FALSE(zone->enabled());
}

INSTANTIATE_TEST_SUITE_P(Sets, ReentryTest, testing::ValuesIn(kReentries),
                         [](const testing::TestParamInfo<ReentryCase>& info) { return info.param.name; });

// Trigger volumes answer any collider: a hero with two colliders that reach one volume enters the
// zone twice (the set is switched on twice and listed twice), and the first collider to leave
// switches the set off while the hero is still inside. Scene data keeps these volumes on a layer
// only the hero's main collider reaches.
TEST_F(CharlieSetSceneTest, TwoCollidersOfOneBodyEnterAZoneTwice) {
  game::CharlieZone* zone = nullptr;
  Scene([&] {
    zone = MakeZone("Zone");
    zone->gameObject()->AddComponent<zone_testing::LevelRecorder>();
    zone->waitForPopupBeforeSpawn = false;
    MakeCharlie("c", MakeSet("A", zone->gameObject())->gameObject());
  });
  auto* volume = zone->gameObject()->GetComponentInChildren<game::CharlieTrigger>()->gameObject()->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  // Reaches 2 units from its centre each way, enough for both small spheres at first.
  volume->size = engine::Vector3(4.0f);
  engine::GameObject* body = Make("Body", [](GameObject& o) {
    auto* rb = o.AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity or contacts, so it stays in the volume until the
    // test moves something.
    rb->isKinematic = true;
    o.AddComponent<engine::SphereCollider>()->radius = 0.25f;
    o.AddComponent<zone_testing::LevelRecorder>();
  });
  // A child with a collider but no Rigidbody of its own, so it counts as part of Body's and its
  // messages are noted under "Body".
  engine::GameObject* second =
      Make("Second", [](GameObject& o) { o.AddComponent<engine::SphereCollider>()->radius = 0.25f; }, body);
  Frames(2);
  EXPECT_EQ(Notes().CountOf("Body:OnCharlieTriggerEnter"), 2);
  ASSERT_GE(Notes().entries.size(), 2u);
  EXPECT_EQ(Notes().entries[0], "Body:OnCharlieTriggerEnter") << "first from the collider's object";
  EXPECT_EQ(Notes().entries[1], "Zone:OnCharlieTriggerEnter") << "then from the volume's";
  EXPECT_EQ(ActiveSets(), (Strings{"A", "A"}));
  // Twenty units sideways takes this collider out of the volume while the one on Body stays
  // inside, so one exit is expected, not two.
  second->transform()->SetLocalPosition({20.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_EQ(Notes().CountOf("Body:OnCharlieTriggerExit"), 1);
  EXPECT_EQ(ActiveSets(), (Strings{"A"})) << "one entry is left listed";
  EXPECT_FALSE(zone->charlieSets.front()->charlieScripts.front()->enabled())
      << "but the set is off while the body is still inside";
}

}  // namespace
