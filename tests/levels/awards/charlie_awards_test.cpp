/*
 * Checks which callout an enemy's death shows, and where and when, together with the achievement
 * reports it queues. Most tests strike inside FrameWith(), look at the state the kill frame
 * leaves, then run one more frame, since a callout appears only in a frame after the kill.
 * Candidates compete through SetBestAward(), whose ranking has its own table of cases. The
 * multi-kill owner and count and the head-shot streak are static, so all enemies share them and
 * the order in which enemies are made matters.
 */
#include "levels/awards/charlie_awards.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hero/counters/combo_counter.h"
#include "levels/enemies/charlie_shooting.h"
#include "tests/levels/awards/awards_fixture.h"

namespace {

using awards_testing::AwardsFixture;
using awards_testing::ShownLog;
using engine::GameObject;
using engine::Vector3;
using game::CharlieAwards;
using game::DamageType;
using game::VictomType;
using game::WeaponType;

// The ranking rule: a held callout against a candidate, by multiplier and priority.
struct RankCase {
  const char* name;
  bool held;
  int heldMultiplier, heldPriority;
  bool candidate;
  int candidateMultiplier, candidatePriority;
  // Separate from candidateWins because the two can differ: a candidate of equal rank is accepted,
  // yet the held callout stays.
  bool accepted;
  bool candidateWins;
};

std::ostream& operator<<(std::ostream& out, const RankCase& c) { return out << c.name; }

// The multiplier is a gate and the priority decides. Held 1/5 against 2/1 is accepted but not
// taken, because 1 is below 5; held 1/3 against 2/4 passes both and wins.
const RankCase kRanks[] = {
    {"nothing held", false, 0, 0, true, 1, 0, true, true},
    {"no candidate", true, 1, 0, false, 0, 0, false, false},
    {"smaller multiplier", true, 2, 0, true, 1, 9, false, false},
    {"equal multiplier and priority", true, 1, 3, true, 1, 3, true, false},
    {"higher multiplier, lower priority", true, 1, 5, true, 2, 1, true, false},
    {"equal multiplier, higher priority", true, 1, 3, true, 1, 4, true, true},
    {"higher multiplier and priority", true, 1, 3, true, 2, 4, true, true},
};

struct RankTest : AwardsFixture, testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, CandidateWinsOnlyWithAtLeastTheMultiplierAndAHigherPriority) {
  const RankCase& c = GetParam();
  CharlieAwards* awards = MakeCharlie("Charlie", Vector3(0.0f));
  GameObject* held = Callout("Held", c.heldMultiplier, c.heldPriority);
  GameObject* candidate = Callout("Candidate", c.candidateMultiplier, c.candidatePriority);
  // The held callout goes in through the same method, so this also checks that a first offer is
  // accepted.
  if (c.held) {
    ASSERT_TRUE(awards->SetBestAward(held, Vector3(1.0f, 0.0f, 0.0f)));
  }
  EXPECT_EQ(awards->SetBestAward(c.candidate ? candidate : nullptr, Vector3(2.0f, 0.0f, 0.0f)), c.accepted);
  GameObject* expected = c.candidateWins ? candidate : (c.held ? held : nullptr);
  EXPECT_EQ(awards->bestAward.Get(), expected);
  if (expected) {
    // The x value tells whose position was kept: 1 came with the held callout, 2 with the
    // candidate. A losing candidate must not move the callout.
    EXPECT_EQ(awards->bestAwardPosition.x, c.candidateWins ? 2.0f : 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranks, RankTest, testing::ValuesIn(kRanks));

struct CharlieAwardsTest : AwardsFixture {};

TEST_F(CharlieAwardsTest, KillsInConsecutiveFramesMergeIntoOneCalloutAtTheirMidpointShownInTheFirstFrameWithout) {
  // Double outranks Rapid in both multiplier and priority, so the rapid kills are reported but
  // their callout is not the one shown.
  GameObject* multi = Callout("Double", 2, 5);
  GameObject* rapid = Callout("Rapid", 1, 0);
  // The first made claims the run: its offset places the callout.
  CharlieAwards* a = MakeCharlie("A", Vector3(0.0f, 0.0f, 10.0f), [&](CharlieAwards& w) {
    w.multiKillMessages = {multi};
    w.rapidKill = rapid;
    w.awardSpawnOffset = Vector3(0.0f, 1.0f, 0.0f);
  });
  CharlieAwards* b = MakeCharlie("B", Vector3(4.0f, 0.0f, 10.0f), [&](CharlieAwards& w) {
    w.multiKillMessages = {multi};
    w.rapidKill = rapid;
    w.awardSpawnOffset = Vector3(0.0f, 7.0f, 0.0f);
  });
  Frame();
  FrameWith([&] { Damage(a->gameObject(), Hit()); });
  const std::int32_t first = FrameNow();
  FrameWith([&] { Damage(b->gameObject(), Hit()); });
  // The run is still open after the second kill, since a third could follow in the next frame.
  EXPECT_TRUE(ShownLog().empty());
  EXPECT_EQ(CharlieAwards::multiKillOwner(), a);
  Frame();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"Double"});
  // Kills in frames first and first + 1, so first + 2 is the first frame without one, and it
  // closes the run.
  EXPECT_EQ(ShownLog()[0].frame, first + 2);
  // The midpoint of x = 0 and x = 4 is 2, and y = 1 is A's offset. B's offset would have given 7.
  EXPECT_EQ(ShownLog()[0].position, Vector3(2.0f, 1.0f, 10.0f));
  EXPECT_EQ(CharlieAwards::multiKillOwner(), nullptr);
  EXPECT_EQ(CharlieAwards::multiKillCount(), 0);
  // Each kill reports for itself, even though the two share one callout.
  EXPECT_EQ(ReportsOf("rapid_kill_1").size(), 2u);
  // Further frames show that a closed run does not put up its callout again.
  Frames(3);
  EXPECT_EQ(ShownLog().size(), 1u);
}

TEST_F(CharlieAwardsTest, TwoShotgunKillsInOneFrameReportDoubleDownFromEveryEndOfFrameStepWhileTheCountIsTwo) {
  GameObject* multi = Callout("Double", 2, 5);
  CharlieAwards* a = MakeCharlie("A", Vector3(0.0f, 0.0f, 10.0f), [&](CharlieAwards& w) { w.multiKillMessages = {multi}; });
  CharlieAwards* b = MakeCharlie("B", Vector3(2.0f, 2.0f, 10.0f), [&](CharlieAwards& w) { w.multiKillMessages = {multi}; });
  Frame();
  auto shotgun = Hit();
  shotgun.weaponType = WeaponType::Shotgun;
  // Both hits land in one action, so the count is already two when the first end-of-frame step of
  // that frame runs.
  FrameWith([&] {
    Damage(a->gameObject(), shotgun);
    Damage(b->gameObject(), shotgun);
  });
  // Both in the kill frame; the next frame the owner (made first) resets before the other runs.
  EXPECT_EQ(ReportsOf("double_down").size(), 2u);
  EXPECT_TRUE(ShownLog().empty());
  Frame();
  // The owner still sees a count of two in its own step and reports once more before the reset,
  // which makes 2 + 1 = 3.
  EXPECT_EQ(ReportsOf("double_down").size(), 3u);
  ASSERT_EQ(ShownNames(), std::vector<std::string>{"Double"});
  // Midpoint of (0, 0) and (2, 2) in x and y, with no offset tuned here.
  EXPECT_EQ(ShownLog()[0].position, Vector3(1.0f, 1.0f, 10.0f));
}

// The parameter chooses how the owner goes: true destroys its object, false only disables its
// component.
struct OwnerGoneTest : AwardsFixture, testing::WithParamInterface<bool> {};

TEST_P(OwnerGoneTest, AnOwnerDisabledOrDestroyedDropsTheRun) {
  const bool destroy = GetParam();
  GameObject* multi = Callout("Double", 2, 5);
  CharlieAwards* a = MakeCharlie("A", Vector3(0.0f), [&](CharlieAwards& w) { w.multiKillMessages = {multi}; });
  CharlieAwards* b = MakeCharlie("B", Vector3(1.0f), [&](CharlieAwards& w) { w.multiKillMessages = {multi}; });
  Frame();
  // Both die in one frame, so a run of two with A as its owner is waiting when A is taken away.
  FrameWith([&] {
    Damage(a->gameObject(), Hit());
    Damage(b->gameObject(), Hit());
  });
  ASSERT_EQ(CharlieAwards::multiKillOwner(), a);
  if (destroy) {
    world.Destroy(a->gameObject());
  } else {
    a->SetEnabled(false);
  }
  // The callout would have appeared in the first of these frames; the second shows that it is not
  // merely late.
  Frames(2);
  // B took part in the run and is still there, but it does not take the run over.
  EXPECT_EQ(CharlieAwards::multiKillOwner(), nullptr);
  EXPECT_EQ(CharlieAwards::multiKillCount(), 0);
  EXPECT_TRUE(ShownLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Owner, OwnerGoneTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Destroyed" : "Disabled"; });

// The callout one kill shows, from the kill's record and the enemy's candidates.
struct SingleKillCase {
  const char* name;
  float damage;
  int shotPower;
  DamageType type;
  bool chainReaction;
  // False leaves the enemy without a shooting component, which makes its death a rapid kill.
  bool shooter;
  const char* shown;
};

std::ostream& operator<<(std::ostream& out, const SingleKillCase& c) { return out << c.name; }

// Of three power callouts, power 2 takes index 0 and power 5 the last, index 2. The overkill
// threshold is not tuned: damage 9 takes health from 1 to -8, which reaches it, while 8.5 stops at
// -7.5 and shows nothing.
const SingleKillCase kSingleKills[] = {
    {"power 2 takes the first power callout", 1.0f, 2, DamageType::Bullet, false, true, "Power0"},
    {"power 5 takes the last of three", 1.0f, 5, DamageType::Bullet, false, true, "Power2"},
    {"a barrel's chain reaction", 1.0f, 1, DamageType::Explosion, true, true, "Barrel"},
    {"an explosion of the hero's own", 1.0f, 1, DamageType::Explosion, false, true, ""},
    {"health at minus the threshold", 9.0f, 1, DamageType::Bullet, false, true, "Overkill"},
    {"health just above it", 8.5f, 1, DamageType::Bullet, false, true, ""},
    {"an enemy without a shooting component", 1.0f, 1, DamageType::Bullet, false, false, "Rapid"},
};

struct SingleKillTest : AwardsFixture, testing::WithParamInterface<SingleKillCase> {};

TEST_P(SingleKillTest, ShowsItsCalloutTheFrameAfterTheKill) {
  const SingleKillCase& c = GetParam();
  // All six callouts share the rank 1/0, where the first one offered would stay. The rows
  // therefore rule out the rapid kill wherever another result is expected.
  std::vector<engine::Ref<GameObject>> powers = {Callout("Power0"), Callout("Power1"), Callout("Power2")};
  GameObject* barrel = Callout("Barrel");
  GameObject* overkill = Callout("Overkill");
  GameObject* rapid = Callout("Rapid");
  CharlieAwards* awards = MakeCharlie("Charlie", Vector3(0.0f, 0.0f, 10.0f), [&](CharlieAwards& w) {
    w.powerKillMessages = powers;
    w.barrelKillAward = barrel;
    w.overKillAward = overkill;
    w.rapidKill = rapid;
    // A shooter that has fired gives no rapid kill.
    if (c.shooter) w.gameObject()->AddComponent<game::CharlieShooting>()->hasShot = true;
  });
  Frame();
  auto record = Hit(c.damage);
  record.shotPower = c.shotPower;
  record.damageType = c.type;
  record.chainReaction = c.chainReaction;
  FrameWith([&] { Damage(awards->gameObject(), record); });
  EXPECT_TRUE(ShownLog().empty());
  Frame();
  // An empty name in a row becomes an empty list, so the comparison also fails when a callout
  // shows that should not.
  const std::vector<std::string> expected = *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{};
  EXPECT_EQ(ShownNames(), expected);
  if (!expected.empty()) {
    EXPECT_EQ(ShownLog()[0].position, Vector3(0.0f, 0.0f, 10.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(Kills, SingleKillTest, testing::ValuesIn(kSingleKills));

TEST_F(CharlieAwardsTest, KillsOfOneSprayChainFromTheThirdAndAKillWithoutSprayLeavesTheChainAlone) {
  // One kill every other frame, so no two form a run. The spray of each kill and the callout it shows.
  const std::vector<std::pair<int, std::string>> kills = {{7, ""},  {7, ""}, {-1, ""},      {7, "Chain1"},
                                                          {8, ""},  {8, ""}, {8, "Chain1"}, {8, "Chain2"},
                                                          {8, "Chain2"}};
  // The third kill of a spray shows index 1 and the fourth index 2; the fifth has no further entry
  // and stays at 2. Spray 7 reaches its third kill in the fourth row, because the kill without a
  // spray between them neither counts nor breaks the chain.
  std::vector<engine::Ref<GameObject>> chain = {Callout("Chain0"), Callout("Chain1"), Callout("Chain2")};
  std::vector<CharlieAwards*> charlies;
  for (std::size_t i = 0; i < kills.size(); ++i)
    charlies.push_back(MakeCharlie("C" + std::to_string(i), Vector3(0.0f), [&](CharlieAwards& w) { w.chainKillMessages = chain; }));
  Frame();
  for (std::size_t i = 0; i < kills.size(); ++i) {
    SCOPED_TRACE(i);
    // Cleared for each kill, so the first entry below can only belong to this one.
    ShownLog().clear();
    auto record = Hit();
    record.sprayId = kills[i].first;
    FrameWith([&] { Damage(charlies[i]->gameObject(), record); });
    // This frame without a kill shows the callout and also keeps the next kill from joining this
    // one in a run.
    Frame();
    const std::string shown = ShownLog().empty() ? "" : ShownLog()[0].name;
    EXPECT_EQ(shown, kills[i].second);
  }
}

// One frame of the head-shot streak: what happens in it, then the streak and the queued
// "headshot_streak" reports it leaves, and whether the streak callout shows the frame after.
enum class Act { HeadKill, BodyKill, BodyKillWithHatHit, ComboReset, BodyKillThenComboReset, Nothing };

struct StreakFrame {
  Act act;
  int streak;
  // Not the same as the streak: a combo reset sets the streak to 0 but leaves the reports queued,
  // so the next head kill gives a streak of 1 with 2 reports.
  std::size_t queued;
  bool calloutNext;
};

struct StreakCase {
  const char* name;
  std::vector<StreakFrame> frames;
};

std::ostream& operator<<(std::ostream& out, const StreakCase& c) { return out << c.name; }

// Each row lists the state after every frame. In the second, two head kills reach 2 and 2, the
// body kill takes both to 0, and the next head kill starts again at 1 and 1.
const std::vector<StreakCase> kStreaks = {
    {"two head kills offer the streak callout", {{Act::HeadKill, 1, 1, false}, {Act::HeadKill, 2, 2, true}}},
    {"a body kill breaks the streak and clears its reports",
     {{Act::HeadKill, 1, 1, false}, {Act::HeadKill, 2, 2, true}, {Act::BodyKill, 0, 0, false}, {Act::HeadKill, 1, 1, false}}},
    {"a hat hit in the kill frame keeps it without lengthening it",
     {{Act::HeadKill, 1, 1, false}, {Act::BodyKillWithHatHit, 1, 1, false}, {Act::HeadKill, 2, 2, true}}},
    {"frames without hits leave it", {{Act::HeadKill, 1, 1, false}, {Act::Nothing, 1, 1, false}, {Act::HeadKill, 2, 2, true}}},
    {"a combo reset ends it and skips that frame's check",
     {{Act::HeadKill, 1, 1, false}, {Act::BodyKillThenComboReset, 0, 1, false}, {Act::HeadKill, 1, 2, false}}},
    {"a combo reset alone ends it", {{Act::HeadKill, 1, 1, false}, {Act::ComboReset, 0, 1, false}, {Act::HeadKill, 1, 2, false}}},
};

struct StreakTest : AwardsFixture, testing::WithParamInterface<StreakCase> {};

TEST_P(StreakTest, StreakCountsHeadShotKillsOfConsecutiveKillFrames) {
  const StreakCase& c = GetParam();
  game::ComboCounter* combo = MakeComboCounter();
  // The streak's record under the manager, so that a break clears the queued reports.
  Make("HeadshotStreak", [](GameObject& o) { o.AddComponent<game::InGameAchievement>()->achievementID = "headshot_streak"; },
       achievements->gameObject());
  GameObject* streak = Callout("Streak", 3, 9);
  // One enemy per listed frame, also for frames without a kill, so the same index serves both
  // lists.
  std::vector<CharlieAwards*> charlies;
  for (std::size_t i = 0; i < c.frames.size(); ++i)
    charlies.push_back(MakeCharlie("C" + std::to_string(i), Vector3(0.0f), [&](CharlieAwards& w) { w.headShotStreak = streak; }));
  Frame();
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    SCOPED_TRACE(i);
    const StreakFrame& f = c.frames[i];
    GameObject* target = charlies[i]->gameObject();
    auto head = Hit();
    head.victomType = VictomType::Head;
    // A hit without damage: it leaves health alone and matters only through the part it struck.
    auto hat = Hit(0.0f);
    hat.victomType = VictomType::Hat;
    FrameWith([&] {
      switch (f.act) {
        case Act::HeadKill: Damage(target, head); break;
        case Act::BodyKill: Damage(target, Hit()); break;
        // The hat hit comes after the kill, in the same frame. It saves the streak from the body
        // kill but adds nothing to it.
        case Act::BodyKillWithHatHit:
          Damage(target, Hit());
          Damage(target, hat);
          break;
        case Act::ComboReset: combo->Reset(); break;
        // The body kill alone would clear the queued reports. With the reset after it, that
        // frame's check is skipped, so the streak drops to 0 while the one report stays.
        case Act::BodyKillThenComboReset:
          Damage(target, Hit());
          combo->Reset();
          break;
        case Act::Nothing: break;
      }
    });
    // Read before the extra frame, so these are the values the kill frame itself left behind.
    EXPECT_EQ(CharlieAwards::headShotStreakCount(), f.streak);
    EXPECT_EQ(ReportsOf("headshot_streak").size(), f.queued);
    ShownLog().clear();
    // This frame has no hit, yet the streak carries over it to the next act: only frames with hits
    // can lengthen or break it.
    Frame();
    EXPECT_EQ(!ShownLog().empty() && ShownLog()[0].name == "Streak", f.calloutNext);
  }
}

INSTANTIATE_TEST_SUITE_P(Streaks, StreakTest, testing::ValuesIn(kStreaks));

TEST_F(CharlieAwardsTest, QuickDrawWhenTheDangerWarningWasUpAtDeath) {
  GameObject* quick = Callout("Quick", 1, 2);
  CharlieAwards* awards = MakeCharlie("Charlie", Vector3(0.0f), [&](CharlieAwards& w) {
    w.quickDrawAward = quick;
    auto* shooting = w.gameObject()->AddComponent<game::CharlieShooting>();
    // Having fired rules out the rapid kill, so quick draw is the only award in question.
    shooting->hasShot = true;
    shooting->hadDangerEffect = true;
  });
  Frame();
  FrameWith([&] { Damage(awards->gameObject(), Hit()); });
  Frame();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"Quick"});
  // The whole list of reports is compared, so any additional report from this kill would fail the
  // test.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"quick_draw_1=1"}));
}

}  // namespace
