#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/game_types.h"
#include "framework/persistence/crc_check_manager.h"

namespace fuzz_support {

// The save-file targets read through the game's own class table, registered once a process.
inline void RegisterGameTypesOnce() {
  static const bool registered = [] {
    game::RegisterGameTypes();
    return true;
  }();
  (void)registered;
}

// The save file an input stands for: its bytes as they are, or framed with a valid CRC-32 so that
// most inputs get past the check and into the reader's loops.
inline std::vector<std::uint8_t> SaveFileFrom(std::span<const std::uint8_t> bytes, bool asTheyAre) {
  return asTheyAre ? std::vector<std::uint8_t>(bytes.begin(), bytes.end())
                   : game::CRCCheckManager::CRCData(bytes, nullptr);
}

}  // namespace fuzz_support
