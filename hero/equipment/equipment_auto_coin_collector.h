#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Keeps track of whether the store item that collects coins by itself is owned.
class EquipmentAutoCoinCollector final : public engine::Behaviour {
 public:
  // Scene data: the store item's id.
  std::string autoCoinCollectorItemID;
  bool autoCollects = false;

  [[nodiscard]] bool AutoCollects() const { return autoCollects; }
  void OnEquip();
  void OnUpgrade();
  void OnStoreDataLoaded();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
};

// An empty marker.
class EquipmentListener final : public engine::Behaviour {
 public:
  bool removeME = true;
};

void RegisterEquipmentAutoCoinCollectorClasses();

}  // namespace game
