#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch.h"

namespace engine {

// The host's input as the frame sees it. At step 1 (BeginFrame) it applies everything the host
// reported since the last frame, then the script's events due this frame, and holds the result
// for the whole frame: key and button down/up flags, this frame's touches, the pointer travel
// and the wheel travel.
//
// One change per key and per finger per frame: a key pressed and released between two frames
// shows as down this frame and up the next; a finger that begins and ends between two frames
// shows Began, then Ended. Moves of a finger merge into one Moved (and into its Ended). Changes
// that wait are applied first at the next frame, before newer ones.
//
// Touches and the mouse are separate devices: touches never move the pointer or press a button,
// and the mouse never makes a touch. The host creates the system (GetOrAddSystem); without one,
// Input reads no touches, keys or movement.
class InputSystem final : public WorldSystem {
 public:
  // Within this many real seconds of a tap's end, and this many pixels of it, a new touch counts
  // one tap more. A touch that strays further than this from where it began is no tap.
  static constexpr double kMultiTapSeconds = 0.3;
  static constexpr float kTapRadiusPixels = 40.0f;

  explicit InputSystem(World& world);

  // Host feeding. Each report takes effect at step 1 of the next frame.
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  // An end or stationary report that keeps the finger where it is.
  void InjectTouch(int fingerId, TouchPhase phase);
  void SetMousePosition(Vector2 position);
  void SetMouseButton(int button, bool down);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Wheel travel (y: away from the user is positive); reports add up over a frame.
  void ScrollMouse(Vector2 delta);
  void Post(const InputEvent& event);

  // The scripted source, read at step 1 of every frame after the host's reports.
  [[nodiscard]] ScriptedInput& script() { return script_; }

  // Device facts the host states; they apply at once.
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }
  [[nodiscard]] bool touchSupported() const { return touchSupported_; }
  // Off: only the first finger down is reported.
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
  [[nodiscard]] bool multiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMousePresent(bool present) { mousePresent_ = present; }
  [[nodiscard]] bool mousePresent() const { return mousePresent_; }

  // This frame.
  [[nodiscard]] std::span<const Touch> touches() const { return touches_; }
  [[nodiscard]] Vector2 mousePosition() const { return mousePosition_; }
  [[nodiscard]] Vector2 mouseDelta() const { return mouseDelta_; }
  [[nodiscard]] Vector2 scrollDelta() const { return scrollDelta_; }
  [[nodiscard]] bool GetKey(KeyCode key) const { return IsKeyCode(key) && held_[Slot(key)]; }
  [[nodiscard]] bool GetKeyDown(KeyCode key) const { return IsKeyCode(key) && down_[Slot(key)]; }
  [[nodiscard]] bool GetKeyUp(KeyCode key) const { return IsKeyCode(key) && up_[Slot(key)]; }
  [[nodiscard]] bool anyKey() const { return held_.any(); }
  [[nodiscard]] bool anyKeyDown() const { return down_.any(); }

  void BeginFrame() override;

 private:
  // Where a scene object's point is on the main camera's screen, for touches given by target.
  [[nodiscard]] std::optional<Vector2> ScreenPointOf(std::string_view path, const Vector3& offset) const;

  struct Finger {
    Touch touch;
    Vector2 startPosition{0.0f, 0.0f};
    double lastChange = 0.0;  // real time of the last begin, move or end
    double lastFrame = 0.0;   // real time of the touch's previous frame
    bool changed = false;     // reported this frame
    bool strayed = false;     // moved beyond the tap radius: no tap
  };
  struct LastTap {
    bool valid = false;
    Vector2 position{0.0f, 0.0f};
    double endTime = 0.0;
    int count = 0;
  };

  static std::size_t Slot(KeyCode key) { return static_cast<std::size_t>(key); }
  void PostKey(KeyCode key, bool down, const char* method);
  // Applies one event; false when it has to wait for the next frame.
  bool Apply(const InputEvent& event, double now);
  bool ApplyTouch(const InputEvent& event, double now);
  bool ApplyKey(const InputEvent& event);
  Finger* FindFinger(int fingerId);

  std::vector<InputEvent> pending_;  // reported since the last frame
  std::vector<InputEvent> carried_;  // waiting from an earlier frame
  std::vector<InputEvent> working_;
  ScriptedInput script_;
  ScriptedInput::TargetLocator locator_;

  std::vector<Finger> fingers_;  // in the order they went down
  std::unordered_map<int, std::size_t> fingerIndex_;  // finger id to its place in fingers_
  // The fingers and keys with a change in carried_, which later changes of theirs wait behind.
  std::unordered_set<std::uint64_t> carriedTargets_;
  std::vector<Touch> touches_;
  LastTap lastTap_;

  std::bitset<kKeyCodeLimit> held_;
  std::bitset<kKeyCodeLimit> down_;
  std::bitset<kKeyCodeLimit> up_;
  Vector2 mousePosition_{0.0f, 0.0f};
  Vector2 mouseDelta_{0.0f, 0.0f};
  Vector2 scrollDelta_{0.0f, 0.0f};

  bool touchSupported_ = true;
  bool multiTouchEnabled_ = true;
  bool mousePresent_ = true;
};

}  // namespace engine
