/*
 * Drives a SlideOnOff presenter through the frames of a small world and checks when it starts to
 * slide off, where it ends up, and which sounds, events, deactivations and pool returns follow. A
 * test gets its presenter from MakePresenter, whose callback fills in scene data before the
 * creation hook runs, then calls SlideOn, SlideOff or a reset and moves time on with Frames. A
 * frame is 1/32 s and both slide clips are whole numbers of frames, so a test can check the last
 * frame before a change and then the frame of the change itself. The parameterized suites run one
 * test body on the game clock and on the real-time clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/invoker/invoker_component.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "tests/ui/hud/slide_fixture.h"
#include "ui/hud/slide_on_off.h"

namespace {

using engine::LogLevel;
using game::SlideOnOff;
using hud_testing::kFrame;
using hud_testing::kHiddenX;
using hud_testing::kShownX;
using hud_testing::kSlideOffLength;
using hud_testing::kSlideOnLength;
using hud_testing::RealTimeClips;
using hud_testing::SlideFixture;

struct TimingCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  bool realTime;
  float timeScale;
  float slideOffAfter;  // seconds of the frame clock; below 0: never
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages;
// without it the case would be printed as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// The test sets 2 s of extra time on top of the 0.5 s slide-on clip, so the base delay is 2.5 s.
// Game time stretches it by the time scale, 2.5 / 0.5 = 5 s of frames, and at scale 0 it never
// runs out. Real time gives 2.5 s at any of the three scales.
constexpr TimingCase kTimingCases[] = {
    {"GameTime", false, 1.0f, 2.5f},
    {"GameTimeStretchesWithTheTimeScale", false, 0.5f, 5.0f},
    {"GameTimeStandsStillAtTimeScaleZero", false, 0.0f, -1.0f},
    {"RealTime", true, 1.0f, 2.5f},
    {"RealTimeIgnoresASlowTimeScale", true, 0.5f, 2.5f},
    {"RealTimeGoesOnAtTimeScaleZero", true, 0.0f, 2.5f},
};

struct SlideTimingTest : SlideFixture, testing::WithParamInterface<TimingCase> {};

TEST_P(SlideTimingTest, SlidesOffAfterTheSlideOnClipAndTheExtraTime) {
  const TimingCase& c = GetParam();
  SlideOnOff* presenter = MakePresenter([&](SlideOnOff& p) {
    p.realTime = c.realTime;
    p.additionalOnTime = 2.0f;
    // RealTimeClips returns early unless the time scale is 0, so adding it to every case affects
    // just the paused ones, where the clips would otherwise stand still.
    p.gameObject()->AddComponent<RealTimeClips>();
  });
  engine::Time::SetTimeScale(c.timeScale);
  // The answer is the clip's own length: neither the extra time on screen nor the time scale
  // enters into it.
  EXPECT_EQ(presenter->SlideOn(), kSlideOnLength);
  // A case that must never slide off is watched for 8 s, or 256 frames, well beyond the longest
  // finite delay of 5 s.
  const int due = c.slideOffAfter < 0.0f ? FramesFor(8.0f) : FramesFor(c.slideOffAfter);
  Frames(due - 1);
  EXPECT_FALSE(SlidingOff(*presenter));
  EXPECT_TRUE(presenter->OnScreen());
  // For a delay of 2.5 s this is frame 80: nothing has started after 79 frames, and the slide-off
  // starts in this one.
  Frames(1);
  EXPECT_EQ(SlidingOff(*presenter), c.slideOffAfter >= 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SlideTimingTest, testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

// The parameter is the presenter's realTime flag, so both clocks must give the same waits and
// answers.
struct EarlySlideOffTest : SlideFixture, testing::WithParamInterface<bool> {};

TEST_P(EarlySlideOffTest, WaitsForTheEndOfTheSlideOnUnlessForced) {
  SlideOnOff* presenter = MakePresenter([&](SlideOnOff& p) { p.realTime = GetParam(); });
  presenter->SlideOn();
  Frames(6);  // 0.1875 s into the 0.5 s slide-on
  EXPECT_FLOAT_EQ(presenter->GetSlideOnTimeLeft(), 0.3125f);
  // An unforced slide-off during the slide-on answers the wait plus its own clip: 0.3125 + 0.25 =
  // 0.5625 s.
  EXPECT_FLOAT_EQ(presenter->SlideOff(), 0.3125f + kSlideOffLength);
  // The slide-on reaches its end at the animation step of its last frame; the re-armed slide-off
  // sees that end at the next frame.
  Frames(FramesFor(0.3125f));
  EXPECT_FALSE(SlidingOff(*presenter));
  EXPECT_FLOAT_EQ(OnState(*presenter)->normalizedTime(), 1.0f);
  Frames(1);
  EXPECT_TRUE(SlidingOff(*presenter));
  // The automatic slide-off of the slide-on was replaced, not kept beside it.
  Frames(FramesFor(3.0f));
  EXPECT_FALSE(presenter->OnScreen());
  EXPECT_FLOAT_EQ(X(*presenter), kHiddenX);
}

TEST_P(EarlySlideOffTest, AForcedSlideOffStartsAtOnce) {
  SlideOnOff* presenter = MakePresenter([&](SlideOnOff& p) { p.realTime = GetParam(); });
  presenter->SlideOn();
  Frames(6);
  // When forced, the answer leaves out the unfinished slide-on and is just the off clip's 0.25 s.
  EXPECT_FLOAT_EQ(presenter->SlideOff(true), kSlideOffLength);
  EXPECT_TRUE(SlidingOff(*presenter));
  // The element still counts as on screen while it is moving off.
  EXPECT_TRUE(presenter->OnScreen());
  // 0.55 s rounds to 18 frames against the clip's 8, so the exact frame in which OnScreen turns
  // false is left open.
  Frames(FramesFor(kSlideOffLength + 0.3f));
  EXPECT_FALSE(presenter->OnScreen());
  EXPECT_FLOAT_EQ(X(*presenter), kHiddenX);
}

INSTANTIATE_TEST_SUITE_P(Clocks, EarlySlideOffTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "RealTime" : "GameTime"; });

TEST_F(SlideFixture, ASecondSlideOnRestartsTheClipAndItsSlideOff) {
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) { p.additionalOnTime = 2.0f; });
  presenter->SlideOn();
  Frames(FramesFor(1.0f));
  presenter->SlideOn();
  EXPECT_FLOAT_EQ(OnState(*presenter)->time(), 0.0f);
  // The full delay of 0.5 + 2 s counts from the second call. Had the first schedule been kept, the
  // slide-off would have come 1.5 s after that call.
  Frames(FramesFor(2.5f) - 1);
  EXPECT_FALSE(SlidingOff(*presenter));
  Frames(1);
  EXPECT_TRUE(SlidingOff(*presenter));
}

TEST_F(SlideFixture, IgnoringDoubleSlidesAnswersTheTimeLeftAndRestartsNothing) {
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) { p.ignoreDoubleSlides = true; });
  presenter->SlideOn();
  Frames(4);
  // Four frames are 0.125 s, so 0.375 s of the clip is left, and the clip's time stays at 0.125 s
  // instead of going back to 0.
  EXPECT_FLOAT_EQ(presenter->SlideOn(), kSlideOnLength - 4 * kFrame);
  EXPECT_FLOAT_EQ(OnState(*presenter)->time(), 4 * kFrame);
  Frames(FramesFor(1.0f));
  // By now 1.125 s have passed since the first call; the time left stops at 0 and does not become
  // negative.
  EXPECT_FLOAT_EQ(presenter->SlideOn(), 0.0f);
}

struct ResetCase {
  const char* name;
  std::function<void(SlideOnOff&)> reset;
  // Expected position right after the reset and still 3 s later.
  float x;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

// The on clip runs from x 10 to x 0 and the off clip back again. ResetAt takes a fraction of the
// clip, not seconds: half of the on clip gives x 5, while 0.5 s would be its end and give x 0.
const ResetCase kResetCases[] = {
    {"ResetAtStartOfOn", [](SlideOnOff& p) { p.ResetAtStartOfOn(); }, kHiddenX},
    {"ResetAtEndOfOn", [](SlideOnOff& p) { p.ResetAtEndOfOn(); }, kShownX},
    {"ResetAtStartOfOff", [](SlideOnOff& p) { p.ResetAtStartOfOff(); }, kShownX},
    {"ResetAtEndOfOff", [](SlideOnOff& p) { p.ResetAtEndOfOff(); }, kHiddenX},
    {"ResetAtHalfOfOn", [](SlideOnOff& p) { p.ResetAt("Banner_SlideOn", 0.5f); }, 5.0f},
};

struct ResetTest : SlideFixture, testing::WithParamInterface<std::tuple<ResetCase, bool>> {};

TEST_P(ResetTest, HoldsItsPoseWithNothingPlayingAndCancelsThePendingSlideOff) {
  const auto& [c, realTime] = GetParam();
  SlideOnOff* presenter = MakePresenter([&](SlideOnOff& p) { p.realTime = realTime; });
  presenter->SlideOn();
  Frames(4);
  c.reset(*presenter);
  // The pose is checked before any further frame, so the reset must apply it to the transform
  // within the call.
  EXPECT_FLOAT_EQ(X(*presenter), c.x);
  EXPECT_FALSE(presenter->animation->isPlaying());
  EXPECT_FLOAT_EQ(presenter->realTimeSlideOffTimer, 0.0f);
  Frames(FramesFor(3.0f));
  EXPECT_FALSE(SlidingOff(*presenter));
  // OnScreen does not follow from the position: ResetAtEndOfOn leaves the element at x 0, and it
  // still counts as off.
  EXPECT_FALSE(presenter->OnScreen());
  EXPECT_FLOAT_EQ(X(*presenter), c.x);
}

INSTANTIATE_TEST_SUITE_P(Resets, ResetTest, testing::Combine(testing::ValuesIn(kResetCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ResetCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "RealTime" : "GameTime");
                         });

TEST_F(SlideFixture, SlidesPlayTheirSoundsAtTheListenerVolume) {
  engine::AudioListener::SetVolume(0.5f);
  SlideOnOff* presenter = MakePresenter();
  auto* source = presenter->gameObject()->GetComponent<engine::AudioSource>();
  // Starts from a fully spatial source to show that the presenter turns it into a flat one by the
  // time the slide-on sound plays.
  source->spatialBlend = 1.0f;
  presenter->SlideOn();
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clip.Get(), onSound);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 0.0f);
  presenter->SlideOff(true);
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_EQ(source->oneShots()[1].clip.Get(), offSound);
  // A reset also drops the one-shots that are still playing, the slide-on sound included.
  presenter->ResetAtEndOfOff();
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(SlideFixture, WithoutASlideOffClipTheElementVanishesAtOnce) {
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) {
    p.slideOff = nullptr;
    p.automaticSlideOff = false;
  });
  EXPECT_FLOAT_EQ(presenter->GetSlideOffLength(), 0.0f);
  presenter->SlideOn();
  Frames(FramesFor(1.0f));
  EXPECT_FLOAT_EQ(X(*presenter), kShownX);
  EXPECT_FLOAT_EQ(presenter->SlideOff(), 0.0f);
  // No frame has run since the call, so SlideOff itself puts the element at x 10, the start of the
  // on clip.
  EXPECT_FLOAT_EQ(X(*presenter), kHiddenX);
  EXPECT_FALSE(presenter->OnScreen());
}

TEST_F(SlideFixture, AMissingSlideOnClipWarnsAndAnswersZero) {
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) { p.slideOn = nullptr; });
  // Created after the presenter, so it records what the call logs and not what creation may have
  // logged.
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(presenter->SlideOn(), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SlideOnOff.SlideOn(): There is no animation called ."));
  EXPECT_FLOAT_EQ(presenter->GetSlideOnLength(), 0.0f);
  EXPECT_FALSE(presenter->OnScreen());
}

TEST_F(SlideFixture, TheSlideOnMessageSlidesOn) {
  SlideOnOff* presenter = MakePresenter();
  // The method is reached by its string name, so senders of this message depend on that name
  // staying registered.
  presenter->gameObject()->SendMessage("SlideOn");
  EXPECT_TRUE(OnState(*presenter)->enabled());
}

TEST_F(SlideFixture, DisablingAfterTheSlideOffDetachesAndDeactivatesTheElement) {
  engine::GameObject* parent = world.CreateGameObject("Hud");
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) {
    p.disableAfterSlideOff = true;
    p.automaticSlideOff = false;
  });
  engine::GameObject* element = presenter->gameObject();
  engine::GameObject* child = world.CreateGameObject("Icon");
  child->transform()->SetParent(element->transform());
  element->transform()->SetParent(parent->transform());
  presenter->SlideOn();
  Frames(FramesFor(1.0f));
  presenter->SlideOff();
  // The flag goes up in the SlideOff call itself; the element is taken away later, once the off
  // clip has played.
  EXPECT_TRUE(presenter->disabling);
  Frames(FramesFor(kSlideOffLength + 0.3f));
  EXPECT_FALSE(element->activeSelf());
  // The child's own flag is off too, so deactivation is applied down the hierarchy and not just
  // inherited from the element.
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(element->transform()->parent(), nullptr);
}

// A slide-on clears the flag, so an element taken away can be shown again; without that, one with
// no slide-off clip would be taken away again in every first frame after it is switched on.
TEST_F(SlideFixture, AnElementTakenAwayCanBeShownAgain) {
  SlideOnOff* presenter = MakePresenter([](SlideOnOff& p) {
    p.disableAfterSlideOff = true;
    p.slideOff = nullptr;
    p.automaticSlideOff = false;
  });
  engine::GameObject* element = presenter->gameObject();
  presenter->SlideOn();
  Frames(FramesFor(1.0f));
  presenter->SlideOff();
  // With no off clip there is nothing to wait for, so one frame is enough to take the element
  // away.
  Frames(1);
  EXPECT_FALSE(element->activeSelf());
  element->SetActive(true);
  presenter->SlideOn();
  Frames(2);
  EXPECT_TRUE(element->activeSelf());
  EXPECT_FALSE(presenter->disabling);
}

TEST_F(SlideFixture, APooledElementGoesBackToItsPoolOnceItIsOff) {
  engine::GameObject* bin = world.CreateGameObject("DynamicBin");
  world.SetDefinedTags({"Untagged", "DynamicBin"});
  bin->SetTag("DynamicBin");
  bin->AddComponent<game::DynamicBin>();
  // The bin and the pool manager are set up before the first pooled copy is requested.
  world.CreateGameObject("Pools")->AddComponent<game::ObjectPoolManager>();
  SlideOnOff* templ = MakePresenter([](SlideOnOff& p) {
    p.disableAfterSlideOff = true;
    p.objectPooled = true;
    p.automaticSlideOff = false;
  });
  engine::GameObject* copy = game::ObjectPoolManager::InstantiatePooled(
      templ->gameObject(), engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(copy, nullptr);
  auto* presenter = copy->GetComponent<SlideOnOff>();
  presenter->SlideOn();
  Frames(FramesFor(1.0f));
  presenter->SlideOff(true);
  Frames(FramesFor(kSlideOffLength) - 1);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The off clip lasts 8 frames. The copy is still active after 7, and two more leave one frame
  // beyond the clip's end for the return to the pool.
  Frames(2);
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_EQ(game::ObjectPoolManager::GetAvailableCount(templ->gameObject()), 1);
}

// Records the calls the presenter's events make.
class EventProbe : public engine::Behaviour {
 public:
  std::string calls;
  void Slid(std::string what) { calls += what + ";"; }
};

TEST_F(SlideFixture, EachSlideFiresItsEvent) {
  // Static, so that repeating the test in one process registers the class once.
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::ClassDB::Class<EventProbe, engine::Behaviour>("SlideEventProbe").Method("Slid", &EventProbe::Slid);
  }
  engine::GameObject* receiver = world.CreateGameObject("Receiver");
  auto* probe = receiver->AddComponent<EventProbe>();
  auto makeEvent = [&](const std::string& what) {
    engine::GameObject* holder = world.CreateGameObject("Event " + what);
    auto* event = holder->AddComponent<game::InvokerComponent>();
    game::Invoker::Listener listener;
    listener.listener = receiver;
    // The type and method names must match the ClassDB registration above, because the invoker
    // finds its target by these strings.
    listener.subListenerTypeName = "SlideEventProbe";
    listener.methodName = listener.methodNameSimple = "Slid";
    game::Invoker::Parameter parameter;
    parameter.SetStringParameter(what);
    listener.SetParameters({parameter});
    event->invoker.listeners.push_back(listener);
    return event;
  };
  game::InvokerComponent* onEvent = makeEvent("on");
  game::InvokerComponent* offEvent = makeEvent("off");
  SlideOnOff* presenter = MakePresenter([&](SlideOnOff& p) {
    p.slideOnInvoke = onEvent;
    p.slideOffInvoke = offEvent;
  });
  presenter->SlideOn();
  presenter->SlideOff(true);
  // No frame runs between the two calls, so both events fire inside them and in call order.
  EXPECT_EQ(probe->calls, "on;off;");
}

}  // namespace
