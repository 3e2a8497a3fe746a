#pragma once

#include "engine/core/component.h"

namespace game {

// Plays its object's audio source clip once whenever the object comes into view; other components
// may forward the notification as the named message "OnBecameVisible".
class PlaySoundWhenVisible final : public engine::Behaviour {
 public:
  void OnBecameVisible() override;
};

void RegisterPlaySoundWhenVisibleClass();

}  // namespace game
