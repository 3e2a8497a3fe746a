/*
 * Follows armour, starting health and power-ups from one hero to the next under the three transfer
 * commands. Each row dresses a hero, sends a command to the transfer object, replaces the hero and
 * calls PersistData on the relay by hand instead of loading a scene. The checks before the new
 * hero's first frame cover the carried settings, and those after it cover what he wears.
 */
#include "progression/scene_transfer/persistant_hero_data.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hero/player/armour_fixture.h"
#include "hero/powerups/air_strike.h"
#include "hero/powerups/bonus_bullets.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/robo_invicibility.h"
#include "progression/scene_transfer/persistant_data_singleton.h"

namespace {

using game::PersistantDataSingleton;
using game::PersistantHeroData;

enum class Outfit { Helmet, Kevlar, Robot };

struct TransferCase {
  // This also becomes the suffix of the test name, so it must be unique in the table and hold only
  // characters googletest accepts there.
  const char* name;
  const char* command;
  Outfit outfit;
  // What the next hero wears, and what his starting health gains.
  bool helmet, kevlar, robot;
  // Zero doubles as the mark for nothing kept: the test derives its kept flag from this value
  // being above zero.
  float extraHealth;
};

std::ostream& operator<<(std::ostream& out, const TransferCase& c) { return out << c.name; }

// RetainData carries the outfit as worn, while RetainPowerupsOnlyData gives helmet and kevlar
// whatever was worn and adds the robot state only if it was on. A helmet or kevlar alone is worth
// 1 health and both together 2; the robot state adds nothing further.
const TransferCase kTransferCases[] = {
    {"RetainHelmet", "RetainData", Outfit::Helmet, true, false, false, 1.0f},
    {"RetainKevlar", "RetainData", Outfit::Kevlar, false, true, false, 1.0f},
    {"RetainRobot", "RetainData", Outfit::Robot, true, true, true, 2.0f},
    {"PowerupsOnlyHelmet", "RetainPowerupsOnlyData", Outfit::Helmet, true, true, false, 2.0f},
    {"PowerupsOnlyKevlar", "RetainPowerupsOnlyData", Outfit::Kevlar, true, true, false, 2.0f},
    {"PowerupsOnlyRobot", "RetainPowerupsOnlyData", Outfit::Robot, true, true, true, 2.0f},
    // The next hero dresses himself from his own starting armour.
    {"DoNotRetainHelmet", "DoNotRetainData", Outfit::Helmet, true, true, false, 0.0f},
    {"DoNotRetainKevlar", "DoNotRetainData", Outfit::Kevlar, true, true, false, 0.0f},
    {"DoNotRetainRobot", "DoNotRetainData", Outfit::Robot, true, true, false, 0.0f},
};

// A dressed hero, the transfer object with its relay and hero data, and the four HUD power-up
// buttons with their power-ups running.
struct SceneTransferTest : hero_testing::ArmourFixture, testing::WithParamInterface<TransferCase> {
  SceneTransferTest() {
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "ComboCounter", "AccuracyCounter",
                          "AmmoClipCounter", "AmmoReserveCounter", "ScoreCounter", "HeroMainCollider",
                          "CameraFollowPlayer", "CameraMovement", "SceneTransferData", "HeroTimeButton",
                          "AirStrikeButton", "RoboBrakkaButton", "SuperAmmoButton"});
    transfer = Make("SceneTransferData", [](engine::GameObject& o) {
      o.AddComponent<PersistantDataSingleton>();
      o.AddComponent<PersistantHeroData>();
    });
    relay = transfer->GetComponent<PersistantDataSingleton>();
    data = transfer->GetComponent<PersistantHeroData>();
    heroTime = Button<game::HeroTime>("HeroTimeButton");
    airStrike = Button<game::AirStrike>("AirStrikeButton");
    robo = Button<game::RoboInvicibility>("RoboBrakkaButton");
    bonus = Button<game::BonusBullets>("SuperAmmoButton");
    // All four flags start raised, so a lowered one later shows that the command reset it.
    heroTime->heroTimeActive = airStrike->airStrikeActive = robo->roboOn = bonus->bonusBulletsOn = true;
  }

  template <typename P>
  P* Button(const char* tag) {
    // The template keyword is needed because the lambda depends on P, which makes the result of
    // Make a dependent expression.
    return Make(tag, [](engine::GameObject& o) { o.AddComponent<P>(); }, nullptr, tag)->template GetComponent<P>();
  }

  void Dress(Outfit outfit) {
    // Turned off before the frame runs, so that the hero does not put on his starting armour and
    // wears only the outfit chosen below.
    armour->useStartingArmour = false;
    Frame();
    if (outfit == Outfit::Helmet) armour->PutOnHelmet();
    if (outfit == Outfit::Kevlar) armour->PutOnKevlar();
    if (outfit == Outfit::Robot) armour->ActivateRoboKevlar();
  }

  engine::GameObject* transfer = nullptr;
  PersistantDataSingleton* relay = nullptr;
  PersistantHeroData* data = nullptr;
  game::HeroTime* heroTime = nullptr;
  game::AirStrike* airStrike = nullptr;
  game::RoboInvicibility* robo = nullptr;
  game::BonusBullets* bonus = nullptr;
};

TEST_P(SceneTransferTest, TheNextHeroWearsWhatTheCommandKept) {
  const TransferCase& c = GetParam();
  Dress(c.outfit);
  // The command is sent while the old hero still exists, since what he wears decides what is kept.
  transfer->SendMessage(c.command);
  world.Destroy(hero);
  Frame();
  // The next scene's hero: created, not yet at his first frame.
  MakeHero();
  relay->PersistData();
  const bool kept = c.extraHealth > 0.0f;
  EXPECT_EQ(armour->useStartingArmour, !kept) << "cleared before the armour's first frame";
  // For example, RetainHelmet expects 5 + 1 = 6 and RetainRobot 5 + 2 = 7, while the
  // DoNotRetainData rows stay at 5.
  EXPECT_FLOAT_EQ(health->startingHealth, 5.0f + c.extraHealth);
  EXPECT_FALSE(data->persist);
  // A real load notifies twice, so a repeat must not add the gain again; RetainHelmet would
  // otherwise reach 7 instead of 6.
  relay->PersistData();
  EXPECT_FLOAT_EQ(health->startingHealth, 5.0f + c.extraHealth) << "the second notification is inert";
  // In the DoNotRetainData rows the helmet and kevlar expected below come from this frame, as
  // useStartingArmour is still set.
  Frame();
  EXPECT_EQ(armour->HasHelmet(), c.helmet);
  EXPECT_EQ(armour->HasKevlarOn(), c.kevlar);
  EXPECT_EQ(armour->RoboKevlarActive(), c.robot);
  const bool reset = std::string(c.command) == "DoNotRetainData";
  EXPECT_EQ(!heroTime->heroTimeActive && !airStrike->airStrikeActive && !robo->roboOn && !bonus->bonusBulletsOn, reset)
      << "the power-ups are reset only on the way to the base camp";
}

INSTANTIATE_TEST_SUITE_P(Commands, SceneTransferTest, testing::ValuesIn(kTransferCases),
                         [](const testing::TestParamInfo<TransferCase>& info) { return std::string(info.param.name); });

}  // namespace
