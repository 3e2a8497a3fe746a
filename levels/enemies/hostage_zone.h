#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class InfoMessage;
class PlayerMovement;

// A group of captors (objects tagged "Charlie" below it) and their hostages. When the last
// captor dies it frees the living hostages below it, switches off its related triggers, sends the
// hero running on and disables itself. Its banner shows on the first entry while captors live.
class HostageZone final : public engine::Behaviour {
 public:
  // Captors still alive; counted at creation.
  std::int32_t hostageTakerCount = 0;
  engine::Ref<PlayerMovement> heroMovement;
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> relatedTriggersToDisable;
  std::string actionMessage = "Rescue";
  // The banner is still to be shown.
  bool displayAcitonMessage = true;
  engine::Ref<InfoMessage> infoMessage;

  void OnKill(bool killed);
  void OnCharlieTriggerEnter();

  void Awake() override;
};

void RegisterHostageZoneClass();

}  // namespace game
