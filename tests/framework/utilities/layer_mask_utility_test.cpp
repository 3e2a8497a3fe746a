/*
 * Checks the conversion of layer names and indices to 32-bit masks and back, and the adding,
 * removing, inverting and testing of layers. The fixture names four layers in a World, and the
 * helpers resolve names against it without being passed the world. Bit 31 turns up throughout
 * because it is the sign bit of the signed mask.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/utilities/layer_mask_utility.h"

namespace {

using game::LayerMaskUtility;

// Layer 3 must stay unnamed, as one test uses it as a set bit without a name.
struct LayerMaskUtilityTest : testing::Test {
  LayerMaskUtilityTest() {
    world.SetLayerName(0, "Default");
    world.SetLayerName(5, "UI");
    world.SetLayerName(8, "Disabled");
    world.SetLayerName(31, "Last");
  }
  engine::World world;
};

TEST_F(LayerMaskUtilityTest, NamesAndIndicesMakeTheSameMask) {
  const std::vector<std::string> names = {"UI", "Disabled", "Last"};
  const std::vector<int> indices = {5, 8, 31};
  // Shifted as unsigned and then cast, because bit 31 is the sign bit; the resulting mask is
  // negative.
  const std::int32_t expected = static_cast<std::int32_t>((1u << 5) | (1u << 8) | (1u << 31));
  EXPECT_EQ(LayerMaskUtility::NamesToMask(names), expected);
  EXPECT_EQ(LayerMaskUtility::Create(names), expected);
  EXPECT_EQ(LayerMaskUtility::IndicesToMask(indices), expected);
  EXPECT_EQ(LayerMaskUtility::Create(indices), expected);
  // 37 modulo 32 is 5, so the UI bit is set.
  const std::vector<int> wrapped = {37};
  EXPECT_EQ(LayerMaskUtility::IndicesToMask(wrapped), 1 << 5) << "indices are taken modulo 32";
}

TEST_F(LayerMaskUtilityTest, AnUnknownNameLeavesTheMaskUnchanged) {
  const std::vector<std::string> names = {"UI", "Nowhere"};
  engine::LogCapture log;
  EXPECT_EQ(LayerMaskUtility::NamesToMask(names), 1 << 5) << "no bit 31 from layer -1";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "LayerMaskUtility.NamesToMask(): the layer name \"Nowhere\" names no layer, the mask is left "
                           "without it"));
  const std::vector<std::string> unknown = {"Nowhere"};
  EXPECT_EQ(LayerMaskUtility::AddToMask(1 << 8, unknown), 1 << 8);
  // -1 has all 32 bits set, so any bit wrongly cleared for the unknown name would show.
  EXPECT_EQ(LayerMaskUtility::RemoveFromMask(-1, unknown), -1);
  // Negative indices are dropped, not wrapped; wrapping -1 would set bit 31.
  const std::vector<int> negative = {-1};
  EXPECT_EQ(LayerMaskUtility::IndicesToMask(negative), 0);
}

TEST_F(LayerMaskUtilityTest, AddRemoveAndInverse) {
  const std::vector<std::string> ui = {"UI"};
  const std::vector<int> eight = {8};
  // In numbers: 1 plus bit 5 is 33, and adding bit 8 gives 289. Taking UI away leaves 257, and
  // taking layer 8 away leaves 33. Both removals start from 289, since the calls return a new mask
  // and leave the argument as it was.
  std::int32_t mask = LayerMaskUtility::AddToMask(1, ui);
  EXPECT_EQ(mask, 1 | (1 << 5));
  mask = LayerMaskUtility::AddToMask(mask, eight);
  EXPECT_EQ(mask, 1 | (1 << 5) | (1 << 8));
  EXPECT_EQ(LayerMaskUtility::RemoveFromMask(mask, ui), 1 | (1 << 8));
  EXPECT_EQ(LayerMaskUtility::RemoveFromMask(mask, eight), 1 | (1 << 5));
  EXPECT_EQ(LayerMaskUtility::Inverse(0), -1);
  EXPECT_EQ(LayerMaskUtility::Inverse(1 << 5), ~(1 << 5));
}

TEST_F(LayerMaskUtilityTest, MaskToIndicesNamesAndText) {
  const std::int32_t mask = static_cast<std::int32_t>((1u << 0) | (1u << 3) | (1u << 5) | (1u << 31));
  EXPECT_EQ(LayerMaskUtility::MaskToIndcies(mask), (std::vector<int>{0, 3, 5, 31}));
  EXPECT_EQ(LayerMaskUtility::MaskToNames(mask), (std::vector<std::string>{"Default", "UI", "Last"}))
      << "layer 3 has no name";
  EXPECT_EQ(LayerMaskUtility::MaskToString(mask), "Default, UI, Last");
  EXPECT_EQ(LayerMaskUtility::MaskToString(mask, "|"), "Default|UI|Last");
  EXPECT_TRUE(LayerMaskUtility::MaskToIndcies(0).empty());
  // Both results are kept before either is checked; a buffer shared between calls would make the
  // first read 9.
  const std::vector<int> first = LayerMaskUtility::MaskToIndcies(1 << 8);
  const std::vector<int> second = LayerMaskUtility::MaskToIndcies(1 << 9);
  EXPECT_EQ(first, std::vector<int>{8}) << "each call answers its own array";
  EXPECT_EQ(second, std::vector<int>{9});
}

TEST_F(LayerMaskUtilityTest, ContainsByIndexAndByName) {
  const std::int32_t mask = static_cast<std::int32_t>((1u << 5) | (1u << 31));
  EXPECT_TRUE(LayerMaskUtility::Contains(mask, 5));
  // Masking out bit 31 gives a negative number, so a test for "greater than 0" would miss this
  // layer.
  EXPECT_TRUE(LayerMaskUtility::Contains(mask, 31));
  EXPECT_TRUE(LayerMaskUtility::Contains(mask, "UI"));
  EXPECT_TRUE(LayerMaskUtility::Contains(mask, "Last"));
  EXPECT_FALSE(LayerMaskUtility::Contains(mask, 8));
  EXPECT_FALSE(LayerMaskUtility::Contains(mask, "Disabled"));
  // The mask has every bit set, so false can only come from the range check. Unlike IndicesToMask,
  // Contains does not wrap 32 round to layer 0.
  EXPECT_FALSE(LayerMaskUtility::Contains(-1, -1));
  EXPECT_FALSE(LayerMaskUtility::Contains(-1, 32));
  EXPECT_FALSE(LayerMaskUtility::Contains(-1, "Nowhere")) << "a name that names no layer";
}

}  // namespace
