#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class InvokerComponent;

// Presents an element with two clips of its object's animation: one that slides it onto the screen
// and one that takes it away, each with a sound and an event. It can slide off by itself after the
// slide-on clip plus an extra time, in game time or real time, and take the element away once it
// is off. Every operation answers how long the requested motion takes, so callers can chain steps.
class SlideOnOff final : public engine::Behaviour {
 public:
  static constexpr float kCrossfadeOffTime = 0.3f;

  // Scene data.
  engine::Ref<engine::AnimationClip> slideOn;
  engine::Ref<engine::AnimationClip> slideOff;  // may be missing
  engine::Ref<engine::AudioClip> slideOnSound;
  engine::Ref<engine::AudioClip> slideOffSound;
  bool automaticSlideOff = true;
  float additionalOnTime = 0.0f;
  bool forceSampleOnSlideOn = false;
  bool resetOnEnable = false;
  engine::Ref<InvokerComponent> slideOnInvoke;
  engine::Ref<InvokerComponent> slideOffInvoke;
  bool crossfadeOff = true;
  bool alwaysImmediateSlideOff = false;
  bool disableAfterSlideOff = false;
  bool objectPooled = false;
  bool realTime = false;
  bool ignoreDoubleSlides = false;
  engine::Ref<engine::AudioSource> audioComponent;  // the object's own when not set

  // State.
  float realTimeSlideOffTimer = 0.0f;  // real seconds left; 0 when no real-time slide-off is pending
  std::string slideOnName;
  std::string slideOffName;
  // Set by a slide-off that takes the element away; a slide-on clears it.
  bool disabling = false;
  engine::Ref<engine::Animation> animation;

  // Restarts the slide-on clip (unless ignoring double slides holds it), plays its sound, arms the
  // automatic slide-off and fires the slide-on event; answers the clip's length, 0 without one.
  float SlideOn();
  float SlideOff() { return SlideOff(false); }
  // Unforced during the slide-on, the slide-off waits for the slide-on's end; answers the seconds
  // until the element is off.
  float SlideOff(bool force);
  // Sliding on or held on, or sliding off and not yet at the slide-off clip's end.
  [[nodiscard]] bool OnScreen() const;
  [[nodiscard]] float GetSlideOnLength() const;
  [[nodiscard]] float GetSlideOnTimeLeft() const;
  [[nodiscard]] float GetSlideOffLength() const;
  [[nodiscard]] float GetSlideOffTimeLeft() const;
  // Each stops the other clip and holds a pose, with nothing playing and no slide-off pending.
  void ResetAtStartOfOn();  // hidden, before a slide-on
  void ResetAtEndOfOn();    // shown
  void ResetAtStartOfOff(); // shown
  void ResetAtEndOfOff();   // hidden
  void ResetAt(const std::string& animationName, float normalizedTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] engine::AnimationState* State(std::string_view name) const;
  [[nodiscard]] static bool Active(const engine::AnimationState* state);
  [[nodiscard]] static float TimeLeft(const engine::AnimationState* state);
  void ArmSlideOff(float seconds);
  void PlaySound(engine::AudioClip* clip) const;
  void StopAnimation(std::string_view name) const;
  void TakeAway();
};

void RegisterSlideOnOffClass();

}  // namespace game
