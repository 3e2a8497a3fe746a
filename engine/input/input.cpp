/*
 * Answers game code's static input queries from the current world's InputSystem, which is looked
 * up anew on each call, and gives a neutral value when there is no world or system. Read wraps
 * that lookup for the plain queries, while Axis and the multi-touch setter fetch the system
 * themselves. Mouse buttons are range-checked, then read as key codes, so they share the key
 * state. The one thing remembered here is which unknown axis names were already logged.
 */
#include "engine/input/input.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Pointer and wheel travel to axis units, as the common engine's default axes scale them.
constexpr float kMouseAxisScale = 0.1f;

// The transparent comparator lets a string_view be looked up without building a string.
std::set<std::string, std::less<>>& ReportedAxes() {
  static std::set<std::string, std::less<>> names;
  static ResetOnWorld reset([] { names.clear(); });
  return names;
}

const InputSystem* System() {
  World* w = World::Current();
  return w ? w->GetSystem<InputSystem>() : nullptr;
}

// What the current world's input system answers, or the fallback when there is none.
template <typename T, typename F>
T Read(F&& read, T fallback) {
  // T is deduced from the fallback alone, which is why touches() passes a typed empty span.
  const InputSystem* s = System();
  return s ? read(*s) : fallback;
}

// Callers join this with &&, so MouseButtonKey is not reached with a number out of range. Unlike
// an unknown axis, a bad button is logged on every call.
bool CheckButton(int button, const char* method) {
  if (button >= 0 && button < kMouseButtonCount) return true;
  Log::Error("Input.{}(): there is no mouse button {}; it reads false", method, button);
  return false;
}

// Known names are matched even without a system and then read 0, so a missing system is not logged
// as an unknown axis. The match is exact: "jump" is unknown.
float Axis(std::string_view name, const char* method) {
  const InputSystem* s = System();
  const Vector2 pointer = s ? s->mouseDelta() : Vector2{0.0f, 0.0f};
  const Vector2 wheel = s ? s->scrollDelta() : Vector2{0.0f, 0.0f};
  if (name == "Shoot") return s && s->GetKey(KeyCode::Mouse0) ? 1.0f : 0.0f;
  if (name == "Jump") return s && s->GetKey(KeyCode::Space) ? 1.0f : 0.0f;
  // A pointer travel of 25 pixels reads as 2.5.
  if (name == "Mouse X") return pointer.x * kMouseAxisScale;
  if (name == "Mouse Y") return pointer.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return wheel.y * kMouseAxisScale;
  if (name == "Scroll") return wheel.y;
  auto& reported = ReportedAxes();
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    Log::Error("Input.{}(): no input axis is named \"{}\"; it reads 0", method, name);
  }
  return 0.0f;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

// The touch is returned by value, so it stays usable after the frame. With two touches, 0 and 1
// are valid and 2 is logged.
Touch Input::GetTouch(int index) {
  const auto all = touches();
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
    Log::Error("Input.GetTouch(): there is no touch {} ({} this frame); an empty touch is answered", index, all.size());
    return {};
  }
  return all[static_cast<std::size_t>(index)];
}

// The span views the system's own list, which BeginFrame refills, so it must not be kept past the
// frame.
std::span<const Touch> Input::touches() {
  return Read([](const InputSystem& s) { return s.touches(); }, std::span<const Touch>{});
}

bool Input::touchSupported() {
  return Read([](const InputSystem& s) { return s.touchSupported(); }, false);
}

bool Input::multiTouchEnabled() {
  return Read([](const InputSystem& s) { return s.multiTouchEnabled(); }, false);
}

// Without a system the setting is dropped. The touch list is built in BeginFrame, so it follows
// the new setting from the next frame.
void Input::SetMultiTouchEnabled(bool enabled) {
  World* w = World::Current();
  if (auto* s = w ? w->GetSystem<InputSystem>() : nullptr) s->SetMultiTouchEnabled(enabled);
}

Vector3 Input::mousePosition() {
  const Vector2 p = Read([](const InputSystem& s) { return s.mousePosition(); }, Vector2{0.0f, 0.0f});
  return {p.x, p.y, 0.0f};
}

bool Input::mousePresent() {
  return Read([](const InputSystem& s) { return s.mousePresent(); }, false);
}

Vector2 Input::mouseScrollDelta() {
  return Read([](const InputSystem& s) { return s.scrollDelta(); }, Vector2{0.0f, 0.0f});
}

bool Input::GetMouseButton(int button) {
  return CheckButton(button, "GetMouseButton") && GetKey(MouseButtonKey(button));
}

bool Input::GetMouseButtonDown(int button) {
  return CheckButton(button, "GetMouseButtonDown") && GetKeyDown(MouseButtonKey(button));
}

bool Input::GetMouseButtonUp(int button) {
  return CheckButton(button, "GetMouseButtonUp") && GetKeyUp(MouseButtonKey(button));
}

bool Input::GetKey(KeyCode key) {
  return Read([key](const InputSystem& s) { return s.GetKey(key); }, false);
}

bool Input::GetKeyDown(KeyCode key) {
  return Read([key](const InputSystem& s) { return s.GetKeyDown(key); }, false);
}

bool Input::GetKeyUp(KeyCode key) {
  return Read([key](const InputSystem& s) { return s.GetKeyUp(key); }, false);
}

bool Input::anyKey() {
  return Read([](const InputSystem& s) { return s.anyKey(); }, false);
}

bool Input::anyKeyDown() {
  return Read([](const InputSystem& s) { return s.anyKeyDown(); }, false);
}

// Both axis calls share the set of reported names, so a name logged by one is not logged again by
// the other.
float Input::GetAxis(std::string_view axisName) { return Axis(axisName, "GetAxis"); }

float Input::GetAxisRaw(std::string_view axisName) { return Axis(axisName, "GetAxisRaw"); }

}  // namespace engine
