/*
 * Carries out the buying, gifting, using and saving of one armory entry. A selection runs through
 * StartPurchase to the wallet and then PurchaseSuccessful; a gift skips the payment, and both end
 * in ChangeQuantityBy followed by FinishUnlock, which raises the save event last. Quantities are
 * asked of the root of the shared chain, while Write and Read deal with the item's own counters.
 * Awake has to set the price and clear the counters before a load fills them.
 */
#include "store/catalogue/store_item.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "framework/build_config/contents.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "progression/achievements/notification_manager.h"
#include "progression/missions/mission_events.h"
#include "store/wallet/wallet.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

// No receiver is required, so an object without a handler for the message is fine.
void SendToObject(engine::GameObject* object, engine::Name message, StoreItem* item) {
  if (IsLive(object)) object->SendMessage(message, engine::Value(item), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

// The path starts with this item, so it is never empty and callers may take back() unchecked. With
// links A to B to C to B it yields A, B, C and stops, where following the links alone would never
// end.
void StoreItem::ChainPath(std::vector<StoreItem*>& path) const {
  path.clear();
  for (StoreItem* item = const_cast<StoreItem*>(this); item; item = Live(item->sharedQuantity)) {
    if (std::find(path.begin(), path.end(), item) != path.end()) break;
    path.push_back(item);
  }
}

StoreItem* StoreItem::Root() const {
  std::vector<StoreItem*> path;
  ChainPath(path);
  return path.back();
}

std::int32_t StoreItem::GetQuantity() const { return Root()->GetQuantityInternal(); }

std::int32_t StoreItem::GetQuantityInternal() const { return std::max(0, quantity - quantityUsed); }

void StoreItem::SetQuantity(std::int32_t newQuantity) {
  // The units already used are added on top so that the difference comes out right: with 3 used, a
  // new quantity of 5 stores 8, and 8 - 3 = 5 are held.
  StoreItem* root = Root();
  root->quantity = newQuantity + root->quantityUsed;
}

void StoreItem::ChangeQuantityBy(std::int32_t additionQuantity) {
  std::vector<StoreItem*> path;
  ChainPath(path);
  StoreItem* root = path.back();
  // Both counters grow: a grant raises quantity and a consumption raises quantityUsed, since
  // subtracting a negative adds. A merge that keeps the larger value of each therefore loses
  // neither grants nor uses.
  if (additionQuantity > 0) {
    root->quantity += additionQuantity;
  } else if (additionQuantity < 0) {
    root->quantityUsed -= additionQuantity;
  }
  root->quantity = std::max(root->quantity, 0);
  root->quantityUsed = std::max(root->quantityUsed, 0);
  // Consuming more than is held must not leave a debt. With quantity 5 and 3 used, taking 4 gives
  // 7 used and lifts quantity to 7; a later grant of 2 then yields 2 held instead of 0.
  root->quantity = std::max(root->quantity, root->quantityUsed);
  // The counters are final before the first handler runs, so each item on the path reports the
  // same root amount unless a handler changes it. Liveness is tested at each step because a
  // handler may destroy an item further along.
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    if (IsLive(*it)) (*it)->onQuantityChanged.Invoke((*it)->GetQuantity());
}

bool StoreItem::GetOwned() const { return GetQuantity() > 0 || purchaseType == PurchaseType::Owned; }

// A consumable can be bought again at any time, the other types only while none is held.
bool StoreItem::CanPurchase() const { return purchaseType == PurchaseType::Consumable || GetQuantity() <= 0; }

std::int32_t StoreItem::GetPrerequisitesLeft() const {
  std::int32_t owned = 0;
  for (const engine::Ref<StoreItem>& ref : prerequisites)
    if (const StoreItem* item = Live(ref); item && item->GetOwned()) ++owned;
  // With 2 required and 1 of 3 owned, 1 is left; owning all 3 gives 0, not -1.
  return std::max(0, requiredPrerequisiteCount - owned);
}

// An empty list counts as met whatever requiredPrerequisiteCount says, so the count matters only
// when prerequisites are listed.
bool StoreItem::ArePrerequisitesMet() const { return prerequisites.empty() || GetPrerequisitesLeft() == 0; }

bool StoreItem::AlternateCoinPurchaseAvailable() const { return alternativeCoinPurchaseAvailable && ArePrerequisitesMet(); }

// Prerequisites are weighed here only for RealWorld items, which also need
// alternativeCoinPurchaseAvailable; an InGame item passes at once.
bool StoreItem::CoinBuyable() const { return currencyType == CurrencyType::InGame || AlternateCoinPurchaseAvailable(); }

std::string StoreItem::GetCostText() const { return "r" + std::to_string(usedCost); }

void StoreItem::PlaySound(const engine::Ref<engine::AudioClip>& sound) {
  engine::AudioSource* source = Live(audioSource);
  if (!source) return;
  // The item has one source for its sounds, so a new one cuts off whatever that source was
  // playing.
  source->Stop();
  source->clip = sound;
  source->Play();
}

// CanPurchase is not asked here: Selected does so first, and UseItem calls only when nothing is
// held. An item that coins can't buy answers false without opening the menu.
bool StoreItem::StartPurchase() {
  engine::Log::Info("StartPurchase: {}", storeItemID);
  if (!CoinBuyable()) return false;
  if (Wallet::SpendCoins(usedCost)) {
    PurchaseSuccessful(purchaseQuantity);
    return true;
  }
  if (UIMenuManager* menus = Live(uiManager))
    menus->TransitionToMenu(notEnoughCoinsMenu, TransitionType::Back, StackOptions::Push, TransitionOptions::TransitionBoth);
  return false;
}

void StoreItem::PurchaseSuccessful(std::int32_t purchasedQuantity) {
  // The grant comes first, so receivers of the message below already see the new quantity.
  ChangeQuantityBy(purchasedQuantity);
  InGameAchievementManager::ReportAchievement("armory_purchase", 1);
  SendToObject(gameObject(), "OnStoreItemPurchased", this);
  FinishUnlock(true);
}

void StoreItem::Selected() {
  // A consumable takes this branch each time, so the selected message and sound are for items that
  // are already held.
  if (CanPurchase()) {
    StartPurchase();
    return;
  }
  SendToObject(gameObject(), "OnStoreItemSelected", this);
  // Without this test a missing clip would still stop the sound in progress, as PlaySound stops
  // the source first.
  if (Live(selectedSound)) PlaySound(selectedSound);
}

void StoreItem::Gift(bool playPurchasedSound, std::int32_t giftQuantity) {
  if (showUnlockedNotificationOnGift)
    if (NotificationManager* notifications = NotificationManager::GetInstance())
      notifications->ShowUnlockedNotification(this);
  ChangeQuantityBy(giftQuantity);
  SendToObject(gameObject(), "OnStoreItemGifted", this);
  FinishUnlock(playPurchasedSound);
}

void StoreItem::FinishUnlock(bool playPurchasedSound) {
  if (playPurchasedSound) PlaySound(purchaseSound);
  // Each live prerequisite's object learns which item was unlocked, with this item as the
  // argument.
  for (const engine::Ref<StoreItem>& ref : prerequisites)
    if (StoreItem* prerequisite = Live(ref)) SendToObject(prerequisite->gameObject(), "OnUpgrade", this);
  SaveGameManager::Trigger(SaveGameManager::onStoreItemPurchasedEvent(), false);
}

bool StoreItem::UseItem() {
  // A failed purchase consumes nothing. With none held and a batch of 5, the purchase grants 5 and
  // the line below leaves 4.
  if (GetQuantity() <= 0 && !StartPurchase()) return false;
  ChangeQuantityBy(-1);
  return true;
}

// Clears this item's own counters, not those of the root it may share; realWorldPurchaseCount
// stays.
void StoreItem::ResetItem() {
  quantity = 0;
  quantityUsed = 0;
  if (purchaseType == PurchaseType::Owned) ChangeQuantityBy(purchaseQuantity);
}

void StoreItem::Awake() {
  usedCost = Contents::content() == Content::Full ? costPaidVersion : cost;
  analyticsEventDetailString = displayTitle;
  // A batch of 5 appends " 5" to the title; a single unit leaves it bare.
  if (purchaseQuantity > 1) analyticsEventDetailString += " " + std::to_string(purchaseQuantity);
  if (!equipment.IsSet()) equipment = engine::Ref<Equipment>(GetComponent<Equipment>());
  if (!audioSource.IsSet()) audioSource = engine::Ref<engine::AudioSource>(gameObject()->GetComponentInParent<engine::AudioSource>());
  std::vector<StoreItem*> path;
  ChainPath(path);
  // ChainPath normally ends at an item without a live link, so a live link on the last item means
  // that the chain loops.
  if (StoreItem* last = Live(path.back()->sharedQuantity))
    engine::Log::Error("StoreItem.Awake(): the shared quantity of {} leads back to {}; the chain ends at {}", storeItemID,
                       last->storeItemID, path.back()->storeItemID);
  // Both counters are registered fields and could arrive with scene values; they start from zero
  // here.
  quantity = 0;
  quantityUsed = 0;
  if (purchaseType == PurchaseType::Owned) ChangeQuantityBy(purchaseQuantity);
}

void StoreItem::Start() {
  uiManager = engine::Ref<UIMenuManager>(UIMenuManager::GetInstance());
  MissionEvents::onMissionEnd().Add(this, &StoreItem::UpdateTrialState);
}

// The mission event outlives the item and would otherwise go on calling a destroyed one.
void StoreItem::OnDestroy() { MissionEvents::onMissionEnd().RemoveAll(this); }

void StoreItem::UpdateTrialState() {
  const float left = trialMissionCounter;
  trialMissionCounter = left - 1.0f;
  // Fires only on the step that reaches zero: 2 to 1 returns, 1 to 0 ends the trial, and 0 to -1
  // returns again, so one trial ends once.
  if (left <= 0.0f || trialMissionCounter > 0.0f) return;
  onTrialEnded.Invoke();
  if (NotificationManager* notifications = NotificationManager::GetInstance())
    notifications->ShowTrialEndedNotification(this);
}

engine::Texture* StoreItem::Icon() {
  // A failed load leaves nothing cached, so the next call tries again.
  if (!Live(icon)) LoadIcon();
  return Live(icon);
}

void StoreItem::LoadIcon() {
  icon = engine::Ref<engine::Texture>(engine::Resources::Load<engine::Texture>("StoreIcons/" + iconAsset));
}

void StoreItem::SetEquipped(bool equipped) {
  Equipment* piece = Live(equipment);
  // An unchanged state returns early, so Equip and Dequip run only on a real change.
  if (!piece || piece->IsEquipped() == equipped) return;
  if (equipped) {
    piece->Equip(true);
  } else {
    piece->Dequip(true);
  }
}

bool StoreItem::IsEquipped() const {
  const Equipment* piece = Live(equipment);
  return piece && piece->IsEquipped();
}

void StoreItem::Write(TagStreamWriter& writer) const {
  // Each value follows its own tag, which Read uses to tell them apart; the end tag closes the
  // record.
  writer.WriteString(ID_QUANTITY);
  writer.WriteInt32(quantity);
  writer.WriteString(ID_QUANTITY_USED);
  writer.WriteInt32(quantityUsed);
  writer.WriteString(ID_EQUIPPED);
  writer.WriteBool(IsEquipped());
  writer.WriteString(ID_REAL_WORL_PURCHASE_COUNT);
  writer.WriteInt32(realWorldPurchaseCount);
  writer.WriteString(ID_STORE_ITEM_END);
}

bool StoreItem::Read(StoreItem* item, TagStreamReader& reader, bool mergeLoad) {
  // A record without an item is read into this one and dropped.
  Counters dropped;
  // The pointers let one loop serve both cases: a record without an item is still read in full,
  // which leaves the stream at the next record.
  std::int32_t* const quantity = item ? &item->quantity : &dropped.quantity;
  std::int32_t* const used = item ? &item->quantityUsed : &dropped.quantityUsed;
  std::int32_t* const purchases = item ? &item->realWorldPurchaseCount : &dropped.realWorldPurchaseCount;
  bool counterRead = false;
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == ID_QUANTITY || tag == ID_QUANTITY_USED) {
      if (!reader.ReadInt32Into(tag == ID_QUANTITY ? quantity : used, mergeLoad)) break;
      counterRead = true;
    } else if (tag == ID_EQUIPPED) {
      bool equipped = false;
      // The flag is read even when it is not applied, since its bytes must be consumed before the
      // next tag.
      if (!reader.ReadBool(&equipped)) break;
      if (item && !mergeLoad) item->SetEquipped(equipped);
    } else if (tag == ID_REAL_WORL_PURCHASE_COUNT) {
      if (!reader.ReadInt32Into(purchases, mergeLoad)) break;
    } else if (tag == ID_STORE_ITEM_END) {
      if (item && counterRead) {
        // Restores the rule that used never exceeds quantity: a record with 3 and 5 used becomes 5
        // and 5, so 0 are held.
        item->quantity = std::max(item->quantity, item->quantityUsed);
        item->onQuantityChanged.Invoke(item->GetQuantity());
      }
      return true;
    }
  }
  return false;
}

void RegisterStoreItemClass() {
  using S = StoreItem;
  engine::ClassDB::Enum<S::Category>("StoreItem.Category", {{"All", S::Category::All},
                                                            {"Coins", S::Category::Coins},
                                                            {"Weapons", S::Category::Weapons},
                                                            {"Supplies", S::Category::Supplies},
                                                            {"Clothes", S::Category::Clothes},
                                                            {"Hidden", S::Category::Hidden}});
  engine::ClassDB::Enum<S::PurchaseType>("StoreItem.PurchaseType", {{"OnceOff", S::PurchaseType::OnceOff},
                                                                    {"Consumable", S::PurchaseType::Consumable},
                                                                    {"Owned", S::PurchaseType::Owned}});
  engine::ClassDB::Enum<S::CurrencyType>("StoreItem.CurrencyType",
                                         {{"InGame", S::CurrencyType::InGame}, {"RealWorld", S::CurrencyType::RealWorld}});
  // Gift is overloaded, so each registration needs a cast to pick its signature. The trial
  // counter, the menu manager and the events are not registered.
  engine::ClassDB::Class<S, engine::Behaviour>("StoreItem")
      .Field("storeItemID", &S::storeItemID)
      .Field("currencyType", &S::currencyType)
      .Field("purchaseType", &S::purchaseType)
      .Field("realWorldPurchaseCount", &S::realWorldPurchaseCount)
      .Field("cost", &S::cost)
      .Field("costPaidVersion", &S::costPaidVersion)
      .Field("usedCost", &S::usedCost)
      .Field("purchaseQuantity", &S::purchaseQuantity)
      .Field("showConsumableQuantity", &S::showConsumableQuantity)
      .Field("sharedQuantity", &S::sharedQuantity)
      .Field("showUnlockedNotificationOnGift", &S::showUnlockedNotificationOnGift)
      .Field("displayTitle", &S::displayTitle)
      .Field("description", &S::description)
      .Field("disableConfirmation", &S::disableConfirmation)
      .Field("canBeTrialed", &S::canBeTrialed)
      .Field("trialMissionCount", &S::trialMissionCount)
      .Field("trialDescription", &S::trialDescription)
      .Field("trialStartedDescription", &S::trialStartedDescription)
      .Field("trialEndedDescription", &S::trialEndedDescription)
      .Field("iconAsset", &S::iconAsset)
      .Field("icon", &S::icon)
      .Field("equipment", &S::equipment)
      .Field("purchaseSound", &S::purchaseSound)
      .Field("selectedSound", &S::selectedSound)
      .Field("audioSource", &S::audioSource)
      .Field("category", &S::category)
      .Field("prerequisites", &S::prerequisites)
      .Field("requiredPrerequisiteCount", &S::requiredPrerequisiteCount)
      .Field("notEnoughCoinsMenu", &S::notEnoughCoinsMenu)
      .Field("quantity", &S::quantity)
      .Field("quantityUsed", &S::quantityUsed)
      .Field("analyticsEventDetailString", &S::analyticsEventDetailString)
      .Field("alternativeCoinPurchaseAvailable", &S::alternativeCoinPurchaseAvailable)
      .Method("StartPurchase", &S::StartPurchase)
      .Method("Selected", &S::Selected)
      .Method("Gift", static_cast<void (S::*)()>(&S::Gift))
      .Method("Gift", static_cast<void (S::*)(bool, std::int32_t)>(&S::Gift))
      .Method("UseItem", &S::UseItem)
      .Method("ResetItem", &S::ResetItem)
      .Method("UpdateTrialState", &S::UpdateTrialState)
      .Method("LoadIcon", &S::LoadIcon)
      .Method("SetEquipped", &S::SetEquipped)
      .Method("OnEquip", &S::OnEquip)
      .Method("OnDequip", &S::OnDequip);
}

}  // namespace game
