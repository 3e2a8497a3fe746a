/*
 * Queues input reports and turns them into one steady state per frame. The host-facing methods
 * only append to pending_; BeginFrame then resets the per-frame values, drops ended fingers and
 * applies carried, pending and scripted events in that order. An event that would change the same
 * finger or key a second time in a frame is refused and carried over, and later events for that
 * target line up behind it. fingerIndex_ mirrors the places in fingers_, so the two must change
 * together.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// Real-time comparisons forgive the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;

// What an event changes, when a later event must wait behind it: a finger or a key.
std::optional<std::uint64_t> TargetOf(const InputEvent& e) {
  // Fingers use the low 32 bits and keys add bit 32, so finger 5 and key code 5 stay apart. Going
  // through uint32 keeps a negative id out of the key range: finger -1 becomes 4294967295.
  if (e.kind == InputEvent::Kind::Touch) return static_cast<std::uint32_t>(e.fingerId);
  if (e.kind == InputEvent::Kind::Key) return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(e.key);
  return std::nullopt;
}

bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// The locator captures this, so it is valid only while the system stays at the same address.
InputSystem::InputSystem(World& world)
    : WorldSystem(world), locator_([this](std::string_view path, const Vector3& offset) {
        return ScreenPointOf(path, offset);
      }) {}

// Gives no point when the object is missing or inactive, there is no main camera, or the point
// lies outside the screen. The edges count as inside: on a screen 800 wide, x may be 0 to 800.
std::optional<Vector2> InputSystem::ScreenPointOf(std::string_view path, const Vector3& offset) const {
  const GameObject* object = world().Find(path);
  const Camera* camera = Camera::main();
  if (!object || !object->activeInHierarchy() || !camera) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(object->transform()->position() + offset);
  const bool shown = screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
                     screen.x <= static_cast<float>(Screen::width()) && screen.y <= static_cast<float>(Screen::height());
  if (!shown) return std::nullopt;
  return Vector2{screen.x, screen.y};
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  pending_.push_back(e);
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase) {
  if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
    Log::Error("InputSystem.InjectTouch(): finger {} cannot report {} without a position; the report is skipped",
               fingerId, TouchPhaseName(phase));
    return;
  }
  InjectTouch(fingerId, phase, {0.0f, 0.0f});
  // The other overload has just queued this event, so back() is the one to mark. ApplyTouch then
  // ignores the placeholder position.
  pending_.back().hasPosition = false;
}

void InputSystem::SetMousePosition(Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::MousePosition;
  e.position = position;
  pending_.push_back(e);
}

void InputSystem::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtonCount) {
    Log::Error("InputSystem.SetMouseButton(): there is no mouse button {}; the report is skipped", button);
    return;
  }
  PostKey(MouseButtonKey(button), down, "SetMouseButton");
}

void InputSystem::PressKey(KeyCode key) { PostKey(key, true, "PressKey"); }

void InputSystem::ReleaseKey(KeyCode key) { PostKey(key, false, "ReleaseKey"); }

// The code is checked here because ApplyKey uses it as a bitset index without a further test; Post
// sends its key events this way for the same reason.
void InputSystem::PostKey(KeyCode key, bool down, const char* method) {
  if (!IsKeyCode(key)) {
    Log::Error("InputSystem.{}(): {} is no key; the report is skipped", method, static_cast<int>(key));
    return;
  }
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  pending_.push_back(e);
}

void InputSystem::ScrollMouse(Vector2 delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::Scroll;
  e.position = delta;
  pending_.push_back(e);
}

void InputSystem::Post(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) {
    PostKey(event.key, event.down, "Post");
  } else {
    pending_.push_back(event);
  }
}

void InputSystem::BeginFrame() {
  const Clock& clock = world().clock();
  const double now = clock.realtimeSinceStartup;
  // Only the down and up flags and the travel start afresh; held_ lasts until a release is
  // applied.
  down_.reset();
  up_.reset();
  mouseDelta_ = {0.0f, 0.0f};
  scrollDelta_ = {0.0f, 0.0f};

  // Fingers that ended last frame are gone; the others stand still unless reported.
  // The index is mended in place rather than rebuilt, so that frames allocate nothing for it
  // unless a finger begins.
  bool anyEnded = false;
  for (const Finger& f : fingers_) {
    if (!IsEnd(f.touch.phase)) continue;
    fingerIndex_.erase(f.touch.fingerId);
    anyEnded = true;
  }
  if (anyEnded) {
    std::erase_if(fingers_, [](const Finger& f) { return IsEnd(f.touch.phase); });
    // Survivors move up when a finger goes: with 7, 8 and 9 down, the end of 8 moves 9 from place
    // 2 to 1. Their keys already exist, so nothing is allocated.
    for (std::size_t i = 0; i < fingers_.size(); ++i) fingerIndex_[fingers_[i].touch.fingerId] = i;
  }
  for (Finger& f : fingers_) {
    f.changed = false;
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {0.0f, 0.0f};
    f.touch.deltaTime = static_cast<float>(now - f.lastFrame);
    f.lastFrame = now;
  }

  // Waiting changes first, then the host's reports, then the script's.
  working_.swap(carried_);
  carried_.clear();
  carriedTargets_.clear();
  working_.insert(working_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  script_.TakeDue(clock.frameCount, now, working_, locator_);
  for (const InputEvent& e : working_) {
    const auto target = TargetOf(e);
    // Press, release and press of one key between two frames take three frames: the first press
    // applies, the release waits with the second press behind it, and that press waits once more
    // because the release uses up the next frame.
    const bool behindAWaitingOne = target && carriedTargets_.contains(*target);
    if (behindAWaitingOne || !Apply(e, now)) {
      carried_.push_back(e);
      if (target) carriedTargets_.insert(*target);
    }
  }
  working_.clear();

  touches_.clear();
  for (const Finger& f : fingers_) {
    touches_.push_back(f.touch);
    // The other fingers are still tracked, so when the first one is gone the next in order takes
    // its place.
    if (!multiTouchEnabled_) break;
  }
}

bool InputSystem::Apply(const InputEvent& event, double now) {
  switch (event.kind) {
    case InputEvent::Kind::Touch:
      return ApplyTouch(event, now);
    case InputEvent::Kind::Key:
      return ApplyKey(event);
    case InputEvent::Kind::MousePosition:
      // Travel adds up against the latest position: x going from 10 to 15 to 12 gives 5 - 3 = 2.
      mouseDelta_ += event.position - mousePosition_;
      mousePosition_ = event.position;
      return true;
    case InputEvent::Kind::Scroll:
      scrollDelta_ += event.position;
      return true;
  }
  return true;
}

InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
  const auto found = fingerIndex_.find(fingerId);
  return found == fingerIndex_.end() ? nullptr : &fingers_[found->second];
}

// Returns false only when the finger already has a change this frame that the event cannot join.
// Skipped reports return true; otherwise they would be carried from frame to frame.
bool InputSystem::ApplyTouch(const InputEvent& event, double now) {
  Finger* f = FindFinger(event.fingerId);
  if (event.phase == TouchPhase::Began) {
    // A finger that ended this frame may begin again under the same id; by the next frame the old
    // entry is gone and this report adds a new one.
    if (f && f->changed) return false;
    if (f) {
      Log::Warning("InputSystem.BeginFrame(): finger {} is already down; its Began report is skipped", event.fingerId);
      return true;
    }
    // The size is read before the finger is added, so it is the new finger's place.
    fingerIndex_.emplace(event.fingerId, fingers_.size());
    Finger& added = fingers_.emplace_back();
    added.touch.fingerId = event.fingerId;
    added.touch.position = event.position;
    added.touch.phase = TouchPhase::Began;
    // After a single tap that ended at 2.00 s, a touch at 2.25 s and 30 pixels away gets tapCount
    // 2; at 2.40 s it starts again at 1.
    const bool follows = lastTap_.valid && now - lastTap_.endTime <= kMultiTapSeconds + kTimeEpsilon &&
                         glm::distance(event.position, lastTap_.position) <= kTapRadiusPixels;
    added.touch.tapCount = follows ? lastTap_.count + 1 : 1;
    added.startPosition = event.position;
    added.touch.deltaTime = 0.0f;
    added.lastChange = now;
    added.lastFrame = now;
    added.changed = true;
    return true;
  }

  if (!f) {
    Log::Warning("InputSystem.BeginFrame(): finger {} is not down; its {} report is skipped", event.fingerId,
                 TouchPhaseName(event.phase));
    return true;
  }
  Touch& t = f->touch;
  if (f->changed) {
    // Only moves merge: into a later move or the end.
    if (t.phase != TouchPhase::Moved) return false;
    if (event.phase == TouchPhase::Stationary) return true;
  }
  // Set before the stationary return, so a stationary report also uses up the frame and a later
  // move waits.
  f->changed = true;
  if (event.phase == TouchPhase::Stationary) return true;

  if (event.hasPosition) {
    // Merged moves add up: x going from 100 to 104 to 110 gives 10.
    t.deltaPosition += event.position - t.position;
    t.position = event.position;
  }
  t.phase = event.phase;
  f->lastChange = now;
  // Tested before the tap decision, so the final position counts too. The flag is not cleared if
  // the finger comes back.
  if (glm::distance(t.position, f->startPosition) > kTapRadiusPixels) f->strayed = true;
  if (event.phase == TouchPhase::Ended && !f->strayed) {
    lastTap_ = {true, t.position, now, t.tapCount};
  } else if (IsEnd(event.phase)) {
    // A canceled or strayed touch breaks the chain, so the next touch counts as a first tap.
    lastTap_.valid = false;
  }
  return true;
}

bool InputSystem::ApplyKey(const InputEvent& event) {
  const std::size_t k = Slot(event.key);
  // Either flag means the key has already changed this frame, so the event waits. Otherwise a
  // press of a held key or a release of a free one is used up without effect.
  if (down_[k] || up_[k]) return false;
  if (event.down && !held_[k]) {
    held_[k] = true;
    down_[k] = true;
  } else if (!event.down && held_[k]) {
    held_[k] = false;
    up_[k] = true;
  }
  return true;
}

}  // namespace engine
