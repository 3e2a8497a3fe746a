#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

// A callback slot on a popup menu: whoever opens the popup stores what its button should do, and
// the button's scene event fires it.
class MessageCallback final : public engine::Behaviour {
 public:
  // None at creation. A component's operation stored here should be bound through a handle, so
  // that a destroyed owner is never called.
  std::function<void()> callback;

  void SetCallback(std::function<void()> newCallback) { callback = std::move(newCallback); }
  // Runs the stored callback; without one it logs an error.
  void FireCallback();
};

void RegisterMessageCallbackClass();

}  // namespace game
