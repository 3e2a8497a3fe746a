/*
 * Exercises the engine's per-frame input state through a real World. The tests hand reports such
 * as key presses, pointer moves and touches to InputSystem, call world.Step to make them take
 * effect, and read the result through the static Input functions. Reports gathered between two
 * steps become one frame's state, so a read made before the step still sees the previous frame.
 * The last test steps a World that was given no InputSystem and expects neutral answers.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::LogCapture;
using engine::LogLevel;
using engine::TouchPhase;
using engine::Vector2;
using engine::World;

constexpr float kFrame = 0.02f;

struct InputSystemTest : testing::Test {
  // Members are initialised in declaration order, so world has to stand before the reference that
  // is obtained from it.
  World world;
  InputSystem& input = world.GetOrAddSystem<InputSystem>();
};

// Traces one key over four frames: down and held, held alone, up, then nothing. In the release
// frame GetKey is already false although GetKeyUp is true.
TEST_F(InputSystemTest, KeyDownAndUpHoldForExactlyTheFrameTheyHappenIn) {
  input.PressKey(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a report waits for the next frame";
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  world.Step(kFrame);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  input.ReleaseKey(KeyCode::Escape);
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
  world.Step(kFrame);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// A release that arrives in the same batch as its press is carried over to the next frame, so a
// very short press is not lost. LeftShift is reported after D's release and still goes down in the
// first frame, which shows that the wait is kept per key.
TEST_F(InputSystemTest, APressAndReleaseBetweenTwoFramesShowsDownThenUp) {
  input.PressKey(KeyCode::D);
  input.ReleaseKey(KeyCode::D);
  input.PressKey(KeyCode::LeftShift);
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift)) << "other keys are not held back";
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(InputSystemTest, MouseButtonsAreKeysAndDriveTheShootAxis) {
  input.SetMouseButton(0, true);
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Shoot"), 1.0f);
  // GetAxis gives the full 1 in the very frame of the press, just as GetAxisRaw does, so it does
  // not ramp up over several frames.
  EXPECT_FLOAT_EQ(Input::GetAxis("Shoot"), 1.0f);
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse never makes a touch";
  input.SetMouseButton(0, false);
  world.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Shoot"), 0.0f);
}

TEST_F(InputSystemTest, SpaceDrivesTheJumpAxis) {
  input.PressKey(KeyCode::Space);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 1.0f);
  input.ReleaseKey(KeyCode::Space);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Jump"), 0.0f);
}

// Two moves in one frame leave the last position, and the travel runs from where the pointer stood
// before, here the origin: 120 and 40 pixels at 0.1 each give 12 and 4. Wheel reports add up, so 2
// + 1 reads 3 on "Scroll" and 0.3 on "Mouse ScrollWheel". The next frame keeps the position while
// the travel drops to 0.
TEST_F(InputSystemTest, PointerAndWheelTravelCountForOneFrame) {
  input.SetMousePosition({100.0f, 50.0f});
  input.SetMousePosition({120.0f, 40.0f});
  input.ScrollMouse({0.0f, 2.0f});
  input.ScrollMouse({0.0f, 1.0f});
  world.Step(kFrame);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120.0f, 40.0f, 0.0f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 12.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 4.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Scroll"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  world.Step(kFrame);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120.0f, 40.0f, 0.0f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Scroll"), 0.0f);
}

TEST_F(InputSystemTest, TouchesNeverMoveThePointerOrPressAButton) {
  // The pointer is parked at (5, 5) first, so a touch at (300, 200) would show as a change if it
  // moved the pointer.
  input.SetMousePosition({5.0f, 5.0f});
  world.Step(kFrame);
  input.InjectTouch(0, TouchPhase::Began, {300.0f, 200.0f});
  world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Shoot"), 0.0f);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(5.0f, 5.0f, 0.0f));
}

TEST_F(InputSystemTest, AFingerThatBeginsAndEndsBetweenFramesShowsBothPhases) {
  input.InjectTouch(3, TouchPhase::Began, {10.0f, 10.0f});
  input.InjectTouch(3, TouchPhase::Ended);
  world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  world.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

// Each finger waits behind its own earlier change only: with a hundred thousand fingers in one
// frame, each beginning and ending, every one shows both phases in turn and in the order it went down.
TEST_F(InputSystemTest, AHundredThousandFingersInOneFrameKeepTheirOwnOrder) {
  constexpr int kFingers = 100000;
  for (int id = 0; id < kFingers; ++id) {
    // Ids are spaced by 7 so that a finger's id differs from its place in the list; confusing the
    // two would fail at i = 1.
    input.InjectTouch(id * 7, TouchPhase::Began, {static_cast<float>(id % 1000), 10.0f});
    input.InjectTouch(id * 7, TouchPhase::Ended);
  }
  input.PressKey(KeyCode::Space);
  input.ReleaseKey(KeyCode::Space);
  for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), kFingers);
    const auto touches = Input::touches();
    for (int i = 0; i < kFingers; ++i) {
      // ASSERT ends the test at the first mismatch, where EXPECT could print a failure for every
      // finger.
      ASSERT_EQ(touches[i].fingerId, i * 7);
      ASSERT_EQ(touches[i].phase, phase);
    }
  }
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space)) << "the key waited behind its own press, not the fingers";
  world.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, MovesBetweenFramesMergeIntoOneMove) {
  input.InjectTouch(0, TouchPhase::Began, {10.0f, 10.0f});
  world.Step(kFrame);
  input.InjectTouch(0, TouchPhase::Moved, {15.0f, 10.0f});
  input.InjectTouch(0, TouchPhase::Moved, {25.0f, 12.0f});
  world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  const engine::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vector2(25.0f, 12.0f));
  // The delta runs from the position of the last frame, not from the first of the merged moves: 25
  // - 10 = 15 and 12 - 10 = 2.
  EXPECT_EQ(t.deltaPosition, Vector2(15.0f, 2.0f));
}

TEST_F(InputSystemTest, ATouchThatStraysIsNoTap) {
  input.InjectTouch(0, TouchPhase::Began, {100.0f, 100.0f});
  world.Step(kFrame);
  input.InjectTouch(0, TouchPhase::Ended, {200.0f, 100.0f});
  world.Step(kFrame);
  // The second touch begins one frame later exactly where the first ended, so neither time nor
  // distance between them keeps the count at 1. Only the 100 pixels that the first finger
  // travelled can do that.
  input.InjectTouch(0, TouchPhase::Began, {200.0f, 100.0f});
  world.Step(kFrame);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputSystemTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
  input.InjectTouch(1, TouchPhase::Began, {10.0f, 10.0f});
  input.InjectTouch(0, TouchPhase::Began, {90.0f, 10.0f});
  world.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "fingers in the order they went down";
  // The change takes hold at the next step, with both fingers still down: finger 1 stays because
  // it went down first, although finger 0 has the lower id.
  Input::SetMultiTouchEnabled(false);
  world.Step(kFrame);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputSystemTest, AnUnknownAxisIsLoggedOncePerNameAndReadsZero) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Fire9"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Fire9"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Fire9"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  // Four reads give two lines, because the three reads of "Fire9" share one line across both
  // functions. Each line names the function that met the name first.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetAxis(): no input axis is named \"Fire9\"; it reads 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetAxisRaw(): no input axis is named \"Horizontal\"; it reads 0"));
}

// The first three reports are refused at the call. The move of finger 4 is well formed, so it is
// refused only when the step finds that finger not down, and the last line comes from the GetTouch
// call below. The expected list depends on this order.
TEST_F(InputSystemTest, ReportsThatNameNothingAreLoggedAndSkipped) {
  LogCapture log;
  input.SetMouseButton(7, true);
  input.PressKey(KeyCode::None);
  input.InjectTouch(0, TouchPhase::Moved);
  input.InjectTouch(4, TouchPhase::Moved, {1.0f, 1.0f});
  world.Step(kFrame);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Error, "InputSystem.SetMouseButton(): there is no mouse button 7; the report is skipped"},
      {LogLevel::Error, "InputSystem.PressKey(): 0 is no key; the report is skipped"},
      {LogLevel::Error,
       "InputSystem.InjectTouch(): finger 0 cannot report Moved without a position; the report is "
       "skipped"},
      {LogLevel::Warning, "InputSystem.BeginFrame(): finger 4 is not down; its Moved report is skipped"},
      {LogLevel::Error, "Input.GetTouch(): there is no touch 0 (0 this frame); an empty touch is answered"},
  };
  // The loop indexes the captured lines by the size of the expected list, so a differing count has
  // to end the test here.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].first);
    EXPECT_EQ(log.Lines()[i].text, expected[i].second);
  }
}

TEST(InputWithoutSystemTest, ReadsNothing) {
  World world;
  world.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::mousePresent());
  EXPECT_EQ(Input::GetAxis("Shoot"), 0.0f);
}

}  // namespace
