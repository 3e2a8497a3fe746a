/*
 * Gathers the preference keys as compile-time constants, so that code which saves a value and code
 * which loads it share one spelling. The constant's name is free to differ from the stored text,
 * and only the text reaches a file. Each text here is distinct; a new key that reused one would
 * share its entry.
 */
#pragma once

#include <string_view>

namespace game {

// The keys of the preference store. Stored preference files are read back by these names, odd
// ones included: "WALLETE", and "MusicVolume", the only key in mixed case.
struct PlayerPrefsKeys {
  static constexpr std::string_view MUTE_MUSIC = "MUTE_MUSIC";
  static constexpr std::string_view MUTE_ALL_SOUND = "MUTE_ALL_SOUND";
  static constexpr std::string_view VOLUME = "VOLUME";
  // The stored text is shorter than the constant's name, so a key cannot be worked out from the
  // identifier.
  static constexpr std::string_view REVIEW_APP_SAVE = "REVIEW";
  static constexpr std::string_view SHOW_ONCE_POPUPS_SAVE = "SHOW_ONCE";
  static constexpr std::string_view STORE_AND_WALLET_SAVE = "STORE";
  static constexpr std::string_view STORE_AND_WALLET_SAVE_CRC = "STORE_CRC";
  // This text and the one for its CRC differ in more than the suffix: adding "_CRC" here would
  // give "WALLETE_CRC", which is not the key below.
  static constexpr std::string_view WALLET_SAVE = "WALLETE";
  static constexpr std::string_view WALLET_SAVE_CRC = "WALLET_CRC";
  // Prefixes, followed by the player id and the achievement id.
  static constexpr std::string_view ACHIEVEMENT_SAVE = "ACHIEVEMENT";
  // This text itself begins with "ACHIEVEMENT", so a search by the shorter prefix alone would
  // match both kinds of entry.
  static constexpr std::string_view ACHIEVEMENT_SAVE_CRC = "ACHIEVEMENT_CRC";
  // Here the stored text keeps the _SAVE ending, unlike "STATISTICS" or "LEVEL".
  static constexpr std::string_view MINI_GOAL_SAVE = "MINI_GOAL_SAVE";
  static constexpr std::string_view MINI_GOAL_SAVE_CRC = "MINI_GOAL_SAVE_CRC";
  static constexpr std::string_view STATISTICS_SAVE = "STATISTICS";
  static constexpr std::string_view STATISTICS_SAVE_CRC = "STATISTICS_CRC";
  static constexpr std::string_view LEVEL_SCORES_SAVE = "LEVEL";
  static constexpr std::string_view LEVEL_SCORES_SAVE_CRC = "LEVEL_CRC";
  static constexpr std::string_view LEVEL_UNLOCKED_SAVE = "UNLOCKED";
  static constexpr std::string_view LEVEL_UNLOCKED_SAVE_CRC = "UNLOCKED_CRC";
  static constexpr std::string_view LEVEL_SAVE_VERSION = "SAVE_VERSION";
  static constexpr std::string_view LEGACY_FILES_DETECTED = "LEGACY";
  static constexpr std::string_view LEGACY_FILES_DETECTED_CRC = "LEGACY_CRC";
  static constexpr std::string_view ANDROID_HALF_RES = "HALF_RES";
  static constexpr std::string_view ANDROID_NATIVE_RES_WIDTH = "NATIVE_RES_WIDTH";
  static constexpr std::string_view ANDROID_NATIVE_RES_HEIGHT = "NATIVE_RES_HEIGHT";
  static constexpr std::string_view ANDROID_FRAME_RATE_PROMPTED = "FRAME_RATE_PROMPTED";
  static constexpr std::string_view CUSTOM_CURSOR = "CURSOR";
  static constexpr std::string_view ANTI_ALIASING = "ANTI_ALIASING";
  // A separate entry from VOLUME, whose text is "VOLUME"; changing one leaves the other as it was.
  static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
  static constexpr std::string_view LAST_GAME_CENTER_PLAYER_IDENTIFIER = "loggedInPlayer";
  static constexpr std::string_view AD_WATCH_PRIMARY_GIFT_TIME = "AD_WATCH_PRIMARY_GIFT_TIME";
  static constexpr std::string_view PRIVACY_POLICY_SHOWN = "PRIVACY_POLICY_SHOWN";
};

}  // namespace game
