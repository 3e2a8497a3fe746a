#include "store/catalogue/store_item.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/build_config/contents.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/utilities/live.h"
#include "hero/equipment/equipment.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "store/wallet/wallet.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

void SendToObject(engine::GameObject* object, engine::Name message, StoreItem* item) {
  if (IsLive(object)) object->SendMessage(message, engine::Value(item), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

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
  StoreItem* root = Root();
  root->quantity = newQuantity + root->quantityUsed;
}

void StoreItem::ChangeQuantityBy(std::int32_t additionQuantity) {
  std::vector<StoreItem*> path;
  ChainPath(path);
  StoreItem* root = path.back();
  if (additionQuantity > 0) {
    root->quantity += additionQuantity;
  } else if (additionQuantity < 0) {
    root->quantityUsed -= additionQuantity;
  }
  root->quantity = std::max(root->quantity, 0);
  root->quantityUsed = std::max(root->quantityUsed, 0);
  root->quantity = std::max(root->quantity, root->quantityUsed);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    if (IsLive(*it)) (*it)->onQuantityChanged.Invoke((*it)->GetQuantity());
}

bool StoreItem::GetOwned() const { return GetQuantity() > 0 || purchaseType == PurchaseType::Owned; }

bool StoreItem::CanPurchase() const { return purchaseType == PurchaseType::Consumable || GetQuantity() <= 0; }

std::int32_t StoreItem::GetPrerequisitesLeft() const {
  std::int32_t owned = 0;
  for (const engine::Ref<StoreItem>& ref : prerequisites)
    if (const StoreItem* item = Live(ref); item && item->GetOwned()) ++owned;
  return std::max(0, requiredPrerequisiteCount - owned);
}

bool StoreItem::ArePrerequisitesMet() const { return prerequisites.empty() || GetPrerequisitesLeft() == 0; }

bool StoreItem::AlternateCoinPurchaseAvailable() const { return alternativeCoinPurchaseAvailable && ArePrerequisitesMet(); }

bool StoreItem::CoinBuyable() const { return currencyType == CurrencyType::InGame || AlternateCoinPurchaseAvailable(); }

std::string StoreItem::GetCostText() const { return "r" + std::to_string(usedCost); }

void StoreItem::PlaySound(const engine::Ref<engine::AudioClip>& sound) {
  engine::AudioSource* source = Live(audioSource);
  if (!source) return;
  source->Stop();
  source->clip = sound;
  source->Play();
}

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
  ChangeQuantityBy(purchasedQuantity);
  InGameAchievementManager::ReportAchievement("armory_purchase", 1);
  SendToObject(gameObject(), "OnStoreItemPurchased", this);
  FinishUnlock(true);
}

void StoreItem::Selected() {
  if (CanPurchase()) {
    StartPurchase();
    return;
  }
  SendToObject(gameObject(), "OnStoreItemSelected", this);
  if (Live(selectedSound)) PlaySound(selectedSound);
}

void StoreItem::Gift(bool playPurchasedSound, std::int32_t giftQuantity) {
  ChangeQuantityBy(giftQuantity);
  SendToObject(gameObject(), "OnStoreItemGifted", this);
  FinishUnlock(playPurchasedSound);
}

void StoreItem::FinishUnlock(bool playPurchasedSound) {
  if (playPurchasedSound) PlaySound(purchaseSound);
  for (const engine::Ref<StoreItem>& ref : prerequisites)
    if (StoreItem* prerequisite = Live(ref)) SendToObject(prerequisite->gameObject(), "OnUpgrade", this);
  SaveGameManager::Trigger(SaveGameManager::onStoreItemPurchasedEvent(), false);
}

bool StoreItem::UseItem() {
  if (GetQuantity() <= 0 && !StartPurchase()) return false;
  ChangeQuantityBy(-1);
  return true;
}

void StoreItem::ResetItem() {
  quantity = 0;
  quantityUsed = 0;
  if (purchaseType == PurchaseType::Owned) ChangeQuantityBy(purchaseQuantity);
}

void StoreItem::Awake() {
  usedCost = Contents::content() == Content::Full ? costPaidVersion : cost;
  analyticsEventDetailString = displayTitle;
  if (purchaseQuantity > 1) analyticsEventDetailString += " " + std::to_string(purchaseQuantity);
  if (!audioSource.IsSet()) audioSource = engine::Ref<engine::AudioSource>(gameObject()->GetComponentInParent<engine::AudioSource>());
  std::vector<StoreItem*> path;
  ChainPath(path);
  if (StoreItem* last = Live(path.back()->sharedQuantity))
    engine::Log::Error("StoreItem.Awake(): the shared quantity of {} leads back to {}; the chain ends at {}", storeItemID,
                       last->storeItemID, path.back()->storeItemID);
  quantity = 0;
  quantityUsed = 0;
  if (purchaseType == PurchaseType::Owned) ChangeQuantityBy(purchaseQuantity);
}

void StoreItem::Start() { uiManager = engine::Ref<UIMenuManager>(UIMenuManager::GetInstance()); }

void StoreItem::SetEquipped(bool equipped) {
  Equipment* equipment = GetComponent<Equipment>();
  if (!IsLive(equipment) || equipment->IsEquipped() == equipped) return;
  if (equipped) {
    equipment->Equip(true);
  } else {
    equipment->Dequip(true);
  }
}

bool StoreItem::IsEquipped() const {
  const Equipment* equipment = GetComponent<Equipment>();
  return IsLive(equipment) && equipment->IsEquipped();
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
      .Method("SetEquipped", &S::SetEquipped)
      .Method("OnEquip", &S::OnEquip)
      .Method("OnDequip", &S::OnDequip);
}

}  // namespace game
