#include "levels/level_end/chopper_reached.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/game_types.h"

namespace {

TEST(ChopperReachedTest, TheLevelEndedFlagClearsInTheChoppersFirstFrame) {
  game::RegisterGameTypes();
  engine::World world;
  EXPECT_FALSE(game::ChopperReached::levelEnded());
  game::ChopperReached::SetLevelEnded(true);
  world.CreateGameObject("Chopper")->AddComponent<game::ChopperReached>();
  EXPECT_TRUE(game::ChopperReached::levelEnded()) << "an earlier level's end holds until the chopper's first frame";
  world.Step(0.1f);
  EXPECT_FALSE(game::ChopperReached::levelEnded());
}

}  // namespace
