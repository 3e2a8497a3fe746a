#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// A timeline of host input read from a small JSON file, for the headless runner and tests:
//
//   {"events": [
//     {"frame": 10, "touch": {"id": 0, "phase": "Began", "x": 100, "y": 200}},
//     {"frame": 12, "touch": {"id": 0, "phase": "Ended"}},
//     {"frame": 12, "key": "Escape", "down": true},
//     {"time": 1.5, "mouse": {"x": 40, "y": 60, "button": 0, "down": true}},
//     {"time": 2.0, "scroll": {"y": -1}}
//   ]}
//
// Each event is due either at a frame number ("frame": 1 is the world's first frame) or once the
// real time since start-up reaches "time" seconds, and carries one of:
// Ids and buttons are 32-bit integers; positions and travel are finite and within a million pixels.
//  - "touch": "id" (default 0), "phase" (a TouchPhase name) and "x", "y" (needed to begin or move;
//    an end without them keeps the finger's place; a stationary touch ignores them). Instead of
//    "x" and "y", a touch may name "at": the path of a scene object ("Zone/Set00/Enemy"), with an
//    optional world "offset" [x, y, z]: the touch goes where that point is on screen when it is
//    due. A target that is gone or off screen then skips the touch, and the finger's later
//    reports until it next begins (an info line says so, once per target);
//  - "key": a KeyCode name, with "down" true or false;
//  - "mouse": "x" and "y" to move the pointer and/or "button" (0-6) with "down";
//  - "scroll": "x" and/or "y" of wheel travel (default 0).
// Due events reach the input system at step 1 of their frame, in file order. Entries that do not
// fit are logged and skipped; the good ones are kept.
class ScriptedInput {
 public:
  // Far above any script's size; a larger file, or anything but a regular file, is not read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // Replace the timeline; false (and an empty timeline) when the file or text cannot be read.
  bool LoadFile(const std::string& path);
  bool LoadJson(std::string_view text);
  void Clear();

  [[nodiscard]] std::size_t eventCount() const { return events_.size(); }
  // Events not yet handed over.
  [[nodiscard]] std::size_t pendingCount() const;

  // Where a scene point is on screen now, or nothing when it is not shown: the host's answer for
  // touches given by target.
  using TargetLocator = std::function<std::optional<Vector2>(std::string_view path, const Vector3& offset)>;

  // Appends the events due by this frame number and real time, in file order. Touches given by
  // target are placed by `locate` (none: such touches are skipped).
  void TakeDue(std::uint64_t frame, double realTime, std::vector<InputEvent>& out,
               const TargetLocator& locate = nullptr);

 private:
  struct Entry {
    bool byFrame = true;
    std::uint64_t frame = 0;
    double time = 0.0;
    // A mouse entry can move the pointer and change a button at once: two events.
    std::array<InputEvent, 2> events;
    int count = 1;
    // A touch placed on a scene object when due, or empty.
    std::string target;
    Vector3 offset{0.0f};
  };
  bool Parse(std::string_view text, const char* method);

  std::vector<Entry> events_;  // file order
  // Indices into events_, each list sorted by when its events are due (ties in file order).
  std::vector<std::size_t> frameOrder_;
  std::vector<std::size_t> timeOrder_;
  std::size_t nextFrame_ = 0;
  std::size_t nextTime_ = 0;
  std::vector<std::size_t> due_;
  // Fingers whose targeted begin was skipped: their reports wait for their next begin. Both are
  // sets, so that a script of many targets costs no search of a long list per touch.
  std::unordered_set<int> lostFingers_;
  // Targets already reported missing.
  std::unordered_set<std::string> reportedTargets_;
};

}  // namespace engine
