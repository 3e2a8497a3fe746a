#pragma once

#include <string_view>

namespace game::level_messages {

// The named messages that level objects, enemies and their spawners exchange with the hero and
// the HUD, in one place so that senders and handlers agree on the spelling.

// Cover points, to the object in cover and its parents; argument the Cover.
inline constexpr std::string_view kOnCoverEnter = "OnCoverEnter";
inline constexpr std::string_view kOnCoverExit = "OnCoverExit";
inline constexpr std::string_view kOnCoverDisabled = "OnCoverDisabled";
// Checkpoint zones: argument the zone's Spawn.SpawnParameters.
inline constexpr std::string_view kOnSpawnEnter = "OnSpawnEnter";
inline constexpr std::string_view kOnSpawnExit = "OnSpawnExit";
// Speed zones: argument the SpeedModifier.
inline constexpr std::string_view kOnSpeedModifierEnter = "OnSpeedModifierEnter";
inline constexpr std::string_view kOnSpeedModifierExit = "OnSpeedModifierExit";
// The level-end chopper's trigger; no argument.
inline constexpr std::string_view kOnChopperTriggerEnter = "OnChopperTriggerEnter";
// To the hero, receiver required; argument a bool: restore health and armour.
inline constexpr std::string_view kOnRespawn = "OnRespawn";
inline constexpr std::string_view kOnRespawnLate = "OnRespawnLate";
// An enemy's pop-up cycle, to its own object when the enemy is spawned; no argument.
inline constexpr std::string_view kOnSpawn = "OnSpawn";
inline constexpr std::string_view kOnFollowXYZAttach = "OnFollowXYZAttach";
// The pool's level-end sweep.
inline constexpr std::string_view kOnEndOfLevelAutoPool = "OnEndOfLevelAutoPool";
// Enemy zones: a trigger volume to the entering object's and its own ancestors; no argument.
inline constexpr std::string_view kOnCharlieTriggerEnter = "OnCharlieTriggerEnter";
inline constexpr std::string_view kOnCharlieTriggerExit = "OnCharlieTriggerExit";
// A finished enemy set, upwards to its zone, receiver required; no argument.
inline constexpr std::string_view kOnCharlieSetFinished = "OnCharlieSetFinished";
// A freed hostage, to its object and children.
inline constexpr std::string_view kOnRescued = "OnRescued";
// An enemy's hat knocked off, to the hat's object.
inline constexpr std::string_view kOnBlinkEvent = "OnBlinkEvent";
// UI-enabler zones, to their HUD element.
inline constexpr std::string_view kDisplayHelp = "DisplayHelp";
inline constexpr std::string_view kHideHelp = "HideHelp";
// A scripted unlock, to the level table's object, receiver required; no argument.
inline constexpr std::string_view kSaveLevelData = "SaveLevelData";
// The visibility relay, to its target object.
inline constexpr std::string_view kOnBecameVisible = "OnBecameVisible";
inline constexpr std::string_view kOnBecameInvisible = "OnBecameInvisible";

}  // namespace game::level_messages
