#pragma once

namespace game {
// Registers the classes and enums of the framework's audio topic (music, ambience, volume
// settings, sound triggers, scene sound and animation players) with the class table.
void RegisterFrameworkAudioTypes();
}  // namespace game
