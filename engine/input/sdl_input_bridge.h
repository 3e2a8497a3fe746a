#pragma once

#include <cstdint>

#include "engine/core/math_types.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace engine {

class InputSystem;
class World;

// Hands SDL's events to the world's input and application notifications, in the form the
// scripted input gives them:
//  - mouse motion and buttons move the pointer and press Mouse0-Mouse6 (SDL's left, right,
//    middle, X1, X2); the game's input manager makes the touch and hover records from them.
//    Touches reach the game as the mouse SDL makes of them, so finger events are left alone;
//  - the wheel adds scroll travel (away from the user positive, whatever the system's direction);
//  - keys press their key codes (the "Jump" and "Shoot" axes read Space and Mouse0); key repeats
//    are not new presses; the system's back key is Escape;
//  - focus lost or the window minimised pause the application, focus back and the window restored
//    resume it. Each change of focus and of pause is sent once, whatever order SDL reports them in.
// Positions are turned into screen pixels from the bottom left: SDL gives window points from the
// top left, and the window may be scaled to the screen's resolution.
class SdlInputBridge {
 public:
  explicit SdlInputBridge(World& world);

  void Handle(const SDL_Event& event);

  [[nodiscard]] bool focused() const { return focused_; }
  [[nodiscard]] bool minimised() const { return minimised_; }
  [[nodiscard]] bool applicationPaused() const { return paused_; }

  // The engine's key for an SDL key code; None for a key the engine does not name.
  [[nodiscard]] static KeyCode KeyFor(std::int32_t sdlKey);
  // The engine's mouse button (0-6) for an SDL button; -1 for one beyond.
  [[nodiscard]] static int MouseButtonFor(std::uint8_t sdlButton);

 private:
  [[nodiscard]] Vector2 ToScreen(std::uint32_t windowId, float x, float y) const;
  void SetFocus(bool focused);
  void SetMinimised(bool minimised);
  void UpdatePause();

  World& world_;
  InputSystem& input_;
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;
};

}  // namespace engine
