#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "framework/input/input_data.h"

namespace game {

// Turns the engine's touches, the mouse button and injected touches into one list of records per
// frame, which every consumer polls: finger touches in the engine's order, then the mouse record,
// then the injected records. Every record starts the frame unclaimed. In mouse input mode it also
// keeps a hover record of the pointer. Records are recycled through a pool, so a warm frame
// allocates nothing. The first manager (set in its first frame) is the instance.
class InputManager final : public engine::Behaviour {
 public:
  enum class InputType : std::int32_t { MouseInput = 0, TouchInput = 1 };
  using InputDataList = std::vector<InputDataPtr>;

  static constexpr int kPoolSize = 32;
  static constexpr int kListRoom = 16;

  // Scene data.
  InputType inputType = InputType::MouseInput;
  float tapTime = 0.3f;
  bool overrideSingleTapTimeout = true;
  float multiTapTimeout = 0.3f;
  bool overrideMovedThreshold = true;
  std::int32_t totalMovedThreshold = 0;
  std::int32_t frameMovedThreshold = 0;
  bool debugInput = false;
  std::string fakeTouchAxis = "Shoot";

  // This frame's records; an empty list without an instance.
  [[nodiscard]] static const InputDataList& inputData();
  // The current hover record (mouse input mode); null without an instance.
  [[nodiscard]] static const InputDataPtr& HoverData();
  [[nodiscard]] static InputType CurrentInputType();
  [[nodiscard]] static InputManager* GetInstance();
  // Queues a record for the next gathering, as an injected touch; null is ignored.
  static void AddFakeTouch(InputDataPtr fakeTouch);

  // Empties this frame's and the previous frame's lists; their records do not go back to the pool.
  void Flush();

  void Start() override;
  void Update() override;

  // State, for inspection.
  [[nodiscard]] std::size_t poolSize() const { return pool_.size(); }
  [[nodiscard]] const InputDataList& oldInputDataList() const { return oldInputDataList_; }
  [[nodiscard]] const InputDataList& inputDataList() const { return inputDataList_; }
  [[nodiscard]] const InputDataPtr& lastFakeMouseTouch() const { return lastFakeMouseTouch_; }
  [[nodiscard]] float lastTapTimer() const { return lastTapTimer_; }
  [[nodiscard]] std::int32_t lastTapCount() const { return lastTapCount_; }

 private:
  // Free records, taken from the front and returned at the back; a ring that keeps its storage.
  class Pool {
   public:
    void Reserve(std::size_t room);
    [[nodiscard]] std::size_t size() const { return count_; }
    // Null when empty.
    InputDataPtr TakeFront();
    void PushBack(InputDataPtr record);

   private:
    std::vector<InputDataPtr> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
  };

  InputDataPtr TakeRecord();
  void ReturnToPool(InputDataPtr record);
  void HoverUpdate();
  void TouchUpdate();
  void GatherMouse(const InputDataPtr& mouse, float frameDelta);
  void GatherTouches();
  void LogList() const;

  Pool pool_;
  // Last frame's records by id (and place, so that the first of an id is found), for a lookup
  // per touch in logarithmic time; kept so that its storage is reused.
  std::vector<std::pair<std::int32_t, std::size_t>> previousById_;
  InputDataList oldInputDataList_;
  InputDataList inputDataList_;
  InputDataPtr hoverData_;
  InputDataPtr lastFakeMouseTouch_;
  float lastTapTimer_ = 0.0f;
  std::int32_t lastTapCount_ = 0;
};

void RegisterInputManagerClass();

}  // namespace game
