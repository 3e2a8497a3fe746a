/*
 * Drives store items through buying, using, gifting, selecting and trials, and checks the
 * counters, the wallet, the messages and the notices that follow. Most tests build items with
 * Item(), set their links and fields, and only then call Open(), which runs the items' Awake and
 * registers the store. The held amount is quantity minus quantityUsed, kept on the item itself or
 * at the end of its sharedQuantity chain. Wallet and Store are reached through static calls, so
 * coins are set after Open() and before the step under test.
 */
#include "store/catalogue/store_item.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/persistence/save_game_manager.h"
#include "progression/achievements/notification_manager.h"
#include "progression/missions/mission_events.h"
#include "store/catalogue/store.h"
#include "store/store_fixture.h"
#include "store/wallet/wallet.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::Store;
using game::StoreItem;
using game::Wallet;
using store_testing::ItemMessages;
using store_testing::StoreWorld;
using PurchaseType = game::StoreItem::PurchaseType;

// StoreWorld supplies the world, the store, the menus and Item(); as a base of the fixture it is
// built anew for each test.
struct StoreItemTest : testing::Test, StoreWorld {};

struct UseCase {
  const char* name;
  int held;
  int coins;
  bool used;
  int heldAfter;
  int coinsAfter;
  bool menuShown;
  // The analytics reports expected in order. An empty list also means that no purchase took place,
  // which the test uses for the purchased message.
  std::vector<std::string> reports;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const UseCase& c) { return out << c.name; }

// A consumable of 3 per purchase at 50 coins.
const std::vector<UseCase> kUses = {
    {"AHeldUnitIsSpent", 2, 0, true, 1, 0, false, {}},
    {"AnEmptyItemIsBoughtForCoinsAndOneUnitSpent", 0, 60, true, 2, 10, false, {"big_spender=50", "armory_purchase=1"}},
    {"ExactlyEnoughCoinsBuy", 0, 50, true, 2, 0, false, {"big_spender=50", "armory_purchase=1"}},
    {"TooFewCoinsShowTheMenuAndSpendNothing", 0, 49, false, 0, 49, true, {}},
};

struct UseItemTest : StoreItemTest, testing::WithParamInterface<UseCase> {};

// Traces one UseItem() call. With 0 held and 60 coins, the purchase costs 50 and grants 3, then
// one unit is spent, which leaves 10 coins and 2 units. With 49 coins nothing changes and the
// NotEnoughCoins menu opens.
TEST_P(UseItemTest, UsesOrBuys) {
  const UseCase& c = GetParam();
  StoreItem* grenades = Item("grenades", PurchaseType::Consumable, 50, 3);
  Open();
  grenades->SetQuantity(c.held);
  Wallet::SetCoins(c.coins);
  std::vector<int> told;
  // Added after SetQuantity, so the list holds only the changes UseItem() makes.
  grenades->onQuantityChanged.Add([&told](std::int32_t quantity) { told.push_back(quantity); });

  EXPECT_EQ(grenades->UseItem(), c.used);
  EXPECT_EQ(grenades->GetQuantity(), c.heldAfter);
  EXPECT_EQ(Wallet::GetCoins(), c.coinsAfter);
  EXPECT_EQ(menus->IsCurrentMenu("NotEnoughCoins"), c.menuShown);
  EXPECT_EQ(Reports(), c.reports);
  auto* messages = grenades->gameObject()->GetComponent<ItemMessages>();
  EXPECT_EQ(messages->purchased, c.reports.empty() ? 0 : 1);
  if (c.used) {
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), c.heldAfter) << "the last change tells the new quantity";
  } else {
    EXPECT_TRUE(told.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Consumables, UseItemTest, testing::ValuesIn(kUses),
                         [](const testing::TestParamInfo<UseCase>& info) { return info.param.name; });

// The links run leaf to middle to root, with aside hanging off the root on a branch of its own.
// All four read the root's counters, but only the items on the path from the root to the used one
// are told of a change.
TEST_F(StoreItemTest, AChainOfThreeSharesTheRootsCountersAndTellsThePathRootFirst) {
  StoreItem* root = Item("ammo", PurchaseType::Consumable, 10, 5);
  StoreItem* middle = Item("ammo_pack", PurchaseType::Consumable, 10, 5);
  StoreItem* leaf = Item("ammo_crate", PurchaseType::Consumable, 10, 5);
  StoreItem* aside = Item("ammo_gift", PurchaseType::Consumable, 10, 5);
  // The links are set before Open(), since Awake already walks the chain.
  middle->sharedQuantity = root;
  leaf->sharedQuantity = middle;
  aside->sharedQuantity = root;
  Open();
  std::vector<std::string> told;
  for (StoreItem* item : {root, middle, leaf, aside})
    item->onQuantityChanged.Add(
        [&told, item](std::int32_t quantity) { told.push_back(item->storeItemID + "=" + std::to_string(quantity)); });
  // Exactly the price of one purchase, so the 5 units can have been bought only once.
  Wallet::SetCoins(10);

  EXPECT_TRUE(leaf->UseItem());
  for (StoreItem* item : {root, middle, leaf, aside}) EXPECT_EQ(item->GetQuantity(), 4) << item->storeItemID;
  // Spending raises quantityUsed and leaves quantity alone: 5 granted minus 1 used gives the 4
  // that every linked item reports.
  EXPECT_EQ(root->quantity, 5);
  EXPECT_EQ(root->quantityUsed, 1);
  EXPECT_EQ(leaf->quantity, 0) << "a linked item's own counters stay";
  // The path is told twice, first of the 5 units bought and then of the 4 left after one is spent.
  // The item aside is missing although its quantity changed too.
  EXPECT_EQ(told, (std::vector<std::string>{"ammo=5", "ammo_pack=5", "ammo_crate=5", "ammo=4", "ammo_pack=4",
                                            "ammo_crate=4"}));
  EXPECT_EQ(Store::GetItemQuantity("ammo_gift"), 4);
}

TEST_F(StoreItemTest, CountersNeverGoNegative) {
  StoreItem* item = Item("medkit", PurchaseType::Consumable, 10, 1);
  Open();
  item->SetQuantity(2);
  // Taking 5 from 2 stops at empty: quantityUsed rises no further than quantity.
  item->ChangeQuantityBy(-5);
  EXPECT_EQ(item->GetQuantity(), 0);
  EXPECT_EQ(item->quantity, item->quantityUsed);
  // Taking from an empty item must leave no debt behind, or the next SetQuantity(1) would not give
  // exactly one unit.
  item->ChangeQuantityBy(-5);
  item->SetQuantity(1);
  EXPECT_EQ(item->quantity, item->quantityUsed + 1);
}

TEST_F(StoreItemTest, ALoopingSharedChainIsReportedAndEndsWhereItLoops) {
  StoreItem* a = Item("loop_a", PurchaseType::Consumable, 10, 1);
  StoreItem* b = Item("loop_b", PurchaseType::Consumable, 10, 1);
  a->sharedQuantity = b;
  b->sharedQuantity = a;
  // The capture starts before Open(), because the loop is reported from Awake.
  LogCapture log;
  Open();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "StoreItem.Awake(): the shared quantity of loop_a leads back to"));
  // From loop_a the walk reaches loop_b, whose link leads back to loop_a, so it stops there and
  // the 3 units land in loop_b's counters.
  a->ChangeQuantityBy(3);
  EXPECT_EQ(a->GetQuantity(), 3);
  EXPECT_EQ(b->quantity, 3) << "the last item before the loop holds the counters";
}

TEST_F(StoreItemTest, ARealMoneyItemIsNotSoldButCanBeGifted) {
  StoreItem* bundle = Item("bundle", PurchaseType::OnceOff, 10, 2);
  bundle->currencyType = StoreItem::CurrencyType::RealWorld;
  StoreItem* helmet = Item("helmet", PurchaseType::OnceOff, 10, 1);
  bundle->prerequisites = {helmet};
  Open();
  // Far more than the cost of 10, so the refusal comes from the currency type and not from a lack
  // of coins.
  Wallet::SetCoins(100);
  EXPECT_FALSE(bundle->StartPurchase());
  EXPECT_EQ(Wallet::GetCoins(), 100);
  EXPECT_FALSE(menus->IsCurrentMenu("NotEnoughCoins"));
  // A gift passes by the currency check and grants the amount of one purchase, here 2.
  bundle->Gift();
  EXPECT_EQ(bundle->GetQuantity(), 2);
  EXPECT_EQ(bundle->gameObject()->GetComponent<ItemMessages>()->gifted, 1);
  EXPECT_EQ(helmet->gameObject()->GetComponent<ItemMessages>()->upgraded, 1) << "each prerequisite hears of it";
}

TEST_F(StoreItemTest, CreationSetsThePriceLabelAndTheOwnedGrant) {
  StoreItem* pack = Item("coins_pack", PurchaseType::Consumable, 30, 3);
  // Differs from the cost of 30 so that the check below shows which of the two prices GetCost()
  // returns.
  pack->costPaidVersion = 20;
  pack->displayTitle = "Coin Pack";
  StoreItem* pistol = Item("pistol", PurchaseType::Owned, 0, 1);
  pistol->displayTitle = "Pistol";
  Open();
  EXPECT_EQ(pack->GetCost(), 30);
  EXPECT_EQ(pack->GetCostText(), "r30");
  // The pack of 3 adds its amount to the title, while the single pistol gives the title alone.
  EXPECT_EQ(pack->GetAnalyticsEventDetailString(), "Coin Pack 3");
  EXPECT_EQ(pistol->GetAnalyticsEventDetailString(), "Pistol");
  // An item of type Owned holds its unit as soon as the store is open, without a purchase, and
  // can't be bought again.
  EXPECT_TRUE(pistol->GetOwned());
  EXPECT_EQ(pistol->GetQuantity(), 1);
  EXPECT_FALSE(pistol->CanPurchase());
  EXPECT_TRUE(pack->CanPurchase());
}

TEST_F(StoreItemTest, PrerequisitesCountOwnedItems) {
  StoreItem* smg = Item("smg", PurchaseType::OnceOff, 10, 1);
  StoreItem* rifle = Item("rifle", PurchaseType::OnceOff, 10, 1);
  StoreItem* minigun = Item("minigun", PurchaseType::OnceOff, 10, 1);
  StoreItem* free = Item("free", PurchaseType::OnceOff, 10, 1);
  minigun->prerequisites = {smg, rifle};
  minigun->requiredPrerequisiteCount = 2;
  free->requiredPrerequisiteCount = 3;
  Open();
  EXPECT_FALSE(minigun->ArePrerequisitesMet());
  EXPECT_EQ(minigun->GetPrerequisitesLeft(), 2);
  smg->Gift();
  rifle->Gift();
  EXPECT_TRUE(minigun->ArePrerequisitesMet());
  EXPECT_TRUE(free->ArePrerequisitesMet()) << "an empty list is met";
  // The two answers part for an empty list: the prerequisites count as met, yet the number left is
  // still the full required count. A caller can't take "none left" and "met" as the same test.
  EXPECT_EQ(free->GetPrerequisitesLeft(), 3);
}

TEST_F(StoreItemTest, TheStoreFindsItemsByIdAndLogsUnknownIds) {
  StoreItem* first = Item("helmet", PurchaseType::OnceOff, 10, 1);
  Item("helmet", PurchaseType::OnceOff, 10, 1);
  LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Store: Two items have the same storeItemID helmet"));
  EXPECT_EQ(Store::GetStoreItem("helmet"), first);
  // The second helmet is reported but stays in the list; lookups by id give the first one.
  EXPECT_EQ(Store::GetStoreItems().size(), 2u);
  EXPECT_EQ(Store::GetStoreItem("kevlar"), nullptr);
  // An unknown id counts as 0 held and logs an error, so a mistyped id shows up in the log and not
  // as a crash.
  EXPECT_EQ(Store::GetItemQuantity("kevlar"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Store.GetItemQuantity(): Item is not in the store, possible wrong ID defined. ID: kevlar"));
  EXPECT_FALSE(Store::GetItemOwned("helmet"));
  first->Gift();
  EXPECT_TRUE(Store::GetItemOwned("helmet"));
  EXPECT_EQ(Store::GetTotalOwned(StoreItem::Category::Coins), 1);
}

TEST_F(StoreItemTest, ALaterStoreRemovesItselfAndLeavesTheFirst) {
  Open();
  auto* later = world.CreateGameObject("Store2")->AddComponent<Store>();
  // The later store is already disabled when AddComponent returns, and the static instance still
  // points to the first.
  EXPECT_FALSE(later->enabled());
  EXPECT_EQ(Store::storeManagerInstance(), store);
}

}  // namespace

namespace {

TEST_F(StoreItemTest, APurchasePlaysItsSoundTellsTheItemAndSavesTheStore) {
  world.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
  int saves = 0;
  game::SaveGameManager::RegistrationHelper(game::SaveGameManager::onStoreItemPurchasedEvent(), nullptr,
                                            [&saves](const std::string&, const std::string&, bool) { ++saves; });
  StoreItem* helmet = Item("helmet", PurchaseType::OnceOff, 40, 1);
  // Added before Open() and not assigned to the item, so that the item has to find it.
  engine::AudioSource* source = helmet->gameObject()->AddComponent<engine::AudioSource>();
  helmet->purchaseSound = Clip("purchase");
  helmet->selectedSound = Clip("select");
  Open();
  EXPECT_EQ(helmet->audioSource.Get(), source) << "found on the item's object";
  Wallet::SetCoins(40);

  helmet->Selected();
  EXPECT_EQ(helmet->GetQuantity(), 1) << "an item not held is bought when selected";
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(source->clip->name(), "purchase");
  EXPECT_TRUE(source->isPlaying());
  auto* messages = helmet->gameObject()->GetComponent<ItemMessages>();
  EXPECT_EQ(messages->purchased, 1);

  // The balance is now 0, so a second purchase could not succeed; the select sound and the
  // unchanged save count show that none was tried.
  helmet->Selected();
  EXPECT_EQ(messages->selected, 1) << "a held item is selected, not bought again";
  EXPECT_EQ(source->clip->name(), "select");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Wallet::GetCoins(), 0);
}

}  // namespace

namespace {

TEST_F(StoreItemTest, GiftsAndTrialsQueueTheirNoticesAndSpendingOrLoadingClearsTheAffordableOnes) {
  auto* notifications = world.CreateGameObject("Notifications")->AddComponent<game::NotificationManager>();
  StoreItem* helmet = Item("helmet", PurchaseType::OnceOff, 10, 1);
  helmet->showUnlockedNotificationOnGift = true;
  StoreItem* kevlar = Item("kevlar", PurchaseType::OnceOff, 10, 1);
  Open();
  helmet->Gift();
  kevlar->Gift();
  ASSERT_EQ(notifications->unlockedStoreItems.size(), 1u) << "only the item that asks for it";
  EXPECT_EQ(notifications->unlockedStoreItems.front().Get(), helmet);

  int ended = 0;
  kevlar->onTrialEnded.Add([&ended] { ++ended; });
  // Four missions take the counter from 2 down to -2. It isn't held at 0, so the end of the trial
  // must be noticed as it is crossed and not on each mission that finds it used up.
  kevlar->trialMissionCounter = 2.0f;
  for (int mission = 0; mission < 4; ++mission) game::MissionEvents::OnMissionEnd();
  EXPECT_EQ(ended, 1) << "once, at the mission that ran it out";
  EXPECT_EQ(kevlar->trialMissionCounter, -2.0f);
  EXPECT_EQ(notifications->trialEndedNotification.size(), 1u);

  notifications->ShowNotification(kevlar);
  Wallet::SetCoins(10);
  ASSERT_TRUE(Wallet::SpendCoins(5));
  EXPECT_TRUE(notifications->affordableStoreItems.empty());
  // Asked for again because the spending has emptied the list; this time the store's loaded event
  // has to clear it.
  notifications->ShowNotification(kevlar);
  Store::onStoreDataLoaded().Invoke();
  EXPECT_TRUE(notifications->affordableStoreItems.empty());
  EXPECT_EQ(notifications->GetDisplayTimeLeft(), 0.0f) << "no panel to show them yet";
  EXPECT_EQ(helmet->Icon(), nullptr) << "no icon resource";
}

}  // namespace
