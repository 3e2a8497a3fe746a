#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Layer-mask arithmetic over the engine's 32 layers: bit n of a mask stands for layer n. Layer
// names are those the current world defines.
class LayerMaskUtility {
 public:
  static constexpr int MaxLayers = 32;

  LayerMaskUtility() = delete;

  // A name that names no layer is logged and adds nothing.
  [[nodiscard]] static std::int32_t Create(std::span<const std::string> layerNames);
  [[nodiscard]] static std::int32_t NamesToMask(std::span<const std::string> layerNames);
  // Each index is taken modulo 32; a negative index is logged and adds nothing.
  [[nodiscard]] static std::int32_t Create(std::span<const int> layerIndices);
  [[nodiscard]] static std::int32_t IndicesToMask(std::span<const int> layerIndices);

  [[nodiscard]] static std::int32_t Inverse(std::int32_t mask) { return ~mask; }
  [[nodiscard]] static std::int32_t AddToMask(std::int32_t mask, std::span<const std::string> layerNames);
  [[nodiscard]] static std::int32_t AddToMask(std::int32_t mask, std::span<const int> layerIndicies);
  [[nodiscard]] static std::int32_t RemoveFromMask(std::int32_t mask, std::span<const std::string> layerNames);
  [[nodiscard]] static std::int32_t RemoveFromMask(std::int32_t mask, std::span<const int> layerIndicies);

  // The names of the set layers that have a name, in layer order.
  [[nodiscard]] static std::vector<std::string> MaskToNames(std::int32_t mask);
  // The set layers, lowest first.
  [[nodiscard]] static std::vector<int> MaskToIndcies(std::int32_t mask);
  [[nodiscard]] static std::string MaskToString(std::int32_t mask, std::string_view delimiter = ", ");

  // False for -1 and any index outside 0..31, and for a name that names no layer.
  [[nodiscard]] static bool Contains(std::int32_t mask, int layer);
  [[nodiscard]] static bool Contains(std::int32_t mask, std::string_view layerName);
};

}  // namespace game
