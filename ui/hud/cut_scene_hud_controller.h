#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class UIMenuManager;

// Swaps the in-level HUD for a reduced cut-scene HUD and back, in the one stack entry the HUD
// holds; optionally the cut-scene HUD goes back by itself after a game-time timeout.
class CutSceneHudController final : public engine::Behaviour {
 public:
  // Scene data.
  std::string hudMenuName = "HUD";
  std::string cutSceneMenuName = "HUDPauseOnly";
  bool useTimout = false;
  float timeout = 0.0f;

  // State.
  bool cutSceneHudActive = false;
  float timer = 0.0f;
  engine::Ref<UIMenuManager> uiMenuManger;

  void Initialise();
  void ActivateCutSceneHUD();
  void DeactivateCutSceneHUD();

  void Update() override;

 private:
  void ChangeTo(const std::string& menuName);
};

void RegisterCutSceneHudControllerClass();

}  // namespace game
