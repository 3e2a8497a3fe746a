/*
 * Tests how armour pieces, hit points and the hero's look move together. The fixture's hero starts
 * from 5 hit points of at most 10, and a piece newly put on heals one point, so most expected
 * values are 5 plus the pieces gained. The first frame applies the starting armour; tests that
 * want a bare hero therefore clear useStartingArmour before it. The look is read through the hit
 * effect on the shootable, and worn helmets are counted as children of the head node.
 */
#include "hero/player/player_armour_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/skinned_mesh_renderer.h"
#include "hero/equipment/equipment.h"
#include "hero/equipment/equipment_kevlar.h"
#include "hero/equipment/helmet.h"
#include "hero/player/armour_fixture.h"
#include "hero/player/player_kevlar.h"
#include "progression/scene_transfer/persistant_hero_data.h"

namespace {

using game::EquipmentKevlar;
using game::Health;
using game::PlayerArmourController;
using game::PlayerKevlar;

// A hero with Health before his armour (as the content orders them).
struct ArmourTest : hero_testing::ArmourFixture {};

// 5 starting points plus one each for helmet and vest give 7, below the maximum of 10, so no heal
// is cut short.
TEST_F(ArmourTest, ALevelStartsWithFullArmourEachPieceWorthOnePoint) {
  Frame();
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasKevlarOn());
  EXPECT_TRUE(armour->FullArmour());
  EXPECT_EQ(HelmetsOnHead(), 1);
  EXPECT_EQ(HitEffect(), looks.dressed);
  EXPECT_FLOAT_EQ(health->health, 7.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

// The pieces worn before the hit, the damage, and the pieces that must be left after it.
struct DamageCase {
  const char* name;
  bool helmet, vest;
  float damage;
  bool helmetAfter, vestAfter;
};
std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

struct ArmourDamageTest : ArmourTest, testing::WithParamInterface<DamageCase> {};

TEST_P(ArmourDamageTest, EachStartedPointKnocksOffOnePieceHelmetFirst) {
  const DamageCase& c = GetParam();
  armour->useStartingArmour = false;
  Frame();
  // Each piece put on here heals a point, which is why `before` is read only afterwards: 5, 6 or 7
  // depending on the row.
  if (c.vest) armour->PutOnKevlar();
  if (c.helmet) armour->PutOnHelmet();
  const float before = health->health;
  Damage(c.damage);
  EXPECT_EQ(armour->HasHelmet(), c.helmetAfter);
  EXPECT_EQ(armour->HasKevlarOn(), c.vestAfter);
  // Without a vest ever put on, no look has been applied and the effect is still null. Once one
  // has been worn, losing it leaves the naked look, not null.
  EXPECT_EQ(HitEffect(), c.vest ? (c.vestAfter ? looks.dressed : looks.naked) : nullptr);
  EXPECT_FLOAT_EQ(armour->LevelHurtCount(), c.damage);
  EXPECT_FLOAT_EQ(health->health, before - c.damage) << "the hit points take the same damage";
  if (c.helmet && !c.helmetAfter) {
    EXPECT_EQ(HelmetsOnHead(), 0) << "the knocked-off helmet has left the head";
  }
}

// Damage is rounded up to whole pieces: 0.5 takes one, 1.5 takes two, and 3 still takes two
// because no more are worn. Without a helmet the first piece to go is the vest. The largest hit
// leaves 7 - 3 = 4 points, so no row kills the hero.
const DamageCase kDamageCases[] = {
    {"BothNoDamage", true, true, 0.0f, true, true},
    {"BothHalfPoint", true, true, 0.5f, false, true},
    {"BothOnePoint", true, true, 1.0f, false, true},
    {"BothOneAndAHalf", true, true, 1.5f, false, false},
    {"BothTwo", true, true, 2.0f, false, false},
    {"BothFar", true, true, 3.0f, false, false},
    {"VestOnlyHalfPoint", false, true, 0.5f, false, false},
    {"VestOnlyNoDamage", false, true, 0.0f, false, true},
    {"NoneOnePoint", false, false, 1.0f, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ArmourDamageTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the hit points through 5, 6 for the first helmet, 6 for its replacement, 7 for the vest
// and 7 for the new look.
TEST_F(ArmourTest, PuttingOnHealsOnlyAMissingPiece) {
  armour->useStartingArmour = false;
  Frame();
  armour->PutOnHelmet();
  EXPECT_FLOAT_EQ(health->health, 6.0f);
  engine::GameObject* other = HelmetTemplate("OtherHelmet");
  armour->PutOnHelmet(other);
  Frame();
  EXPECT_FLOAT_EQ(health->health, 6.0f) << "a worn helmet is replaced without a heal";
  EXPECT_EQ(armour->CurrentHelmetTemplate(), other);
  EXPECT_EQ(HelmetsOnHead(), 1);
  armour->PutOnKevlar();
  EXPECT_FLOAT_EQ(health->health, 7.0f);
  armour->PutOnKevlar(armour->equipedKevlar->roboKevlar.Get());
  EXPECT_FLOAT_EQ(health->health, 7.0f) << "a worn vest swaps its look without a heal";
  EXPECT_EQ(HitEffect(), looks.robo);

  // Null is refused with a warning, and the helmet worn before stays.
  armour->PutOnHelmet(nullptr);
  armour->PutOnKevlar(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayerArmourController.PutOnHelmet(): Trying to put on null helmet."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PlayerArmourController.PutOnKevlar(): Trying to put on null kevlar."));
  EXPECT_EQ(armour->CurrentHelmetTemplate(), other);
}

TEST_F(ArmourTest, TheRobotArmourHidesTheHelmetAndItsEndRestoresItWithAHeal) {
  Frame();
  armour->ActivateRoboKevlar();
  Frame();
  EXPECT_EQ(HelmetsOnHead(), 0);
  // HasHelmet stays true while the head node is empty, so the node's children cannot be used to
  // tell whether he owns a helmet.
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasArmour()) << "through the vest";
  EXPECT_TRUE(health->IsInvincible());
  EXPECT_EQ(HitEffect(), looks.robo);
  // Both pieces were already worn, so activating heals nothing.
  EXPECT_FLOAT_EQ(health->health, 7.0f);

  armour->DeactiveRoboKevlar();
  EXPECT_EQ(HelmetsOnHead(), 1);
  EXPECT_FALSE(health->IsInvincible());
  EXPECT_EQ(HitEffect(), looks.dressed);
  // One point above the 7 he had: hiding the helmet cost nothing, but putting it back runs the
  // heal for a missing piece.
  EXPECT_FLOAT_EQ(health->health, 8.0f) << "the helmet comes back as a new piece";
}

TEST_F(ArmourTest, TheRobotArmourPutsOnMissingPiecesFirst) {
  armour->useStartingArmour = false;
  Frame();
  armour->ActivateRoboKevlar();
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasKevlarOn());
  // 5 plus a heal for each of the two pieces put on first. The helmet is then hidden, which the
  // count below checks a frame later.
  EXPECT_FLOAT_EQ(health->health, 7.0f);
  Frame();
  EXPECT_EQ(HelmetsOnHead(), 0);
}

// Health answers the respawn first and resets the hit points; the armour then completes itself
// with its heals, so two pieces stand on two points.
TEST_F(ArmourTest, ARespawnReplenishesHealthThenCompletesTheArmour) {
  Frame();
  // Two points take both pieces and bring 7 down to 5.
  Damage(2.0f);
  EXPECT_FALSE(armour->HasArmour());
  hero->SendMessage(engine::Name("OnRespawn"), engine::Value(false));
  EXPECT_FALSE(armour->HasArmour()) << "a respawn without replenishing leaves the armour";
  // The order matters: 5 after the reset plus two heals is 7. If the armour answered first, the
  // reset would wipe its heals and leave 5.
  hero->SendMessage(engine::Name("OnRespawn"), engine::Value(true));
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasKevlarOn());
  EXPECT_FLOAT_EQ(health->health, 7.0f);
}

TEST_F(ArmourTest, CarriedArmourIsAppliedOnceInsteadOfTheStartingArmour) {
  engine::GameObject* transfer = Make("SceneTransferData", [](engine::GameObject& o) {
    o.AddComponent<game::PersistantHeroData>();
  });
  auto* data = transfer->GetComponent<game::PersistantHeroData>();
  data->persist = true;
  data->hasHelmet = true;
  // Runs before the first frame, so the raised startingHealth, 5 plus one for the helmet, is what
  // the hero starts with.
  data->OnPersistData();
  EXPECT_FALSE(data->persist);
  EXPECT_FLOAT_EQ(health->startingHealth, 6.0f);
  Frame();
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_FALSE(armour->HasKevlarOn()) << "exactly the carried pieces are worn";
  EXPECT_FLOAT_EQ(health->health, 6.0f);
  // The first call cleared `persist`, so this one adds nothing; a repeat would give 7.
  data->OnPersistData();
  EXPECT_FLOAT_EQ(health->startingHealth, 6.0f) << "applied once per load";

  // Before the next level change the data notes what the hero wears.
  armour->PutOnKevlar();
  armour->ActivateRoboKevlar();
  // The helmet is noted as carried even though the robot armour is active and hides it.
  data->OnRetainData();
  EXPECT_TRUE(data->persist);
  EXPECT_TRUE(data->hasHelmet);
  EXPECT_TRUE(data->hasKelar);
  EXPECT_TRUE(data->roboKevlarActive);
}

TEST_F(ArmourTest, AnEquippedKevlarBringsItsLooks) {
  armour->useStartingArmour = false;
  Frame();
  engine::GameObject* newNaked = Template("NewNakedHit");
  engine::GameObject* kevlarTemplate = Template("Kevlar");
  auto* set = kevlarTemplate->AddComponent<EquipmentKevlar>();
  set->naked = Look(*kevlarTemplate, newNaked);
  set->dressed = Look(*kevlarTemplate, Template("NewDressedHit"));
  set->roboKevlar = Look(*kevlarTemplate, Template("NewRoboHit"));
  auto* item = Make("KevlarItem", [](engine::GameObject& o) { o.AddComponent<game::Equipment>(); })
                   ->GetComponent<game::Equipment>();
  item->equipementType = game::Equipment::EquipmentType::Kevlar;
  item->equipmentTemplate = kevlarTemplate;
  game::Equipment::SendEquippedChangedMessage(item);
  // Equipping swaps the set of looks without putting a vest on, so the naked entry of the new set
  // applies at once.
  EXPECT_EQ(HitEffect(), newNaked) << "the vest is off: the new kevlar's bare look";
  EXPECT_FALSE(armour->HasKevlarOn());

  // The same item is sent again with this one flag changed, so the armour that appears is due to
  // the flag.
  item->freeArmour = true;
  game::Equipment::SendEquippedChangedMessage(item);
  EXPECT_TRUE(armour->HasKevlarOn()) << "a bought kevlar is put on at once";
  EXPECT_TRUE(armour->HasHelmet());
}

}  // namespace
