#pragma once

namespace engine {

// The headless screen: a size in pixels and a density, both set by the host (reset to the
// defaults, 1280 x 720 at 160 dots per inch, whenever a World is created). Changes apply at once.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 160.0f;

  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  [[nodiscard]] static bool fullScreen();
  // Sizes below 1 are logged and the old resolution is kept.
  static void SetResolution(int width, int height, bool fullscreen);
  // Never 0: a density that is not a positive number is logged and the old one kept.
  [[nodiscard]] static float dpi();
  static void SetDpi(float dpi);
};

}  // namespace engine
