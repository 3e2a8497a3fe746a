#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class InvokerComponent;
class ShowOncePopupSpawner;

// Shows a series of tutorial popups one after another through a show-once spawner: each follows
// in the frame after the previous one is dismissed (gone, inactive or on the layer "Disabled"),
// and the finish event follows the last.
class PopupSequence final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> popupSequence;
  std::vector<std::string> spawnNodes;  // the unique tag of each popup's spawn point
  engine::Ref<ShowOncePopupSpawner> popupSpawner;
  float sequenceStartDelay = 0.0f;
  engine::Ref<InvokerComponent> onSequenceStart;
  engine::Ref<InvokerComponent> onSequenceFinished;

  // State.
  std::int32_t nextIndex = 0;
  engine::Ref<engine::GameObject> currentPopup;
  bool curremtPopupBeenActive = false;
  int disabledLayer = -1;
  bool sequenceStarted = false;

  void StartSequence();
  void SequenceStarted();
  void SpawnNext();

  void Awake() override;
  void Update() override;

 private:
  [[nodiscard]] bool CurrentPopupShowing() const;
};

void RegisterPopupSequenceClass();

}  // namespace game
