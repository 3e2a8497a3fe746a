/*
 * Runs the music player, ambient player, volume control and themes together in one small scene and
 * checks how they affect one another. Load() builds the scene, fills the fixture's pointers and
 * steps half a second, so a test starts with loopA already playing. Tests then call one component
 * and read the result from another, mostly from the clip, volume and play state of the audio
 * sources. Some checks come straight after a call and see what it did at once; others first run
 * frames to let a fade or countdown pass.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "framework/audio/ambient_sound_controller.h"
#include "framework/audio/audio_controller.h"
#include "framework/audio/audio_theme.h"
#include "framework/audio/audio_volume_control.h"
#include "framework/audio/music_controller.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/time/pause_game_control.h"
#include "framework/utilities/player_prefs_keys.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using audio_test::Clip;
using audio_test::RunFor;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::World;
using game::AmbientSoundController;
using game::AudioController;
using game::AudioTheme;
using game::AudioVolumeControl;
using game::MusicController;
using game::PlayerPrefsKeys;
using FadeState = MusicController::FadeState;

// One scene on the framework's audio set alone: the AudioController with its music player (music
// and one-shot sources), its ambient player and its volume settings.
struct FrameworkAudioSetTest : testing::Test {
  FrameworkAudioSetTest() { game::RegisterGameTypes(); }

  // The component pointers are null until the scene's build function has run, so a test must call
  // this before it uses them. Anything that has to be in place when the scene starts, such as
  // stored preferences, must be set up earlier.
  void Load(bool saveInPlayerPrefs = false) {
    world.LoadFirstScene({"Scene", "", 0, engine::LoadSceneMode::Single, [this, saveInPlayerPrefs](World& w, const engine::Scene&) {
                            w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
                            w.CreateGameObject("Managers")->AddComponent<game::DeltaRealtime>();
                            GameObject* root = w.CreateGameObject("Audio");
                            controller = root->AddComponent<AudioController>();
                            GameObject* musicObject = Child(root, "Music");
                            musicSource = musicObject->AddComponent<AudioSource>();
                            musicSource->loop = true;
                            music = musicObject->AddComponent<MusicController>();
                            oneShot = Child(root, "OneShot")->AddComponent<AudioSource>();
                            // The references between the components are set by hand here: the
                            // music player gets its one-shot source and default track, and the
                            // controller further down gets its three parts.
                            music->oneShotSoundSource = oneShot;
                            music->defaultTrack = loopA;
                            GameObject* ambientObject = Child(root, "Ambient");
                            ambientSource = ambientObject->AddComponent<AudioSource>();
                            ambientSource->loop = true;
                            ambient = ambientObject->AddComponent<AmbientSoundController>();
                            volume = Child(root, "Volume")->AddComponent<AudioVolumeControl>();
                            volume->saveInPlayerPrefs = saveInPlayerPrefs;
                            controller->musicSource = music;
                            controller->ambientSource = ambient;
                            controller->volumeControl = volume;
                          }});
    // The first frames start the default track and fade it in.
    RunFor(world, 0.5f);
  }

  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = parent->world().CreateGameObject(name);
    child->transform()->SetParent(parent->transform());
    return child;
  }

  // Must stay declared before the clips, whose initializers create them in this world.
  World world;
  AudioClip* loopA = Clip(world, "LoopA", 4.0f);
  AudioClip* loopB = Clip(world, "LoopB", 4.0f);
  AudioClip* stinger = Clip(world, "Stinger", 3.0f);
  AudioClip* rain = Clip(world, "Rain", 6.0f);
  AudioController* controller = nullptr;
  MusicController* music = nullptr;
  AudioSource* musicSource = nullptr;
  AudioSource* oneShot = nullptr;
  AmbientSoundController* ambient = nullptr;
  AudioSource* ambientSource = nullptr;
  AudioVolumeControl* volume = nullptr;
};

TEST_F(FrameworkAudioSetTest, WithEveryVolumeAtOneTheMusicPlaysAtHalfVolumeWhateverTheMasterVolume) {
  engine::AudioListener::SetVolume(0.4f);
  Load();
  ASSERT_TRUE(musicSource->isPlaying());
  EXPECT_EQ(musicSource->clip, loopA);
  EXPECT_FLOAT_EQ(musicSource->volume, 0.5f);
  // Scaled by a listener volume of 0.4, it would be 0.5 * 0.4 = 0.2 instead.
  EXPECT_FLOAT_EQ(musicSource->effectiveVolume(), 0.5f) << "the music ignores the listener's volume";
  EXPECT_FLOAT_EQ(oneShot->volume, 0.5f);
}

// The pause holds the track's own position still, so the cut can only come from a countdown in
// real time.
TEST_F(FrameworkAudioSetTest, AnEndOfLoopCutToTheDefaultTrackCountsRealTimeThroughAPause) {
  Load();
  music->defaultTrack = loopB;
  // Read before the pause, as it depends on how far Load() has let the track run. With 3.5 s left,
  // the two runs below take 2.75 s and 1 s: the first check falls 0.75 s before the due time, the
  // second 0.25 s after it.
  const float left = loopA->length() - musicSource->time();
  music->CutToDefaultTrackEndOfLoop();
  game::PauseGameControl::PauseStatic(true, true);
  RunFor(world, left - 0.75f);
  EXPECT_EQ(musicSource->clip, loopA) << "the paused track has not ended, nor has the real time";
  RunFor(world, 1.0f);
  EXPECT_EQ(musicSource->clip, loopB);
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(FrameworkAudioSetTest, AFadeOverAPlayingStingerEndsNoLaterThanTheStinger) {
  Load();
  music->StopAndPlayOneShot(stinger, 0.0f);
  // Two of the stinger's three seconds pass, which leaves 1 s as the limit for the fade-out. The
  // checks at 0.5 s and 1.25 s into the fade then fall on either side of the change to loopB.
  RunFor(world, 2.0f);
  ASSERT_TRUE(oneShot->isPlaying());
  music->FadeInNewTrack(loopB, true);
  EXPECT_EQ(music->fadeState, FadeState::FadeOutIn);
  EXPECT_NEAR(music->internalFadeOutLength, 1.0f, 0.01f) << "the stinger's remaining time, not the 5 s fade";
  RunFor(world, 0.5f);
  EXPECT_EQ(musicSource->clip, loopA);
  RunFor(world, 0.75f);
  EXPECT_EQ(musicSource->clip, loopB);
  EXPECT_FALSE(music->musicMuted) << "the cut unmutes the music the stinger muted";
  EXPECT_FLOAT_EQ(musicSource->volume, 0.5f);
}

TEST_F(FrameworkAudioSetTest, ASecondMusicControllerTakesItsObjectAwayAtOnce) {
  Load();
  world.BeginBuild();
  GameObject* extra = world.CreateGameObject("ExtraMusic");
  extra->AddComponent<AudioSource>();
  extra->AddComponent<MusicController>();
  world.EndBuild();
  EXPECT_TRUE(extra->IsDestroyed()) << "marked at once";
  // The step below deletes the object, so the raw pointer must not be used after it; the Ref turns
  // null instead.
  const engine::Ref<engine::GameObject> handle(extra);
  world.Step(0.25f);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(MusicController::musicControllerInstance(), music);
}

// The ambient loop is heard only while the music is off: muting the music stops it at once and
// lets the rain in, and unmuting silences the rain again in the same call.
TEST_F(FrameworkAudioSetTest, SwitchingTheMusicOffLetsTheAmbientLoopFadeIn) {
  Load();
  ambient->ChangeAmbientClip(rain);
  volume->MuteMusic(true);
  EXPECT_FALSE(music->activated);
  EXPECT_FALSE(musicSource->isPlaying());
  // One frame is enough for the clip to change, because nothing was playing that had to fade out
  // first; the fade-in then gets another second to reach full volume.
  RunFor(world, 0.25f);
  EXPECT_EQ(ambientSource->clip, rain) << "the fade-out from silence ends at once";
  EXPECT_TRUE(ambientSource->isPlaying());
  RunFor(world, 1.0f);
  EXPECT_FLOAT_EQ(ambientSource->volume, 1.0f);
  volume->MuteMusic(false);
  EXPECT_TRUE(music->activated);
  EXPECT_FALSE(ambientSource->isPlaying());
  EXPECT_EQ(ambient->fadeState, AmbientSoundController::FadeState::FadeOut);
}

struct SaveCase {
  const char* name;
  bool saveInPlayerPrefs;
};

std::ostream& operator<<(std::ostream& os, const SaveCase& c) { return os << c.name; }

// Adds only the parameter interface, since the base fixture is already a testing::Test and
// TestWithParam would bring in a second one.
struct FrameworkVolumeSaveTest : FrameworkAudioSetTest, testing::WithParamInterface<SaveCase> {};

TEST_P(FrameworkVolumeSaveTest, SettingsAreStoredAndRestoredOnlyWhenAsked) {
  // Has to exist before Load(), which reads the stored settings. As a local it is gone before the
  // fixture's world is destroyed.
  audio_test::TempPreferences prefs;
  prefs.store().SetInt(PlayerPrefsKeys::MUTE_MUSIC, 1);
  prefs.store().SetFloat(PlayerPrefsKeys::VOLUME, 0.3f);
  const bool save = GetParam().saveInPlayerPrefs;
  Load(save);
  EXPECT_EQ(volume->GetMuteMusic(), save);
  EXPECT_EQ(music->activated, !save);
  EXPECT_FLOAT_EQ(volume->GetVolume(), save ? 0.3f : 1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), save ? 0.3f : 1.0f);

  // Removes the two values seeded above; otherwise HasKey would find them even when nothing is
  // saved, and the checks below could not tell what the setters wrote.
  prefs.store().DeleteAll();
  volume->MuteAllSound(true);
  volume->SetVolume(0.6f);
  volume->ToggleMusicMute();
  EXPECT_EQ(prefs.store().HasKey(PlayerPrefsKeys::MUTE_ALL_SOUND), save);
  EXPECT_EQ(prefs.store().HasKey(PlayerPrefsKeys::VOLUME), save);
  EXPECT_EQ(prefs.store().HasKey(PlayerPrefsKeys::MUTE_MUSIC), save);
  // SetVolume(0.6f) came after the mute, and still the listener stays at 0.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f) << "all sound stays muted";
}

const SaveCase kSaveCases[] = {{"NotSaved", false}, {"Saved", true}};
INSTANTIATE_TEST_SUITE_P(Cases, FrameworkVolumeSaveTest, testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkAudioSetTest, AThemeWithoutMusicChangesOnlyTheAmbientLoop) {
  Load();
  AudioTheme* theme = world.CreateGameObject("Theme")->AddComponent<AudioTheme>();
  theme->ambientSound = rain;
  // No frame runs after this, so the checks see the state the call itself leaves: the rain waits
  // in nextClip while the old ambient sound is in its fade-out.
  AudioTheme::ApplyNewTheme(theme);
  EXPECT_EQ(music->defaultTrack, loopA);
  EXPECT_EQ(music->fadeState, FadeState::None);
  EXPECT_EQ(ambient->nextClip, rain);
  EXPECT_EQ(ambient->fadeState, AmbientSoundController::FadeState::FadeOut);
}

TEST_F(FrameworkAudioSetTest, AThemeTrackFollowsAtTheEndOfATrackOfTheSameThemeAndFadesOverAnyOther) {
  Load();
  AudioTheme* jungle = world.CreateGameObject("Jungle")->AddComponent<AudioTheme>();
  jungle->musicThemes = {loopA, loopB};
  AudioTheme* desert = world.CreateGameObject("Desert")->AddComponent<AudioTheme>();
  desert->musicThemes = {loopB};

  AudioTheme::ApplyNewTheme(jungle);
  // Either jungle track may have been chosen, so the check asks only for membership; desert has a
  // single track and can be compared exactly.
  EXPECT_TRUE(jungle->ContainsTrack(music->defaultTrack.Get()));
  EXPECT_EQ(music->fadeState, FadeState::None) << "loopA belongs to the theme: the change waits for its end";
  EXPECT_EQ(musicSource->clip, loopA);

  // Puts back a known default, since the jungle theme may already have picked loopB and the desert
  // change would then not show.
  music->defaultTrack = loopA;
  AudioTheme::ApplyNewTheme(desert);
  EXPECT_EQ(music->defaultTrack, loopB);
  EXPECT_EQ(music->fadeState, FadeState::FadeOutIn) << "loopA is no desert track: the music fades over at once";
}

}  // namespace
