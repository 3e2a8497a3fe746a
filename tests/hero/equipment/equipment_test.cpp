/*
 * Drives equipment items through a game world and checks which one ends up holding a slot. A test
 * builds items with Item, equips them directly or by sending the store's messages by name, then
 * reads the static slot lookup, the shared heard log and the achievement manager's queue of
 * reports. The later tests follow the effects outward, to an achievement trigger, the hero's gun
 * and a helmet that flies off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "framework/build_config/build_parameters.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "hero/equipment/armory_achievement_trigger.h"
#include "hero/equipment/equipment.h"
#include "hero/equipment/helmet.h"
#include "hero/weapons/shooting_fixture.h"
#include "store/catalogue/store_item.h"

namespace {

using game::Equipment;
using hero_testing::HeardLog;
using Slot = game::Equipment::EquipmentType;

struct EquipmentTest : hero_testing::HeroFixture {
  // The base fixture has already registered the types and cleared the heard log when this runs.
  // Until the manager is made, achievements is null and Reports returns an empty list.
  EquipmentTest() {
    world.CreateGameObject("Build")->AddComponent<game::BuildParameters>();
    MakeAchievementManager();
  }

  // A store item of the armory with its piece: a template of that name, held ready so no resource
  // lookup is needed. The item holds `quantity` units.
  Equipment* Item(const std::string& name, Slot slot, bool byDefault = false, int quantity = 1) {
    // The piece takes the item's name plus a suffix, so an item "Rifle" holds a template called
    // RiflePiece; the armory trigger test matches on that name.
    engine::GameObject* piece = Template(name + "Piece");
    engine::GameObject* object = Make(name, [&](engine::GameObject& o) {
      auto* item = o.AddComponent<game::StoreItem>();
      item->storeItemID = name;
      item->displayTitle = name;
      auto* equipment = o.AddComponent<Equipment>();
      equipment->equipementType = slot;
      equipment->equippedByDefault = byDefault;
      equipment->templateName = name + "Piece";
      equipment->equipmentTemplate = piece;
      o.AddComponent<hero_testing::MessageRecorder>();
    });
    // The item's creation resets its counters.
    object->GetComponent<game::StoreItem>()->quantity = quantity;
    return object->GetComponent<Equipment>();
  }

  [[nodiscard]] static std::vector<std::string> EquipMessages() {
    std::vector<std::string> out;
    for (const auto& heard : HeardLog())
      if (heard.message == "OnEquip" || heard.message == "OnDequip") out.push_back(heard.object + ":" + heard.message);
    return out;
  }
};

TEST_F(EquipmentTest, EquippingTakesTheSlotRaisesTheEventAndReleasesThePreviousItem) {
  Equipment* old = Item("OldHelmet", Slot::Helmet);
  Equipment* bought = Item("NewHelmet", Slot::Helmet);
  std::vector<Equipment*> raised;
  Equipment::onEquippedTemplateChanged().Add([&](Equipment* e) { raised.push_back(e); });
  old->Equip(false);
  // Equipping the old helmet leaves its own message and report behind; both lists are emptied so
  // that the checks below see the purchase alone.
  HeardLog().clear();
  achievements->achievementReports.clear();

  bought->SendMessage("OnStoreItemPurchased", engine::Value(bought->GetComponent<game::StoreItem>()));

  EXPECT_EQ(Equipment::GetEquippedEquipment(Slot::Helmet), bought);
  EXPECT_TRUE(bought->FreeArmour());
  EXPECT_EQ(raised.back(), bought);
  EXPECT_EQ(EquipMessages(), (std::vector<std::string>{"OldHelmet:OnDequip", "NewHelmet:OnEquip"}));
  EXPECT_EQ(old->EquipmentTemplate(), nullptr) << "the released item drops its template";
  EXPECT_EQ(Reports(), (std::vector<std::string>{"helmet=1"}));
  EXPECT_TRUE(bought->IsEquipped());
  EXPECT_FALSE(old->IsEquipped());
}

TEST_F(EquipmentTest, StoreMessagesEquipByTheirOwnRules) {
  struct Row {
    const char* message;
    int quantity;
    bool equips;
    bool freeArmour;
  };
  // Purchase and selection equip with one unit and refuse with none, a trial equips even at
  // quantity 0, and a gift does not equip although a unit is held. Of the equipping rows, the
  // purchase alone marks the armour as free.
  const Row rows[] = {
      {"OnStoreItemPurchased", 1, true, true},     {"OnStoreItemPurchased", 0, false, false},
      {"OnStoreItemSelected", 1, true, false},     {"OnStoreItemSelected", 0, false, false},
      {"OnStoreItemTrialStarted", 0, true, false}, {"OnStoreItemGifted", 1, false, false},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.message) + " x" + std::to_string(row.quantity));
    // The items pile up in one world as Vest0 to Vest5, so a refusing row finds an earlier vest in
    // the slot; the check therefore compares with this row's item, not with null.
    Equipment* item = Item("Vest" + std::to_string(index++), Slot::Kevlar, false, row.quantity);
    // Starts the flag at the opposite of the expected value: the purchase row expects true and
    // begins at false, so passing means the handler wrote it.
    item->freeArmour = !row.freeArmour;
    item->SendMessage(row.message, engine::Value(item->GetComponent<game::StoreItem>()));
    EXPECT_EQ(Equipment::GetEquippedEquipment(Slot::Kevlar) == item, row.equips);
    if (row.equips) {
      EXPECT_EQ(item->FreeArmour(), row.freeArmour);
    }
  }
}

TEST_F(EquipmentTest, ReEquippingTheSameItemReleasesNothing) {
  Equipment* gun = Item("Rifle", Slot::Weapon);
  gun->Equip(false);
  gun->SendMessage("OnStoreItemSelected", engine::Value(gun->GetComponent<game::StoreItem>()));
  EXPECT_EQ(EquipMessages(), (std::vector<std::string>{"Rifle:OnEquip", "Rifle:OnEquip"}));
  EXPECT_NE(gun->EquipmentTemplate(), nullptr);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"new_gun=1", "new_gun=1"}));
}

TEST_F(EquipmentTest, RestoringTheSavedEquipmentReleasesTheDefaultQuietly) {
  // Before any first frame, as the store restores its save.
  Equipment* standard = Item("StandardVest", Slot::Kevlar, true);
  Equipment* saved = Item("SavedVest", Slot::Kevlar);
  EXPECT_TRUE(standard->IsEquipped()) << "a default item counts as equipped in an empty slot";
  // The saved item is marked first and the default released after it, all before a frame runs. The
  // log then holds no OnDequip for the default, and no report is queued, unlike after
  // Equip(false).
  saved->GetComponent<game::StoreItem>()->SetEquipped(true);
  standard->GetComponent<game::StoreItem>()->SetEquipped(false);
  standard->Dequip(true);
  Frame();
  EXPECT_EQ(Equipment::GetEquippedEquipment(Slot::Kevlar), saved);
  EXPECT_EQ(EquipMessages(), (std::vector<std::string>{"SavedVest:OnEquip"}));
  EXPECT_TRUE(Reports().empty());
  EXPECT_NE(standard->EquipmentTemplate(), nullptr) << "the default keeps its template";
}

TEST_F(EquipmentTest, ADefaultItemFillsItsEmptySlotWithoutAReport) {
  Equipment* standard = Item("StandardGun", Slot::Weapon, true);
  // Nothing calls Equip here; the frame is what lets the default item claim its slot, after which
  // its equippedByDefault flag is cleared.
  Frame();
  EXPECT_EQ(Equipment::GetEquippedEquipment(Slot::Weapon), standard);
  EXPECT_FALSE(standard->equippedByDefault);
  EXPECT_TRUE(Reports().empty());
  // Item gives the store entry's ID and title the same text, so this does not tell which of the
  // two supplies the label.
  EXPECT_EQ(standard->GetAnalyticsEventDetailString(), "StandardGun");
}

TEST_F(EquipmentTest, AnItemWithoutAStoreEntryTakesItsObjectsNameAsLabel) {
  auto* equipment = Make("Loose", [](engine::GameObject& o) { o.AddComponent<Equipment>(); })->GetComponent<Equipment>();
  Frame();
  EXPECT_EQ(equipment->GetAnalyticsEventDetailString(), "Loose");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Equipment.Start(): analyticsEventDetailString not properly set. game object: Loose"));
}

TEST_F(EquipmentTest, ATemplateNameThatNamesNothingStillTakesTheSlotAndSaysSo) {
  Equipment* item = Item("Ghost", Slot::Helmet);
  // Dropping the ready template leaves the name to find one by. When that fails the slot is still
  // filled, so code asking for the equipped template must expect null even then.
  item->equipmentTemplate = nullptr;
  item->templateName = "NoSuchHelmet";
  item->Equip(false);
  EXPECT_EQ(Equipment::GetEquippedEquipment(Slot::Helmet), item);
  EXPECT_EQ(Equipment::GetEquippedTemplate(Slot::Helmet), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "Equipment.Equip(): No template named NoSuchHelmet"));
}

TEST_F(EquipmentTest, TheArmoryTriggerActivatesOnItsWeaponAndResetsOnAnother) {
  achievements->achievementsEventIDMap["gun_nut"];
  Make("Trigger", [](engine::GameObject& o) {
    auto* trigger = o.AddComponent<game::ArmoryAchievementTrigger>();
    trigger->requireWeapon = "RiflePiece";
    trigger->achievementID = "gun_nut";
  });
  Equipment* rifle = Item("Rifle", Slot::Weapon);
  Equipment* pistol = Item("Pistol", Slot::Weapon);
  // Counts afresh on each call, as the reset takes entries out of the queue. The id and type
  // filter is needed because equipping a weapon also queues its own new_gun report.
  const auto activations = [&] {
    int count = 0;
    for (const auto& r : achievements->achievementReports)
      count += r.id == "gun_nut" && r.type == game::InGameAchievementManager::AchievementReport::Type::Activate;
    return count;
  };
  rifle->Equip(false);
  EXPECT_EQ(activations(), 1);
  pistol->Equip(false);
  EXPECT_EQ(activations(), 0) << "the reset drops the pending activation";
}

// ---- The hero's gun follows the weapon slot ----

struct EquippedGunTest : hero_testing::ShootingFixture {};

TEST_F(EquippedGunTest, AnEquippedWeaponChangeSwapsTheHerosGun) {
  engine::GameObject* rifle = GunTemplate("Rifle");
  engine::GameObject* shotgun = GunTemplate("Shotgun", [](game::PlayerGun& g) { g.roundsPerClip = 8; });
  MakeShooter(rifle);
  ASSERT_EQ(shooter->CurrentGunTemplate(), rifle);
  // No slot is set, so the item uses the default of equipementType; it has no store entry either,
  // and the swap works without one.
  auto* item = Make("ShotgunItem", [&](engine::GameObject& o) {
                 auto* e = o.AddComponent<Equipment>();
                 e->equipmentTemplate = shotgun;
               })->GetComponent<Equipment>();
  item->Equip(false);
  EXPECT_EQ(shooter->CurrentGunTemplate(), shotgun);
  EXPECT_EQ(Clip(), 8);
  // The template changes at once, but the guns under the hero are counted after a frame has
  // passed.
  Frame(kTick);
  EXPECT_EQ(hero->GetComponentsInChildren<game::PlayerGun>().size(), 1u) << "the old gun is gone";
}

TEST_F(EquippedGunTest, AnEquippedWeaponAtStartBeatsTheStartingGun) {
  engine::GameObject* shotgun = GunTemplate("Shotgun");
  auto* item = Make("ShotgunItem", [&](engine::GameObject& o) {
                 auto* e = o.AddComponent<Equipment>();
                 e->equipmentTemplate = shotgun;
               })->GetComponent<Equipment>();
  // Equipping comes before MakeShooter, the reverse of the test above, so the shooter has to find
  // the weapon already in the slot instead of hearing of a change.
  item->Equip(true);
  MakeShooter(GunTemplate("Rifle"));
  EXPECT_EQ(shooter->CurrentGunTemplate(), shotgun);
}

// ---- The helmet that flies off ----

TEST_F(EquipmentTest, AHelmetWithoutAnEffectFallsAwayAsABlinkingBody) {
  engine::GameObject* helmet = Make("Helmet", [](engine::GameObject& o) {
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<game::BlinkerParameters>();
    auto* h = o.AddComponent<game::Helmet>();
    h->flyOffAchievementID = "hat_trick";
  });
  // PutOn makes the body kinematic, so physics does not move it while worn; FlyOff gives it back
  // to physics and moves the helmet under the bin.
  helmet->SendMessage("PutOn");
  EXPECT_TRUE(helmet->GetComponent<engine::Rigidbody>()->isKinematic);
  helmet->SendMessage("FlyOff");
  EXPECT_FALSE(helmet->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(helmet->transform()->parent(), world.Find("DynamicBin")->transform());
  EXPECT_EQ(Reports(), (std::vector<std::string>{"hat_trick=1"}));
}

TEST_F(EquipmentTest, AHelmetWithAnEffectIsReplacedByIt) {
  engine::GameObject* puff = Template("Puff");
  engine::GameObject* helmet = Make("Helmet", [&](engine::GameObject& o) {
    o.AddComponent<game::Helmet>()->overrideFlyOffEffect = puff;
  });
  // A position away from the origin, so that a copy left at its default place would fail the
  // check.
  helmet->transform()->SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
  helmet->SendMessage("FlyOff");
  EXPECT_TRUE(helmet->IsDestroyed());
  // The fixture creates the bin empty, so the effect's copy is its first child.
  engine::GameObject* copy = world.Find("DynamicBin")->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
