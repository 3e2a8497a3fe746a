/*
 * Registers the fade state enums of the music and ambient players with the class database, pairing
 * each value with its text name under a dotted type name. The tables are written by hand, so a
 * state added to an enum needs an entry here as well.
 */
#include "framework/audio/music_fade_state.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterAudioFadeStateEnums() {
  using engine::ClassDB;
  // FadeOutIn is the state in which the old track fades out before the next one is cut in.
  ClassDB::Enum<QzMusicControllerFadeState>("QzMusicController.FadeState",
                                            {{"None", QzMusicControllerFadeState::None},
                                             {"FadeOut", QzMusicControllerFadeState::FadeOut},
                                             {"FadeIn", QzMusicControllerFadeState::FadeIn},
                                             {"FadeOutIn", QzMusicControllerFadeState::FadeOutIn}});
  // Same states and numbers as above but a distinct type, which also gives MusicPlayer its second
  // instantiation.
  ClassDB::Enum<MusicControllerFadeState>("MusicController.FadeState", {{"None", MusicControllerFadeState::None},
                                                                        {"FadeOut", MusicControllerFadeState::FadeOut},
                                                                        {"FadeIn", MusicControllerFadeState::FadeIn},
                                                                        {"FadeOutIn", MusicControllerFadeState::FadeOutIn}});
  // The ambient enums stop at FadeIn and have no FadeOutIn.
  ClassDB::Enum<QzAmbientSoundControllerFadeState>("QzAmbientSoundController.FadeState",
                                                   {{"None", QzAmbientSoundControllerFadeState::None},
                                                    {"FadeOut", QzAmbientSoundControllerFadeState::FadeOut},
                                                    {"FadeIn", QzAmbientSoundControllerFadeState::FadeIn}});
  // Has to be kept in step with its own enum, not with the table above.
  ClassDB::Enum<AmbientSoundControllerFadeState>("AmbientSoundController.FadeState",
                                                 {{"None", AmbientSoundControllerFadeState::None},
                                                  {"FadeOut", AmbientSoundControllerFadeState::FadeOut},
                                                  {"FadeIn", AmbientSoundControllerFadeState::FadeIn}});
}

}  // namespace game
