/*
 * Turns a JSON timeline into input events and hands them out as their frame or time comes.
 * LoadFile and LoadJson both end in Parse, which empties the old timeline, has ReadEvent check the
 * entries and sorts two index lists, one by frame and one by time. TakeDue moves a cursor along
 * each list, so an entry is taken once and a smaller frame or time later brings nothing back.
 * Phase and key names are looked up in the class table, so RegisterInputTypes has to run before
 * loading.
 */
#include "engine/input/scripted_input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/resources/content_json.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_number.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Real-time events are due once the clock is within this of their time (summed frame times round).
constexpr double kTimeEpsilon = 1e-6;

// No screen is this many pixels across; a position or travel beyond it is a damaged entry.
constexpr double kMaxCoordinate = 1e6;

// A missing key, a value that is no number and one out of bounds all give nothing. Callers that
// must tell these apart look at the entry again, as CoordinateFault does.
std::optional<double> NumberAt(const Json& object, const char* key, double limit) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
  return v;
}

// The bound is checked as a double before narrowing; floats just under a million are still 1/16
// apart, fine enough for pixels.
std::optional<float> CoordinateAt(const Json& object, const char* key) {
  const auto v = NumberAt(object, key, kMaxCoordinate);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

// Why a coordinate the entry gives is out of bounds, or "".
std::string CoordinateFault(const Json& object, const char* what) {
  for (const char* key : {"x", "y"}) {
    const auto it = object.find(key);
    // Speaks up only for a number that NumberAt refused: x = 2000000 is reported here, while x =
    // "left" or no x at all is left for the caller to judge.
    if (it != object.end() && it->is_number() && !NumberAt(object, key, kMaxCoordinate)) {
      return fmt::format("the {} \"{}\" {} is beyond a million pixels", what, key, JsonExcerpt(*it));
    }
  }
  return "";
}

// Fills the events of one entry of the "events" array; answers why it does not fit, or "".
std::string ReadEvent(const Json& entry, std::array<InputEvent, 2>& events, int& count, std::string& target,
                      Vector3& offset) {
  InputEvent& event = events[0];
  count = 1;
  const int kinds = static_cast<int>(entry.contains("touch")) + static_cast<int>(entry.contains("key")) +
                    static_cast<int>(entry.contains("mouse")) + static_cast<int>(entry.contains("scroll"));
  // The mouse branch at the end relies on this count. Once touch, key and scroll are ruled out,
  // "mouse" must be there, and operator[] on a const object requires the key to exist.
  if (kinds != 1) return "it needs exactly one of \"touch\", \"key\", \"mouse\" or \"scroll\"";

  if (const auto touch = entry.find("touch"); touch != entry.end()) {
    if (!touch->is_object()) return "\"touch\" is not an object";
    event.kind = InputEvent::Kind::Touch;
    if (const auto id = touch->find("id"); id != touch->end()) {
      if (!id->is_number_integer()) return "the touch \"id\" is not an integer";
      const auto number = Int32FromJson(*id);
      if (!number) return fmt::format("the touch \"id\" {} is beyond 32 bits", JsonExcerpt(*id));
      event.fingerId = *number;
    }
    const auto phase = touch->find("phase");
    if (phase == touch->end() || !phase->is_string()) return "the touch has no \"phase\" name";
    std::int32_t value = 0;
    const EnumInfo* phases = ClassDB::FindEnum("TouchPhase");
    if (!phases || !phases->Parse(phase->get<std::string>(), &value)) {
      return fmt::format("\"{}\" is no touch phase", phase->get<std::string>());
    }
    event.phase = static_cast<TouchPhase>(value);
    const auto x = CoordinateAt(*touch, "x");
    const auto y = CoordinateAt(*touch, "y");
    // One coordinate alone counts as no position, which an end or a stationary touch may have.
    event.hasPosition = x && y;
    if (event.hasPosition) event.position = {*x, *y};
    const bool needsPosition = event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved;
    // Checked for every phase. Without it an Ended touch at x = 2000000 would pass as one without
    // a position, since only Began and Moved insist on having one.
    if (auto fault = CoordinateFault(*touch, "touch"); !fault.empty()) return fault;
    if (const auto at = touch->find("at"); at != touch->end()) {
      if (!at->is_string() || at->get_ref<const std::string&>().empty()) return "the touch \"at\" is not an object path";
      if (touch->contains("x") || touch->contains("y")) return "a touch gives either \"at\" or \"x\" and \"y\"";
      if (!needsPosition) return "only a touch that begins or moves can be given \"at\" a target";
      target = at->get<std::string>();
      // Set ahead of time to satisfy the position check below; TakeDue fills in the real position
      // when the touch is due, or skips the touch.
      event.hasPosition = true;
    }
    if (const auto shift = touch->find("offset"); shift != touch->end()) {
      if (target.empty()) return "a touch \"offset\" needs an \"at\" target";
      // The tests run from left to right: the size is known before the elements are indexed, and
      // is_number comes before get, which throws on other types.
      const bool three = shift->is_array() && shift->size() == 3 &&
                         std::all_of(shift->begin(), shift->end(), [](const Json& v) {
                           return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= kMaxCoordinate;
                         });
      if (!three) return "the touch \"offset\" is not three numbers";
      offset = {(*shift)[0].get<float>(), (*shift)[1].get<float>(), (*shift)[2].get<float>()};
    }
    if (needsPosition && !event.hasPosition) return "a touch that begins or moves needs numbers \"x\" and \"y\"";
    return "";
  }

  if (const auto key = entry.find("key"); key != entry.end()) {
    std::int32_t value = 0;
    const EnumInfo* keys = ClassDB::FindEnum("KeyCode");
    // IsKeyCode turns away "None", which parses to 0. Mouse names pass, so "Mouse0" can be pressed
    // through a "key" entry as well.
    if (!key->is_string() || !keys || !keys->Parse(key->get<std::string>(), &value) ||
        !IsKeyCode(static_cast<KeyCode>(value))) {
      return fmt::format("{} is no key name", JsonExcerpt(*key));
    }
    const auto down = entry.find("down");
    if (down == entry.end() || !down->is_boolean()) return "a key needs \"down\" true or false";
    event.kind = InputEvent::Kind::Key;
    event.key = static_cast<KeyCode>(value);
    event.down = down->get<bool>();
    return "";
  }

  if (const auto scroll = entry.find("scroll"); scroll != entry.end()) {
    if (!scroll->is_object()) return "\"scroll\" is not an object";
    const auto x = CoordinateAt(*scroll, "x");
    const auto y = CoordinateAt(*scroll, "y");
    if (auto fault = CoordinateFault(*scroll, "scroll"); !fault.empty()) return fault;
    // An axis that is given must be a number, but one left out counts as 0, so {"y": -1} scrolls
    // by (0, -1).
    if ((scroll->contains("x") && !x) || (scroll->contains("y") && !y)) return "the scroll travel is not a number";
    event.kind = InputEvent::Kind::Scroll;
    // For a scroll event the position field carries the wheel travel, not a place on screen.
    event.position = {x.value_or(0.0f), y.value_or(0.0f)};
    return "";
  }

  // The mouse: a pointer move, a button change, or both (the move comes first).
  const Json& mouse = entry["mouse"];
  if (!mouse.is_object()) return "\"mouse\" is not an object";
  const auto x = CoordinateAt(mouse, "x");
  const auto y = CoordinateAt(mouse, "y");
  const bool moves = mouse.contains("x") || mouse.contains("y");
  if (auto fault = CoordinateFault(mouse, "mouse"); !fault.empty()) return fault;
  if (moves && !(x && y)) return "a mouse move needs numbers \"x\" and \"y\"";
  const auto button = mouse.find("button");
  const bool presses = button != mouse.end();
  if (!moves && !presses) return "the mouse needs \"x\" and \"y\", a \"button\", or both";
  // Counted afresh, as the mouse may fill one slot or two. A move with a button puts the move in
  // events[0] and the press in events[1]; a button alone goes in events[0].
  count = 0;
  if (moves) {
    InputEvent& move = events[count++];
    move.kind = InputEvent::Kind::MousePosition;
    move.position = {*x, *y};
  }
  if (presses) {
    const auto number = button->is_number_integer() ? Int32FromJson(*button) : std::nullopt;
    if (!number || *number < 0 || *number >= kMouseButtonCount) {
      return fmt::format("{} is no mouse button (0 to {})", JsonExcerpt(*button), kMouseButtonCount - 1);
    }
    const auto down = mouse.find("down");
    if (down == mouse.end() || !down->is_boolean()) return "a mouse button needs \"down\" true or false";
    InputEvent& press = events[count++];
    press.kind = InputEvent::Kind::Key;
    press.key = MouseButtonKey(*number);
    press.down = down->get<bool>();
  }
  return "";
}

}  // namespace

bool ScriptedInput::LoadFile(const std::string& path) {
  const FileReadResult file = ReadRegularFile(path, kMaxFileBytes);
  if (!file.data) {
    // Parse does the clearing on the normal path, so a failed read has to drop the old timeline
    // itself.
    Clear();
    Log::Error("ScriptedInput.LoadFile(): cannot read \"{}\": {}; no events were loaded", path, file.reason);
    return false;
  }
  return Parse(*file.data, "LoadFile");
}

bool ScriptedInput::LoadJson(std::string_view text) { return Parse(text, "LoadJson"); }

// The cursors go back to 0 together with the lists; a cursor left beyond a shorter list would make
// the unsigned subtraction in pendingCount wrap. due_ can stay, since TakeDue empties it first.
void ScriptedInput::Clear() {
  events_.clear();
  frameOrder_.clear();
  timeOrder_.clear();
  nextFrame_ = 0;
  nextTime_ = 0;
  lostFingers_.clear();
  reportedTargets_.clear();
}

std::size_t ScriptedInput::pendingCount() const {
  return (frameOrder_.size() - nextFrame_) + (timeOrder_.size() - nextTime_);
}

bool ScriptedInput::Parse(std::string_view text, const char* method) {
  Clear();
  std::string error;
  const auto document = ParseContentJson(text, &error);
  if (!document) {
    Log::Error("ScriptedInput.{}(): the text is {}; no events were loaded", method, error);
    return false;
  }
  const Json& root = *document;
  const auto list = root.is_object() ? root.find("events") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    Log::Error("ScriptedInput.{}(): there is no \"events\" array; no events were loaded", method);
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    Entry entry;
    std::string why;
    if (!item.is_object()) {
      why = "it is not an object";
    } else {
      const auto frame = item.find("frame");
      const auto time = item.find("time");
      // Equal answers mean that both keys are there or neither is; both cases are refused.
      if ((frame != item.end()) == (time != item.end())) {
        why = "it needs exactly one of \"frame\" or \"time\"";
      } else if (frame != item.end()) {
        if (!frame->is_number_integer() || frame->get<std::int64_t>() < 1) {
          why = "\"frame\" is not a frame number (1 or more)";
        }
        entry.frame = why.empty() ? frame->get<std::uint64_t>() : 0;
      } else {
        entry.byFrame = false;
        const auto t = NumberAt(item, "time", std::numeric_limits<double>::max());
        if (!t || *t < 0.0) {
          why = "\"time\" is not a time (0 or more seconds)";
        } else {
          entry.time = *t;
        }
      }
      if (why.empty()) why = ReadEvent(item, entry.events, entry.count, entry.target, entry.offset);
    }
    if (!why.empty()) {
      Log::Error("ScriptedInput.{}(): event {} is skipped: {}", method, i, why);
      continue;
    }
    // Skipped entries leave no gap, so an index into events_ can be lower than the number i in the
    // log, but file order is kept.
    events_.push_back(entry);
  }
  for (std::size_t i = 0; i < events_.size(); ++i) (events_[i].byFrame ? frameOrder_ : timeOrder_).push_back(i);
  // Stable, so entries of the same frame stay in file order: frames 12, 10, 12 give the index
  // order 1, 0, 2.
  std::stable_sort(frameOrder_.begin(), frameOrder_.end(),
                   [this](std::size_t a, std::size_t b) { return events_[a].frame < events_[b].frame; });
  std::stable_sort(timeOrder_.begin(), timeOrder_.end(),
                   [this](std::size_t a, std::size_t b) { return events_[a].time < events_[b].time; });
  // True means that the "events" array was read, even if every entry in it was skipped; eventCount
  // tells how many were kept.
  return true;
}

void ScriptedInput::TakeDue(std::uint64_t frame, double realTime, std::vector<InputEvent>& out,
                            const TargetLocator& locate) {
  due_.clear();
  // At or before, not equal: if the caller's frame number jumps from 9 to 12, the events of 10 and
  // 11 are still handed over.
  while (nextFrame_ < frameOrder_.size() && events_[frameOrder_[nextFrame_]].frame <= frame) {
    due_.push_back(frameOrder_[nextFrame_++]);
  }
  // With the tolerance an event at 1.5 is taken at 1.4999995 instead of waiting another frame.
  while (nextTime_ < timeOrder_.size() && events_[timeOrder_[nextTime_]].time <= realTime + kTimeEpsilon) {
    due_.push_back(timeOrder_[nextTime_++]);
  }
  // Indices follow file order, so sorting them merges the two lists: 0 and 3 by frame with 1 by
  // time become 0, 1, 3.
  std::sort(due_.begin(), due_.end());
  for (std::size_t i : due_) {
    const Entry& e = events_[i];
    const InputEvent& first = e.events[0];
    if (first.kind == InputEvent::Kind::Touch) {
      const auto lost = lostFingers_.find(first.fingerId);
      // A new begin clears the finger's lost mark; any other phase of a lost finger is dropped,
      // even one with its own x and y, as its begin was never sent.
      if (first.phase == TouchPhase::Began && lost != lostFingers_.end()) lostFingers_.erase(lost);
      else if (lost != lostFingers_.end()) continue;
      if (!e.target.empty()) {
        // An empty locator is treated like a target that is not shown.
        const std::optional<Vector2> at = locate ? locate(e.target, e.offset) : std::nullopt;
        if (!at) {
          // Said once per target: a script taps a target again and again until it is gone.
          if (reportedTargets_.insert(e.target).second) {
            Log::Info("ScriptedInput.TakeDue(): the touch target \"{}\" is not on screen; its touches are skipped "
                      "while it is not", e.target);
          }
          // Only a failed begin loses the finger. A failed move skips just that report, so the
          // finger's later end still goes out and the touch does not stay down.
          if (first.phase == TouchPhase::Began) lostFingers_.insert(first.fingerId);
          continue;
        }
        InputEvent placed = first;
        placed.position = *at;
        out.push_back(placed);
        continue;
      }
    }
    // Copies only the slots in use; the second one holds a default event unless a mouse entry
    // filled it.
    out.insert(out.end(), e.events.begin(), e.events.begin() + e.count);
  }
}

}  // namespace engine
