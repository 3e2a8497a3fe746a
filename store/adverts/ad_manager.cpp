/*
 * Keeps the interstitial block time in one file-level value, shared by all AdManager components
 * and reached through static calls.
 */
#include "store/adverts/ad_manager.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

float g_interstitialAdBlockTimer = AdManager::kAdBlockTimerStart;
// A new world begins with the full 180 seconds again, whatever was set before.
const engine::ResetOnWorld reset([] { g_interstitialAdBlockTimer = AdManager::kAdBlockTimerStart; });

}  // namespace

float AdManager::interstitialAdBlockTimer() { return g_interstitialAdBlockTimer; }
void AdManager::SetInterstitialAdBlockTimer(float seconds) { g_interstitialAdBlockTimer = seconds; }
void AdManager::ResetAdBlockTimer() { g_interstitialAdBlockTimer = kAdBlockTimerStart; }

void RegisterAdManagerClass() { engine::ClassDB::Class<AdManager, engine::Behaviour>("AdManager"); }

}  // namespace game
