#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "engine/render/texture.h"
#include "hero/equipment/equipment.h"

namespace game {

class TagStreamReader;
class TagStreamWriter;
class UIMenuManager;

// One catalogue entry of the armory. Its held quantity lives at the root of its shared-quantity
// chain; what a purchase, gift or selection does is carried by the other components of its
// object, which the item tells through named messages.
class StoreItem final : public engine::Behaviour {
 public:
  enum class Category : std::int32_t { All = 0, Coins = 1, Weapons = 2, Supplies = 3, Clothes = 4, Hidden = 5 };
  enum class PurchaseType : std::int32_t { OnceOff = 0, Consumable = 1, Owned = 2 };
  enum class CurrencyType : std::int32_t { InGame = 0, RealWorld = 1 };

  // The item record's tags in "store.save" ("WORL" is the file's spelling).
  static constexpr std::string_view ID_QUANTITY = "ID_QUANTITY";
  static constexpr std::string_view ID_QUANTITY_USED = "ID_QUANTITY_USED";
  static constexpr std::string_view ID_EQUIPPED = "ID_EQUIPPED";
  static constexpr std::string_view ID_REAL_WORL_PURCHASE_COUNT = "ID_REAL_WORL_PURCHASE_COUNT";
  static constexpr std::string_view ID_STORE_ITEM_END = "ID_STORE_ITEM_END";

  // Scene data.
  std::string storeItemID;
  CurrencyType currencyType = CurrencyType::InGame;
  PurchaseType purchaseType = PurchaseType::OnceOff;
  std::int32_t realWorldPurchaseCount = 0;
  // Coin price outside and inside the full content edition.
  std::int32_t cost = 0;
  std::int32_t costPaidVersion = 0;
  std::int32_t purchaseQuantity = 1;
  bool showConsumableQuantity = false;
  // The item whose counters this one uses.
  engine::Ref<StoreItem> sharedQuantity;
  bool showUnlockedNotificationOnGift = false;
  std::string displayTitle;
  std::string description;
  bool disableConfirmation = false;
  bool canBeTrialed = false;
  std::int32_t trialMissionCount = 1;
  std::string trialDescription;
  std::string trialStartedDescription;
  std::string trialEndedDescription;
  // The icon texture's name under the resource folder "StoreIcons/".
  std::string iconAsset;
  // The loaded icon, cached.
  engine::Ref<engine::Texture> icon;
  // The piece this item stands for; found on the item's object when not set.
  engine::Ref<Equipment> equipment;
  engine::Ref<engine::AudioClip> purchaseSound;
  engine::Ref<engine::AudioClip> selectedSound;
  // Found on the object or its parents when not set.
  engine::Ref<engine::AudioSource> audioSource;
  Category category = Category::Coins;
  std::vector<engine::Ref<StoreItem>> prerequisites;
  std::int32_t requiredPrerequisiteCount = 0;
  std::string notEnoughCoinsMenu = "NotEnoughCoins";
  bool alternativeCoinPurchaseAvailable = false;
  // Run time: the price in force, the own counters, the analytics label and a running trial.
  std::int32_t usedCost = 0;
  std::int32_t quantity = 0;
  std::int32_t quantityUsed = 0;
  std::string analyticsEventDetailString = "Store Item";
  float trialMissionCounter = 0.0f;
  // The main menu manager, taken in the first frame.
  engine::Ref<UIMenuManager> uiManager;

  // Raised with the held quantity after the counters change.
  engine::StaticEvent<std::int32_t> onQuantityChanged;
  engine::StaticEvent<> onTrialStarted;
  engine::StaticEvent<> onTrialEnded;

  // max(0, quantity - used) of the chain's root.
  [[nodiscard]] std::int32_t GetQuantity() const;
  // The same from this item's own counters.
  [[nodiscard]] std::int32_t GetQuantityInternal() const;
  // Makes the root hold `newQuantity`; raises nothing.
  void SetQuantity(std::int32_t newQuantity);
  // Grants (positive) or consumes (negative) units at the root, then tells every item on the
  // path from this one to the root, root first.
  void ChangeQuantityBy(std::int32_t additionQuantity);
  [[nodiscard]] bool GetOwned() const;
  [[nodiscard]] bool CanPurchase() const;
  [[nodiscard]] std::int32_t GetPrerequisitesLeft() const;
  [[nodiscard]] bool ArePrerequisitesMet() const;
  [[nodiscard]] bool AlternateCoinPurchaseAvailable() const;
  [[nodiscard]] std::int32_t GetCost() const { return usedCost; }
  // The coin glyph "r" and the price.
  [[nodiscard]] std::string GetCostText() const;
  [[nodiscard]] bool OnTrial() const { return trialMissionCounter > 0.0f; }
  // At every mission end: counts the trial down; when it runs out, raises onTrialEnded and queues
  // the trial-ended notice.
  void UpdateTrialState();
  // Loaded from "StoreIcons/" + iconAsset on first use; none when that is missing or no texture.
  [[nodiscard]] engine::Texture* Icon();
  void LoadIcon();
  // Buys one batch for coins; without enough, opens the not-enough-coins menu and answers false.
  bool StartPurchase();
  void PurchaseSuccessful(std::int32_t purchasedQuantity);
  void Selected();
  void Gift() { Gift(false, purchaseQuantity); }
  void Gift(bool playPurchasedSound, std::int32_t giftQuantity);
  void FinishUnlock(bool playPurchasedSound);
  // Consumes one unit, buying a batch first when none is held.
  bool UseItem();
  void ResetItem();
  [[nodiscard]] const std::string& GetAnalyticsEventDetailString() const { return analyticsEventDetailString; }

  // For an equippable item: equips or releases its Equipment when the state differs, as the store
  // restores the saved equipment; false without one.
  void SetEquipped(bool equipped);
  [[nodiscard]] bool IsEquipped() const;

  // The item record with this item's own counters, from "ID_QUANTITY" to "ID_STORE_ITEM_END".
  void Write(TagStreamWriter& writer) const;
  // Reads one item record up to "ID_STORE_ITEM_END" into `item`, or drops it without one. A merge
  // keeps the larger counters and leaves the equipment alone. False when the data broke off first,
  // with what was read before kept.
  static bool Read(StoreItem* item, TagStreamReader& reader, bool mergeLoad);

  // Equipment messages reach the item too; it takes no part in them.
  void OnEquip() {}
  void OnDequip() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The counters of a saved record that no item takes.
  struct Counters {
    std::int32_t quantity = 0;
    std::int32_t quantityUsed = 0;
    std::int32_t realWorldPurchaseCount = 0;
  };
  // This item, then each linked item up to the root. A link back into the path ends it there.
  void ChainPath(std::vector<StoreItem*>& path) const;
  [[nodiscard]] StoreItem* Root() const;
  [[nodiscard]] bool CoinBuyable() const;
  void PlaySound(const engine::Ref<engine::AudioClip>& sound);
};

void RegisterStoreItemClass();

}  // namespace game
