#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class StoreItem;

// The queue of the small notification panels. So far its store-item and trial queues: the panels
// that show them come with the store's notifications, so nothing is shown yet and no display time
// is left.
class NotificationManager final : public engine::Behaviour {
 public:
  // First in, first out.
  std::deque<engine::Ref<StoreItem>> affordableStoreItems;
  std::deque<engine::Ref<StoreItem>> unlockedStoreItems;
  std::deque<engine::Ref<StoreItem>> trialStartedNotification;
  std::deque<engine::Ref<StoreItem>> trialEndedNotification;
  std::deque<engine::Ref<StoreItem>> adWatchNotification;

  // The newest manager created.
  [[nodiscard]] static NotificationManager* GetInstance();

  // An item that became affordable.
  void ShowNotification(StoreItem* storeItem);
  // An item unlocked or gifted.
  void ShowUnlockedNotification(StoreItem* storeItem);
  void ShowTrialStartedNotification(StoreItem* storeItem);
  void ShowTrialEndedNotification(StoreItem* storeItem);
  void ShowAdWatchTrialNotification(StoreItem* storeItem);
  // Seconds until the panels showing and the queued ones are done: 0 without panels.
  [[nodiscard]] float GetDisplayTimeLeft() const;
  // Empties the affordable queue; also on coins spent and on the store's data loaded.
  void ClearAffordableItems();
  void CoinsSpent(std::int32_t coins);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

void RegisterNotificationManagerClass();

}  // namespace game
