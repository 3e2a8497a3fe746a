/*
 * Shows a one-time notice at start and records in the preferences that it was shown. Start reads
 * the stored number, and only a missing key or a zero leads to the popup; the number is written
 * right after the popup call, whichever button the player then presses.
 */
#include "ui/popups/privacy_policy_prompt.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/storage/preference_store.h"
#include "store/web/launch_web_pages.h"
#include "ui/popups/generic_popup.h"

namespace game {

std::int32_t PrivacyPolicyPrompt::hasShownPrompt = 0;

namespace {

engine::ResetOnWorld reset([] { PrivacyPolicyPrompt::hasShownPrompt = 0; });

}  // namespace

void PrivacyPolicyPrompt::ViewPrivacyPolicy() { LaunchWebPages::LaunchTessaretPrivacyPolicyStatic(); }

void PrivacyPolicyPrompt::Start() {
  engine::PreferenceStore& preferences = engine::PreferenceStore::Instance();
  hasShownPrompt = 0;
  if (preferences.HasKey(kShownKey)) {
    hasShownPrompt = preferences.GetInt(kShownKey);
    if (hasShownPrompt != 0) return;
  }
  GenericPopup* popup = GenericPopup::GetInstance(StackOptions::Push);
  if (!popup) {
    // Nothing was shown, so the notice stays due for the next start.
    engine::Log::Warning("PrivacyPolicyPrompt.Start(): no generic popup to show the notice in");
    return;
  }
  // The callback captures this component by pointer, so the component must still exist when VIEW
  // is pressed.
  popup->ShowPopupAndTranslate(kText, "VIEW", [this] { ViewPrivacyPolicy(); }, "OK", nullptr, false, false);
  hasShownPrompt = 1;
  preferences.SetInt(kShownKey, 1);
}

void RegisterPrivacyPolicyPromptClass() {
  engine::ClassDB::Class<PrivacyPolicyPrompt, engine::Behaviour>("PrivacyPolicyPrompt")
      .Method("ViewPrivacyPolicy", &PrivacyPolicyPrompt::ViewPrivacyPolicy);
}

}  // namespace game
