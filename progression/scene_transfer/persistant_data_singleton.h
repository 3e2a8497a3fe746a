#pragma once

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// The relay on the persistent object tagged "SceneTransferData": it turns the retain commands
// sent before a load into notifications for the components of its object, and after every load
// tells them to apply what they kept.
class PersistantDataSingleton final : public engine::Behaviour {
 public:
  // The live relay; when none is held, the one on the object registered under the unique tag
  // "SceneTransferData", if any.
  [[nodiscard]] static PersistantDataSingleton* GetInstance();

  // Each sends its notification ("OnRetainData", "OnRetainPowerupsOnlyData", "OnDoNotRetainData",
  // "OnPersistData") to the components of the relay's object, no receiver required.
  void RetainData();
  void RetainPowerupsOnlyData();
  void DoNotRetainData();
  void PersistData();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneWasLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

void RegisterPersistantDataSingletonClass();

}  // namespace game
