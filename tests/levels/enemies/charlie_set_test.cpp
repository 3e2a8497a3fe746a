#include "levels/enemies/charlie_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/game_types.h"

namespace {

using engine::GameObject;
using game::CharlieAnimation;
using game::CharlieSet;

struct CharlieSetTest : testing::Test {
  CharlieSetTest() { game::RegisterGameTypes(); }

  CharlieSet* Set(const std::string& name, const std::vector<std::string>& charlies) {
    auto* set = world.CreateGameObject(name)->AddComponent<CharlieSet>();
    for (const std::string& charlie : charlies)
      set->charlieAnimations.emplace_back(
          charlie.empty() ? nullptr : world.CreateGameObject(charlie)->AddComponent<CharlieAnimation>());
    return set;
  }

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
  CharlieSet::activeSets() = {second, first};
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"b1", "a1", "a2"}));
  CharlieSet::activeSets().emplace_back(second);
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"b1", "a1", "a2", "b1"}))
      << "a set switched on twice is listed twice";
}

TEST_F(CharlieSetTest, GoneSetsAndEnemiesContributeNothing) {
  CharlieSet* gone = Set("Gone", {"g1"});
  CharlieSet* kept = Set("Kept", {"k1", "k2"});
  CharlieSet::activeSets() = {gone, kept};
  world.Destroy(gone->gameObject());
  // Enemies hide themselves when created, so no search finds them: destroy through the set.
  world.Destroy(kept->charlieAnimations[0]->gameObject());
  EXPECT_EQ(Names(CharlieSet::GetActiveCharlies()), (std::vector<std::string>{"k2"}));
}

}  // namespace
