/*
 * Tests how a zone takes its sets of Charlies through a fight and when it lets go of the covers
 * tied to it. The tests build a small scene with the shared fixture, send the zone its enter and
 * exit messages, kill Charlies through their Health and step frames, then read the list of active
 * sets, the zone's remaining sets and the cover's layer. The last death in a set moves the zone to
 * its next set, and the end of the last set starts the cover's release delay. A parameterised
 * suite checks separately which set becomes the current one.
 */
#include "levels/enemies/charlie_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "levels/enemies/zone_fixture.h"

namespace {

using game::CharlieSet;
using game::CharlieZone;
using game::Health;
using zone_testing::Notes;
using Strings = std::vector<std::string>;

struct CharlieZoneTest : zone_testing::ZoneFixture {
  // A zone holding `cover`, with sets B and A (made in that order) of two Charlies each.
  void MakeTwoSetZone() {
    banner = MakeBanner();
    // The cover has to exist before the scene is built, because MakeZone stores its pointer in the
    // zone.
    cover = MakeCover("Cover", kCoverDelay);
    Scene([&] {
      zone = MakeZone("Zone", {cover});
      // B is made before A so that creation order and name order disagree; a zone that kept
      // creation order would start with B.
      setB = MakeSet("B", zone->gameObject());
      b1 = MakeCharlie("b1", setB->gameObject());
      b2 = MakeCharlie("b2", setB->gameObject());
      setA = MakeSet("A", zone->gameObject());
      a1 = MakeCharlie("a1", setA->gameObject());
      a2 = MakeCharlie("a2", setA->gameObject());
    });
    hero = Make("Hero", [](engine::GameObject& o) { o.AddComponent<zone_testing::LevelRecorder>(); });
    // Puts the hero in the cover so that the release has an object to notify. Clearing the notes
    // afterwards drops whatever the setup recorded.
    cover->CoverEnter(hero);
    Notes().Clear();
    Frame();
  }
  [[nodiscard]] bool CoverReleased() const { return cover->gameObject()->layer() == kDisabledLayer; }

  static constexpr float kCoverDelay = 1.0f;
  game::InfoMessage* banner = nullptr;
  game::Cover* cover = nullptr;
  CharlieZone* zone = nullptr;
  CharlieSet* setA = nullptr;
  CharlieSet* setB = nullptr;
  Health *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  engine::GameObject* hero = nullptr;
};

TEST_F(CharlieZoneTest, WalkThroughFightsSetsByNameAndReleasesTheCoverOnceAfterTheLastSet) {
  MakeTwoSetZone();
  EXPECT_EQ(SetNames(*zone), (Strings{"A", "B"}));
  EXPECT_EQ(cover->activeZones, 1);
  EXPECT_TRUE(ActiveSets().empty());
  EXPECT_FALSE(a1->gameObject()->activeSelf()) << "every enemy starts hidden";
  EXPECT_FALSE(a1->GetComponent<game::CharlieAnimation>()->enabled()) << "every set starts switched off";

  Enter(*zone);
  EXPECT_EQ(BannerText(*banner), "ACTION");
  // Stops two frames short of the 0.5 s slide, when no set may be active yet; the next 0.1 s
  // carries the clock past its end.
  Frames(static_cast<int>(kSlideOn / kFrame) - 2);
  EXPECT_TRUE(ActiveSets().empty()) << "the set waits for the banner to slide on";
  FramesFor(0.1f);
  EXPECT_EQ(ActiveSets(), (Strings{"A"}));
  EXPECT_TRUE(a1->gameObject()->activeSelf());
  EXPECT_TRUE(a1->GetComponent<game::CharlieAnimation>()->enabled());

  // One death out of two leaves A active. The second finishes it, and B must follow without a
  // frame in between.
  a1->ForceKill();
  EXPECT_EQ(ActiveSets(), (Strings{"A"}));
  a2->ForceKill();
  EXPECT_EQ(ActiveSets(), (Strings{"B"})) << "the next set follows at once";
  EXPECT_EQ(SetNames(*zone), (Strings{"B"}));

  b1->ForceKill();
  b2->ForceKill();
  EXPECT_TRUE(ActiveSets().empty());
  EXPECT_FALSE(zone->enabled());
  EXPECT_EQ(cover->activeZones, 0);
  // The wait is split around the 1 s delay: after about 0.9 s the cover is still held, and a
  // further 0.2 s passes the limit.
  FramesFor(kCoverDelay - 0.1f);
  EXPECT_FALSE(CoverReleased()) << "released only after coverDisabledDelay";
  FramesFor(0.2f);
  EXPECT_TRUE(CoverReleased());
  EXPECT_EQ(Notes().CountOf("Hero:OnCoverDisabled"), 1);

  Enter(*zone);
  // Two seconds is well beyond the 0.5 s slide, so a switch-on scheduled by this entry would have
  // shown up by now.
  FramesFor(2.0f);
  EXPECT_TRUE(ActiveSets().empty()) << "a finished zone ignores later entries";
  EXPECT_EQ(Notes().CountOf("Hero:OnCoverDisabled"), 1);
}

TEST_F(CharlieZoneTest, ExitBeforeTheBannerCancelsTheSwitchOnAndStillSwitchesTheSetOffWithItsEvent) {
  MakeTwoSetZone();
  setA->onDisabledInvoker = MakeNote(setA->gameObject(), "A off");
  Enter(*zone);
  // One frame is far less than the slide, so the switch-on is still pending when the exit comes.
  Frame();
  Exit(*zone);
  // The pending call is looked up by its method name. If EnableCurrentSet is renamed, this string
  // must follow, or the check passes without testing anything.
  EXPECT_FALSE(zone->IsInvoking("EnableCurrentSet"));
  EXPECT_EQ(Notes().CountOf("A off"), 1);
  FramesFor(1.0f);
  EXPECT_TRUE(ActiveSets().empty());
  EXPECT_FALSE(a1->gameObject()->activeSelf());
}

TEST_F(CharlieZoneTest, LeavingAfterTheSwitchOnFreezesTheSetAndReEntryBringsItBack) {
  MakeTwoSetZone();
  // Without the wait the entry switches the set on within the call itself, so no frames are
  // stepped before the check.
  zone->waitForPopupBeforeSpawn = false;
  Enter(*zone);
  EXPECT_EQ(ActiveSets(), (Strings{"A"}));
  Exit(*zone);
  EXPECT_TRUE(ActiveSets().empty());
  EXPECT_FALSE(a1->GetComponent<game::CharlieAnimation>()->enabled()) << "frozen where it is";
  Enter(*zone);
  EXPECT_EQ(ActiveSets(), (Strings{"A"}));
}

TEST_F(CharlieZoneTest, ForcedEndKillsTheCurrentSetAndReleasesTheCover) {
  MakeTwoSetZone();
  zone->waitForPopupBeforeSpawn = false;
  Enter(*zone);
  zone->KillCharliesAndDeactivate();
  EXPECT_FALSE(a1->Alive());
  EXPECT_FALSE(a2->Alive());
  EXPECT_TRUE(b1->Alive()) << "only the current set is killed";
  // The zone drops B as well although its Charlies are still alive, so a forced end does not move
  // on to the next set.
  EXPECT_TRUE(zone->charlieSets.empty());
  EXPECT_FALSE(zone->enabled());
  FramesFor(kCoverDelay + 0.1f);
  EXPECT_TRUE(CoverReleased());
}

TEST_F(CharlieZoneTest, CoverNamedByTwoZonesIsReleasedOnlyAfterBoth) {
  cover = MakeCover("Cover", kCoverDelay);
  CharlieZone* first = nullptr;
  CharlieZone* second = nullptr;
  Health* one = nullptr;
  Health* two = nullptr;
  Scene([&] {
    first = MakeZone("First", {cover});
    one = MakeCharlie("one", MakeSet("S1", first->gameObject())->gameObject());
    second = MakeZone("Second", {cover});
    two = MakeCharlie("two", MakeSet("S2", second->gameObject())->gameObject());
  });
  EXPECT_EQ(cover->activeZones, 2);
  // No entry is sent: the death alone finishes a zone with one set. The 1.5 s that follow exceed
  // the delay, so it is the second zone that still holds the cover, and the 1 s runs from the
  // second death.
  one->ForceKill();
  FramesFor(kCoverDelay + 0.5f);
  EXPECT_FALSE(CoverReleased());
  two->ForceKill();
  FramesFor(kCoverDelay - 0.1f);
  EXPECT_FALSE(CoverReleased());
  FramesFor(0.2f);
  EXPECT_TRUE(CoverReleased());
}

// With no set to finish, neither a hero passing through nor a forced end completes the zone. The
// cover has no delay here, so a release would show within the last 0.5 s.
TEST_F(CharlieZoneTest, ZoneWithoutSetsIgnoresEntriesAndKeepsItsCoverHeld) {
  cover = MakeCover("Cover");
  Scene([&] { zone = MakeZone("Empty", {cover}); });
  Enter(*zone);
  FramesFor(1.0f);
  Exit(*zone);
  zone->KillCharliesAndDeactivate();
  FramesFor(0.5f);
  EXPECT_TRUE(zone->enabled());
  EXPECT_EQ(cover->activeZones, 1);
  EXPECT_FALSE(CoverReleased());
}

// In Arcade and Arena levels a hero waiting in cover gets a set drawn at random; otherwise, and
// while he runs, the first by name.
struct SetChoiceCase {
  // Becomes the suffix of the test's name, so it must be unique and made of characters GoogleTest
  // accepts in names.
  const char* name;
  game::GameModeSettings::LevelsType levels;
  bool inCover;
  bool random;
};
// GoogleTest picks this up when it prints a parameter, so a failure shows the case's name instead
// of raw bytes.
void PrintTo(const SetChoiceCase& c, std::ostream* os) { *os << c.name; }

constexpr SetChoiceCase kSetChoices[] = {
    {"StandardInCover", game::GameModeSettings::LevelsType::Standard, true, false},
    {"ArcadeRunning", game::GameModeSettings::LevelsType::Arcade, false, false},
    {"ArcadeInCover", game::GameModeSettings::LevelsType::Arcade, true, true},
    {"ArenaInCover", game::GameModeSettings::LevelsType::Arena, true, true},
};

struct SetChoiceTest : CharlieZoneTest, testing::WithParamInterface<SetChoiceCase> {};

TEST_P(SetChoiceTest, CurrentSetIsFirstByNameUnlessTheHeroWaitsInCoverInArcadeOrArena) {
  const SetChoiceCase& c = GetParam();
  game::GameModeManager* modes = MakeGameModes(game::GameModes::Timebomb, game::GameModeSettings::ScoringType::Standard);
  // The level type is written to the settings of every mode, so the result does not depend on
  // which mode is current.
  for (auto& settings : modes->modeSettings) settings.levels = c.levels;
  engine::GameObject* runner = MakeMovingHero();
  if (c.inCover) runner->GetComponent<game::PlayerMovement>()->ChangeState(game::MovementState::Cover);
  Scene([&] {
    zone = MakeZone("Zone");
    // Made out of name order, so index 0 means S1 only if the zone has sorted its sets.
    for (const char* name : {"S5", "S3", "S1", "S4", "S2"}) MakeCharlie("c", MakeSet(name, zone->gameObject())->gameObject());
  });
  std::vector<int> drawn;
  // Twelve draws make a false failure unlikely: an even draw among five sets gives twelve zeros
  // once in 5^12, about 244 million, runs.
  for (int i = 0; i < 12; ++i) {
    zone->EnableCurrentSet();
    drawn.push_back(zone->currentSet);
    // Switches the drawn set off again so that the next draw does not start with it still on.
    zone->charlieSets[static_cast<std::size_t>(zone->currentSet)]->DisableCharlies(false);
  }
  const bool anyOther = std::any_of(drawn.begin(), drawn.end(), [](int set) { return set != 0; });
  EXPECT_EQ(anyOther, c.random);
  EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int set) { return set >= 0 && set < 5; }));
}

INSTANTIATE_TEST_SUITE_P(Modes, SetChoiceTest, testing::ValuesIn(kSetChoices),
                         [](const testing::TestParamInfo<SetChoiceCase>& info) { return info.param.name; });

}  // namespace
