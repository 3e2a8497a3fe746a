#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The component of a helmet template: where on the hero's body it sits, and how it leaves when
// the helmet is knocked off. So far it rides on the head and falls away as a physics body or is
// replaced by its effect; the blink and start velocity of its flight come with the armory.
class Helmet final : public engine::Behaviour {
 public:
  // Scene data.
  std::string attachNodeName;
  engine::Ref<engine::GameObject> overrideFlyOffEffect;
  std::string flyOffAchievementID;

  void PutOn();
  void FlyOff();
};

void RegisterHelmetClass();

}  // namespace game
