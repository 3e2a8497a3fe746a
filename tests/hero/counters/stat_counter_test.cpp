/*
 * Checks how integer and float counters keep a value and mirror it in a text label and a row of
 * digits. A change normally updates the value and then both displays; infinity overrides what is
 * read and shown while the stored value goes on changing underneath. Sums and conversions hold at
 * the 32-bit limits, and a scene load zeroes a counter unless it opts out. The shared fixture
 * builds a counter with both displays attached, and the tests compare the stored fields with the
 * public reads to tell the two apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "tests/ui/hud/digits_fixture.h"

namespace {

using game::StatCounter;
using game::StatCounterFloat;
using Alignment = game::FastDigits::DigitAlignment;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

struct StatCounterTest : hud_testing::DigitsFixture {
  // A counter with a text display and a four-slot digit display, made in one build.
  template <typename Counter>
  Counter* MakeCounter(const std::string& name = "Counter") {
    // The name prefixes the display and the label as well, so several counters can live in one
    // world without sharing object names.
    game::FastDigits* digits = MakeDisplay(4, Alignment::Right, false, name + "Digits");
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject(name);
    auto* counter = object->AddComponent<Counter>();
    engine::GameObject* label = world.CreateGameObject(name + "Text");
    label->transform()->SetParent(object->transform());
    auto* text = label->AddComponent<engine::TextMesh>();
    label->AddComponent<engine::MeshRenderer>();
    // Both displays are attached before the build ends, so the counter is fully wired by the time
    // the build closes.
    counter->hudElement = text;
    counter->fastDigits = digits;
    world.EndBuild();
    return counter;
  }

  static std::string Text(const StatCounter& c) { return c.hudElement->text; }
  static std::string Text(const StatCounterFloat& c) { return c.hudElement->text; }
  static std::string Digits(const StatCounter& c) { return Shown(*c.fastDigits.Get()); }
  static std::string Digits(const StatCounterFloat& c) { return Shown(*c.fastDigits.Get()); }
};

TEST_F(StatCounterTest, ChangesRefreshTheTextAndTheDigits) {
  auto* counter = MakeCounter<StatCounter>();
  Frame();
  counter->SetCount(41);
  counter->Increment();
  EXPECT_EQ(counter->Count(), 42);
  EXPECT_EQ(Text(*counter), "42");
  EXPECT_EQ(Digits(*counter), "  42");
  // 42 - 50 gives -8 and the decrement makes it -9: counts may go below zero, and the text shows
  // the sign.
  counter->AddCount(-50);
  counter->Decrement();
  EXPECT_EQ(Text(*counter), "-9");
  // This setter changes the count alone, so the text keeps the old -9 until some other change
  // refreshes it.
  counter->SetCountIgnoreText(7);
  EXPECT_EQ(counter->Count(), 7);
  EXPECT_EQ(Text(*counter), "-9");
}

TEST_F(StatCounterTest, InfinityReadsTheLargestIntegerShowsInfAndLeavesTheDigits) {
  auto* counter = MakeCounter<StatCounter>();
  Frame();
  counter->SetCount(12);
  counter->SetInfinity(true);
  EXPECT_EQ(counter->Count(), kMaxInt);
  EXPECT_EQ(Text(*counter), "inf");
  EXPECT_EQ(Digits(*counter), "  12");
  // Infinity masks the count without freezing it: 12 becomes 13 underneath while Count() still
  // reads the largest integer. The digits have no way to show infinity here and stay at 12 until
  // it is switched off, when both displays catch up with 13.
  counter->Increment();
  EXPECT_EQ(counter->count, 13);
  EXPECT_EQ(counter->Count(), kMaxInt);
  EXPECT_EQ(Digits(*counter), "  12");
  counter->SetInfinity(false);
  EXPECT_EQ(Text(*counter), "13");
  EXPECT_EQ(Digits(*counter), "  13");
}

// Sums stop at the 32-bit limits rather than overflow or wrap to the other end.
TEST_F(StatCounterTest, SumsStopAtTheIntegerLimits) {
  auto* counter = MakeCounter<StatCounter>();
  counter->SetCount(kMaxInt);
  counter->Increment();
  EXPECT_EQ(counter->Count(), kMaxInt);
  // The limit is an ordinary value and not a sticky state, so stepping back from it works at once.
  counter->Decrement();
  EXPECT_EQ(counter->Count(), kMaxInt - 1);
  counter->SetCount(std::numeric_limits<std::int32_t>::min());
  counter->Decrement();
  EXPECT_EQ(counter->Count(), std::numeric_limits<std::int32_t>::min());
  // The smallest integer plus the largest is exactly -1, which shows that a sum within range is
  // not clamped even when it starts at a limit.
  counter->AddCount(kMaxInt);
  EXPECT_EQ(counter->Count(), -1);
}

TEST_F(StatCounterTest, ASceneLoadZeroesOnlyCountersThatResetOnLoad) {
  StatCounter* resetting = nullptr;
  StatCounter* kept = nullptr;
  StatCounterFloat* resettingFloat = nullptr;
  world.LoadFirstScene({"First", "", 0, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                          resetting = MakeCounter<StatCounter>("Resetting");
                          kept = MakeCounter<StatCounter>("Kept");
                          kept->resetOnLevelLoad = false;
                          kept->statID = game::StatisticsManager::StatID::BodyCount;
                          resettingFloat = MakeCounter<StatCounterFloat>("Float");
                          // The counters and their digit displays are separate root objects, so
                          // both sets must be kept across the load for the later checks to reach
                          // them.
                          for (engine::GameObject* g : {resetting->gameObject(), kept->gameObject(),
                                                        resettingFloat->gameObject()}) {
                            w.DontDestroyOnLoad(g);
                          }
                          for (auto* d : {resetting->fastDigits.Get(), kept->fastDigits.Get(),
                                          resettingFloat->fastDigits.Get()}) {
                            // The displays have a load reset of their own. With it off, the digits
                            // checked after the load can only be what the counters left or wrote
                            // there.
                            d->resetOnLevelLoad = false;
                            w.DontDestroyOnLoad(d->gameObject());
                          }
                        }});
  Frame();
  resetting->SetCount(5);
  resetting->SetInfinity(true);
  kept->SetCount(9);
  resettingFloat->SetValue(2.5f);
  // The load is only requested here and takes place during the next frame, so the checks must
  // follow that frame.
  world.RequestSceneLoad({"Next", "", 1, engine::LoadSceneMode::Single, {}});
  Frame();
  EXPECT_EQ(resetting->count, 0);
  // The reset clears the count but not the infinity flag, so infinity has to be switched off
  // before the text can show the 0.
  EXPECT_TRUE(resetting->infinity);
  resetting->SetInfinity(false);
  EXPECT_EQ(Text(*resetting), "0");
  EXPECT_EQ(kept->Count(), 9);
  EXPECT_EQ(Text(*kept), "9");
  EXPECT_EQ(Digits(*kept), "   9");
  EXPECT_EQ(resettingFloat->Value(), 0.0f);
  EXPECT_EQ(Text(*resettingFloat), "0");
  EXPECT_EQ(Digits(*resettingFloat), "   0");
}

struct FloatCase {
  const char* name;
  float value;
  const char* text;
  std::int32_t count;
};

// The test framework looks for this function by name and uses it to print a parameter in its
// messages.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

// The integer count is the value rounded up, not to the nearest: 2.2 gives 3, and -2.5 gives -2
// because up means towards zero for negatives. The text keeps at most seven significant digits, so
// 1234.5678 reads 1234.568, and 3e9 exceeds the integer range and is held at its limit.
constexpr FloatCase kFloatCases[] = {
    {"Whole", 3.0f, "3", 3},
    {"Half", 2.5f, "2.5", 3},
    {"RoundsUp", 2.2f, "2.2", 3},
    {"SevenSignificantDigits", 1234.5678f, "1234.568", 1235},
    {"NegativeRoundsUpTowardsZero", -2.5f, "-2.5", -2},
    {"BeyondTheIntegerRangeHoldsAtTheLimit", 3.0e9f, "3e+09", kMaxInt},
};

struct StatCounterFloatTest : StatCounterTest, testing::WithParamInterface<FloatCase> {};

TEST_P(StatCounterFloatTest, ShowsTheValueAndCountsItRoundedUp) {
  const FloatCase& c = GetParam();
  auto* counter = MakeCounter<StatCounterFloat>();
  Frame();
  counter->SetValue(c.value);
  EXPECT_EQ(Text(*counter), c.text);
  EXPECT_EQ(counter->Count(), c.count);
}

INSTANTIATE_TEST_SUITE_P(Values, StatCounterFloatTest, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

TEST_F(StatCounterTest, FloatInfinityReadsTheLargestValues) {
  auto* counter = MakeCounter<StatCounterFloat>();
  Frame();
  counter->SetCount(4);
  counter->SetInfinity(true);
  // The stored float moves from 4 to 5 behind the infinity, while the digits keep the 4 they last
  // showed.
  counter->Increment();
  EXPECT_EQ(counter->Value(), std::numeric_limits<float>::max());
  EXPECT_EQ(counter->Count(), kMaxInt);
  EXPECT_EQ(counter->floatValue, 5.0f);
  EXPECT_EQ(Text(*counter), "inf");
  EXPECT_EQ(Digits(*counter), "   4");
}

TEST(StatisticsStatIDTest, IsRegisteredByName) {
  // Registration has to come first, since the lookup below finds the enum by its registered name.
  // No fixture or world is needed for it.
  game::RegisterGameTypes();
  const engine::EnumInfo* info = engine::ClassDB::FindEnum("StatisticsManager.StatID");
  ASSERT_NE(info, nullptr);
  // Starting from -1, which is not the expected result, shows whether parsing really wrote the
  // value.
  std::int32_t value = -1;
  EXPECT_TRUE(info->Parse("TotalHits", &value));
  EXPECT_EQ(value, 4);
  EXPECT_EQ(info->NameOf(2), "RankXP");
  EXPECT_EQ(info->entries().size(), 5u);
}

}  // namespace
