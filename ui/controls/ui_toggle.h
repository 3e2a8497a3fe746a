#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/invoker/invoker_component.h"

namespace game {

class UIElementInputData;

// Cycles through a list of states on each release of a touch on its element. A state is a child
// object shown on its own layer and hidden, with its descendants, on the layer "Disabled".
class UIToggle final : public engine::Behaviour {
 public:
  struct ToggleState {
    std::string name = "newState";
    engine::Ref<engine::GameObject> toggleStateObject;
    engine::Ref<engine::AudioClip> toggleStateActiveSound;
    engine::Ref<engine::AudioSource> audioNode;  // empty: the toggle's
    std::int32_t deactivatedLayer = 0;
    std::int32_t originalLayer = 0;
    engine::Ref<InvokerComponent> onActivatedEvent;
    engine::Ref<InvokerComponent> onDeactivatedEvent;
    bool initialisedLayers = false;

    void InitialiseLayers();
    // Through a change: events and sound.
    void Activate();
    void Deactivate();
    // Quietly: layers only.
    void QuietActivate();
    void QuietDeactivate();
  };

  bool debugEvents = false;
  engine::Ref<engine::AudioSource> audioNode;
  engine::Ref<engine::AudioClip> onUpSound;
  bool resetOnEnable = false;
  std::int32_t resetState = 0;
  std::vector<ToggleState> toggleStates;
  std::int32_t currentToggleStateIndex = 0;

  void OnInputUp(UIElementInputData* input);
  void ChangeToggleState();
  void SetToggleState(std::int32_t stateIndex);
  void QuietlySetToggleState(std::int32_t stateIndex);
  [[nodiscard]] std::int32_t CurrentToggleStateIndex() const { return currentToggleStateIndex; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  [[nodiscard]] bool InRange(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(toggleStates.size());
  }
  void WarnOutOfRange(std::int32_t stateIndex) const;
};

void RegisterUIToggleClass();

}  // namespace game
