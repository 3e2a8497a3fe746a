#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "framework/build_config/build_values.h"

namespace game {

// Carries this build's four values (scene data of the first scene) and, when created, makes them
// the values in force. The accessors Platforms, Contents, Qualities and DebugConfigs serve them.
class BuildParameters final : public engine::Behaviour {
 public:
  Platform platformSetting = Platform::iOS;
  Content contentSetting = Content::Freemium;
  Quality qualitySetting = Quality::Mobile;
  DebugConfig debugConfigSetting = DebugConfig::Release;

  // The values in force; a later BuildParameters overwrites them, but what the accessors cached
  // stays.
  static inline Platform platform = Platform::iOS;
  static inline Content content = Content::Freemium;
  static inline Quality quality = Quality::Mobile;
  static inline DebugConfig debugConfig = DebugConfig::Release;
  static inline bool staticsSet = false;
  // The platform the host runs as, over the scene's setting (the desktop window is Standalone);
  // a host setting, kept across worlds.
  static inline std::optional<Platform> hostPlatform;

  void Awake() override;
};

// Reads one build value for its accessor: the cached value once there is one; otherwise the value
// in force, cached only when a BuildParameters has set it (else `error` is logged).
template <typename T>
T ReadBuildValue(T& calculated, bool& isCalculated, T inForce, const char* error) {
  if (isCalculated) return calculated;
  calculated = inForce;
  isCalculated = BuildParameters::staticsSet;
  if (!isCalculated) engine::Log::Error(error);
  return calculated;
}

void RegisterBuildParametersClass();

}  // namespace game
