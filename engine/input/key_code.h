#pragma once

#include <cstdint>

namespace engine {

// Keys and mouse buttons by the numbers the common engine gives them (scene and script files
// name them: "Escape", "LeftShift", "Mouse0"). Mouse buttons are keys too: GetKey(Mouse0) reads
// the primary button.
enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

// Key states are kept for codes below this bound.
inline constexpr int kKeyCodeLimit = 512;
inline constexpr int kMouseButtonCount = 7;

[[nodiscard]] constexpr bool IsKeyCode(KeyCode key) {
  const auto n = static_cast<std::int32_t>(key);
  return n > 0 && n < kKeyCodeLimit;
}

[[nodiscard]] constexpr KeyCode MouseButtonKey(int button) {
  return static_cast<KeyCode>(static_cast<std::int32_t>(KeyCode::Mouse0) + button);
}

// Registers KeyCode with the class table by its value names.
void RegisterKeyCode();

}  // namespace engine
