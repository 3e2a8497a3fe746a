#pragma once

#include <cstdint>

namespace game {

// The fade state machines of the two music players: the game's (QzMusicController.FadeState) and
// the framework's (MusicController.FadeState). Two types, so that each registers under its name.
enum class QzMusicControllerFadeState : std::int32_t { None = 0, FadeOut = 1, FadeIn = 2, FadeOutIn = 3 };
enum class MusicControllerFadeState : std::int32_t { None = 0, FadeOut = 1, FadeIn = 2, FadeOutIn = 3 };

// The fade state machines of the two ambient players.
enum class QzAmbientSoundControllerFadeState : std::int32_t { None = 0, FadeOut = 1, FadeIn = 2 };
enum class AmbientSoundControllerFadeState : std::int32_t { None = 0, FadeOut = 1, FadeIn = 2 };

void RegisterAudioFadeStateEnums();

}  // namespace game
