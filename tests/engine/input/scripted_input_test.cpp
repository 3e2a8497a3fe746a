/*
 * Checks the timeline player that feeds InputSystem from JSON text. A script lists events by frame
 * number or by time, world.Step releases those that are due, and the tests read the outcome
 * through Input just as a game would. Loading is tested apart from playing: a bad entry is logged
 * and skipped while its neighbours stay, whereas text that is no timeline loads nothing. One test
 * places touches on a scene object, which ties the script to the main camera and to the object's
 * state at the moment the touch is due.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::LogCapture;
using engine::LogLevel;
using engine::Touch;
using engine::TouchPhase;
using engine::World;

// The time arithmetic in the tests rests on this step: frame n ends at n * 0.02 s, so 0.05 s falls
// between frames 2 and 3.
constexpr float kFrame = 0.02f;

struct ScriptedInputTest : testing::Test {
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
};

// A tap, a second tap close by, a finger that begins while the first ends, and a cancel.
constexpr const char* kTwoTapsAndACancel = R"({"events": [
  {"frame": 2, "touch": {"id": 0, "phase": "Began", "x": 100, "y": 100}},
  {"frame": 3, "touch": {"id": 0, "phase": "Moved", "x": 110, "y": 100}},
  {"frame": 5, "touch": {"id": 0, "phase": "Ended", "x": 110, "y": 100}},
  {"frame": 7, "touch": {"id": 0, "phase": "Began", "x": 112, "y": 101}},
  {"frame": 8, "touch": {"id": 0, "phase": "Ended"}},
  {"frame": 8, "touch": {"id": 1, "phase": "Began", "x": 500, "y": 500}},
  {"frame": 9, "touch": {"id": 1, "phase": "Moved", "x": 520, "y": 495}},
  {"frame": 10, "touch": {"id": 1, "phase": "Canceled"}}
]})";

// One row for each step. The frame number only labels failures, so the rows have to start at 1 and
// leave no gap, or the label and the frame really stepped would drift apart.
struct FrameTouches {
  int frame;
  std::vector<Touch> touches;
};

// Frame 4 has no event, yet finger 0 is still listed, as Stationary with no delta. The touch in
// frame 7 counts as a second tap because it begins 0.04 s after the end in frame 5 and lands only
// (2, 1) pixels away. Finger 1 begins far from there and counts 1. Ended and Canceled entries
// without a position keep the last one, so frame 8 still shows (112, 101).
TEST_F(ScriptedInputTest, ReproducesPhasesTapCountsAndDeltasFrameByFrame) {
  ASSERT_TRUE(input.script().LoadJson(kTwoTapsAndACancel));
  // The braces fill a Touch in the order finger id, position, position delta, time delta, tap
  // count and phase.
  const std::vector<FrameTouches> expected = {
      {1, {}},
      {2, {{0, {100, 100}, {0, 0}, 0.0f, 1, TouchPhase::Began}}},
      {3, {{0, {110, 100}, {10, 0}, 0.02f, 1, TouchPhase::Moved}}},
      {4, {{0, {110, 100}, {0, 0}, 0.02f, 1, TouchPhase::Stationary}}},
      {5, {{0, {110, 100}, {0, 0}, 0.02f, 1, TouchPhase::Ended}}},
      {6, {}},
      {7, {{0, {112, 101}, {0, 0}, 0.0f, 2, TouchPhase::Began}}},
      {8, {{0, {112, 101}, {0, 0}, 0.02f, 2, TouchPhase::Ended}, {1, {500, 500}, {0, 0}, 0.0f, 1, TouchPhase::Began}}},
      {9, {{1, {520, 495}, {20, -5}, 0.02f, 1, TouchPhase::Moved}}},
      {10, {{1, {520, 495}, {0, 0}, 0.02f, 1, TouchPhase::Canceled}}},
      {11, {}},
  };
  for (const FrameTouches& f : expected) {
    world.Step(kFrame);
    SCOPED_TRACE("frame " + std::to_string(f.frame));
    // The counts have to agree before the loop below asks for touches by index.
    ASSERT_EQ(Input::touchCount(), static_cast<int>(f.touches.size()));
    for (std::size_t i = 0; i < f.touches.size(); ++i) {
      const Touch got = Input::GetTouch(static_cast<int>(i));
      const Touch& want = f.touches[i];
      EXPECT_EQ(got.fingerId, want.fingerId);
      EXPECT_EQ(got.phase, want.phase);
      EXPECT_EQ(got.position, want.position);
      EXPECT_EQ(got.deltaPosition, want.deltaPosition);
      // Time steps are float values such as 0.02 that binary cannot hold exactly, so they get a
      // tolerance; the positions are whole numbers and are compared exactly.
      EXPECT_NEAR(got.deltaTime, want.deltaTime, 1e-5);
      EXPECT_EQ(got.tapCount, want.tapCount);
    }
  }
  EXPECT_EQ(input.script().pendingCount(), 0u);
}

// The first touch ends in frame 2 and the next begins in frame 18, 16 frames or 0.32 s later, at
// the same point, so time alone keeps the count at 1. The entries leave out "id" and still act as
// one finger, since just one touch is listed at the end.
TEST_F(ScriptedInputTest, ATapAfterTheMultiTapTimeCountsOneAgain) {
  ASSERT_TRUE(input.script().LoadJson(R"({"events": [
    {"frame": 1, "touch": {"phase": "Began", "x": 10, "y": 10}},
    {"frame": 2, "touch": {"phase": "Ended"}},
    {"frame": 18, "touch": {"phase": "Began", "x": 10, "y": 10}}
  ]})"));
  for (int i = 0; i < 18; ++i) world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1) << "0.32 s after the end is past the multi-tap time";
}

// Press and release of Escape are both due in frame 2, so the release shows one frame later, as it
// does for direct reports. The timed entries wait for the first frame at or past 0.05 s: frame 2
// stands at 0.04 s and frame 3 at 0.06 s. A single mouse entry can carry both a position and a
// button.
TEST_F(ScriptedInputTest, KeysMouseAndWheelByFrameAndByRealTime) {
  ASSERT_TRUE(input.script().LoadJson(R"({"events": [
    {"frame": 2, "key": "Escape", "down": true},
    {"frame": 2, "key": "Escape", "down": false},
    {"time": 0.05, "mouse": {"x": 40, "y": 60, "button": 0, "down": true}},
    {"time": 0.05, "scroll": {"y": -1}}
  ]})"));
  world.Step(kFrame);
  EXPECT_FALSE(Input::anyKey());
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetMouseButton(0)) << "0.04 s is before 0.05 s";
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(40.0f, 60.0f, 0.0f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Scroll"), -1.0f);
}

// Holds the JSON text of one faulty entry, spliced unparsed into a script, and the part of the log
// line that follows the fixed prefix.
struct BadEntryCase {
  const char* entry;
  const char* reason;
};

// GoogleTest finds this overload through the argument's namespace and prints the entry as the
// parameter; without it a failing case would be shown as raw bytes.
void PrintTo(const BadEntryCase& c, std::ostream* out) { *out << c.entry; }

// The large numbers sit where a narrowing cast would go unnoticed. Cut to 32 bits, 4294967296
// becomes 0, a valid finger and button, and 18446744073709551615 becomes -1. One more than that no
// longer fits 64 bits, so the parser holds it as a floating-point number and the message prints
// 1.8446744073709552e+19. The value 1000001 is one past the limit for pixels, and -1e39 is outside
// the range of float.
constexpr BadEntryCase kBadEntries[] = {
    {R"("frame 3")", "it is not an object"},
    {R"({"touch": {"phase": "Began", "x": 1, "y": 1}})", "it needs exactly one of \"frame\" or \"time\""},
    {R"({"frame": 1, "time": 1, "key": "A", "down": true})", "it needs exactly one of \"frame\" or \"time\""},
    {R"({"frame": 0, "key": "A", "down": true})", "\"frame\" is not a frame number (1 or more)"},
    {R"({"frame": 1.5, "key": "A", "down": true})", "\"frame\" is not a frame number (1 or more)"},
    {R"({"time": -1, "key": "A", "down": true})", "\"time\" is not a time (0 or more seconds)"},
    {R"({"frame": 1})", "it needs exactly one of \"touch\", \"key\", \"mouse\" or \"scroll\""},
    {R"({"frame": 1, "key": "A", "down": true, "scroll": {}})",
     "it needs exactly one of \"touch\", \"key\", \"mouse\" or \"scroll\""},
    {R"({"frame": 1, "touch": {"phase": "Tapped", "x": 1, "y": 1}})", "\"Tapped\" is no touch phase"},
    {R"({"frame": 1, "touch": {"x": 1, "y": 1}})", "the touch has no \"phase\" name"},
    {R"({"frame": 1, "touch": {"id": "left", "phase": "Began", "x": 1, "y": 1}})",
     "the touch \"id\" is not an integer"},
    {R"({"frame": 1, "touch": {"phase": "Moved", "x": 1}})",
     "a touch that begins or moves needs numbers \"x\" and \"y\""},
    {R"({"frame": 1, "key": "Spacebar", "down": true})", "\"Spacebar\" is no key name"},
    {R"({"frame": 1, "key": "None", "down": true})", "\"None\" is no key name"},
    {R"({"frame": 1, "key": "Space"})", "a key needs \"down\" true or false"},
    {R"({"frame": 1, "mouse": {}})", "the mouse needs \"x\" and \"y\", a \"button\", or both"},
    {R"({"frame": 1, "mouse": {"x": 3}})", "a mouse move needs numbers \"x\" and \"y\""},
    {R"({"frame": 1, "mouse": {"button": 7, "down": true}})", "7 is no mouse button (0 to 6)"},
    {R"({"frame": 1, "mouse": {"button": 1}})", "a mouse button needs \"down\" true or false"},
    {R"({"frame": 1, "scroll": {"y": "up"}})", "the scroll travel is not a number"},
    // Numbers beyond what their field holds are refused, never wrapped or rounded to infinity.
    {R"({"frame": 1, "touch": {"id": 4294967296, "phase": "Began", "x": 1, "y": 1}})",
     "the touch \"id\" 4294967296 is beyond 32 bits"},
    {R"({"frame": 1, "touch": {"id": -2147483649, "phase": "Ended"}})",
     "the touch \"id\" -2147483649 is beyond 32 bits"},
    {R"({"frame": 1, "touch": {"id": 18446744073709551615, "phase": "Ended"}})",
     "the touch \"id\" 18446744073709551615 is beyond 32 bits"},
    {R"({"frame": 1, "mouse": {"button": 4294967296, "down": true}})", "4294967296 is no mouse button (0 to 6)"},
    {R"({"frame": 1, "mouse": {"button": 18446744073709551616, "down": true}})",
     "1.8446744073709552e+19 is no mouse button (0 to 6)"},
    {R"({"frame": 1, "mouse": {"button": -1, "down": true}})", "-1 is no mouse button (0 to 6)"},
    {R"({"frame": 1, "touch": {"phase": "Began", "x": 1e300, "y": 1}})",
     "the touch \"x\" 1e+300 is beyond a million pixels"},
    {R"({"frame": 1, "touch": {"phase": "Stationary", "x": 1, "y": -1e39}})",
     "the touch \"y\" -1e+39 is beyond a million pixels"},
    {R"({"frame": 1, "mouse": {"x": 1000001, "y": 0}})", "the mouse \"x\" 1000001 is beyond a million pixels"},
    {R"({"frame": 1, "scroll": {"x": 1e308}})", "the scroll \"x\" 1e+308 is beyond a million pixels"},
    {R"({"frame": 1, "touch": {"phase": "Began", "at": 3}})", "the touch \"at\" is not an object path"},
    {R"({"frame": 1, "touch": {"phase": "Began", "at": "A", "x": 1, "y": 1}})",
     "a touch gives either \"at\" or \"x\" and \"y\""},
    {R"({"frame": 1, "touch": {"phase": "Ended", "at": "A"}})",
     "only a touch that begins or moves can be given \"at\" a target"},
    {R"({"frame": 1, "touch": {"phase": "Began", "at": "A", "offset": [0, 1]}})",
     "the touch \"offset\" is not three numbers"},
    {R"({"frame": 1, "touch": {"phase": "Began", "x": 1, "y": 1, "offset": [0, 1, 0]}})",
     "a touch \"offset\" needs an \"at\" target"},
};

struct ScriptedBadEntryTest : testing::TestWithParam<BadEntryCase> {};

// The faulty entry sits between two good ones and is called event 1 because the log counts from 0.
// LoadJson still returns true, both neighbours are kept, and exactly one line is logged, so each
// fault gives one reason and no follow-up errors.
TEST_P(ScriptedBadEntryTest, IsLoggedAndSkippedWhileTheGoodOnesStay) {
  World world;
  engine::ScriptedInput script;
  LogCapture log;
  // The first piece ends with a comma and the last begins with one, so a table entry must bring no
  // comma of its own.
  const std::string text = std::string(R"({"events": [{"frame": 1, "key": "A", "down": true}, )") + GetParam().entry +
                           R"(, {"frame": 2, "key": "B", "down": true}]})";
  ASSERT_TRUE(script.LoadJson(text));
  EXPECT_EQ(script.eventCount(), 2u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, std::string("ScriptedInput.LoadJson(): event 1 is skipped: ") + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Entries, ScriptedBadEntryTest, testing::ValuesIn(kBadEntries));

// A touch given by target lands where the target point is on the main camera's screen when it is
// due; one whose target is gone skips that finger until it begins again, quietly for the input.
TEST_F(ScriptedInputTest, ATouchAtATargetFollowsItOnScreenAndSkipsWhenItIsGone) {
  world.BeginBuild();
  engine::GameObject* eye = world.CreateGameObject("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  engine::GameObject* holder = world.CreateGameObject("Set");
  engine::GameObject* target = world.CreateGameObject("Target");
  // The parent link is what lets the path "Set/Target" name this object.
  target->transform()->SetParent(holder->transform());
  world.EndBuild();
  ASSERT_TRUE(input.script().LoadJson(R"({"events": [
    {"frame": 2, "touch": {"id": 0, "phase": "Began", "at": "Set/Target"}},
    {"frame": 3, "touch": {"id": 0, "phase": "Ended"}},
    {"frame": 5, "touch": {"id": 0, "phase": "Began", "at": "Set/Target", "offset": [0, 1, 0]}},
    {"frame": 6, "touch": {"id": 0, "phase": "Ended"}},
    {"frame": 8, "touch": {"id": 1, "phase": "Began", "at": "Set/Target"}},
    {"frame": 9, "touch": {"id": 1, "phase": "Moved", "x": 10, "y": 10}},
    {"frame": 9, "touch": {"id": 1, "phase": "Ended"}},
    {"frame": 10, "touch": {"id": 1, "phase": "Began", "x": 20, "y": 30}}
  ]})"));
  LogCapture log;
  std::vector<std::vector<Touch>> seen;
  for (int frame = 1; frame <= 10; ++frame) {
    // Both changes are made before the step of their frame and between two touches. The touch due
    // in frame 5 therefore meets the moved target, and the one due in frame 8 meets an inactive
    // target, which counts as gone.
    if (frame == 4) target->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    if (frame == 7) target->SetActive(false);
    world.Step(kFrame);
    const auto touches = Input::touches();
    // The touches are copied for each frame so that the checks can run after the loop; seen[n]
    // holds frame n + 1.
    seen.emplace_back(touches.begin(), touches.end());
  }
  const engine::Camera* camera = eye->GetComponent<engine::Camera>();
  const engine::Vector3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
  // The target stands at (2, 0, 0) when frame 5 comes, and the entry's offset (0, 1, 0) is added
  // to it before the projection.
  const engine::Vector3 moved = camera->WorldToScreenPoint({2.0f, 1.0f, 0.0f});
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].position, engine::Vector2(centre.x, centre.y));
  ASSERT_EQ(seen[4].size(), 1u);
  EXPECT_EQ(seen[4][0].position, engine::Vector2(moved.x, moved.y));
  // Guards the two position checks: if the camera mapped both points to the same pixel, they would
  // pass without showing that the touch follows the target.
  EXPECT_GT(moved.x, centre.x);
  EXPECT_GT(moved.y, centre.y);
  // Finger 1 never began because its target was gone, so its Moved and Ended entries in frame 9
  // are dropped with it, although the move has a position of its own.
  for (int frame : {8, 9}) EXPECT_TRUE(seen[static_cast<std::size_t>(frame - 1)].empty()) << "frame " << frame;
  ASSERT_EQ(seen[9].size(), 1u);
  EXPECT_EQ(seen[9][0].position, engine::Vector2(20.0f, 30.0f));
  // Skipping may leave Info lines but no warning. Had the later entries of finger 1 reached the
  // input system, it would have warned that the finger is not down.
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST(ScriptedInputLoadTest, TextThatIsNoTimelineLoadsNothing) {
  World world;
  engine::ScriptedInput script;
  // A good script is loaded first, so the count of 0 further down shows that failed loads also
  // drop events loaded earlier.
  ASSERT_TRUE(script.LoadJson(R"({"events": [{"frame": 1, "key": "A", "down": true}]})"));
  LogCapture log;
  EXPECT_FALSE(script.LoadJson("{\"events\": ["));
  EXPECT_FALSE(script.LoadJson(R"({"touches": []})"));
  EXPECT_FALSE(script.LoadFile("/nonexistent/script.json"));
  EXPECT_EQ(script.eventCount(), 0u);
  ASSERT_EQ(log.Lines().size(), 3u);
  // The text is 12 bytes long, so byte 13, counted from 1, is the place just past its end where
  // the parser still expected more.
  EXPECT_EQ(log.Lines()[0].text, "ScriptedInput.LoadJson(): the text is not JSON (at byte 13); no events were loaded");
  EXPECT_EQ(log.Lines()[1].text, "ScriptedInput.LoadJson(): there is no \"events\" array; no events were loaded");
  EXPECT_EQ(log.Lines()[2].text,
            "ScriptedInput.LoadFile(): cannot read \"/nonexistent/script.json\": No such file or directory; no events "
            "were loaded");
}

TEST(ScriptedInputLoadTest, LoadsAFile) {
  World world;
  const std::string path = testing::TempDir() + "scripted_input_test.json";
  {
    // The stream lives in its own block so that its destructor writes out and closes the file
    // before LoadFile reads it.
    std::ofstream out(path);
    out << R"({"events": [{"frame": 1, "key": "LeftAlt", "down": true}]})";
  }
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
  ASSERT_TRUE(input.script().LoadFile(path));
  // The file is deleted before the first step, so the event can only come from what LoadFile kept
  // in memory.
  std::remove(path.c_str());
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftAlt));
}

}  // namespace
