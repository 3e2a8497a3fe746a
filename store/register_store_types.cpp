/*
 * Registers the store folder's classes by calling each one's own registration function, group by
 * group. A static flag lets only the first call do the work. A new class of this folder needs its
 * call added here.
 */
#include "store/register_store_types.h"

#include "store/adverts/ad_manager.h"
#include "store/analytics/analytics_button_event_trigger.h"
#include "store/analytics/analytics_constants.h"
#include "store/analytics/analytics_event_trigger.h"
#include "store/analytics/analytics_game_phase.h"
#include "store/armory/store_menu.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/cursor/pc_custom_cursor.h"
#include "store/leaderboards/leaderboard_manager.h"
#include "store/menus/message_callback.h"
#include "store/wallet/wallet.h"
#include "store/wallet/wallet_display.h"
#include "store/web/launch_web_pages.h"

namespace game {

void RegisterStoreTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work rather than after it, so a call made from within one of these functions
  // would return at once instead of registering everything again.
  done = true;
  // Catalogue: the items before the store that gathers them.
  RegisterStoreItemClass();
  RegisterStoreClass();
  // Wallet.
  RegisterWalletClass();
  RegisterWalletDisplayClass();
  // Adverts.
  RegisterAdManagerClass();
  // Leaderboards.
  RegisterLeaderboardManagerClass();
  // Web links.
  RegisterLaunchWebPagesClass();
  // Analytics.
  RegisterAnalyticsGamePhaseClass();
  RegisterAnalyticsEventTriggerClass();
  RegisterAnalyticsButtonEventTriggerClass();
  RegisterAnalyticsConstantsClass();
  // Menus.
  RegisterStoreMenuClass();
  RegisterMessageCallbackClass();
  // The desktop crosshair.
  RegisterPCCustomCursorClass();
}

}  // namespace game
