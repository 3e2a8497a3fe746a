#pragma once

#include "ui/menus/ui_menu_forwarder.h"

namespace game {

// Offers the menu-manager operations to scene bindings against the main menu manager, taken
// again at every post-load phase 1.
class UIHelper final : public UIMenuForwarder {
 public:
  void OnPostLoad();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool postLoadRegistered_ = false;
};

void RegisterUIHelperClass();

}  // namespace game
