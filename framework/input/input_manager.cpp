/*
 * Builds the frame's contact records in two steps: an optional hover record, then TouchUpdate,
 * which retires the list of two frames ago, keeps last frame's list as history and fills a new
 * one. GatherMouse and GatherTouches look up a contact's earlier record to carry on its start
 * position, times and frame count, so the old list must stay intact until both have run. The
 * instance and the queue of injected records are static, so the static accessors and AddFakeTouch
 * work before a manager exists. Start claims the instance and fills the pool.
 */
#include "framework/input/input_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/time/time.h"

namespace game {
namespace {

using engine::TouchPhase;

// State that does not belong to one manager. noRecords and noHover give the accessors something to
// return by reference when there is no live instance.
struct Shared {
  engine::Ref<InputManager> instance;
  InputManager::InputDataList externalFakeTouches;
  InputManager::InputDataList noRecords;
  InputDataPtr noHover;
};

Shared g_shared;
// A member added to Shared needs its line here too, or its old content carries over.
engine::ResetOnWorld reset([] {
  g_shared.instance.Reset();
  g_shared.externalFakeTouches.clear();
  g_shared.noRecords.clear();
  g_shared.noHover.reset();
});

// A destroyed manager counts as none, so the accessors fall back to their defaults and a later
// manager's Start can take the instance over.
InputManager* LiveInstance() {
  InputManager* manager = g_shared.instance.Get();
  return manager && !manager->IsDestroyed() ? manager : nullptr;
}

bool IsEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

float LengthSquared(const engine::Vector3& v) { return glm::dot(v, v); }

// Limits are compared as squares, which spares a square root. The conversion comes before the
// product because squaring an int32 overflows above 46340. The sign is lost: -5 limits like 5.
float Squared(std::int32_t threshold) {
  const auto t = static_cast<float>(threshold);
  return t * t;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

long long FrameNumber() { return static_cast<long long>(engine::Time::frameCount()); }

}  // namespace

// Unrolls the ring so that its oldest record lands at index 0, which is why head_ restarts there.
// With an empty ring count_ is 0, so the modulo by its size is never reached.
void InputManager::Pool::Reserve(std::size_t room) {
  if (room <= ring_.size()) return;
  std::vector<InputDataPtr> grown(room);
  for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
  ring_ = std::move(grown);
  head_ = 0;
}

// The front record is the one returned longest ago, so a record just given back rests behind all
// the others before it is refilled.
InputDataPtr InputManager::Pool::TakeFront() {
  if (count_ == 0) return nullptr;
  InputDataPtr record = std::move(ring_[head_]);
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return record;
}

void InputManager::Pool::PushBack(InputDataPtr record) {
  // An empty ring gets a fixed size, since doubling 0 would leave the modulo below dividing by 0.
  // Example of the wrap: size 32, head_ 30 and count_ 5 occupy 30, 31, 0, 1, 2, and the new record
  // goes to (30 + 5) % 32 = 3.
  if (count_ == ring_.size()) Reserve(ring_.empty() ? kPoolSize : ring_.size() * 2);
  ring_[(head_ + count_) % ring_.size()] = std::move(record);
  ++count_;
}

// The reference is to the manager's own list, which the next TouchUpdate swaps and refills; copy
// the pointers to keep records beyond the frame.
const InputManager::InputDataList& InputManager::inputData() {
  InputManager* manager = LiveInstance();
  return manager ? manager->inputDataList_ : g_shared.noRecords;
}

const InputDataPtr& InputManager::HoverData() {
  InputManager* manager = LiveInstance();
  return manager ? manager->hoverData_ : g_shared.noHover;
}

InputManager::InputType InputManager::CurrentInputType() {
  InputManager* manager = LiveInstance();
  return manager ? manager->inputType : InputType::MouseInput;
}

InputManager* InputManager::GetInstance() { return LiveInstance(); }

// Overwrites the record's type whatever the caller set. The queue is static, so a record added
// while no manager runs waits for the next TouchUpdate.
void InputManager::AddFakeTouch(InputDataPtr fakeTouch) {
  if (!fakeTouch) return;
  fakeTouch->type = InputData::InputDataType::SoakModeTouch;
  g_shared.externalFakeTouches.push_back(std::move(fakeTouch));
}

// A held mouse button keeps its history across this through lastFakeMouseTouch_, while a finger
// finds no previous record afterwards and starts again with frameCount 1.
void InputManager::Flush() {
  oldInputDataList_.clear();
  inputDataList_.clear();
}

void InputManager::Start() {
  lastFakeMouseTouch_ = std::make_shared<InputData>();
  InputManager* current = LiveInstance();
  if (!current) {
    g_shared.instance = engine::Ref<InputManager>(this);
    hoverData_ = std::make_shared<InputData>();
    pool_.Reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) pool_.PushBack(std::make_shared<InputData>());
    oldInputDataList_.reserve(kListRoom);
    inputDataList_.reserve(kListRoom);
    previousById_.reserve(kListRoom);
  } else if (current != this) {
    // A second manager takes its whole game object with it, not just this component.
    gameObject()->world().Destroy(gameObject());
  }
}

void InputManager::Update() {
  // The mode decides only about the hover record; TouchUpdate turns the mouse button into a touch
  // in either mode.
  if (inputType == InputType::MouseInput) HoverUpdate();
  TouchUpdate();
}

// Records are reset when taken, not when returned, so whoever still holds a returned one can read
// its old values until it is handed out again. An empty pool costs an allocation, not a failure.
InputDataPtr InputManager::TakeRecord() {
  InputDataPtr record = pool_.TakeFront();
  if (!record) return std::make_shared<InputData>();
  record->Initialise();
  return record;
}

void InputManager::ReturnToPool(InputDataPtr record) {
  // Injected records were made outside the pool; past its start size they are let go, so a soak
  // run that hands over a record every frame does not grow the pool without end.
  if (!record || pool_.size() >= static_cast<std::size_t>(kPoolSize)) return;
  pool_.PushBack(std::move(record));
}

void InputManager::HoverUpdate() {
  InputDataPtr hover = TakeRecord();
  const float dt = engine::Time::deltaTime();
  hover->position = engine::Input::mousePosition();
  hover->deltaTime = dt;
  hover->totalTime = dt;
  hover->phaseTime = dt;
  // Needs the old hover record's position, so it is computed before that record is returned below.
  hover->deltaPosition = hoverData_ ? hover->position - hoverData_->position : engine::Vector3(0.0f);
  hover->id = 0;
  hover->frameCount = 0;
  hover->tapCount = 0;
  hover->type = InputData::InputDataType::Mouse;
  hover->phase = TouchPhase::Ended;
  hover->valid = true;
  if (hoverData_) {
    // Tells anyone still holding the old hover record that it is no longer current.
    hoverData_->valid = false;
    ReturnToPool(std::move(hoverData_));
  }
  hoverData_ = std::move(hover);
}

void InputManager::TouchUpdate() {
  const float dt = engine::Time::deltaTime();
  // A mouse tap sets this timer to multiTapTimeout. Until it drops below 0, a press takes its
  // count from that tap.
  lastTapTimer_ -= dt;
  if (lastTapTimer_ < 0.0f) lastTapCount_ = 1;

  // The previous frame's records go back to the pool; this frame's become the previous ones.
  for (InputDataPtr& record : oldInputDataList_) ReturnToPool(std::move(record));
  // The loop left null pointers behind. Clearing keeps the capacity, and the swap hands that empty
  // storage to this frame's list.
  oldInputDataList_.clear();
  std::swap(oldInputDataList_, inputDataList_);

  InputDataPtr mouse = TakeRecord();
  GatherMouse(mouse, dt);
  // Assigned only after GatherMouse, which reads the previous mouse record through this same
  // member.
  lastFakeMouseTouch_ = mouse;

  GatherTouches();

  // The record stays invalid when the button is up and was up before. Then lastFakeMouseTouch_
  // must be dropped as well, or it would point at a pooled record that may be refilled for another
  // contact.
  if (mouse->valid) {
    if (debugInput) engine::Log::Info("DebugInput: frame: {} Adding mouse input.", FrameNumber());
    inputDataList_.push_back(std::move(mouse));
  } else {
    ReturnToPool(std::move(mouse));
    lastFakeMouseTouch_.reset();
  }

  // Injected records go in as their maker filled them; no history, phase or time is worked out for
  // them here. None is null, which LogList relies on.
  for (InputDataPtr& injected : g_shared.externalFakeTouches) inputDataList_.push_back(std::move(injected));
  g_shared.externalFakeTouches.clear();

  if (debugInput && !inputDataList_.empty()) LogList();
}

void InputManager::GatherMouse(const InputDataPtr& mouse, float frameDelta) {
  const InputData* last = lastFakeMouseTouch_.get();
  // An Ended or Canceled record is valid but means the button was up the frame before.
  const bool heldBefore = last && last->valid && !IsEnd(last->phase);
  // A real finger on the screen rules the mouse out, so one contact is not listed twice; a press
  // under way then ends with a release record.
  const bool held = engine::Input::GetAxisRaw(fakeTouchAxis) > 0.1f && engine::Input::touchCount() == 0;
  if (held) {
    if (debugInput) engine::Log::Info("DebugInput: frame: {} Processing mouse input.", FrameNumber());
    mouse->position = engine::Input::mousePosition();
    mouse->startPosition = mouse->position;
    mouse->deltaTime = frameDelta;
    mouse->totalTime = frameDelta;
    mouse->phaseTime = frameDelta;
    mouse->id = 0;
    mouse->type = InputData::InputDataType::FakeMouseTouch;
    mouse->phase = TouchPhase::Began;
    mouse->deltaPosition = engine::Vector3(0.0f);
    mouse->frameCount = 1;
    mouse->valid = true;
    mouse->tapCount = lastTapCount_;
    // The values above describe a new press; a continued one overwrites those that depend on
    // history.
    if (heldBefore) {
      mouse->deltaPosition = mouse->position - last->position;
      mouse->startPosition = last->startPosition;
      mouse->totalDeltaPosition = mouse->position - mouse->startPosition;
      mouse->totalTime = last->totalTime + frameDelta;
      mouse->frameCount = last->frameCount + 1;
      // Both distances must exceed their limits. With limits 10 and 2, a pointer 12 pixels from
      // its start that moved 1 this frame passes 144 > 100 but fails 1 > 4, so it is Stationary.
      const bool moved = LengthSquared(mouse->totalDeltaPosition) > Squared(totalMovedThreshold) &&
                         LengthSquared(mouse->deltaPosition) > Squared(frameMovedThreshold);
      mouse->phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      mouse->phaseTime = last->phase == mouse->phase ? last->phaseTime + frameDelta : frameDelta;
    }
  } else if (heldBefore) {
    // Released: the contact's Ended record.
    mouse->Initialise(*last);
    // A claim on the contact last frame must not hide its release from the other consumers.
    mouse->processed = false;
    mouse->phase = TouchPhase::Ended;
    if (mouse->totalTime < tapTime) {
      mouse->wasTap = true;
      mouse->tapCount += 1;
      lastTapTimer_ = multiTapTimeout;
      lastTapCount_ = mouse->tapCount;
    }
  }
}

void InputManager::GatherTouches() {
  const auto touches = engine::Input::touches();
  previousById_.clear();
  for (std::size_t i = 0; i < oldInputDataList_.size(); ++i) {
    if (oldInputDataList_[i]) previousById_.emplace_back(oldInputDataList_[i]->id, i);
  }
  // Pairs sort by id, then place. Ids 3, 0, 3 give (0,1), (3,0), (3,2), and searching from (3,0)
  // finds place 0. An id that is absent lands on a larger one or the end, hence the test on the id
  // below.
  std::sort(previousById_.begin(), previousById_.end());
  for (const engine::Touch& touch : touches) {
    InputDataPtr record = TakeRecord();
    record->Initialise(touch);
    record->frameCount = 1;

    const auto found = std::lower_bound(previousById_.begin(), previousById_.end(),
                                        std::pair<std::int32_t, std::size_t>(record->id, 0));
    const InputData* previous =
        found != previousById_.end() && found->first == record->id ? oldInputDataList_[found->second].get() : nullptr;
    if (previous) {
      record->totalTime = previous->totalTime + record->deltaTime;
      record->startPosition = previous->startPosition;
      record->totalDeltaPosition = record->position - record->startPosition;
      record->deltaPosition = record->position - previous->position;
      record->frameCount = previous->frameCount + 1;
    }

    // With overrideSingleTapTimeout off, the engine's tap count decides alone. With it on and
    // tapTime 0.3, a touch that lasted 0.4 is no tap even if the engine counted one.
    if (record->phase == TouchPhase::Ended && record->tapCount > 0 &&
        (!overrideSingleTapTimeout || record->totalTime < tapTime)) {
      record->wasTap = true;
    }

    // Only Stationary and Moved are exchanged, so Began, Ended and Canceled reach consumers as the
    // engine gave them. A distance equal to its limit changes nothing, and with both limits 0 a
    // Moved touch is never demoted, as no square is below 0.
    if (overrideMovedThreshold) {
      const float total = LengthSquared(record->totalDeltaPosition);
      const float frame = LengthSquared(record->deltaPosition);
      const float totalLimit = Squared(totalMovedThreshold);
      const float frameLimit = Squared(frameMovedThreshold);
      if (record->phase == TouchPhase::Stationary && total > totalLimit && frame > frameLimit) {
        record->phase = TouchPhase::Moved;
      } else if (record->phase == TouchPhase::Moved && (total < totalLimit || frame < frameLimit)) {
        record->phase = TouchPhase::Stationary;
      }
    }

    // Must follow the threshold step: the previous record holds its adjusted phase, so this one
    // has to be final before they are compared.
    record->phaseTime = previous && previous->phase == record->phase ? previous->phaseTime + record->deltaTime
                                                                     : record->deltaTime;
    // Logs the engine's own phase; LogList shows the adjusted one, so comparing the two lines
    // reveals what the thresholds changed.
    if (debugInput) {
      engine::Log::Info("DebugTouch: frame: {} touches.Length: {} Id: {} Phase: {}", FrameNumber(), touches.size(),
                        touch.fingerId, engine::TouchPhaseName(touch.phase));
    }
    inputDataList_.push_back(std::move(record));
  }
}

void InputManager::LogList() const {
  engine::Log::Info("DebugInput: frame: {} inputDataList.Count: {}", FrameNumber(), inputDataList_.size());
  for (const InputDataPtr& record : inputDataList_) {
    engine::Log::Info("Id: {} Phase: {} WasTap: {}", record->id, engine::TouchPhaseName(record->phase),
                      TrueFalse(record->wasTap));
  }
}

void RegisterInputManagerClass() {
  using Type = InputManager::InputType;
  engine::ClassDB::Enum<Type>("InputManager.InputType",
                              {{"MouseInput", Type::MouseInput}, {"TouchInput", Type::TouchInput}});
  // Only the scene settings are registered; the lists, pool and tap state are built at run time.
  engine::ClassDB::Class<InputManager, engine::Behaviour>("InputManager")
      .Field("inputType", &InputManager::inputType)
      .Field("tapTime", &InputManager::tapTime)
      .Field("overrideSingleTapTimeout", &InputManager::overrideSingleTapTimeout)
      .Field("multiTapTimeout", &InputManager::multiTapTimeout)
      .Field("overrideMovedThreshold", &InputManager::overrideMovedThreshold)
      .Field("totalMovedThreshold", &InputManager::totalMovedThreshold)
      .Field("frameMovedThreshold", &InputManager::frameMovedThreshold)
      .Field("debugInput", &InputManager::debugInput)
      .Field("fakeTouchAxis", &InputManager::fakeTouchAxis);
}

}  // namespace game
