/*
 * Checks how a row of digit slots shows a number under each alignment, with and without leading
 * zeros, and when it falls back to zero. Each display comes from MakeDisplay and is read back
 * through Shown as a string, leftmost slot first, although digits[0] is the rightmost slot. Tests
 * that set a value step a frame first, because the display resets to zero in its first frame. One
 * test also counts heap allocations through the sanitizer hooks and is skipped where those are
 * absent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/ui/hud/digits_fixture.h"
#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"

// The sanitizers' allocation hooks, present only in sanitized builds.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));

namespace {

using Alignment = game::FastDigits::DigitAlignment;
using hud_testing::DigitsFixture;

// Grows from the moment the hooks are installed and is never reset, so a test compares two
// readings. It is atomic because any thread that allocates may run the hook.
std::atomic<std::uint64_t> g_allocations{0};

// Runs inside the allocator, so it must not allocate anything itself.
void CountAllocation(const volatile void* /*ptr*/, std::size_t /*size*/) { ++g_allocations; }
// The installer takes a pair of hooks; frees are not counted.
void IgnoreFree(const volatile void* /*ptr*/) {}

// A weak function that was not linked in has a null address, so the address is tested before the
// call. The static local installs the hooks once, however often this is asked.
bool AllocationsCounted() {
  static const bool installed =
      __sanitizer_install_malloc_and_free_hooks != nullptr &&
      __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree) != 0;
  return installed;
}

struct DigitsCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  Alignment alignment;
  bool leadingZeros;
  int value;
  const char* shown;  // three slots, leftmost first; ' ' is a hidden slot
};

// googletest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

// With three slots, 1234 loses its highest digit and shows 234 under either alignment. Right
// alignment without leading zeros turns 40 into a hidden slot, 4 and 0; left alignment puts the
// hidden slot last.
constexpr DigitsCase kDigitsCases[] = {
    {"RightZero", Alignment::Right, false, 0, "  0"},
    {"RightSeven", Alignment::Right, false, 7, "  7"},
    {"RightForty", Alignment::Right, false, 40, " 40"},
    {"RightHundredAndFive", Alignment::Right, false, 105, "105"},
    {"RightDropsDigitsBeyondTheSlots", Alignment::Right, false, 1234, "234"},
    {"RightZeroWithZeros", Alignment::Right, true, 0, "000"},
    {"RightSevenWithZeros", Alignment::Right, true, 7, "007"},
    {"RightFortyWithZeros", Alignment::Right, true, 40, "040"},
    {"RightBeyondTheSlotsWithZeros", Alignment::Right, true, 1234, "234"},
    {"LeftZero", Alignment::Left, false, 0, "0  "},
    {"LeftSeven", Alignment::Left, false, 7, "7  "},
    {"LeftForty", Alignment::Left, false, 40, "40 "},
    {"LeftHundredAndFive", Alignment::Left, false, 105, "105"},
    {"LeftDropsDigitsBeyondTheSlots", Alignment::Left, false, 1234, "234"},
    {"NegativeShowsZero", Alignment::Right, false, -42, "  0"},
};

// DigitsFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct FastDigitsTableTest : DigitsFixture, testing::WithParamInterface<DigitsCase> {};

TEST_P(FastDigitsTableTest, ShowsTheValueOnItsSlots) {
  const DigitsCase& c = GetParam();
  game::FastDigits* display = MakeDisplay(3, c.alignment, c.leadingZeros);
  Frame();
  // From a display that showed something else, so that every slot must change.
  display->SetDigits(888);
  display->SetDigits(c.value);
  EXPECT_EQ(Shown(*display), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FastDigitsTableTest, testing::ValuesIn(kDigitsCases),
                         [](const testing::TestParamInfo<DigitsCase>& info) { return info.param.name; });

// The 56 set before the first frame is lost, both on the slots and in the stored count.
TEST_F(DigitsFixture, ShowsZeroFromCreationAndAgainInItsFirstFrame) {
  game::FastDigits* display = MakeDisplay(3, Alignment::Right, false);
  display->SetCount(56);
  Frame();
  EXPECT_EQ(Shown(*display), "  0");
  EXPECT_EQ(display->Count(), 0);
}

TEST_F(DigitsFixture, CountStoresWhatSetDigitsOnlyShows) {
  game::FastDigits* display = MakeDisplay(3, Alignment::Right, false);
  Frame();
  display->SetCount(12);
  EXPECT_EQ(Shown(*display), " 12");
  display->SetDigits(5);
  EXPECT_EQ(Shown(*display), "  5");
  EXPECT_EQ(display->Count(), 12);
}

// Left alignment with leading zeros hides nothing first: slots after the number keep their digits.
TEST_F(DigitsFixture, LeftAlignedWithLeadingZerosKeepsTheDigitsAfterTheNumber) {
  game::FastDigits* display = MakeDisplay(3, Alignment::Left, true);
  Frame();
  // 105 fills all three slots, then 7 rewrites only the leftmost one, leaving 0 and 5 behind it.
  display->SetDigits(105);
  display->SetDigits(7);
  EXPECT_EQ(Shown(*display), "705");
}

// The display is already disabled when the build ends, before any frame. Later values and frames
// must neither enable it nor fill places.
TEST_F(DigitsFixture, ADisplayWithoutSlotsSwitchesItselfOffAndIgnoresValues) {
  game::FastDigits* display = MakeDisplay(0, Alignment::Right, false);
  EXPECT_FALSE(display->enabled());
  display->SetCount(3);
  display->SetDigits(4);
  Frame();
  EXPECT_TRUE(display->places.empty());
  EXPECT_FALSE(display->enabled());
}

TEST_F(DigitsFixture, ASceneLoadShowsZeroAgainUnlessTheDisplayKeepsItsValue) {
  game::FastDigits* resetting = nullptr;
  game::FastDigits* keeping = nullptr;
  // The callback assigns the two locals by reference, so they are usable only once the first scene
  // has loaded. Both displays are marked to survive loads, so the second load meets the same
  // objects.
  world.LoadFirstScene({"First", "", 0, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                          resetting = MakeDisplay(3, Alignment::Right, false, "Resetting");
                          keeping = MakeDisplay(3, Alignment::Right, false, "Keeping");
                          keeping->resetOnLevelLoad = false;
                          w.DontDestroyOnLoad(resetting->gameObject());
                          w.DontDestroyOnLoad(keeping->gameObject());
                        }});
  Frame();
  resetting->SetCount(42);
  keeping->SetCount(42);
  world.RequestSceneLoad({"Next", "", 1, engine::LoadSceneMode::Additive, {}});
  Frame();
  EXPECT_EQ(Shown(*resetting), "  0");
  EXPECT_EQ(resetting->Count(), 0);
  EXPECT_EQ(Shown(*keeping), " 42");
  EXPECT_EQ(keeping->Count(), 42);
}

TEST_F(DigitsFixture, SettingValuesAllocatesNothing) {
  if (!AllocationsCounted()) GTEST_SKIP() << "allocations are counted in sanitized builds only";
  game::FastDigits* right = MakeDisplay(6, Alignment::Right, false, "Right");
  game::FastDigits* left = MakeDisplay(6, Alignment::Left, true, "Left");
  Frame();
  // Read after both displays are built and have had their first frame, so only the setter calls
  // are measured.
  const std::uint64_t before = g_allocations.load();
  for (int value = 0; value < 10000; ++value) {
    right->SetCount(value * 37);
    left->SetDigits(value);
  }
  EXPECT_EQ(g_allocations.load() - before, 0u);
  // The last value is 9999 * 37 = 369963, which fills all six slots.
  EXPECT_EQ(Shown(*right), "369963");
}

TEST_F(DigitsFixture, ASlotShowsNothingForADigitItHasNoMeshFor) {
  game::FastDigits* display = MakeDisplay(1, Alignment::Right, false);
  Frame();
  game::FastDigit* slot = display->digits[0].Get();
  // Leaves meshes for 0 to 4 only. The slot can show 3; for 7 it hides everything but still
  // remembers the number.
  slot->digits.resize(5);
  display->SetDigits(3);
  EXPECT_EQ(Shown(*slot), '3');
  display->SetDigits(7);
  EXPECT_EQ(Shown(*slot), ' ');
  EXPECT_EQ(slot->DisplayNumber(), 7);
}

}  // namespace
