#pragma once

namespace engine {
// Registers the audio area's classes (AudioClip, AudioSource, AudioListener) with the class table.
void RegisterAudioTypes();
}  // namespace engine
