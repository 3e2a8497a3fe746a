/*
 * Opens the privacy-policy page through the platform and tracks one component as the instance;
 * opening the page needs no instance.
 */
#include "store/web/launch_web_pages.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "engine/services/platform.h"
#include "framework/utilities/live.h"

namespace game {

namespace {

engine::Ref<LaunchWebPages> g_instance;
engine::ResetOnWorld reset([] { g_instance = nullptr; });

}  // namespace

LaunchWebPages* LaunchWebPages::instance() { return Live(g_instance); }

void LaunchWebPages::LaunchTessaretPrivacyPolicyStatic() { engine::Platform::OpenURL(privacyPolicyUrl); }

void LaunchWebPages::Awake() {
  // The first component to wake becomes the instance; a preferred one replaces it, and among
  // several preferred ones the last to wake stays.
  if (preferedInstance || !instance()) g_instance = this;
}

void RegisterLaunchWebPagesClass() {
  engine::ClassDB::Class<LaunchWebPages, engine::Behaviour>("LaunchWebPages")
      .Field("preferedInstance", &LaunchWebPages::preferedInstance)
      .Method("LaunchTessaretPrivacyPolicy", &LaunchWebPages::LaunchTessaretPrivacyPolicy);
}

}  // namespace game
