#pragma once

#include "engine/core/math_types.h"

namespace engine {

enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene-wide fog and ambient light. Headless, only kept; every World starts from the defaults.
class RenderSettings {
 public:
  [[nodiscard]] static bool fog();
  static void SetFog(bool on);
  [[nodiscard]] static Color fogColor();
  static void SetFogColor(const Color& color);
  [[nodiscard]] static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  [[nodiscard]] static float fogDensity();
  static void SetFogDensity(float density);
  [[nodiscard]] static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  [[nodiscard]] static float fogEndDistance();
  static void SetFogEndDistance(float distance);
  [[nodiscard]] static Color ambientLight();
  static void SetAmbientLight(const Color& color);
};

}  // namespace engine
