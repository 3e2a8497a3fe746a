/*
 * Checks which achievement ids an enemy's CharlieKillAchievements reports when it is hit, in what
 * order, and how the numeric id of a marked enemy is built. The first suite sets up hero, power-up
 * and enemy, forces the state named in a table row, then calls OnDamaged directly and compares the
 * whole report list. The second loads a scene with five enemies, so that numbering runs as part of
 * a load, and repeats the checks for arena and standard levels. Both clear the report list just
 * before the hit, so that earlier reports cannot leak into the comparison.
 */
#include "levels/awards/charlie_kill_achievements.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/startup/initialisation_controller.h"
#include "hero/player/player_armour_controller.h"
#include "hero/power_ups/hero_time.h"
#include "levels/game_modes/game_mode_manager.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::GameObject;
using game::CharlieKillAchievements;
using game::DamageType;
using game::MovementState;
using game::WeaponType;

// One kill: the damage record, the hero's state and the enemy's marks, against the ids reported.
struct KillCase {
  const char* name;
  WeaponType weapon;
  DamageType type = DamageType::Bullet;
  // When false, the row expects an empty report list even with a real weapon.
  bool killed = true;
  MovementState heroState = MovementState::Cover;
  bool armoured = true;
  bool jumping = false;
  bool bonusBullets = false;
  bool heroTime = false;
  // Copied to the enemy's spacificCharlieAchievementID; in the table a non-empty value is itself
  // reported as an id, after the weapon's ids and before the explosion's.
  std::string extraId;
  // Compared as a whole list, so a changed order fails as surely as a missing id.
  std::vector<std::string> reports;
};

// gtest prints a failing parameter through this. The names hold spaces and apostrophes, so they
// cannot serve as test name suffixes.
std::ostream& operator<<(std::ostream& out, const KillCase& c) { return out << c.name; }

// Rows fill the fields by position, so a new field in KillCase must go last or each row shifts.
// The hazard row turns on running, jumping, no armour, bonus bullets and hero time, yet expects
// nothing because the weapon is None. In the P90Silenced row, explosives_1 comes from the damage
// type: the weapon only gives professional and dead_silent.
const std::vector<KillCase> kKills = {
    {"a plain pistol kill", WeaponType::Pistol, DamageType::Bullet, true, MovementState::Cover, true, false, false, false, "",
     {"anvil_of_justice=1", "pistolero=1"}},
    {"a hazard's kill reports nothing", WeaponType::None, DamageType::Bullet, true, MovementState::Run, false, true, true, true,
     "", {}},
    {"a hit that does not kill", WeaponType::Pistol, DamageType::Bullet, false, MovementState::Run, false, false, false, false,
     "", {}},
    {"silenced shares its twin's id", WeaponType::PistolSilenced, DamageType::Bullet, true, MovementState::Cover, true, false,
     false, false, "", {"anvil_of_justice=1", "pistolero=1", "dead_silent=1"}},
    {"a grenade is an explosion", WeaponType::Grenade, DamageType::Explosion, true, MovementState::Cover, true, false, false,
     false, "", {"anvil_of_justice=1", "pinball=1", "explosives_1=1"}},
    {"everything at once, in order", WeaponType::P90Silenced, DamageType::Explosion, true, MovementState::Run, false, true, true,
     true, "boss_down",
     {"run_n_gun_1=1", "jump_n_gun_1=1", "sgt_six_pack=1", "anvil_of_justice=1", "professional=1", "dead_silent=1",
      "boss_down=1", "explosives_1=1", "super_ammo_kill=1", "hero_time_kill=1"}},
    {"the chicken launcher", WeaponType::ChickenLauncher, DamageType::Bullet, true, MovementState::Static, true, false, false,
     false, "", {"anvil_of_justice=1", "chicken_cannon=1"}},
};

struct KillAchievementsTest : hero_testing::HeroFixture, testing::WithParamInterface<KillCase> {};

TEST_P(KillAchievementsTest, KillReportsItsIdsInOrder) {
  const KillCase& c = GetParam();
  MakeAchievementManager();
  GameObject* hero = MakeMovingHero(2.0f, [&](GameObject& o) { o.AddComponent<game::PlayerArmourController>(); });
  Make("HeroTime", [](GameObject& o) { o.AddComponent<game::HeroTime>(); });
  GameObject* charlie = MakeTarget("Charlie", 1.0f);
  auto* kills = charlie->AddComponent<CharlieKillAchievements>();
  kills->spacificCharlieAchievementID = c.extraId;
  game::InitialisationController::PostLoad();
  Frame();
  // State is forced after the frame, and no other frame runs before OnDamaged, so component
  // updates cannot overwrite these values.
  hero->GetComponent<game::PlayerMovement>()->state = c.heroState;
  hero->GetComponent<game::PlayerArmourController>()->hasKevlarOn = c.armoured;
  game::HeroTime::instance()->heroTimeActive = c.heroTime;
  achievements->achievementReports.clear();

  game::OnDamagedParameters record;
  record.killed = c.killed;
  record.weaponType = c.weapon;
  record.damageType = c.type;
  record.playerJumping = c.jumping;
  record.bonusBulletsActive = c.bonusBullets;
  // Called directly with no frame afterwards, so the reports must be made within the call itself.
  kills->OnDamaged(record);
  EXPECT_EQ(Reports(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillAchievementsTest, testing::ValuesIn(kKills));

struct MarkedCharlieTest : hero_testing::HeroFixture, testing::WithParamInterface<bool> {};

// The scene index is 23, so the five ids run from 23 * 1000 + 0 = 23000 to 23004. An arena level
// numbers its enemies the same way but leaves out the marked report.
TEST_P(MarkedCharlieTest, MarkedIdIsTheSceneIndexTimesAThousandPlusTheStartOrderOutsideArenas) {
  const bool arena = GetParam();
  std::vector<CharlieKillAchievements*> charlies;
  // The callback captures locals by reference and runs during the load, so the frames that carry
  // the load out must pass before this test returns.
  world.RequestSceneLoad({"Level", "", 23, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                            w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
                            achievements = w.CreateGameObject("Achievements")->AddComponent<game::InGameAchievementManager>();
                            auto* modes = w.CreateGameObject("GameModes")->AddComponent<game::GameModeManager>();
                            modes->gameMode = game::GameModes::Story;
                            modes->modeSettings.resize(game::GameModeManager::GameModesCount);
                            // Each mode gets the same level type, so the result does not depend on
                            // which entry is looked up.
                            for (auto& settings : modes->modeSettings)
                              settings.levels = arena ? game::GameModeSettings::LevelsType::Arena
                                                      : game::GameModeSettings::LevelsType::Standard;
                            for (int i = 0; i < 5; ++i) {
                              GameObject* o = w.CreateGameObject("Charlie" + std::to_string(i));
                              auto* kills = o->AddComponent<CharlieKillAchievements>();
                              // Only the last enemy is marked; the other four still take a number.
                              kills->reddy = i == 4;
                              charlies.push_back(kills);
                            }
                          }});
  Frames(2);
  // Fatal on failure, because the lines below index into the vector.
  ASSERT_EQ(charlies.size(), 5u);
  EXPECT_EQ(charlies[0]->reddyID, 23000);
  EXPECT_EQ(charlies[4]->reddyID, 23004);
  // Counts the unmarked enemies too: five made, one of them marked.
  EXPECT_EQ(CharlieKillAchievements::redCount(), 5);

  // A Charlie made after the scene's post-load takes the next id rather than restarting the count.
  GameObject* late = Make("Late", [](GameObject& o) { o.AddComponent<CharlieKillAchievements>(); });
  Frame();
  EXPECT_EQ(late->GetComponent<CharlieKillAchievements>()->reddyID, 23005);

  achievements->achievementReports.clear();
  game::OnDamagedParameters record;
  record.killed = true;
  record.weaponType = WeaponType::Rifle;
  charlies[4]->OnDamaged(record);
  // The marked report comes first and carries the enemy's id as its value, where the other reports
  // carry 1.
  const std::vector<std::string> expected =
      arena ? std::vector<std::string>{"anvil_of_justice=1", "rifleman=1"}
            : std::vector<std::string>{"reddy_for_action=23004", "anvil_of_justice=1", "rifleman=1"};
  EXPECT_EQ(Reports(), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, MarkedCharlieTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Arena" : "Standard"; });

}  // namespace
