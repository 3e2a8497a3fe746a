#pragma once

#include <string_view>

namespace game {

// Names shared across the game: resource folders, tags, layers and popup menus. Every user writes
// these values in place, so they never change.
struct Constants {
  struct ResourceFolders {
    static constexpr std::string_view ObjectPools = "ObjectPools";
    static constexpr std::string_view SharedParticles = "SharedParticles";
  };
  struct Tags {
    static constexpr std::string_view UICamera = "UICamera";
  };
  struct Layers {
    static constexpr std::string_view UILayer = "UI";
    // Hidden, non-colliding objects.
    static constexpr std::string_view Disabled = "Disabled";
    static constexpr std::string_view CharlieTrigger = "CharlieTrigger";
    static constexpr std::string_view Popups = "Popups";
  };
  struct Popups {
    static constexpr std::string_view GenericPopup = "GenericPopup";
    static constexpr std::string_view LoadingPopup = "LoadingPopup";
  };
};

}  // namespace game
