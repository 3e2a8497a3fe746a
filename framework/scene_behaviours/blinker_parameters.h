#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AnimationClip;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

// Makes its object's renderers flash before the object is removed: a blink takes a pooled Blinker
// effect that plays the blink clip over the targets. One blink per life unless multiBlink; a
// reused pooled object starts a new life with the pool's "Start".
class BlinkerParameters final : public engine::Behaviour {
 public:
  enum class BlinkEvent : std::int32_t {
    Start = 0, OnCollisionEnter = 1, OnTimeout = 2, OnShot = 3, OnBlinkEvent = 4, OnCustomTimeout = 5
  };

  // Scene data.
  // The blink pattern; its length is the blink's length.
  engine::Ref<engine::AnimationClip> animationClip;
  std::vector<engine::Ref<engine::Renderer>> targets;
  bool blinkOnStart = false;
  bool recycleAfterBlink = false;
  // Removal gives the object back to the pool (else deactivates it).
  bool pooled = true;
  bool multiBlink = false;
  // The template carrying a Blinker, taken from the pool for each blink.
  engine::Ref<engine::GameObject> blinker;
  bool startTargetsVisible = true;
  bool spawnBlinkOverEffect = false;
  BlinkEvent startBlinkWhen = BlinkEvent::Start;
  float timeout = 1.0f;
  engine::Ref<engine::GameObject> blinkOverEffect;
  // Where blinkOverEffect is placed; defaults to the own transform.
  engine::Ref<engine::Transform> effectSpawn;

  // A blink has been started in this life.
  bool blinkingStarted = false;

  // Starts the blink and answers its length in seconds; 0 when no blink starts.
  float StartBlink();
  void OnBlinkEvent();
  void CustomTimeout();
  void BlinkOver();
  void Disable();
  void OnShot();
  void OnEndOfLevelAutoPool();

  void Awake() override;
  // Also run again by the pool's "Start" on reuse.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void WarnNoBlinker() const;
};

void RegisterBlinkerParametersClass();

}  // namespace game
