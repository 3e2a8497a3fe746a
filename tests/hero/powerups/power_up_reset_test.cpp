/*
 * Checks what PersistantHeroData::OnDoNotRetainData() leaves behind on the hero time, air strike
 * and robot armour buttons. The constructor sets up the platform, store, buttons and data object
 * in that order and runs one frame; the tests then start power-ups through "UseItem", call the
 * reset and read back the power-ups, their buttons and the shared message log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/powerups/air_strike.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/power_up_fixture.h"
#include "hero/powerups/robo_invicibility.h"
#include "progression/scene_transfer/persistant_hero_data.h"

namespace {

using State = game::ConsumableItemHUDButton::ConsumableState;

// Leaving a level without keeping the power-ups: the persistent hero data stops each running
// power-up and settles its button, and only those that exist.
struct PowerUpResetTest : hero_testing::PowerUpFixture {
  PowerUpResetTest() {
    MakeBuild();
    // The robot armour gets 0 units while the other two get 2, so one reset has to settle buttons
    // into both end states: NotInUse where units are left, NoQuantity where none are.
    MakeStore({{"herotime", 2}, {"airstrike", 2}, {"robo", 0}});
    heroTime = MakeButton("HeroTimeButton", "herotime", [](engine::GameObject& o) { o.AddComponent<game::HeroTime>(); });
    airStrike = MakeButton("AirStrikeButton", "airstrike", [](engine::GameObject& o) { o.AddComponent<game::AirStrike>(); });
    robo = MakeButton("RoboBrakkaButton", "robo", [](engine::GameObject& o) { o.AddComponent<game::RoboInvicibility>(); });
    data = Make("SceneTransferData", [](engine::GameObject& o) { o.AddComponent<game::PersistantHeroData>(); })
               ->GetComponent<game::PersistantHeroData>();
    Frame();
  }

  Button heroTime;
  Button airStrike;
  Button robo;
  game::PersistantHeroData* data = nullptr;
};

TEST_F(PowerUpResetTest, NotKeepingPowerUpsStopsThemAndSettlesTheirButtons) {
  for (const Button* b : {&heroTime, &airStrike, &robo}) b->object->SendMessage(engine::Name("UseItem"));
  ASSERT_TRUE(heroTime.object->GetComponent<game::HeroTime>()->Active());
  data->persist = true;
  // Drops whatever the starts above have logged, so ProtocolMessages() below reports just what the
  // reset itself causes.
  hero_testing::HeardLog().clear();

  data->OnDoNotRetainData();
  EXPECT_FALSE(data->persist);
  EXPECT_FALSE(heroTime.object->GetComponent<game::HeroTime>()->Active());
  EXPECT_FALSE(airStrike.object->GetComponent<game::AirStrike>()->airStrikeActive);
  EXPECT_FALSE(robo.object->GetComponent<game::RoboInvicibility>()->roboOn);
  EXPECT_EQ(heroTime.button->state, State::NotInUse);
  EXPECT_EQ(airStrike.button->state, State::NotInUse);
  EXPECT_EQ(robo.button->state, State::NoQuantity);
  EXPECT_FALSE(heroTime.TimerShown());
  EXPECT_TRUE(ProtocolMessages().empty()) << "a reset is no end of the power-up";
  // The extra frames would bring out an end message that a power-up sends from a later update
  // instead of from the reset call.
  Frames(3);
  EXPECT_TRUE(ProtocolMessages().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PowerUpResetTest, AButtonThatIsNotThereIsSkipped) {
  // DestroyImmediate takes the object away before the next line runs, so the reset already finds
  // no air strike button. The robot armour is running and must still be settled.
  world.DestroyImmediate(airStrike.object);
  robo.object->SendMessage(engine::Name("UseItem"));
  data->OnDoNotRetainData();
  EXPECT_EQ(robo.button->state, State::NoQuantity);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
