#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BlinkerParameters;
class InitialVelocity;

// The component of a helmet template: where on the hero's body it sits, and how it leaves when
// the helmet is knocked off: replaced by its effect, or falling away as a blinking physics body
// with its start velocity.
class Helmet final : public engine::Behaviour {
 public:
  // Scene data.
  std::string attachNodeName;
  engine::Ref<engine::GameObject> overrideFlyOffEffect;
  std::string flyOffAchievementID;
  // Its own, and the dynamic bin's transform, found when it is created.
  engine::Ref<BlinkerParameters> blinkerParameters;
  engine::Ref<InitialVelocity> initialVelocity;
  engine::Ref<engine::Transform> dynamicBin;

  void PutOn();
  void FlyOff();

  void Awake() override;
};

void RegisterHelmetClass();

}  // namespace game
