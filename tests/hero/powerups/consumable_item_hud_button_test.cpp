/*
 * Drives a consumable's HUD button through presses, pickups, holds, resets and level changes, and
 * checks its state, texts, clip, sounds and the messages it exchanges with the power-up. A press
 * spends a unit and sends OnUseItem, while a pickup starts the power-up without spending;
 * OnItemUseOver ends the use and lets the button settle again. Holds are counted on the button, so
 * several disablers can overlap. The button needs its store item before a press works, which is
 * why most tests begin with Build, whose frame performs the lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "framework/build_config/build_values.h"
#include "hero/powerups/consumable_hud_button_disabler.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/consumable_item_trigger.h"
#include "hero/powerups/power_up_fixture.h"

namespace {

using game::ConsumableHUDButtonDisabler;
using game::ConsumableItemTrigger;
using game::Platform;
using State = game::ConsumableItemHUDButton::ConsumableState;

struct ButtonTest : hero_testing::PowerUpFixture {
  // A platform, a store item of `units` and its button, refreshed once the store knows the item.
  void Build(int units, Platform platform = Platform::iOS) {
    MakeBuild(platform);
    item = MakeStoreItem("herotime", units);
    b = MakeButton("HeroTimeButton", "herotime");
    Frame();
  }
  // Returns a reference, so the empty result has to be a static that outlives the call.
  [[nodiscard]] const std::string& PlayingClip() const {
    static const std::string none;
    auto* node = b.object->GetComponent<engine::Animation>();
    for (const engine::AnimationClip* clip : {b.inUse, b.notInUse, b.zero})
      if (node->IsPlaying(clip->name())) return clip->name();
    return none;
  }
  // The pickup knows the button by name alone, so it can be made before the button exists.
  ConsumableItemTrigger* MakePickup() {
    return Make("Pickup", [](engine::GameObject& o) {
             o.AddComponent<ConsumableItemTrigger>()->childName = "HeroTimeButton";
           })->GetComponent<ConsumableItemTrigger>();
  }
  ConsumableHUDButtonDisabler* MakeDisabler(const std::string& name) {
    return Make(name, [](engine::GameObject& o) {
             o.AddComponent<ConsumableHUDButtonDisabler>()->childName = "HeroTimeButton";
           })->GetComponent<ConsumableHUDButtonDisabler>();
  }

  game::StoreItem* item = nullptr;
  Button b;
};

// The counter's text is expected even where the counter is hidden, because it is written
// regardless of visibility.
struct RefreshCase {
  const char* name;
  Platform platform;
  int units;
  int holds;
  bool usedThisLevel;
  bool inUse;
  State state;
  bool counterShown;
  bool timerShown;
  const char* counterText;
};

std::ostream& operator<<(std::ostream& out, const RefreshCase& c) { return out << c.name; }

// Together the cases fix an order of precedence: InUse beats a hold, a hold beats having no units,
// and NotInUse is what remains. The counter shows when units are left and the button is ready or
// held, except on the one-use platforms. Its text is capped, so 150 units read 99, while the timer
// is shown just for InUse.
constexpr RefreshCase kRefreshCases[] = {
    {"UnitsLeftMakeItReady", Platform::iOS, 3, 0, false, false, State::NotInUse, true, false, "3"},
    {"MoreThanNinetyNineShowNinetyNine", Platform::iOS, 150, 0, false, false, State::NotInUse, true, false, "99"},
    {"NothingLeftHidesBothTexts", Platform::iOS, 0, 0, false, false, State::NoQuantity, false, false, "0"},
    {"UsedThisLevelHasNoQuantity", Platform::iOS, 3, 0, true, false, State::NoQuantity, false, false, "3"},
    {"AHoldDisablesAndKeepsTheCount", Platform::iOS, 3, 1, false, false, State::Disabled, true, false, "3"},
    {"AHoldWithNothingLeftHidesTheCount", Platform::iOS, 0, 1, false, false, State::Disabled, false, false, "0"},
    {"InUseOutlastsAHold", Platform::iOS, 3, 1, false, true, State::InUse, false, true, "3"},
    {"InUseOutlastsNothingLeft", Platform::iOS, 0, 0, true, true, State::InUse, false, true, "0"},
    {"OneUsePlatformHidesTheCount", Platform::Steam, 3, 0, false, false, State::NotInUse, false, false, "3"},
    {"OtherOneUsePlatformHidesTheCountWhenHeld", Platform::WinMetro, 3, 1, false, false, State::Disabled, false, false,
     "3"},
};

struct ButtonRefreshTest : ButtonTest, testing::WithParamInterface<RefreshCase> {};

TEST_P(ButtonRefreshTest, SettlesTheStateTheTextsAndTheClip) {
  const RefreshCase& c = GetParam();
  Build(c.units, c.platform);
  // Set before the refresh because UpdateButton takes the current state into account: InUse is
  // kept, the other states are worked out again from units, holds and earlier use.
  if (c.inUse) b.button->state = State::InUse;
  b.button->usedThisLevel = c.usedThisLevel;
  b.button->disableCount = c.holds;
  b.button->UpdateButton();
  Frame();
  EXPECT_EQ(b.button->state, c.state);
  EXPECT_EQ(b.CounterShown(), c.counterShown);
  EXPECT_EQ(b.TimerShown(), c.timerShown);
  EXPECT_EQ(b.counter->text, c.counterText);
  // Disabled and NoQuantity share the clip for zero, so the animation does not tell a held button
  // from an empty one.
  const engine::AnimationClip* clip = c.state == State::InUse ? b.inUse : c.state == State::NotInUse ? b.notInUse : b.zero;
  EXPECT_EQ(PlayingClip(), clip->name());
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonRefreshTest, testing::ValuesIn(kRefreshCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a store item the button has nothing to spend, so both ways in must do nothing and send
// no message. The counter stays empty instead of showing 0, as the quantity is unknown.
TEST_F(ButtonTest, NothingShowsOrPressesBeforeTheStoreKnowsTheItem) {
  MakeBuild();
  b = MakeButton("HeroTimeButton", "herotime");
  Frames(3);
  b.button->Pressed();
  b.button->Consume(true);
  EXPECT_EQ(b.button->state, State::NoQuantity);
  EXPECT_TRUE(b.counter->text.empty());
  EXPECT_TRUE(ProtocolMessages().empty());
  item = MakeStoreItem("herotime", 2);
  Frame();
  EXPECT_EQ(b.button->state, State::NotInUse) << "the lookup repeats every frame";
  EXPECT_EQ(b.counter->text, "2");
}

// The quantity goes 2, 1, 1, 1, 0, 0: two presses are accepted, and those made while running, held
// or empty are refused.
TEST_F(ButtonTest, APressSpendsOneUnitOnlyWhenReady) {
  Build(2);
  b.button->Pressed();
  EXPECT_EQ(item->GetQuantity(), 1);
  EXPECT_EQ(b.button->state, State::InUse);
  EXPECT_EQ(ProtocolMessages(), std::vector<std::string>{"OnUseItem"});
  EXPECT_EQ(b.counter->text, "1");
  EXPECT_TRUE(b.TimerShown());
  EXPECT_EQ(b.source->oneShotsStarted(), 1u) << "the start sound";

  b.button->Pressed();
  EXPECT_EQ(item->GetQuantity(), 1) << "a press while the power-up runs does nothing";
  EXPECT_EQ(ProtocolMessages().size(), 1u);

  // Stands in for the power-up reporting its end; the fixture hears this message too, so it
  // appears in the expected list below.
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  EXPECT_EQ(b.button->state, State::NotInUse);
  EXPECT_EQ(b.source->oneShotsStarted(), 2u) << "the end sound";

  b.button->Disable();
  b.button->Pressed();
  b.button->Consume(true);
  EXPECT_EQ(item->GetQuantity(), 1) << "a held button spends nothing";
  b.button->Enable();
  b.button->Pressed();
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  EXPECT_EQ(item->GetQuantity(), 0);
  EXPECT_EQ(b.button->state, State::NoQuantity);
  b.button->Pressed();
  b.button->Consume(true);
  EXPECT_EQ(item->GetQuantity(), 0) << "at 0 nothing is bought";
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnItemUseOver", "OnUseItem", "OnItemUseOver"}));
}

// Starts with no units and never gets any, so a pickup that went through the normal spending path
// would fail here.
TEST_F(ButtonTest, APickupStartsThePowerUpForFreeWhateverTheButtonShows) {
  Build(0);
  ConsumableItemTrigger* pickup = MakePickup();
  pickup->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(b.button->state, State::InUse);
  pickup->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnUseItem"}))
      << "a pickup while it runs restarts it";
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  b.button->Disable();
  pickup->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(b.button->state, State::InUse) << "a hold does not stop a pickup";
  EXPECT_EQ(item->GetQuantity(), 0);
  // Three starts and the one end sent by the test.
  EXPECT_EQ(ProtocolMessages().size(), 4u);
}

TEST_F(ButtonTest, APickupBeforeTheButtonExistsFindsItAtPickupTime) {
  MakeBuild();
  item = MakeStoreItem("herotime", 1);
  ConsumableItemTrigger* pickup = MakePickup();
  b = MakeButton("HeroTimeButton", "herotime");
  pickup->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(ProtocolMessages(), std::vector<std::string>{"OnUseItem"});
}

// Steam counts as a one-use platform: the end of a pressed use leads to NoQuantity although 2
// units remain, because usedThisLevel is set. PostLoad clears that flag, and the next press takes
// the quantity from 2 to 1.
TEST_F(ButtonTest, OnAOneUsePlatformAPressLastsTheLevelButAPickupStillWorks) {
  Build(3, Platform::Steam);
  b.button->Pressed();
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  EXPECT_EQ(b.button->state, State::NoQuantity);
  EXPECT_EQ(item->GetQuantity(), 2);
  b.button->Pressed();
  EXPECT_EQ(item->GetQuantity(), 2);
  MakePickup()->gameObject()->SendMessage(engine::Name("OnPickedUp"));
  EXPECT_EQ(b.button->state, State::InUse);
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  EXPECT_EQ(b.button->state, State::NoQuantity);
  EXPECT_EQ(item->GetQuantity(), 2);

  PostLoad();
  EXPECT_FALSE(b.button->usedThisLevel);
  EXPECT_EQ(b.button->state, State::NotInUse) << "the next level allows the next use";
  b.button->Pressed();
  EXPECT_EQ(item->GetQuantity(), 1);
}

TEST_F(ButtonTest, TwoDisablersHoldUntilBothReleaseAndNoReleaseCountsBelowZero) {
  Build(3);
  ConsumableHUDButtonDisabler* first = MakeDisabler("First");
  ConsumableHUDButtonDisabler* second = MakeDisabler("Second");
  first->Disable();
  first->Disable();
  second->Disable();
  // Three calls to Disable but two holds, since a disabler remembers that it already holds. The
  // double release below likewise takes off one hold, leaving 1 and the button disabled.
  EXPECT_EQ(b.button->disableCount, 2) << "a disabler holds once";
  first->Enable();
  first->Enable();
  EXPECT_EQ(b.button->state, State::Disabled);
  // Answers for this hero time button as well, despite its name: false while it is held, true once
  // released.
  EXPECT_FALSE(b.button->CanUseAirStrike());
  // Switching the component off has to release its hold; otherwise a disabler that goes away would
  // leave the button disabled for good.
  second->SetEnabled(false);
  EXPECT_FALSE(second->disablerActivated) << "a disabler switched off lets go";
  EXPECT_EQ(b.button->state, State::NotInUse);

  // An unmatched release from the scene leaves the count at 0, so the next hold still disables
  // and a ready-looking button always presses.
  b.button->Enable();
  EXPECT_EQ(b.button->disableCount, 0);
  EXPECT_TRUE(b.button->CanUseAirStrike());
  b.button->Pressed();
  EXPECT_EQ(item->GetQuantity(), 2);
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  b.button->Disable();
  EXPECT_EQ(b.button->state, State::Disabled);
}

TEST_F(ButtonTest, AHoldDuringThePowerUpKeepsTheCountdownAndDisablesAtTheEnd) {
  Build(3);
  ConsumableHUDButtonDisabler* disabler = MakeDisabler("Zone");
  b.button->Pressed();
  disabler->Disable();
  // The hold is counted right away but does not show while the power-up runs. It takes effect when
  // the use ends, and the release then makes the button ready.
  EXPECT_EQ(b.button->state, State::InUse);
  EXPECT_TRUE(b.TimerShown());
  b.object->SendMessage(engine::Name("OnItemUseOver"));
  EXPECT_EQ(b.button->state, State::Disabled);
  disabler->Enable();
  EXPECT_EQ(b.button->state, State::NotInUse);
}

TEST_F(ButtonTest, AResetSettlesTheButtonAtOnce) {
  Build(3);
  b.button->Pressed();
  b.button->ResetButton();
  // Checked without a frame or an OnItemUseOver in between, so the reset itself has to leave the
  // InUse state and hide the timer.
  EXPECT_EQ(b.button->state, State::NotInUse);
  EXPECT_FALSE(b.TimerShown());
}

// Sweeps the time left from 19.99 down to 0.01 s and notes the mark of each tick. Steps shrink
// towards the end: whole seconds from 20 to 5, halves from 4, fifths from 2 and tenths from 1.
// That makes 16 + 4 + 5 + 10 = 35 marks.
TEST_F(ButtonTest, TheCountdownTicksOnEnteringEachBandThenAtEachStep) {
  Build(3);
  b.button->UseItem();
  std::vector<float> marks;
  // Counts in whole hundredths, so rounding errors do not add up over the 1999 steps and shift a
  // tick to a neighbouring call.
  for (int hundredths = 1999; hundredths >= 1; --hundredths) {
    const auto before = b.source->oneShotsStarted();
    b.button->SetTimer(static_cast<float>(hundredths) / 100.0f);
    if (b.source->oneShotsStarted() != before) marks.push_back(b.button->soundLastPlayed);
  }
  std::vector<float> expected;
  for (int s = 20; s >= 5; --s) expected.push_back(static_cast<float>(s));
  for (float s : {4.0f, 3.5f, 3.0f, 2.5f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f}) expected.push_back(s);
  for (int tenths = 10; tenths >= 1; --tenths) expected.push_back(static_cast<float>(tenths) / 10.0f);
  ASSERT_EQ(marks.size(), expected.size());
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], expected[i], 1e-4f) << "tick " << i;
}

TEST_F(ButtonTest, ACountdownTicksAtMostTwiceInOneCallAndNeverFromTwentySeconds) {
  Build(3);
  b.button->UseItem();
  // Read after UseItem, so a sound played by the start is not taken for a tick.
  const auto started = b.source->oneShotsStarted();
  b.button->SetTimer(20.0f);
  EXPECT_EQ(b.source->oneShotsStarted(), started);
  // The jump from 20 to 3.5 passes many whole-second marks, yet they are not made up for one by
  // one.
  b.button->SetTimer(3.5f);
  EXPECT_EQ(b.source->oneShotsStarted(), started + 2) << "entering the half-second band, and its first step";
  EXPECT_FLOAT_EQ(b.button->soundLastPlayed, 3.5f);
}

struct TimerTextCase {
  const char* name;
  float time;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const TimerTextCase& c) { return out << c.name; }

// The text is the ceiling of the time, so 2.01 s reads 3 and 0 appears when no time is left. For
// -0.01 the ceiling is negative zero, which must not show up as "-0".
constexpr TimerTextCase kTimerTextCases[] = {
    {"WholeSeconds", 20.0f, "20"},
    {"APartSecondRoundsUp", 2.01f, "3"},
    {"NoTimeLeft", 0.0f, "0"},
    {"JustPastTheEnd", -0.01f, "0"},
};

struct TimerTextTest : ButtonTest, testing::WithParamInterface<TimerTextCase> {};

// The button is not in use here, so the text is written whatever the state is.
TEST_P(TimerTextTest, ShowsTheSecondsLeftRoundedUp) {
  Build(1);
  b.button->SetTimer(GetParam().time);
  EXPECT_EQ(b.timer->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerTextTest, testing::ValuesIn(kTimerTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
