/*
 * Builds a manager over four child records and checks, through the manager's static functions, how
 * it maps records by id, queues reports and resets progress. Reports stay in the queue throughout
 * these tests, even over a step, so the queue itself can be read to see what was accepted, kept or
 * dropped. Two further cases look at a second manager in the same world and at two records that
 * share an id.
 */
#include "progression/achievements/in_game_achievement_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "progression/achievements/in_game_achievement.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using game::InGameAchievement;
using game::InGameAchievementManager;
using State = game::InGameAchievement::AchievementState;
using Type = game::InGameAchievement::CompletionType;

// A manager with records named so that their order differs from the order they are made in.
struct AchievementManagerTest : testing::Test {
  AchievementManagerTest() {
    game::RegisterGameTypes();
    world.BeginBuild();
    holder = world.CreateGameObject("Achievements");
    manager = holder->AddComponent<InGameAchievementManager>();
    streak = Record("C_streak", "headshot_streak", Type::Counter);
    lives = Record("A_lives", "survivor", Type::LifeCounter);
    damage = Record("B_damage", "untouchable", Type::DamageCounter);
    done = Record("D_done", "headshot_master", Type::Counter);
    // The partner, like the ids, is written inside the build, so that it is in place when the
    // manager maps its records.
    done->piggybackAchievements = {streak};
    world.EndBuild();
    world.Step(0.1f);
    // A counter other than 0 makes a reset visible, and the one completed record shows which
    // resets pass it by.
    for (InGameAchievement* a : {streak, lives, damage, done}) a->counter = 4.0f;
    done->state = State::Complete;
  }

  // Records hang below the manager's object as children, each on an object of its own, whose name
  // decides its place in the manager's list.
  InGameAchievement* Record(const char* name, const char* id, Type type) {
    GameObject* child = world.CreateGameObject(name);
    child->transform()->SetParent(holder->transform());
    auto* record = child->AddComponent<InGameAchievement>();
    record->achievementID = id;
    record->completionType = type;
    return record;
  }

  // Writes each report as id, sign and value: "=" for progress, "!" for an activation.
  // std::to_string gives six decimals, so 2.5 reads "leaded=2.500000".
  [[nodiscard]] std::vector<std::string> Queue() const {
    std::vector<std::string> out;
    for (const auto& r : manager->achievementReports)
      out.push_back(r.id + (r.type == InGameAchievementManager::AchievementReport::Type::Activate ? "!" : "=") +
                    std::to_string(r.value));
    return out;
  }

  engine::World world;
  GameObject* holder = nullptr;
  InGameAchievementManager* manager = nullptr;
  InGameAchievement* streak = nullptr;
  InGameAchievement* lives = nullptr;
  InGameAchievement* damage = nullptr;
  InGameAchievement* done = nullptr;
};

TEST_F(AchievementManagerTest, RecordsAreMappedByIdAndByTheIdsThatFeedThem) {
  ASSERT_EQ(manager->achievements.size(), 4u);
  // The records were made in the order C, A, B, D, so finding A first and D last shows the
  // sorting.
  EXPECT_EQ(manager->achievements[0].Get(), lives) << "ascending by object name";
  EXPECT_EQ(manager->achievements[3].Get(), done);
  EXPECT_EQ(InGameAchievementManager::GetAchievement("untouchable"), damage);
  // One id can lead to several records: the one that carries it and those that name that record as
  // their partner.
  const auto& fed = manager->achievementsEventIDMap.at("headshot_streak");
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_EQ(fed[0].Get(), streak);
  EXPECT_EQ(fed[1].Get(), done) << "a piggyback record hears its partner's id";
}

TEST_F(AchievementManagerTest, ReportsQueueInOrderUntilTheDataIsValid) {
  InGameAchievementManager::ReportAchievement("leaded", 2.5f);
  InGameAchievementManager::ReportAchievement("gold_farmer", 3);
  InGameAchievementManager::ActivateAchievement("survivor");
  // The step gives the manager a chance to send; the queue must come through it whole and in
  // order, with the activation holding the value 0.
  world.Step(0.1f);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"leaded=2.500000", "gold_farmer=3.000000", "survivor!0.000000"}));
}

TEST_F(AchievementManagerTest, ResettingAnIdResetsItsOpenRecordsAndDropsItsQueuedReports) {
  InGameAchievementManager::ReportAchievement("headshot_streak", 1);
  InGameAchievementManager::ReportAchievement("leaded", 1);
  InGameAchievementManager::ActivateAchievement("headshot_streak");
  // The id reaches streak directly and done through its partner, but only the open record goes
  // back to 0. Both queued entries for the id go, the progress and the activation, while the other
  // id's report stays.
  InGameAchievementManager::ResetAchievement("headshot_streak");
  EXPECT_EQ(streak->counter, 0.0f);
  EXPECT_EQ(done->counter, 4.0f) << "a completed record keeps its state";
  EXPECT_EQ(done->state, State::Complete);
  EXPECT_EQ(lives->counter, 4.0f);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"leaded=1.000000"}));

  InGameAchievementManager::ResetAchievement("no_such_id");
  EXPECT_EQ(Queue(), (std::vector<std::string>{"leaded=1.000000"})) << "an id nothing hears changes nothing";
}

TEST_F(AchievementManagerTest, ResettingATypeResetsItsOpenRecords) {
  InGameAchievementManager::ResetType(Type::LifeCounter);
  EXPECT_EQ(lives->counter, 0.0f);
  EXPECT_EQ(damage->counter, 4.0f);
  // The completed record is given the type about to be reset, so that its state, not its type, is
  // what keeps its counter at 4.
  done->completionType = Type::DamageCounter;
  InGameAchievementManager::ResetType(Type::DamageCounter);
  EXPECT_EQ(damage->counter, 0.0f);
  EXPECT_EQ(done->counter, 4.0f);
}

TEST_F(AchievementManagerTest, DebuggingLogsEachReport) {
  LogCapture log;
  InGameAchievementManager::SetDebugAchievements(true);
  InGameAchievementManager::ReportAchievement("leaded", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "InGameAchievementManager.ReportAchievement(): reporting id: leaded"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AchievementManagerTest, ASecondManagerStaysOutOfTheWay) {
  LogCapture log;
  // The manager that came first remains the instance, so static calls go on filling its queue and
  // not this one's.
  auto* later = world.CreateGameObject("Later")->AddComponent<InGameAchievementManager>();
  EXPECT_EQ(InGameAchievementManager::GetInstance(), manager);
  InGameAchievementManager::ReportAchievement("leaded", 1);
  EXPECT_TRUE(later->achievementReports.empty());
  EXPECT_EQ(manager->achievementReports.size(), 1u);
}

TEST(AchievementRecordsTest, DuplicateIdsAreLoggedAndTheFirstIsMapped) {
  game::RegisterGameTypes();
  engine::World world;
  // Captures from before the build, since the duplicate is reported while the records are being
  // set up.
  LogCapture log;
  world.BeginBuild();
  GameObject* holder = world.CreateGameObject("Achievements");
  holder->AddComponent<InGameAchievementManager>();
  InGameAchievement* records[2] = {};
  for (int i = 0; i < 2; ++i) {
    GameObject* child = world.CreateGameObject("R" + std::to_string(i));
    child->transform()->SetParent(holder->transform());
    records[i] = child->AddComponent<InGameAchievement>();
    records[i]->achievementID = "twin";
  }
  world.EndBuild();
  world.Step(0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "InGameAchievementManager: Two achievements have the same achievementID twin"));
  // R0 comes first both by name and by creation, so the expected winner is the same by either
  // order.
  EXPECT_EQ(InGameAchievementManager::GetAchievement("twin"), records[0]);
}

}  // namespace
