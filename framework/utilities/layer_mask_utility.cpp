/*
 * Converts between layer names, layer indices and masks with one bit per layer. Building and
 * editing go through BitsOfNames() or BitsOfIndices(), which skip bad entries with a warning that
 * names the calling method. Reading a mask tests each bit from 0 up to MaxLayers, so results come
 * in ascending layer order. Names are resolved by the current world, so without one no name
 * matches.
 */
#include "framework/utilities/layer_mask_utility.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

// One list reused by every MaskToIndcies() call, with its room reserved once; it is shared state,
// so two threads must not fill it at the same time.
std::vector<int>& IndiciesList() {
  static std::vector<int> list = [] {
    std::vector<int> v;
    v.reserve(LayerMaskUtility::MaxLayers);
    return v;
  }();
  return list;
}

// The caller keeps the layer within the width of the type, as a negative or larger shift is
// undefined.
std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

std::uint32_t BitsOfNames(std::span<const std::string> names, const char* method) {
  const engine::World* world = engine::World::Current();
  std::uint32_t bits = 0;
  for (const std::string& name : names) {
    const int layer = world ? world->NameToLayer(name) : -1;
    if (layer < 0) {
      engine::Log::Warning("LayerMaskUtility.{}(): the layer name \"{}\" names no layer, the mask is left without it",
                           method, name);
      continue;
    }
    // Layers 0 and 2 give 1 | 4 = 5; a name listed twice sets the same bit again and changes
    // nothing.
    bits |= Bit(layer % LayerMaskUtility::MaxLayers);
  }
  return bits;
}

std::uint32_t BitsOfIndices(std::span<const int> indices, const char* method) {
  std::uint32_t bits = 0;
  for (int index : indices) {
    if (index < 0) {
      engine::Log::Warning("LayerMaskUtility.{}(): the layer index {} is negative, the mask is left without it", method,
                           index);
      continue;
    }
    // Indices past the end wrap round: MaxLayers itself lands on bit 0. Negative ones are dropped
    // above, since their remainder could be negative and is no valid shift.
    bits |= Bit(index % LayerMaskUtility::MaxLayers);
  }
  return bits;
}

// Masks are signed outside and unsigned inside, so bit work never meets the sign; a mask with the
// top bit set is a negative number.
std::int32_t ToMask(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
std::uint32_t ToBits(std::int32_t mask) { return static_cast<std::uint32_t>(mask); }

}  // namespace

std::int32_t LayerMaskUtility::Create(std::span<const std::string> layerNames) {
  return ToMask(BitsOfNames(layerNames, "Create"));
}
std::int32_t LayerMaskUtility::NamesToMask(std::span<const std::string> layerNames) {
  return ToMask(BitsOfNames(layerNames, "NamesToMask"));
}
std::int32_t LayerMaskUtility::Create(std::span<const int> layerIndices) {
  return ToMask(BitsOfIndices(layerIndices, "Create"));
}
std::int32_t LayerMaskUtility::IndicesToMask(std::span<const int> layerIndices) {
  return ToMask(BitsOfIndices(layerIndices, "IndicesToMask"));
}

std::int32_t LayerMaskUtility::AddToMask(std::int32_t mask, std::span<const std::string> layerNames) {
  return ToMask(ToBits(mask) | BitsOfNames(layerNames, "AddToMask"));
}
std::int32_t LayerMaskUtility::AddToMask(std::int32_t mask, std::span<const int> layerIndicies) {
  return ToMask(ToBits(mask) | BitsOfIndices(layerIndicies, "AddToMask"));
}
std::int32_t LayerMaskUtility::RemoveFromMask(std::int32_t mask, std::span<const std::string> layerNames) {
  // Removing layer 2 from mask 5 gives 5 & ~4 = 1. Skipped names add no bit to the right side, so
  // they leave the mask as it was.
  return ToMask(ToBits(mask) & ~BitsOfNames(layerNames, "RemoveFromMask"));
}
std::int32_t LayerMaskUtility::RemoveFromMask(std::int32_t mask, std::span<const int> layerIndicies) {
  return ToMask(ToBits(mask) & ~BitsOfIndices(layerIndicies, "RemoveFromMask"));
}

std::vector<std::string> LayerMaskUtility::MaskToNames(std::int32_t mask) {
  std::vector<std::string> names;
  const engine::World* world = engine::World::Current();
  if (!world) return names;
  for (int layer = 0; layer < MaxLayers; ++layer) {
    if ((ToBits(mask) & Bit(layer)) == 0) continue;
    const std::string& name = world->LayerToName(layer);
    // Set bits of unnamed layers are left out, so turning a mask into names and back can lose
    // bits.
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::vector<int> LayerMaskUtility::MaskToIndcies(std::int32_t mask) {
  std::vector<int>& list = IndiciesList();
  list.clear();
  for (int layer = 0; layer < MaxLayers; ++layer) {
    if (ToBits(mask) & Bit(layer)) list.push_back(layer);
  }
  // Returned by value: the caller gets its own copy, which the next call does not overwrite.
  return list;
}

std::string LayerMaskUtility::MaskToString(std::int32_t mask, std::string_view delimiter) {
  std::string text;
  bool first = true;
  for (const std::string& name : MaskToNames(mask)) {
    if (!first) text += delimiter;
    text += name;
    first = false;
  }
  return text;
}

bool LayerMaskUtility::Contains(std::int32_t mask, int layer) {
  // The same answer as a search of MaskToIndcies(mask), without building the list.
  if (layer < 0 || layer >= MaxLayers) return false;
  return (ToBits(mask) & Bit(layer)) != 0;
}

bool LayerMaskUtility::Contains(std::int32_t mask, std::string_view layerName) {
  const engine::World* world = engine::World::Current();
  // A name that resolves to a negative index is turned away by the range check of the index
  // overload.
  return world && Contains(mask, world->NameToLayer(layerName));
}

}  // namespace game
