#pragma once

#include "engine/core/component.h"

namespace game {

// The advert facade. So far only its interstitial block timer, which the store's save file
// carries and every store load restarts.
class AdManager final : public engine::Behaviour {
 public:
  static constexpr float kAdBlockTimerStart = 180.0f;

  // Seconds of real time during which interstitials are refused; 180 at start.
  [[nodiscard]] static float interstitialAdBlockTimer();
  static void SetInterstitialAdBlockTimer(float seconds);
  static void ResetAdBlockTimer();
};

void RegisterAdManagerClass();

}  // namespace game
