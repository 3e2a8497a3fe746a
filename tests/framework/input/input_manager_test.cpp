/*
 * Drives InputManager through a World and its InputSystem, one fixed frame at a time, and compares
 * the records it publishes. Host events go in through Report, World::Step lets the manager turn
 * them into records, and the manager's accessors are read before the next step. One part is table
 * driven: a Scenario holds frames, each with the events to report and the exact list expected
 * after them. The other tests use the same fixture but script by hand what the table can't
 * express, such as pooling, flushing, a second manager and the debug log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using game::InputData;
using game::InputManager;
using Type = InputData::InputDataType;

// Step length in seconds. The expected times in the tables are multiples of it, so changing it
// means rewriting them.
constexpr float kFrame = 0.05f;
// Negative, so it can't collide with a real expected time, the smallest of which is 0.
constexpr float kAny = -1.0f;

// What the host reports before a frame.
struct Host {
  enum class Kind { Finger, MouseDown, MouseUp, MouseMove, Inject };
  Kind kind = Kind::Finger;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  // A negative x means that no position is reported; Report tests for it.
  Vector2 position{0.0f};
};

Host Finger(int id, TouchPhase phase, Vector2 at) { return {Host::Kind::Finger, id, phase, at}; }
// The (-1, -1) position is a marker and not a place: it makes Report end the touch without passing
// a position.
Host Lift(int id) { return {Host::Kind::Finger, id, TouchPhase::Ended, {-1, -1}}; }
Host MouseDown(Vector2 at) { return {Host::Kind::MouseDown, 0, TouchPhase::Began, at}; }
Host MouseUp() { return {Host::Kind::MouseUp}; }
Host MouseMove(Vector2 at) { return {Host::Kind::MouseMove, 0, TouchPhase::Began, at}; }
Host Inject(int id) { return {Host::Kind::Inject, id}; }

// One record the frame's list must hold, in order. kAny skips a time.
struct Expect {
  Type type;
  // Finger and injected records carry the id the host gave, while the mouse contact is expected
  // under id 0.
  int id;
  TouchPhase phase;
  // Counts the frames of the contact from 1, so a record that lost its predecessor shows up as a 1
  // where a higher number is due.
  int frameCount;
  bool wasTap;
  int tapCount;
  // Left out of a row, both times stay kAny and go unchecked; the scripts about order and contact
  // changes rely on that.
  float totalTime = kAny;
  float phaseTime = kAny;
};

// One step of the world: the events are all reported first, then the records are compared after
// the step. An empty record list is a real expectation, that nothing is published.
struct Frame {
  std::vector<Host> host;
  std::vector<Expect> records;
};

struct Scenario {
  std::string name;
  // Both thresholds are in pixels. At 0 a move of a single pixel already counts as Moved.
  int totalMovedThreshold = 0;
  int frameMovedThreshold = 0;
  std::vector<Frame> frames;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Scenario& s) { return out << s.name; }

// A finger that moves one pixel every frame (so every frame is a change) and lifts after `seconds`.
Scenario MovingTap(std::string name, float seconds, bool tap) {
  Scenario s{std::move(name), 0, 0, {}};
  // Adding 0.5 rounds to the nearest frame, since the float division may land just under a whole
  // number. For 0.2 s that gives 4 frames, less the lifting one: 3 moves. For 0.4 s it gives 7.
  const int moves = static_cast<int>(seconds / kFrame + 0.5f) - 1;
  s.frames.push_back({{Finger(1, TouchPhase::Began, {100, 100})}, {{Type::FingerTouch, 1, TouchPhase::Began, 1, false, 1, 0.0f, 0.0f}}});
  for (int i = 1; i <= moves; ++i) {
    // Move i stands at x 100 + i and is frame i + 1 of the contact, because Began was frame 1. The
    // third move is at x 103 with frame count 4 and a total of 0.15 s.
    s.frames.push_back({{Finger(1, TouchPhase::Moved, {100.0f + i, 100})},
                        {{Type::FingerTouch, 1, TouchPhase::Moved, i + 1, false, 1, kFrame * i, kAny}}});
  }
  // The lift is a frame of its own: with 3 moves it is frame 5, at 0.2 s. Its phase time is one
  // frame, the time since the last move.
  s.frames.push_back({{Lift(1)}, {{Type::FingerTouch, 1, TouchPhase::Ended, moves + 2, tap, 1, seconds, kFrame}}});
  // A further frame without events must publish nothing, so an Ended record lasts for one frame.
  s.frames.push_back({{}, {}});
  return s;
}

// A finger starts at time 0, a mouse contact at one frame, 0.05. Releasing the button adds no
// frame: held for four, its Ended record still says 4 and 0.20. A tap raises the count in the
// Ended record itself, so a first press goes from 1 to 2 and a press two frames later begins at 2;
// seven frames after a release it begins at 1. In the threshold script x 15 is 15 pixels in total
// and 10 in the frame, past 10 and 2, while the step to 16 is only 1.
const std::vector<Scenario> kScenarios = {
    MovingTap("AFingerLiftedAfterTwoTenthsIsATap", 0.2f, true),
    MovingTap("AFingerLiftedAfterFourTenthsIsNoTap", 0.4f, false),
    {"FingerPhasesFollowTheMovedThresholds",
     10,
     2,
     {
         {{Finger(1, TouchPhase::Began, {0, 0})}, {{Type::FingerTouch, 1, TouchPhase::Began, 1, false, 1, 0.0f, 0.0f}}},
         // Within the total threshold: stationary.
         {{Finger(1, TouchPhase::Moved, {1, 0})}, {{Type::FingerTouch, 1, TouchPhase::Stationary, 2, false, 1, 0.05f, 0.05f}}},
         {{Finger(1, TouchPhase::Moved, {5, 0})}, {{Type::FingerTouch, 1, TouchPhase::Stationary, 3, false, 1, 0.10f, 0.10f}}},
         // Past both thresholds: moved, and its phase time restarts.
         {{Finger(1, TouchPhase::Moved, {15, 0})}, {{Type::FingerTouch, 1, TouchPhase::Moved, 4, false, 1, 0.15f, 0.05f}}},
         // A frame's move below the frame threshold: stationary again.
         {{Finger(1, TouchPhase::Moved, {16, 0})}, {{Type::FingerTouch, 1, TouchPhase::Stationary, 5, false, 1, 0.20f, 0.05f}}},
         {{}, {{Type::FingerTouch, 1, TouchPhase::Stationary, 6, false, 1, 0.25f, 0.10f}}},
         {{Lift(1)}, {{Type::FingerTouch, 1, TouchPhase::Ended, 7, false, 1, kAny, kAny}}},
     }},
    {"AMousePressThroughEndedCountsTaps",
     0,
     0,
     {
         {{MouseDown({50, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 1, 0.05f, 0.05f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 2, false, 1, 0.10f, 0.05f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 3, false, 1, 0.15f, 0.10f}}},
         {{MouseMove({60, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Moved, 4, false, 1, 0.20f, 0.05f}}},
         {{MouseUp()}, {{Type::FakeMouseTouch, 0, TouchPhase::Ended, 4, true, 2, 0.20f, 0.05f}}},
         {{}, {}},
         // Within the multi-tap time the next press starts from the count.
         {{MouseDown({60, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 2, 0.05f, 0.05f}}},
         {{MouseUp()}, {{Type::FakeMouseTouch, 0, TouchPhase::Ended, 1, true, 3, 0.05f, 0.05f}}},
         {{}, {}}, {{}, {}}, {{}, {}}, {{}, {}}, {{}, {}}, {{}, {}},
         // After it, the count starts over.
         {{MouseDown({60, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 1, 0.05f, 0.05f}}},
         // A long press is no tap.
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 2, false, 1, 0.10f, 0.05f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 3, false, 1, 0.15f, 0.10f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 4, false, 1, 0.20f, 0.15f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 5, false, 1, 0.25f, 0.20f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 6, false, 1, 0.30f, 0.25f}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 7, false, 1, 0.35f, 0.30f}}},
         {{MouseUp()}, {{Type::FakeMouseTouch, 0, TouchPhase::Ended, 7, false, 1, 0.35f, kAny}}},
     }},
    {"APressInTheFrameAfterAReleaseBeginsANewContact",
     0,
     0,
     {
         {{MouseDown({50, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 1}}},
         {{MouseUp()}, {{Type::FakeMouseTouch, 0, TouchPhase::Ended, 1, true, 2}}},
         {{MouseDown({80, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 2, 0.05f, 0.05f}}},
     }},
    {"AFingerEndsTheMouseContactAndAHeldButtonBeginsAnewAfterIt",
     0,
     0,
     {
         {{MouseDown({50, 50})}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 1}}},
         {{Finger(1, TouchPhase::Began, {200, 200})},
          {{Type::FingerTouch, 1, TouchPhase::Began, 1, false, 1}, {Type::FakeMouseTouch, 0, TouchPhase::Ended, 1, true, 2}}},
         {{Finger(1, TouchPhase::Moved, {210, 200})}, {{Type::FingerTouch, 1, TouchPhase::Moved, 2, false, 1}}},
         {{Lift(1)}, {{Type::FingerTouch, 1, TouchPhase::Ended, 3, true, 1}}},
         {{}, {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 2}}},
     }},
    {"AnInjectedRecordComesAfterTheMouseRecord",
     0,
     0,
     {
         {{MouseDown({50, 50}), Inject(7)},
          {{Type::FakeMouseTouch, 0, TouchPhase::Began, 1, false, 1}, {Type::SoakModeTouch, 7, TouchPhase::Began, 1, false, 1}}},
         {{Inject(8)},
          {{Type::FakeMouseTouch, 0, TouchPhase::Stationary, 2, false, 1}, {Type::SoakModeTouch, 8, TouchPhase::Began, 1, false, 1}}},
         {{MouseUp()}, {{Type::FakeMouseTouch, 0, TouchPhase::Ended, 2, true, 2}}},
     }},
};

// World, input system and manager for one test. It is a plain struct so that both the
// parameterised and the ordinary fixture can inherit it, and each test gets its own instance. The
// constructor doesn't step the world, so the manager has not run its first frame when a test body
// starts.
struct InputFixture {
  InputFixture() {
    game::RegisterGameTypes();
    // Keeps a pointer to the world's own system, so what Report sets is what the manager reads
    // during Step.
    input = &world.GetOrAddSystem<engine::InputSystem>();
    manager = world.CreateGameObject("Managers")->AddComponent<InputManager>();
  }

  // Translates one scripted event into calls on the input system, or on InputManager for an
  // injected record. Nothing is published yet; the result shows after the next Step.
  void Report(const Host& h) {
    switch (h.kind) {
      case Host::Kind::Finger:
        // Only Lift produces a negative x in these tests. A script that placed a finger left of 0
        // would lose its position here.
        if (h.position.x < 0) {
          input->InjectTouch(h.id, h.phase);
        } else {
          input->InjectTouch(h.id, h.phase, h.position);
        }
        break;
      case Host::Kind::MouseDown:
        // The position is set before the button, and both belong to the same frame, so the contact
        // begins where the press was made.
        input->SetMousePosition(h.position);
        input->SetMouseButton(0, true);
        break;
      case Host::Kind::MouseUp:
        input->SetMouseButton(0, false);
        break;
      case Host::Kind::MouseMove:
        input->SetMousePosition(h.position);
        break;
      case Host::Kind::Inject: {
        // A new record for each call, because the manager takes shared ownership of it. The values
        // match what the scripts expect back: Began, frame 1, tap count 1. The type is not set
        // here, yet the scripts expect SoakModeTouch.
        auto record = std::make_shared<InputData>();
        record->id = h.id;
        record->valid = true;
        record->phase = TouchPhase::Began;
        record->frameCount = 1;
        record->tapCount = 1;
        InputManager::AddFakeTouch(record);
        break;
      }
    }
  }

  // Owns the system and the object behind the two raw pointers below, which are valid only as long
  // as it lives.
  World world;
  engine::InputSystem* input = nullptr;
  InputManager* manager = nullptr;
};

struct InputManagerScriptTest : testing::TestWithParam<Scenario>, InputFixture {};

TEST_P(InputManagerScriptTest, RecordsFrameByFrame) {
  const Scenario& s = GetParam();
  // Set before the first step, so the whole script runs under the same thresholds.
  manager->totalMovedThreshold = s.totalMovedThreshold;
  manager->frameMovedThreshold = s.frameMovedThreshold;
  for (std::size_t f = 0; f < s.frames.size(); ++f) {
    for (const Host& h : s.frames[f].host) Report(h);
    world.Step(kFrame);
    // Frames are numbered from 1 in failure messages, records from 0 as in the list.
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const auto& list = InputManager::inputData();
    const auto& want = s.frames[f].records;
    // Has to stop the test on a mismatch: the loop below indexes the list by the expected count
    // and would read past the end of a shorter one.
    ASSERT_EQ(list.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i));
      const InputData& got = *list[i];
      EXPECT_EQ(got.type, want[i].type);
      EXPECT_EQ(got.id, want[i].id);
      EXPECT_EQ(got.phase, want[i].phase);
      EXPECT_EQ(got.frameCount, want[i].frameCount);
      EXPECT_EQ(got.wasTap, want[i].wasTap);
      EXPECT_EQ(got.tapCount, want[i].tapCount);
      EXPECT_TRUE(got.valid);
      EXPECT_FALSE(got.processed);
      if (want[i].totalTime != kAny) {
        // The manager's times are sums of float steps, so they are compared with a tolerance far
        // below one frame.
        EXPECT_NEAR(got.totalTime, want[i].totalTime, 1e-4f);
      }
      if (want[i].phaseTime != kAny) {
        EXPECT_NEAR(got.phaseTime, want[i].phaseTime, 1e-4f);
      }
    }
  }
}

// The scenario name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, InputManagerScriptTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

struct InputManagerTest : testing::Test, InputFixture {};

TEST_F(InputManagerTest, AFingerHeldStillGrowsItsCountsAndTimes) {
  Report(Finger(1, TouchPhase::Began, {10, 10}));
  world.Step(kFrame);
  // Copied as numbers, because the record itself may be reused for later frames.
  float lastTotal = InputManager::inputData()[0]->totalTime;
  float lastPhase = InputManager::inputData()[0]->phaseTime;
  for (int frame = 2; frame <= 5; ++frame) {
    world.Step(kFrame);
    ASSERT_EQ(InputManager::inputData().size(), 1u);
    const InputData& r = *InputManager::inputData()[0];
    EXPECT_EQ(r.phase, TouchPhase::Stationary);
    EXPECT_EQ(r.frameCount, frame);
    EXPECT_EQ(r.startPosition, Vector3(10, 10, 0));
    EXPECT_GT(r.totalTime, lastTotal);
    // In frame 2 the phase has just turned from Began to Stationary. From frame 3 on both readings
    // come from Stationary records, so the phase time must have grown.
    if (frame > 2) {
      EXPECT_GT(r.phaseTime, lastPhase);
    }
    lastTotal = r.totalTime;
    lastPhase = r.phaseTime;
  }
}

// Each record finds its finger's record of the frame before among a hundred thousand others, in
// time that grows with their number, not its square.
TEST_F(InputManagerTest, AHundredThousandFingersEachFollowTheirOwnRecord) {
  constexpr int kFingers = 100000;
  // Ids count down while the list index counts up, so index and id can't be confused: record 0 has
  // id 100000 and the last has id 1.
  for (int id = 0; id < kFingers; ++id) {
    Report(Finger(kFingers - id, TouchPhase::Began, {static_cast<float>(id % 500), 10}));
  }
  world.Step(kFrame);
  for (int id = 0; id < kFingers; ++id) {
    // Each finger moves 30 to the right of its own start. Record 501 belongs to id 99499, starts
    // at x 1 and moves to 31.
    Report(Finger(kFingers - id, TouchPhase::Moved, {static_cast<float>(id % 500) + 30, 10}));
  }
  world.Step(kFrame);
  const auto& records = InputManager::inputData();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kFingers));
  for (int i = 0; i < kFingers; ++i) {
    const InputData& r = *records[i];
    // Asserted and not merely expected, so that a broken match stops at the first record instead
    // of printing a hundred thousand failures.
    ASSERT_EQ(r.id, kFingers - i);
    ASSERT_EQ(r.frameCount, 2) << i;
    ASSERT_EQ(r.startPosition, Vector3(static_cast<float>(i % 500), 10, 0)) << i;
    ASSERT_EQ(r.deltaPosition, Vector3(30, 0, 0)) << i;
  }
}

// A record added before the manager's first frame is held back, not lost: the list is empty until
// Step and has one entry after it. The same step makes GetInstance return the manager.
TEST_F(InputManagerTest, TheListIsEmptyUntilTheFirstFrameOfTheManager) {
  InputManager::AddFakeTouch(std::make_shared<InputData>());
  EXPECT_TRUE(InputManager::inputData().empty());
  EXPECT_EQ(InputManager::GetInstance(), nullptr);
  world.Step(kFrame);
  EXPECT_EQ(InputManager::GetInstance(), manager);
  EXPECT_EQ(InputManager::inputData().size(), 1u);
  InputManager::AddFakeTouch(nullptr);
  world.Step(kFrame);
  EXPECT_TRUE(InputManager::inputData().empty()) << "a missing record is ignored";
}

TEST_F(InputManagerTest, TheHoverRecordFollowsThePointerInMouseMode) {
  // The first step gives the hover record a position to measure from; the second then yields 13 -
  // 10 = 3 and 24 - 20 = 4 as the delta.
  input->SetMousePosition({10, 20});
  world.Step(kFrame);
  input->SetMousePosition({13, 24});
  world.Step(kFrame);
  const auto& hover = InputManager::HoverData();
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->type, Type::Mouse);
  EXPECT_EQ(hover->phase, TouchPhase::Ended);
  EXPECT_TRUE(hover->valid);
  EXPECT_EQ(hover->position, Vector3(13, 24, 0));
  EXPECT_EQ(hover->deltaPosition, Vector3(3, 4, 0));
  EXPECT_NEAR(hover->deltaTime, kFrame, 1e-6f);
  EXPECT_TRUE(InputManager::inputData().empty()) << "hovering makes no touch";
}

TEST_F(InputManagerTest, ASecondManagerDestroysItsOwnObjectAndLeavesTheFirstAlone) {
  world.Step(kFrame);
  // Queued before the second manager appears, so the test also shows that its short life does not
  // swallow input meant for the first.
  Report(Inject(3));
  const std::size_t pool = manager->poolSize();
  engine::GameObject* second = world.CreateGameObject("SceneManagers");
  second->AddComponent<InputManager>();
  // Turns null once the object is destroyed, which makes the check possible; the raw pointer must
  // not be used after the step.
  engine::Ref<engine::GameObject> secondRef(second);
  world.Step(kFrame);
  EXPECT_EQ(secondRef.Get(), nullptr);
  EXPECT_EQ(InputManager::GetInstance(), manager);
  ASSERT_EQ(InputManager::inputData().size(), 1u);
  EXPECT_EQ(InputManager::inputData()[0]->id, 3);
  EXPECT_EQ(manager->poolSize(), pool);
}

TEST_F(InputManagerTest, FlushEmptiesBothListsAndTheNextFrameStartsFromThem) {
  Report(Finger(1, TouchPhase::Began, {0, 0}));
  world.Step(kFrame);
  // The second step fills the old list as well, so Flush has something to empty in both.
  world.Step(kFrame);
  const std::size_t pool = manager->poolSize();
  manager->Flush();
  EXPECT_TRUE(manager->inputDataList().empty());
  EXPECT_TRUE(manager->oldInputDataList().empty());
  EXPECT_EQ(manager->poolSize(), pool) << "flushed records do not go back to the pool";
  world.Step(kFrame);
  ASSERT_EQ(InputManager::inputData().size(), 1u);
  // The finger is still down and would be at frame 3 without the flush.
  EXPECT_EQ(InputManager::inputData()[0]->frameCount, 1) << "no previous record to continue from";
}

TEST_F(InputManagerTest, ARecordAConsumerKeepsStaysReadableAfterItIsRecycled) {
  Report(Finger(1, TouchPhase::Began, {0, 0}));
  world.Step(kFrame);
  // The copied pointer is one more owner, so the record outlives its place in the manager's lists.
  // Its contents may change as it is reused; only its memory is guaranteed.
  game::InputDataPtr kept = InputManager::inputData()[0];
  Report(Lift(1));
  for (int i = 0; i < 40; ++i) world.Step(kFrame);
  // Recycled and refilled since, but never freed under its holder.
  EXPECT_FALSE(kept->processed);
  EXPECT_GE(kept.use_count(), 1);
}

TEST_F(InputManagerTest, ThePoolSizeStaysStableOverAHundredFramesOfInput) {
  Report(Finger(1, TouchPhase::Began, {0, 0}));
  Report(MouseMove({5, 5}));
  // Warm-up: the pool may change size in the first frames, so the size to compare with is taken
  // after them.
  for (int i = 0; i < 5; ++i) {
    Report(Inject(9));
    world.Step(kFrame);
  }
  const std::size_t warm = manager->poolSize();
  for (int i = 0; i < 100; ++i) {
    Report(Inject(9));
    // The x runs from 0 to 6 and jumps back to 0, so the finger's position changes from each of
    // these frames to the next.
    Report(Finger(1, TouchPhase::Moved, {static_cast<float>(i % 7), 0}));
    world.Step(kFrame);
    ASSERT_LE(manager->poolSize(), static_cast<std::size_t>(InputManager::kPoolSize));
  }
  EXPECT_EQ(manager->poolSize(), warm);
  EXPECT_EQ(InputManager::inputData().size(), 2u);
}

TEST_F(InputManagerTest, DebugInputLogsEachFrame) {
  manager->debugInput = true;
  world.Step(kFrame);
  // The capture opens after the first step, so the lines looked for come from the second one and
  // say frame 2.
  Report(Finger(4, TouchPhase::Began, {1, 1}));
  engine::LogCapture log;
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DebugTouch: frame: 2 touches.Length: 1 Id: 4 Phase: Began"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DebugInput: frame: 2 inputDataList.Count: 1"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Id: 4 Phase: Began WasTap: False"));
  // The finger has to be gone before the mouse press, since a finger on the screen keeps the mouse
  // contact from being made. The lift takes frame 3, which puts the press in frame 4.
  Report(Lift(4));
  world.Step(kFrame);
  Report(MouseDown({0, 0}));
  log.Clear();
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DebugInput: frame: 4 Processing mouse input."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "DebugInput: frame: 4 Adding mouse input."));
}

TEST_F(InputManagerTest, TouchInputModeKeepsNoHoverRecord) {
  // Chosen before the first frame, so the manager does not make a mouse-mode hover record first.
  manager->inputType = InputManager::InputType::TouchInput;
  world.Step(kFrame);
  input->SetMousePosition({4, 4});
  world.Step(kFrame);
  ASSERT_TRUE(InputManager::HoverData());
  EXPECT_FALSE(InputManager::HoverData()->valid) << "the reset record made in the first frame stands";
  EXPECT_EQ(InputManager::CurrentInputType(), InputManager::InputType::TouchInput);
}

}  // namespace
