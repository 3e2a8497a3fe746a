#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/math_types.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class CharlieZoneArenaActivator;
class Cover;
class FastDigits;
class UIElement;

// The countdown of a timebomb level, on the HUD's timer digits: it shows the time left with
// hundredths, runs only while its HUD element is enabled and the hero holds the arena's cover,
// ticks and blinks faster as the end nears, and at zero plays the explosion, releases the cover
// and, shortly after, ends the arena by force.
class TimebombTimer final : public engine::Behaviour {
 public:
  static constexpr float interval = 1.0f;

  // Scene data.
  float timeLimit = 60.0f;
  // Its lowest layer holds the digits while they blink off; it must name a layer.
  engine::LayerMask disabledLayer;
  engine::Ref<UIElement> uiElement;
  engine::Ref<engine::AudioClip> tickSound;
  engine::Ref<engine::AudioClip> explodeSound;
  // Plays both clips one-shot.
  engine::Ref<engine::AudioSource> audioSource;

  // Found: the scene's first cover point and arena, and the digits on this object.
  engine::Ref<Cover> coverPoint;
  engine::Ref<FastDigits> fastDigits;
  engine::Ref<CharlieZoneArenaActivator> charlieZoneArea;

  // State.
  std::int32_t disabledLayerIndex = 0;
  // Time left.
  float counter = 60.0f;
  std::int32_t defaultLayer = 0;
  bool flashDigits = true;
  std::int32_t timerPaused = 0;
  float speed = 1.0f;
  // Between the explosion and the end of the arena.
  float explodedTimerBuffer = 0.0f;
  bool killedAll = false;
  bool exploded = false;
  // The counter value of the last tick.
  float soundLastPlayed = std::numeric_limits<float>::max();
  bool digitsOff = false;

  void PauseTimer() { ++timerPaused; }
  void UnpauseTimer() { --timerPaused; }
  void SetTimerSpeed(float newSpeed) { speed = newSpeed; }
  // No cover point, a pause request, or nothing in the cover.
  [[nodiscard]] bool TimerPaused() const;
  // Post-load phase 1: a fresh countdown.
  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindSceneParts();
  // The whole seconds and hundredths of the counter as one number: 59.87 s shows 5987.
  void ShowTime();
  void Blink();
  // Moves the node and its descendants that are still on the blinked-off layer back.
  void ReturnBlinkedOff(engine::Transform& node) const;
  void Ticks(float t);
  void Tick(float t, float threshold, float step, bool blinking);
  void PlayOnce(const engine::Ref<engine::AudioClip>& clip);
  void Explode();

  // The next blink also brings back glyphs left on the blinked-off layer, whatever layer the
  // digits' own object shows.
  bool relayerDigits_ = false;
};

void RegisterTimebombTimerClass();

}  // namespace game
