/*
 * Puts the scene's build values in force when a BuildParameters awakes, and takes them back to the
 * defaults, along with the accessors' caches, for each new world.
 */
#include "framework/build_config/build_parameters.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "framework/build_config/contents.h"
#include "framework/build_config/debug_configs.h"
#include "framework/build_config/platforms.h"
#include "framework/build_config/qualities.h"

namespace game {
namespace {

// The values in force and the accessors' caches start over with each world.
const engine::ResetOnWorld kReset([] {
  // These repeat the initial values in the header; change both together, or a later world starts
  // differently from the first.
  BuildParameters::platform = Platform::iOS;
  BuildParameters::content = Content::Freemium;
  BuildParameters::quality = Quality::Mobile;
  BuildParameters::debugConfig = DebugConfig::Release;
  BuildParameters::staticsSet = false;
  // All is only a placeholder: with the flag false, ReadBuildValue overwrites it before answering.
  Platforms::calculatedPlatform = Platform::All;
  Platforms::platformCalculated = false;
  Contents::calculatedContent = Content::All;
  Contents::contentCalculated = false;
  Qualities::calculatedQuality = Quality::All;
  Qualities::qualityCalculated = false;
  DebugConfigs::calculatedDebugConfig = DebugConfig::All;
  DebugConfigs::debugConfigCalculated = false;
});

}  // namespace

void BuildParameters::Awake() {
  // A host platform, when there is one, wins over the scene's setting; the other three values come
  // from the scene alone.
  platform = hostPlatform.value_or(platformSetting);
  content = contentSetting;
  quality = qualitySetting;
  debugConfig = debugConfigSetting;
  // Until this is true, ReadBuildValue answers with the defaults, logs an error and caches
  // nothing, so an early read does not pin a wrong value.
  staticsSet = true;
}

void RegisterBuildParametersClass() {
  engine::ClassDB::Class<BuildParameters, engine::Behaviour>("BuildParameters")
      .Field("platformSetting", &BuildParameters::platformSetting)
      .Field("contentSetting", &BuildParameters::contentSetting)
      .Field("qualitySetting", &BuildParameters::qualitySetting)
      .Field("debugConfigSetting", &BuildParameters::debugConfigSetting);
}

}  // namespace game
