#pragma once

#include <cstdint>

namespace game {

enum class AspectRatio : std::int32_t {
  AspectOthers = 0,
  Aspect3by2 = 32,
  Aspect4by3 = 43,
  Aspect5by4 = 54,
  Aspect16by9 = 169,
  Aspect16by10 = 1610,
  AspectCustom800x480 = 800480,
  AspectCustom1024x600 = 1024600,
};

// Sorts the screen into the aspect ratios the layouts were made for.
class AspectRatios {
 public:
  static constexpr float ratioTolerance = 0.03f;
  static constexpr float aspect4By3Ratio = 1.3333334f;
  static constexpr float aspect5by4Ratio = 1.25f;
  static constexpr float aspect16By9Ratio = 1.7777778f;
  static constexpr float aspect16By10Ratio = 1.6f;
  static constexpr float aspect3by2Ratio = 1.5f;
  static constexpr float aspectCustom1024x600 = 1.7066667f;
  static constexpr float aspectCustom800x480 = 1.6666666f;

  // Of the current screen: the two custom sizes exactly, then the first ratio within the
  // tolerance (4:3, 5:4, 16:9, 16:10, 3:2), else the nearest one.
  [[nodiscard]] static AspectRatio GetAspectRatio();
  [[nodiscard]] static AspectRatio GetAspectRatio(int width, int height);
  // The nearest of 4:3, 5:4, 16:9, 16:10, 3:2 (the earlier on a tie); AspectOthers for a ratio that
  // is not a finite number.
  [[nodiscard]] static AspectRatio FindNearestAspectRatio(float ratio);
};

void RegisterAspectRatioEnum();

}  // namespace game
