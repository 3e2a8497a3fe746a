#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// Shows a one-time notice, once per installation, that the privacy policy has changed, with a
// button that opens the policy's page.
class PrivacyPolicyPrompt final : public engine::Behaviour {
 public:
  static constexpr std::string_view kShownKey = "PRIVACY_POLICY_SHOWN";
  static constexpr std::string_view kText =
      "Our privacy policy has changed. You can view it now or at any time from the settings menu.";

  static std::int32_t hasShownPrompt;

  void ViewPrivacyPolicy();

  void Start() override;
};

void RegisterPrivacyPolicyPromptClass();

}  // namespace game
