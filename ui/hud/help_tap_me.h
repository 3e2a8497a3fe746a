#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Puts a tap hint over its object (an enemy, a UI zone) at the chosen moment and takes it away
// when the object is hit, killed or another event happens. While the player keeps damaging
// hinted objects, timed hints wait.
class HelpTapMe final : public engine::Behaviour {
 public:
  enum class DisplayEvents : std::int32_t {
    Start = 0,
    Timeout = 1,
    OnKill = 2,
    OnDamage = 3,
    OnSpawnTimeout = 4,
    CustomEvent = 5,
  };

  // Scene data.
  engine::Ref<engine::Transform> parentTransform;  // own transform when unset
  engine::Ref<engine::GameObject> helpAssetTemplate;
  float showTimeout = 0.0f;
  float hideTimeout = 0.0f;
  bool restartTimerOnHide = true;
  bool activated = true;
  engine::Vector3 offset{0.0f};
  DisplayEvents showWhen = DisplayEvents::Start;
  DisplayEvents hideWhen = DisplayEvents::Start;

  // State.
  engine::Ref<engine::GameObject> helpInstance;

  // Game time of the last damage to any object with a hint.
  static float lastTimeEvent;

  // Also the handlers of the messages "DisplayHelp" and "HideHelp". A hint already on screen
  // stays; no second one is made.
  void DisplayHelp();
  void HideHelp();

  // Messages.
  void OnSpawn();
  void OnKill(bool gameOver);
  void OnDamaged(OnDamagedParameters& parameters);

  void Start() override;
};

void RegisterHelpTapMeClass();

}  // namespace game
