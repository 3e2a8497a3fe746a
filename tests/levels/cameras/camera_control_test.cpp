/*
 * Drives the orbit and free camera controllers with simulated mouse, keys and touches, and
 * compares the camera's position and facing after each gesture. The helpers turn a gesture into
 * frames: input is injected, then the world is stepped so that the controllers read it. Controls
 * are switched on one by one through their activate flags, and sensitivities are chosen so that
 * the results are round numbers. Within a test the poses build on each other, so an expected
 * position depends on the gestures before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "framework/game_types.h"
#include "levels/cameras/camera_control_free.h"
#include "levels/cameras/camera_control_orbit.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using game::CameraControlFree;
using game::CameraControlOrbit;

constexpr float kFrame = 0.125f;

// A debug camera at (0, 0, −10) facing the origin, and the host's mouse, keys and touches.
struct CameraControlTest : testing::Test {
  CameraControlTest() {
    game::RegisterGameTypes();
    input = &world.GetOrAddSystem<engine::InputSystem>();
    // Gives the input system a known pointer position before the first frame.
    input->SetMousePosition(mouse);
    camera = world.CreateGameObject("Camera");
    camera->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  }
  void Frame() { world.Step(kFrame); }
  // The mouse moves by `delta` pixels over one frame (one axis unit is ten pixels).
  void MoveMouse(Vector2 delta) {
    // The first frame repeats the old position, so the motion read in the second is exactly
    // `delta`. A button or key set before the call is held through both.
    input->SetMousePosition(mouse);
    Frame();
    mouse += delta;
    input->SetMousePosition(mouse);
    Frame();
  }
  // Fingers go down, then move by their deltas over one frame; they lift after that frame.
  void Gesture(std::initializer_list<std::pair<Vector2, Vector2>> fingers) {
    // Ids follow list order and restart at 0 for each phase, so a finger keeps its id from touch
    // to lift.
    int id = 0;
    for (const auto& [at, delta] : fingers) input->InjectTouch(id++, TouchPhase::Began, at);
    Frame();
    id = 0;
    for (const auto& [at, delta] : fingers) input->InjectTouch(id++, TouchPhase::Moved, at + delta);
    Frame();
    id = 0;
    // Lifts where the move ended, so the last frame adds no motion.
    for (const auto& [at, delta] : fingers) input->InjectTouch(id++, TouchPhase::Ended, at + delta);
    Frame();
  }
  [[nodiscard]] Vector3 Position() const { return camera->transform()->position(); }
  [[nodiscard]] Vector3 Forward() const { return camera->transform()->forward(); }

  engine::World world;
  engine::InputSystem* input = nullptr;
  engine::GameObject* camera = nullptr;
  Vector2 mouse{400.0f, 300.0f};
};

// Returns a result instead of a bool, so that a failure prints both vectors and a caller can
// append its own message.
testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
  if (glm::distance(a, b) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                     << ", " << b.z << ")";
}

TEST_F(CameraControlTest, WithNothingActivatedNeitherControllerMoves) {
  const std::function<void()> makers[] = {[&] { camera->AddComponent<CameraControlOrbit>(); },
                                          [&] { camera->AddComponent<CameraControlFree>(); }};
  for (const auto& make : makers) {
    make();
    // The starting pose is read after a frame, because the orbit controller turns the camera to
    // the origin without input.
    Frame();
    const Vector3 at = Position();
    const Vector3 facing = Forward();
    for (int button = 0; button < 3; ++button) {
      input->SetMouseButton(button, true);
      MoveMouse({80.0f, -60.0f});
      input->SetMouseButton(button, false);
    }
    input->ScrollMouse({0.0f, 3.0f});
    Frame();
    // Three gestures in turn: a one-finger swipe, a two-finger swipe, and a spread from 200 to 240
    // pixels apart.
    Gesture({{{100.0f, 100.0f}, {40.0f, 30.0f}}});
    Gesture({{{100.0f, 100.0f}, {40.0f, 0.0f}}, {{300.0f, 100.0f}, {40.0f, 0.0f}}});
    Gesture({{{100.0f, 100.0f}, {-20.0f, 0.0f}}, {{300.0f, 100.0f}, {20.0f, 0.0f}}});
    EXPECT_TRUE(Near(Position(), at));
    EXPECT_TRUE(Near(Forward(), facing));
    // Removes the controller at once, so the next one is tested on its own. It is found through
    // the base type, since the loop does not know which one it made.
    world.DestroyImmediate(camera->GetComponent<engine::Behaviour>());
  }
}

TEST_F(CameraControlTest, TheOrbitYawsAroundTheOriginWithTheRightButtonAndItsModifiers) {
  camera->transform()->SetPosition(Vector3(0.0f, 3.0f, -10.0f));
  auto* orbit = camera->AddComponent<CameraControlOrbit>();
  orbit->yaw.activate = true;
  // Modifiers must match exactly: a flagged key has to be held, and an unflagged one must not be.
  orbit->yaw.modifiers.leftShift = true;
  Frame();
  EXPECT_TRUE(Near(Forward(), glm::normalize(Vector3(0.0f, -3.0f, 10.0f))));  // looks at the origin

  input->SetMouseButton(1, true);
  MoveMouse({900.0f, 0.0f});  // 90 axis units: a quarter turn, but Shift is not held
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 3.0f, -10.0f)));
  input->PressKey(engine::KeyCode::LeftShift);
  input->PressKey(engine::KeyCode::LeftAlt);
  MoveMouse({900.0f, 0.0f});
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 3.0f, -10.0f))) << "Alt is held without its flag";
  input->ReleaseKey(engine::KeyCode::LeftAlt);
  MoveMouse({900.0f, 0.0f});
  // 90 units turn the camera 90 degrees about the vertical axis, keeping height 3 and radius 10.
  // The two refused moves were not stored up, or the camera would have turned further.
  EXPECT_TRUE(Near(Position(), Vector3(-10.0f, 3.0f, 0.0f)));
  EXPECT_TRUE(Near(Forward(), glm::normalize(Vector3(10.0f, -3.0f, 0.0f))));
}

TEST_F(CameraControlTest, TheOrbitPitchesAndMovesInDepthInProportionToItsDistance) {
  auto* orbit = camera->AddComponent<CameraControlOrbit>();
  orbit->pitch.activate = true;
  orbit->scroll.activate = true;
  // At 1 the step is axis value times distance: 0.5 * 10 = 5, which takes the camera from height
  // 10 to 5.
  orbit->scroll.sensitivity = 1.0f;
  Frame();
  input->SetMouseButton(1, true);
  MoveMouse({0.0f, -900.0f});  // minus 90 units: the camera rises over the origin
  input->SetMouseButton(1, false);
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 10.0f, 0.0f)));
  EXPECT_TRUE(Near(Forward(), Vector3(0.0f, -1.0f, 0.0f)));
  input->ScrollMouse({0.0f, 5.0f});  // half an axis unit: half the distance
  Frame();
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 5.0f, 0.0f)));
}

TEST_F(CameraControlTest, TheOrbitReadsSwipesAndPinches) {
  auto* orbit = camera->AddComponent<CameraControlOrbit>();
  orbit->yawTouch.activate = true;
  orbit->depthTranslationTouch.activate = true;
  orbit->depthTranslationTouch.sensitivity = 0.01f;
  Frame();
  // Touch yaw counts pixels directly, so 90 pixels make a quarter turn where the mouse needs 900.
  Gesture({{{100.0f, 100.0f}, {90.0f, 0.0f}}});  // a swipe of 90 pixels to the right
  EXPECT_TRUE(Near(Position(), Vector3(-10.0f, 0.0f, 0.0f)));
  // The fingers go from 200 to 250 pixels apart: 50 * 0.01 = 0.5, and half of the distance 10 is
  // 5.
  Gesture({{{100.0f, 100.0f}, {-25.0f, 0.0f}}, {{300.0f, 100.0f}, {25.0f, 0.0f}}});  // spread by 50
  EXPECT_TRUE(Near(Position(), Vector3(-5.0f, 0.0f, 0.0f)));
  // The gap stays at 200 pixels, so there is no pinch to read either.
  Gesture({{{100.0f, 100.0f}, {30.0f, 0.0f}}, {{300.0f, 100.0f}, {30.0f, 0.0f}}});
  EXPECT_TRUE(Near(Position(), Vector3(-5.0f, 0.0f, 0.0f))) << "a two-finger swipe is no one-finger yaw";
}

// Several controls are active at once, so each step also shows that a gesture drives only its own:
// the right button turns, button 2 shifts sideways, two fingers rise, a spread moves in depth.
TEST_F(CameraControlTest, TheFreeCameraTurnsAndMovesOnItsOwnAxes) {
  auto* free = camera->AddComponent<CameraControlFree>();
  free->yaw.activate = true;
  free->horizontalTranslation.activate = true;
  free->horizontalTranslation.sensitivity = 0.1f;
  free->verticalTranslationTouch.activate = true;
  free->depthTranslationTouch.activate = true;
  free->depthTranslationTouch.sensitivity = 0.1f;
  Frame();
  input->SetMouseButton(1, true);
  MoveMouse({900.0f, 0.0f});  // a quarter turn to the right: it now faces +x
  input->SetMouseButton(1, false);
  EXPECT_TRUE(Near(Forward(), Vector3(1.0f, 0.0f, 0.0f)));
  // Unlike the orbit, the free camera turns on the spot.
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 0.0f, -10.0f)));
  input->SetMouseButton(2, true);
  MoveMouse({200.0f, 0.0f});  // 20 units at 0.1: two units to its own right, world −z
  input->SetMouseButton(2, false);
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 0.0f, -12.0f)));
  Gesture({{{100.0f, 100.0f}, {0.0f, 3.0f}}, {{300.0f, 100.0f}, {0.0f, 3.0f}}});  // two fingers up
  // Three pixels give three units at the default sensitivity. The fingers stay equally far apart,
  // so depth does not change.
  EXPECT_TRUE(Near(Position(), Vector3(0.0f, 3.0f, -12.0f)));
  Gesture({{{100.0f, 100.0f}, {-10.0f, 0.0f}}, {{300.0f, 100.0f}, {10.0f, 0.0f}}});  // spread by 20
  // 20 pixels * 0.1 = 2 units along its own forward axis, now +x. The step is not scaled by a
  // distance as in the orbit.
  EXPECT_TRUE(Near(Position(), Vector3(2.0f, 3.0f, -12.0f)));
}

}  // namespace
