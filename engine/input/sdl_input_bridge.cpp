/*
 * Translates SDL events into calls on the world's InputSystem and into queued focus and pause
 * notices. Handle is the way in: pointer positions pass through ToScreen, buttons through
 * MouseButtonFor and keys through KeyFor before they reach the input system. Window and
 * application events only change the focus and minimised flags, from which UpdatePause works out a
 * single paused state.
 */
#include "engine/input/sdl_input_bridge.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// KeyFor takes the first row that matches, and two SDL keys may share one engine key, as the
// keypad's Enter does with Return.
struct KeyPair {
  SDL_Keycode sdl;
  KeyCode key;
};

// Keys whose SDL code is not the engine's own number (letters, digits, space and the control
// characters share theirs).
constexpr KeyPair kNamedKeys[] = {
    {SDLK_UP, KeyCode::UpArrow},          {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_F1, KeyCode::F1},               {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},               {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},               {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},               {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},               {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},             {SDLK_F12, KeyCode::F12},
    {SDLK_RSHIFT, KeyCode::RightShift},   {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},  {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},       {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_PAUSE, KeyCode::Pause},         {SDLK_KP_ENTER, KeyCode::Return},
    // A phone's or remote's back key is the game's Escape.
    {SDLK_AC_BACK, KeyCode::Escape},
};

// KeyFor casts the codes accepted here straight to KeyCode, so both sides must have equal numbers:
// SDLK_a and KeyCode::A are both 97, SDLK_0 and Alpha0 both 48.
bool IsSameNumberKey(SDL_Keycode key) {
  return key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_ESCAPE ||
         key == SDLK_SPACE || key == SDLK_DELETE || (key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z);
}

}  // namespace

// The world and its input system are held by reference, so both must outlive the bridge.
SdlInputBridge::SdlInputBridge(World& world) : world_(world), input_(world.GetOrAddSystem<InputSystem>()) {}

KeyCode SdlInputBridge::KeyFor(std::int32_t sdlKey) {
  if (IsSameNumberKey(sdlKey)) return static_cast<KeyCode>(sdlKey);
  for (const KeyPair& pair : kNamedKeys)
    if (pair.sdl == sdlKey) return pair.key;
  return KeyCode::None;
}

int SdlInputBridge::MouseButtonFor(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: break;
  }
  // X1, X2 and the further buttons follow in SDL's order.
  const int further = static_cast<int>(sdlButton) - SDL_BUTTON_X1 + 3;
  // X1 is 4 in SDL, so it gives 4 - 4 + 3 = 3 and X2 gives 4. SDL button 7 becomes 6, the last one
  // the engine has, and 8 gives -1.
  return sdlButton >= SDL_BUTTON_X1 && further < kMouseButtonCount ? further : -1;
}

// Scales window points to screen pixels, then flips y. With an 800x600 window and a 1600x1200
// screen, the point (100, 150) becomes (200, 1200 - 300) = (200, 900).
Vector2 SdlInputBridge::ToScreen(std::uint32_t windowId, float x, float y) const {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // Without a window (events made by hand), points are the screen's pixels.
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A zero size would divide by zero; the scale then stays 1.
    if (w > 0 && h > 0) {
      scaleX = width / static_cast<float>(w);
      scaleY = height / static_cast<float>(h);
    }
  }
  return {x * scaleX, height - y * scaleY};
}

void SdlInputBridge::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input_.SetMousePosition(ToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The press lands where the button went down, even without a motion before it.
      input_.SetMousePosition(ToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                       static_cast<float>(event.button.y)));
      const int button = MouseButtonFor(event.button.button);
      // A button beyond the engine's range is dropped, though the pointer has already moved to it.
      if (button >= 0) input_.SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports reversed values when the system's scroll direction is flipped; the sign undoes
      // that.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input_.ScrollMouse({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends further key-down events with repeat set, which would otherwise count as
      // new presses.
      if (event.key.repeat != 0) break;
      const KeyCode key = KeyFor(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) {
        input_.PressKey(key);
      } else {
        input_.ReleaseKey(key);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
        // Some window managers hide a minimised window instead of (or besides) saying so.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: SetMinimised(false); break;
        default: break;
      }
      break;
    // Going to the background on a phone uses the same flag as minimising, so both pause in the
    // same way.
    case SDL_APP_WILLENTERBACKGROUND: SetMinimised(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetMinimised(false); break;
    default: break;
  }
}

void SdlInputBridge::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // Queued before UpdatePause, so a focus change goes ahead of the pause change it causes.
  world_.QueueApplicationFocus(focused);
  UpdatePause();
}

void SdlInputBridge::SetMinimised(bool minimised) {
  if (minimised == minimised_) return;
  minimised_ = minimised;
  UpdatePause();
}

void SdlInputBridge::UpdatePause() {
  // Either reason is enough to pause, and both must be gone to resume. Focus lost and then
  // minimised sends one pause; restoring the window while focus is still away sends nothing, and
  // the resume comes with the focus.
  const bool paused = !focused_ || minimised_;
  if (paused == paused_) return;
  paused_ = paused;
  world_.QueueApplicationPause(paused);
}

}  // namespace engine
