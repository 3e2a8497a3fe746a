#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class GameObject;
}

namespace game {

// Tells the music and ambient players when the device's own music player plays outside music, so
// that they fall silent until it stops. The platform layer reports it by sending the named
// messages "OniPodPlaybackStatePlaying" and "OniPodPlaybackStateStopped" to the scene object
// named "iPodStateManager" (OutsideMusicReport::Send does so).
class iPodStateManager final : public engine::Behaviour {
 public:
  // Outside music plays: the game's music must yield.
  static inline bool iPodOverriding = false;
  // The objects told of every change (each receives "OniPodPlaybackStateChanged").
  static inline std::vector<engine::Ref<engine::GameObject>> listeners;

  // Scene data: forces the override on, for tests.
  bool testingiPodOverriding = false;
  bool lastTestingiPodOverriding = false;

  static void AddListener(engine::GameObject* listener);

  void OniPodPlaybackStateChanged(bool playing);
  void OniPodPlaybackStatePlaying() { OniPodPlaybackStateChanged(true); }
  void OniPodPlaybackStateStopped() { OniPodPlaybackStateChanged(false); }
  void SendiPodStateChangedEvent();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  // An override the platform reported is cleared again unless the test switch holds it.
  void ResyncWithTestSwitch();
};

void RegisteriPodStateManagerClass();

}  // namespace game
