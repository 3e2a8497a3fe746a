#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// Marks the persistent audio root of the run. The music and ambient players live in its
// hierarchy; their users find them by searching it for the component type.
class AudioControllerSingleton final : public engine::Behaviour {
 public:
  // The audio root of the run (the newest one created), or null.
  [[nodiscard]] static AudioControllerSingleton* GetInstance();
  [[nodiscard]] static bool InstanceExists() { return GetInstance() != nullptr; }

  // The first T on the audio root's object or its active descendants; null without a root.
  template <typename T>
  [[nodiscard]] static T* FindInHierarchy() {
    AudioControllerSingleton* root = GetInstance();
    return root ? root->gameObject()->GetComponentInChildren<T>() : nullptr;
  }

  void Awake() override;
};

void RegisterAudioControllerSingletonClass();

}  // namespace game
