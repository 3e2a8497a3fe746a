/*
 * Puts an arena activator over a handful of child groups, sends it the hero's collider through its
 * enter and exit handlers, and checks which group it has in play from frame to frame. A test
 * builds its arena, runs a first frame, enters, and then reads the current group's name, the list
 * of groups still to draw and the log. The draw is random, so the tests compare names with one
 * another or count what is left instead of expecting a fixed order. Groups without zones finish by
 * themselves, while groups with zones go on only once their Charlie is dead.
 */
#include "levels/arena/charlie_zone_arena_activator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "levels/arena/charlie_zone_set.h"
#include "levels/effects/set_piece_trigger.h"
#include "tests/levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using game::CharlieZoneArenaActivator;
using game::CharlieZoneSet;

// Warnings() compares whole log lines with this text, so it has to match the activator's message
// letter for letter.
constexpr const char* kNoMoreZones = "CharlieZoneArenaActivator.SpawnNewZone(): No more zones to spawn.";

// An arena under test: its activator, its groups by name, and the hero's collider that enters it.
struct ArenaTest : zone_testing::ZoneFixture {
  ArenaTest() {
    heroCollider = Make("Hero", [](GameObject& o) { o.AddComponent<engine::SphereCollider>(); }, nullptr, "Player")
                       ->GetComponent<engine::SphereCollider>();
  }

  // An arena whose groups each hold one zone with one set of one Charlie (`withZones`), or none.
  void MakeArena(int groups, bool withZones, int setPieces = 0) {
    // Nothing here fills the activator's lists by hand: groups and piece triggers are only
    // parented under the root. The pieces themselves stay outside it and are reached through their
    // triggers.
    Scene([&] {
      GameObject* root = Make("Arena", [](GameObject& o) { o.AddComponent<CharlieZoneArenaActivator>(); });
      arena = root->GetComponent<CharlieZoneArenaActivator>();
      for (int g = 0; g < groups; ++g) {
        const std::string name = "Group" + std::to_string(g);
        GameObject* group = Make(name, [](GameObject& o) { o.AddComponent<CharlieZoneSet>(); }, root);
        if (!withZones) continue;
        game::CharlieZone* zone = MakeZone(name + "Zone", {}, group);
        game::CharlieSet* set = MakeSet(name + "Set", zone->gameObject());
        // The name ties a Charlie to its group, as in "Group1" and "Group1Charlie";
        // FinishCurrent() and the forced end test find the right one by it.
        charlies.push_back(MakeCharlie(name + "Charlie", set->gameObject()));
      }
      for (int p = 0; p < setPieces; ++p) {
        GameObject* piece = Make("Piece" + std::to_string(p));
        Make("PieceTrigger" + std::to_string(p),
             [piece](GameObject& o) { o.AddComponent<game::SetPieceTrigger>()->setPieces.emplace_back(piece); }, root);
        pieces.push_back(piece);
      }
    });
  }

  // The handlers are called directly, so no test depends on colliders overlapping or on a physics
  // step.
  void Enter() { arena->OnTriggerEnter(engine::Ref<engine::Collider>(heroCollider)); }
  void Exit() { arena->OnTriggerExit(engine::Ref<engine::Collider>(heroCollider)); }
  [[nodiscard]] std::string Current() const {
    // Without a current set the result is an empty name, which the tests read as nothing being in
    // play.
    const CharlieZoneSet* set = arena->currentSet.Get();
    return set ? set->gameObject()->name() : "";
  }
  [[nodiscard]] int Warnings() const {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text == kNoMoreZones ? 1 : 0;
    return count;
  }
  // Kills the Charlie of the group in play and lets its zone finish.
  void FinishCurrent() {
    // The name is copied before the kills, so the loop keeps to one group even if the current set
    // changes meanwhile.
    const std::string name = Current();
    for (game::Health* charlie : charlies) {
      if (charlie->gameObject()->name() == name + "Charlie") charlie->ForceKill();
    }
    // Half a second covers both the zone's finish and the next draw, so a caller can read the new
    // group straight away.
    FramesFor(0.5f);
  }

  CharlieZoneArenaActivator* arena = nullptr;
  engine::SphereCollider* heroCollider = nullptr;
  std::vector<game::Health*> charlies;
  std::vector<GameObject*> pieces;
};

TEST_F(ArenaTest, GroupsAreDrawnWithoutRepetitionUntilNoneIsLeft) {
  MakeArena(3, true);
  Frames(1);
  Enter();
  Frames(1);
  std::set<std::string> drawn;
  // Three groups give three rounds. The third FinishCurrent() leads to a draw from an empty list,
  // which clears the current set and logs the single warning.
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(Current().empty()) << i;
    EXPECT_TRUE(drawn.insert(Current()).second) << Current() << " drawn twice";
    FinishCurrent();
  }
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Warnings(), 1);
  // An activator that kept trying to draw would add a warning in these frames.
  Frames(10);
  EXPECT_EQ(Warnings(), 1) << "the exhausted arena stays idle";
}

TEST_F(ArenaTest, AGroupWithoutZonesIsCompleteSoTheNextIsDrawnInTheNextFrame) {
  MakeArena(2, false);
  Frames(1);
  Enter();
  Frames(1);
  const std::string first = Current();
  ASSERT_FALSE(first.empty());
  // One frame per group: the first is drawn in the frame after entry, the second in this one, and
  // the third frame finds the list empty and warns.
  Frames(1);
  const std::string second = Current();
  EXPECT_FALSE(second.empty());
  EXPECT_NE(second, first);
  Frames(1);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(ArenaTest, TheForcedEndKillsTheGroupInPlayAndDrawsNoMore) {
  MakeArena(2, true);
  Frames(1);
  Enter();
  FramesFor(1.0f);
  const std::string name = Current();
  ASSERT_FALSE(name.empty());
  const game::CharlieZone* zone = world.Find(name + "Zone")->GetComponent<game::CharlieZone>();
  arena->KillAllCharlieAndDeactivate();
  FramesFor(1.0f);
  EXPECT_TRUE(arena->killedAll);
  EXPECT_FALSE(zone->enabled());
  for (game::Health* charlie : charlies) {
    if (charlie->gameObject()->name() == name + "Charlie") {
      EXPECT_FALSE(charlie->Alive());
    }
  }
  // The forced end leaves the current set in place, so the name is still there although its zone
  // is disabled.
  EXPECT_EQ(Current(), name) << "nothing more is drawn";
  // Two groups less the one drawn leave one, and the new entry below must not take it.
  EXPECT_EQ(arena->spawnZoneSetsList.size(), 1u);
  Exit();
  Enter();
  FramesFor(1.0f);
  EXPECT_EQ(arena->spawnZoneSetsList.size(), 1u) << "entries are ignored";
}

TEST_F(ArenaTest, LeavingAndComingBackAbandonsTheGroupInPlay) {
  MakeArena(3, true);
  Frames(1);
  Enter();
  FramesFor(1.0f);
  const std::string abandoned = Current();
  ASSERT_FALSE(abandoned.empty());
  Exit();
  Enter();
  FramesFor(1.0f);
  EXPECT_NE(Current(), abandoned);
  // Two draws from three groups leave one. The abandoned group is neither in play nor in the list,
  // so it cannot come back.
  EXPECT_EQ(arena->spawnZoneSetsList.size(), 1u);
  for (const auto& left : arena->spawnZoneSetsList) EXPECT_NE(left->gameObject()->name(), abandoned);
}

TEST_F(ArenaTest, TheFirstEntryShowsTheBannerAndDrawsOnceItHasSlidOn) {
  // The banner is made before the arena, which already refers to it when MakeArena() returns.
  game::InfoMessage* banner = MakeBanner();
  MakeArena(3, true);
  ASSERT_EQ(arena->infoMessage.Get(), banner);
  Frames(1);
  Enter();
  EXPECT_EQ(BannerText(*banner), "ACTION");
  // The two waits bracket the end of the slide: 0.1 s before it nothing is drawn, 0.1 s after it a
  // group is in play.
  FramesFor(kSlideOn - 0.1f);
  EXPECT_EQ(Current(), "") << "the draw waits for the banner";
  FramesFor(0.2f);
  EXPECT_FALSE(Current().empty());
  Exit();
  Enter();
  EXPECT_FALSE(arena->displayAcitonMessage);
  // Taken after the second entry but before a frame runs, so the drop below can only come from
  // that entry's draw.
  const std::size_t left = arena->spawnZoneSetsList.size();
  Frames(1);
  EXPECT_LT(arena->spawnZoneSetsList.size(), left) << "a later entry draws at once";
}

TEST_F(ArenaTest, AGroupWhoseZoneHasNoSetsNeverCompletes) {
  Scene([&] {
    GameObject* root = Make("Arena", [](GameObject& o) { o.AddComponent<CharlieZoneArenaActivator>(); });
    arena = root->GetComponent<CharlieZoneArenaActivator>();
    GameObject* group = Make("Stuck", [](GameObject& o) { o.AddComponent<CharlieZoneSet>(); }, root);
    MakeZone("Empty", {}, group);
    Make("Next", [](GameObject& o) { o.AddComponent<CharlieZoneSet>(); }, root);
  });
  Frames(1);
  Enter();
  // Either group may be drawn first. "Next" has no zones and completes by itself, so the loop
  // steps past it until "Stuck" is in play.
  Frames(1);
  while (Current() == "Next") Frames(1);
  ASSERT_EQ(Current(), "Stuck");
  FramesFor(2.0f);
  EXPECT_EQ(Current(), "Stuck") << "its zone never finishes and stays enabled";
}

TEST_F(ArenaTest, SetPiecesComeWithAboutSevenGroupsInAHundred) {
  // A fixed seed makes the draws repeat from run to run.
  engine::Random::InitState(11);
  MakeArena(100, false, 100);
  Frames(1);
  Enter();
  // A hundred groups without zones take a frame each and one more frame finds the list empty,
  // which leaves one to spare.
  Frames(102);
  int shown = 0;
  for (GameObject* piece : pieces) shown += piece->activeSelf() ? 1 : 0;
  // The bounds lie loosely around the seven expected, so the test checks the rate and not an exact
  // sequence.
  EXPECT_GE(shown, 2);
  EXPECT_LE(shown, 15);
  // A trigger leaves the list when it is started: with 7 pieces shown, 93 triggers remain.
  EXPECT_EQ(static_cast<int>(arena->randomTriggerList.size()), 100 - shown) << "each started once";
}

}  // namespace
