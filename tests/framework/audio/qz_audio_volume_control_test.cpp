/*
 * Runs the volume settings, the music controller and the ambient loop together in one small world
 * and reads the outcome from the listener, the sources and the preference store. Tests about
 * stored settings write their keys first and then call Start(), because the values are picked up
 * during start-up. The remaining tests start with an empty store and change settings live. Music
 * and ambient loop work as opposites: switching the music off lets the current level's loop fade
 * in, and switching it on silences the loop.
 */
#include "framework/audio/qz_audio_volume_control.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "framework/audio/outside_music_report.h"
#include "framework/utilities/player_prefs_keys.h"
#include "tests/framework/audio/qz_audio_fixture.h"

namespace {

using audio_test::RunFor;
using game::PlayerPrefsKeys;
using game::Quality;
using AmbientFade = game::QzAmbientSoundController::FadeState;

// The store is a member of the derived fixture, so it is built after the base fixture and before
// the test body, which means it is in place by the time Start() runs.
struct QzAudioVolumeControlTest : audio_test::QzAudioFixture {
  audio_test::TempPreferences prefs;
};

struct StoredCase {
  const char* name;
  Quality quality;
  // An empty optional leaves its key unwritten, which is not the same as storing 0: FreshInstall
  // tests the missing key, MusicOnStored the written 0.
  std::optional<int> muteMusic;
  std::optional<int> muteAllSound;
  std::optional<float> volume;
  std::optional<float> musicVolume;
  // Listener and master volume are separate expectations because muting splits them: with 0.3
  // stored and all sound muted, the listener is at 0 while the master volume still reads 0.3.
  float listenerVolume;
  float masterVolume;
  float musicVolumeApplied;
  bool musicOn;
};

std::ostream& operator<<(std::ostream& os, const StoredCase& c) { return os << c.name; }

struct QzStoredSettingsTest : QzAudioVolumeControlTest, testing::WithParamInterface<StoredCase> {};

TEST_P(QzStoredSettingsTest, TheFirstFrameAppliesTheStoredSettings) {
  const StoredCase& c = GetParam();
  if (c.muteMusic) prefs.store().SetInt(PlayerPrefsKeys::MUTE_MUSIC, *c.muteMusic);
  if (c.muteAllSound) prefs.store().SetInt(PlayerPrefsKeys::MUTE_ALL_SOUND, *c.muteAllSound);
  if (c.volume) prefs.store().SetFloat(PlayerPrefsKeys::VOLUME, *c.volume);
  if (c.musicVolume) prefs.store().SetFloat(PlayerPrefsKeys::MUSIC_VOLUME, *c.musicVolume);
  Start({.quality = c.quality});
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.listenerVolume);
  EXPECT_FLOAT_EQ(settings->GetVolume(), c.masterVolume);
  EXPECT_FLOAT_EQ(music->musicVolume, c.musicVolumeApplied);
  EXPECT_EQ(music->Activated(), c.musicOn);
  EXPECT_EQ(settings->GetMuteMusic(), !c.musicOn);
  EXPECT_EQ(ambient->Activated(), !c.musicOn) << "the ambient loop sounds only while the music is off";
}

const StoredCase kStoredCases[] = {
    {"FreshInstall", Quality::Deluxe, {}, {}, {}, {}, 1.0f, 1.0f, 1.0f, true},
    {"MusicOff", Quality::Mobile, 1, {}, {}, {}, 1.0f, 1.0f, 1.0f, false},
    {"MusicOnStored", Quality::Mobile, 0, {}, {}, {}, 1.0f, 1.0f, 1.0f, true},
    {"OnlyOneMeansOff", Quality::Mobile, 2, {}, {}, {}, 1.0f, 1.0f, 1.0f, true},
    {"AllSoundMuted", Quality::Mobile, {}, 1, {}, {}, 0.0f, 1.0f, 1.0f, true},
    {"MobileIgnoresStoredVolumes", Quality::Mobile, {}, {}, 0.3f, 0.4f, 1.0f, 1.0f, 1.0f, true},
    {"DeluxeAppliesStoredVolumes", Quality::Deluxe, {}, {}, 0.3f, 0.4f, 0.3f, 0.3f, 0.4f, true},
    {"DeluxeMutedKeepsTheMasterVolume", Quality::Deluxe, {}, 1, 0.3f, {}, 0.0f, 0.3f, 1.0f, true},
    {"DeluxeEverything", Quality::Deluxe, 1, 0, 0.5f, 0.2f, 0.5f, 0.5f, 0.2f, false},
};
// The row's name becomes part of the test's name, so it must be unique within the table and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, QzStoredSettingsTest, testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One value is bad and one is good, to show that they are judged separately: 5 falls back to a
// listener volume of 1, while 0.25 is still applied. The log capture has to exist before Start(),
// where the warning is written.
TEST_F(QzAudioVolumeControlTest, AStoredVolumeOutsideZeroToOneIsLoggedAndNotApplied) {
  prefs.store().SetFloat(PlayerPrefsKeys::VOLUME, 5.0f);
  prefs.store().SetFloat(PlayerPrefsKeys::MUSIC_VOLUME, 0.25f);
  engine::LogCapture log;
  Start({.quality = Quality::Deluxe});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "QzAudioVolumeControl.Start(): the stored \"VOLUME\" of 5 is no volume from 0 to 1; it is "
                           "not applied"));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(music->musicVolume, 0.25f) << "the good value is kept";
}

TEST_F(QzAudioVolumeControlTest, EveryMuteCallIsStoredAndASecondCallOnlyRewritesTheKey) {
  Start({});
  settings->MuteMusic(true);
  EXPECT_FALSE(music->Activated());
  EXPECT_TRUE(ambient->Activated());
  // The flag is cleared by hand as a probe. Had the second MuteMusic(true) switched the
  // controllers again, it would have come back as true.
  ambient->activated = false;
  settings->MuteMusic(true);
  EXPECT_FALSE(ambient->Activated()) << "the music was already off: nothing is switched";
  EXPECT_EQ(prefs.store().GetInt(PlayerPrefsKeys::MUTE_MUSIC), 1);
  settings->ToggleMusicMute();
  EXPECT_TRUE(music->Activated());
  EXPECT_EQ(prefs.store().GetInt(PlayerPrefsKeys::MUTE_MUSIC), 0);
}

TEST_F(QzAudioVolumeControlTest, TheMasterVolumeAndTheMuteKeepApart) {
  Start({});
  settings->SetVolume(0.4f, true);
  EXPECT_FLOAT_EQ(prefs.store().GetFloat(PlayerPrefsKeys::VOLUME), 0.4f);
  settings->MuteAllSound(true);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // Changing the volume while muted moves the master volume alone. The stored 0.4 also stays,
  // because the second argument is false, so three different values exist here: 0.7 master, 0 at
  // the listener, 0.4 in the store.
  settings->SetVolume(0.7f, false);
  EXPECT_FLOAT_EQ(settings->GetVolume(), 0.7f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f) << "muted, the listener stays silent";
  EXPECT_FLOAT_EQ(prefs.store().GetFloat(PlayerPrefsKeys::VOLUME), 0.4f) << "not asked to save";
  settings->ToggleAllSoundMute();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f) << "back to the master volume, not to 1";
  EXPECT_EQ(prefs.store().GetInt(PlayerPrefsKeys::MUTE_ALL_SOUND), 0);
}

TEST_F(QzAudioVolumeControlTest, TheMusicVolumeIsStoredAndApplied) {
  Start({});
  // A track is put on first so that the new volume has to reach a source already in use, not just
  // the controller's field.
  music->CutToNewTrack(menu, true, false);
  settings->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(prefs.store().GetFloat(PlayerPrefsKeys::MUSIC_VOLUME), 0.5f);
  EXPECT_FLOAT_EQ(musicSource->volume, 0.5f);
}

TEST_F(QzAudioVolumeControlTest, WithoutControllersTheSettingsAreOnlyStored) {
  Start({});
  // With both references gone the settings object has nobody to pass a change to. The controller
  // stays on at volume 1 while the keys already say muted and 0.2, to be picked up at a later
  // start.
  settings->musicSource.Reset();
  settings->ambientSource.Reset();
  settings->MuteMusic(true);
  settings->SetMusicVolume(0.2f);
  EXPECT_TRUE(music->Activated());
  EXPECT_FLOAT_EQ(music->musicVolume, 1.0f);
  EXPECT_EQ(prefs.store().GetInt(PlayerPrefsKeys::MUTE_MUSIC), 1);
  EXPECT_FLOAT_EQ(prefs.store().GetFloat(PlayerPrefsKeys::MUSIC_VOLUME), 0.2f);
}

// The ambient loop follows the music switch and the level table.
struct QzAmbientSoundControllerTest : QzAudioVolumeControlTest {};

TEST_F(QzAmbientSoundControllerTest, StoredMusicOffFadesTheLevelLoopInOverOneSecond) {
  prefs.store().SetInt(PlayerPrefsKeys::MUTE_MUSIC, 1);
  Start({.firstSceneIndex = 2});
  EXPECT_FALSE(music->Activated());
  EXPECT_EQ(ambientSource->clip, rain) << "its volume starts at 0: the first fade-out ended at once";
  EXPECT_TRUE(ambientSource->isPlaying());
  EXPECT_EQ(ambient->fadeState, AmbientFade::FadeIn);
  // 0.75 s and then 0.25 s make up the one-second fade-in: still below full volume after the first
  // stretch, at full volume with no fade left after the second.
  RunFor(world, 0.75f);
  EXPECT_LT(ambientSource->volume, 1.0f);
  RunFor(world, 0.25f);
  EXPECT_EQ(ambient->fadeState, AmbientFade::None);
  EXPECT_FLOAT_EQ(ambientSource->volume, 1.0f);

  // The volume is already below 1 when LoadLevel returns, so the fade-out begins with the load.
  // The clip changes when that fade ends, and the new loop then needs its own second to reach full
  // volume.
  LoadLevel(3);
  EXPECT_EQ(ambientSource->clip, rain) << "the old loop fades out first";
  EXPECT_LT(ambientSource->volume, 1.0f);
  RunFor(world, 0.75f);
  EXPECT_EQ(ambientSource->clip, wind);
  RunFor(world, 1.0f);
  EXPECT_FLOAT_EQ(ambientSource->volume, 1.0f);

  LoadLevel(kStartScreen);
  RunFor(world, 1.0f);
  EXPECT_FALSE(ambientSource->clip.IsSet()) << "no record: the loop fades to silence";
  EXPECT_FALSE(ambientSource->isPlaying());
}

TEST_F(QzAmbientSoundControllerTest, TheLoopIsSilentWhileTheMusicIsOn) {
  Start({});
  LoadLevel(2);
  RunFor(world, 2.0f);
  EXPECT_FALSE(ambientSource->isPlaying());
  settings->MuteMusic(true);
  RunFor(world, 0.5f);
  EXPECT_TRUE(ambientSource->isPlaying());
  // Switching the music on stops the loop at once, in the middle of its fade-in. The state reads
  // FadeOut although nothing is sounding any more, so the state alone does not tell whether the
  // loop plays.
  settings->MuteMusic(false);
  EXPECT_FALSE(ambientSource->isPlaying());
  EXPECT_EQ(ambient->fadeState, AmbientFade::FadeOut);
}

TEST_F(QzAmbientSoundControllerTest, OutsideMusicStopsAndMutesTheLoopUntilItEnds) {
  prefs.store().SetInt(PlayerPrefsKeys::MUTE_MUSIC, 1);
  Start({.firstSceneIndex = 2});
  RunFor(world, 1.0f);
  // Asserted because the checks after the report would prove nothing if the loop had never
  // started.
  ASSERT_TRUE(ambientSource->isPlaying());
  game::OutsideMusicReport::Send(world, true);
  EXPECT_FALSE(ambientSource->isPlaying());
  EXPECT_TRUE(ambientSource->mute);
  // No frame is stepped between the reports and the checks: stopping, muting and resuming all
  // happen inside Send().
  game::OutsideMusicReport::Send(world, false);
  EXPECT_TRUE(ambientSource->isPlaying());
  EXPECT_FALSE(ambientSource->mute);
}

}  // namespace
