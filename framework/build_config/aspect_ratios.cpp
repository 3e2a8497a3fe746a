/*
 * Maps a screen size to one of the known aspect ratios. Two exact sizes are tested first, then the
 * table within a tolerance, and whatever is left goes to the nearest entry, so an ordinary screen
 * always gets a named ratio.
 */
#include "framework/build_config/aspect_ratios.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/class_db.h"
#include "engine/render/screen.h"

namespace game {
namespace {

// The closest two values, 1.25 and 1.3333, lie more than twice the tolerance apart, so at most one
// entry can match within it. The order therefore matters only for ties in the nearest search.
constexpr std::array<std::pair<float, AspectRatio>, 5> kRatios{{
    {AspectRatios::aspect4By3Ratio, AspectRatio::Aspect4by3},
    {AspectRatios::aspect5by4Ratio, AspectRatio::Aspect5by4},
    {AspectRatios::aspect16By9Ratio, AspectRatio::Aspect16by9},
    {AspectRatios::aspect16By10Ratio, AspectRatio::Aspect16by10},
    {AspectRatios::aspect3by2Ratio, AspectRatio::Aspect3by2},
}};

}  // namespace

AspectRatio AspectRatios::GetAspectRatio() { return GetAspectRatio(engine::Screen::width(), engine::Screen::height()); }

AspectRatio AspectRatios::GetAspectRatio(int width, int height) {
  // The custom sizes must come before the ratio tests: 800x480 is 1.667 and would end up as 16:10,
  // 1024x600 is 1.707 and would end up as 16:9.
  if (width == 800 && height == 480) return AspectRatio::AspectCustom800x480;
  if (width == 1024 && height == 600) return AspectRatio::AspectCustom1024x600;
  // Keeps the division below from producing infinity or NaN.
  if (height == 0) return AspectRatio::AspectOthers;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  for (const auto& [value, aspect] : kRatios) {
    // For example, 1366x768 is 1.7786, within 0.03 of 16:9.
    if (std::fabs(ratio - value) < ratioTolerance) return aspect;
  }
  // Reached by sizes such as 2340x1080: 2.167 is nearest to 16:9. A portrait 1080x1920 is 0.5625
  // and gets 5:4, the smallest ratio in the table.
  return FindNearestAspectRatio(ratio);
}

AspectRatio AspectRatios::FindNearestAspectRatio(float ratio) {
  if (!std::isfinite(ratio)) return AspectRatio::AspectOthers;
  AspectRatio nearest = AspectRatio::AspectOthers;
  float smallest = INFINITY;
  for (const auto& [value, aspect] : kRatios) {
    const float difference = std::fabs(ratio - value);
    if (difference < smallest) {
      smallest = difference;
      nearest = aspect;
    }
  }
  return nearest;
}

void RegisterAspectRatioEnum() {
  engine::ClassDB::Enum<AspectRatio>("AspectRatio", {{"AspectOthers", AspectRatio::AspectOthers},
                                                     {"Aspect3by2", AspectRatio::Aspect3by2},
                                                     {"Aspect4by3", AspectRatio::Aspect4by3},
                                                     {"Aspect5by4", AspectRatio::Aspect5by4},
                                                     {"Aspect16by9", AspectRatio::Aspect16by9},
                                                     {"Aspect16by10", AspectRatio::Aspect16by10},
                                                     {"AspectCustom800x480", AspectRatio::AspectCustom800x480},
                                                     {"AspectCustom1024x600", AspectRatio::AspectCustom1024x600}});
}

}  // namespace game
