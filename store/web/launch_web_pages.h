#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Opens the outside pages that menu buttons lead to, through the platform's link opener. The
// operations are static; each has an instance twin for button bindings.
class LaunchWebPages final : public engine::Behaviour {
 public:
  // The developer's privacy-policy page; a build setting the host may replace.
  static inline std::string privacyPolicyUrl = "https://www.example.com/privacy";

  // Scene data: a preferred component always becomes the instance.
  bool preferedInstance = false;

  [[nodiscard]] static LaunchWebPages* instance();

  static void LaunchTessaretPrivacyPolicyStatic();
  void LaunchTessaretPrivacyPolicy() { LaunchTessaretPrivacyPolicyStatic(); }

  void Awake() override;
};

void RegisterLaunchWebPagesClass();

}  // namespace game
