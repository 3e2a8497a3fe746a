#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class TextMesh;
}

namespace game {

class FastDigits;
class SlideOnOff;

// Shows the wallet's balance on a HUD or menu counter. It refreshes only in a frame after a coin
// event, an enable or a scene load marked it dirty.
class WalletDisplay final : public engine::Behaviour {
 public:
  // Slid on when coins are added.
  engine::Ref<SlideOnOff> slideOnOff;
  engine::Ref<FastDigits> fastDigits;
  // Shows "r" and the balance (the fonts draw "r" as a coin).
  engine::Ref<engine::TextMesh> text;
  bool displayDirty = true;

  void CoinsAdded(std::int32_t coins);
  void CoinsChanged(std::int32_t coins);
  void SetValues();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
};

void RegisterWalletDisplayClass();

}  // namespace game
