/*
 * Takes the music controller through level loads, cuts, fades, stingers and interruptions, and
 * checks clip, volume, mute and timers at chosen moments. A typical test calls Start(), puts the
 * menu loop on, triggers one event and then steps the world past the moment of interest. Delayed
 * work waits in timers known by method name, which Pending() looks up, so a schedule can be
 * checked before it fires. Tracks play on musicSource and stingers on oneShot, while the level
 * records decide what a load schedules. Time is usually stopped a quarter second before and after
 * a deadline, to pin down when a change happens.
 */
#include "framework/audio/qz_music_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "framework/audio/i_pod_state_manager.h"
#include "framework/audio/outside_music_report.h"
#include "framework/time/pause_game_control.h"
#include "tests/framework/audio/qz_audio_fixture.h"

namespace {

using audio_test::RunFor;
using game::iPodStateManager;
using game::QzMusicController;
using FadeState = QzMusicController::FadeState;

struct QzMusicControllerTest : audio_test::QzAudioFixture {
  // The start screen's cue: the menu loop, restarted by silence.
  void PlayMenu() {
    music->CutToNewTrack(menu, true, true);
    // This allows the automatic restart but sets no default track. Tests that depend on the
    // restart assign menu to defaultTrack themselves.
    music->autoStartDefaultTrack = true;
  }
};

TEST_F(QzMusicControllerTest, ALevelChangeHoldsTheOldMusicTenSecondsFadesItOverFiveAndCutsTheThemeIn) {
  Start({});
  PlayMenu();
  LoadLevel(2);
  EXPECT_EQ(music->defaultTrack, themeA);
  EXPECT_TRUE(Pending("FadeInNextTrack"));

  // A quarter second short of the ten-second hold, so the old loop must still be at full volume
  // with no fade begun.
  RunFor(world, 9.75f);
  EXPECT_EQ(musicSource->clip, menu);
  EXPECT_EQ(music->fadeState, FadeState::None);
  EXPECT_FLOAT_EQ(musicSource->volume, 1.0f);

  // This brings the total to 12.5 s after the load. The fade began at 10 s and lasts 5 s, so 2.5 /
  // 5 leaves the volume at 0.5.
  RunFor(world, 0.25f + 2.5f);
  EXPECT_EQ(music->fadeState, FadeState::FadeOutIn);
  EXPECT_EQ(musicSource->clip, menu);
  EXPECT_NEAR(musicSource->volume, 0.5f, 1e-4f) << "half way through the five-second fade";

  // Now 14.75 s after the load, just before the fade is due to end. The following half second
  // reaches 15.25 s and so leaves a margin on both sides of the cut.
  RunFor(world, 2.25f);
  EXPECT_EQ(musicSource->clip, menu) << "still fading";
  // The fade's last step may fall a frame either side of 15 s: its steps are not exact in binary.
  RunFor(world, 0.5f);
  EXPECT_EQ(musicSource->clip, themeA);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_TRUE(musicSource->loop);
  EXPECT_EQ(music->fadeState, FadeState::None);
  EXPECT_FLOAT_EQ(musicSource->volume, 1.0f) << "the theme comes in at full volume at once";

  LoadLevel(2);
  EXPECT_FALSE(music->IsInvoking()) << "the same level again schedules nothing";
  EXPECT_EQ(musicSource->clip, themeA);

  // Loading a scene without a record clears the default track and the automatic restart, yet does
  // not touch the source: the theme plays on.
  LoadLevel(kStartScreen);
  EXPECT_FALSE(music->defaultTrack.IsSet());
  EXPECT_FALSE(music->autoStartDefaultTrack);
  EXPECT_FALSE(music->IsInvoking());
  RunFor(world, 5.0f);
  EXPECT_EQ(musicSource->clip, themeA) << "without a level record the music is left alone";
  EXPECT_TRUE(musicSource->isPlaying());
}

// What is sounding when the level loads. The same theme, another track and silence lead to
// different schedules for the same record.
enum class Before { Silence, Menu, ThemeA, ThemeB };

struct PostLoadCase {
  const char* name;
  int buildIndex;
  Before before;
  // This matters in silence. With the menu loop playing, a level without a theme schedules the
  // fade-out even when this is false; with nothing playing it does so when this is true.
  bool fadeOnStart;
  const char* clipAfter;  // "" for none
  bool fadeInPending;
  bool fadeOutPending;
  bool autoStart;
  const char* defaultAfter;  // "" for none
};

std::ostream& operator<<(std::ostream& os, const PostLoadCase& c) { return os << c.name; }

struct QzMusicPostLoadTest : QzMusicControllerTest, testing::WithParamInterface<PostLoadCase> {
  // Returns null for Silence, which the test takes as a sign to leave the source empty before the
  // load. The switch has no default label, so a compiler can warn when a new enumerator is not
  // handled.
  engine::AudioClip* ClipOf(Before before) const {
    switch (before) {
      case Before::Menu: return menu;
      case Before::ThemeA: return themeA;
      case Before::ThemeB: return themeB;
      case Before::Silence: break;
    }
    return nullptr;
  }
  // Null becomes the empty string, so a missing clip can be compared with the table's "" like any
  // other name.
  static std::string NameOf(const engine::AudioClip* clip) { return clip ? clip->name() : ""; }
};

TEST_P(QzMusicPostLoadTest, TheLevelRecordDecidesTheMusicSchedule) {
  const PostLoadCase& c = GetParam();
  Start({});
  // The row's flag goes into the records after Start() and before LoadLevel(), because the load is
  // what acts on it.
  levelQuiet->fadeOnStartIfDefaultTrackPlaying = c.fadeOnStart;
  levelA->fadeOnStartIfDefaultTrackPlaying = c.fadeOnStart;
  if (engine::AudioClip* playing = ClipOf(c.before)) music->CutToNewTrack(playing, true, false);
  LoadLevel(c.buildIndex);
  // A source that holds a clip but is not playing counts as none, so the column describes what can
  // be heard.
  EXPECT_EQ(NameOf(musicSource->isPlaying() ? musicSource->clip.Get() : nullptr), c.clipAfter);
  EXPECT_EQ(Pending("FadeInNextTrack"), c.fadeInPending);
  EXPECT_EQ(Pending("FadeOut"), c.fadeOutPending);
  EXPECT_EQ(music->autoStartDefaultTrack, c.autoStart);
  EXPECT_EQ(NameOf(music->defaultTrack.Get()), c.defaultAfter);
}

// Build index 2 has a theme without a time limit, 3 a theme with a play time, 4 a record without a
// theme, and 7 no record. A theme waits behind FadeInNextTrack when another track is playing, and
// starts at once from silence. If the theme is already on, it is left alone, and a timed one still
// gets its FadeOut.
const PostLoadCase kPostLoadCases[] = {
    {"ThemeOverOtherMusicWaits", 2, Before::Menu, true, "Menu", true, false, true, "ThemeA"},
    {"ThemeFromSilenceAtOnce", 2, Before::Silence, true, "ThemeA", false, false, true, "ThemeA"},
    {"ThemeAlreadyPlayingIsLeft", 2, Before::ThemeA, true, "ThemeA", false, false, true, "ThemeA"},
    {"TimedThemeFromSilenceFadesOutLater", 3, Before::Silence, true, "ThemeB", false, true, true, "ThemeB"},
    {"TimedThemeAlreadyPlayingFadesOutLater", 3, Before::ThemeB, true, "ThemeB", false, true, true, "ThemeB"},
    // The fade-in's cancel-all will drop the fade-out when it fires.
    {"TimedThemeOverOtherMusicWaits", 3, Before::Menu, true, "Menu", true, true, true, "ThemeB"},
    {"NoThemeFadesTheMusicOut", 4, Before::Menu, false, "Menu", false, true, false, ""},
    {"NoThemeInSilenceFadesOnlyWhenAsked", 4, Before::Silence, false, "", false, false, false, ""},
    {"NoThemeInSilenceAskedToFade", 4, Before::Silence, true, "", false, true, false, ""},
    {"NoRecordLeavesTheMusic", 7, Before::Menu, true, "Menu", false, false, false, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicPostLoadTest, testing::ValuesIn(kPostLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QzMusicControllerTest, ATimedThemeFadesOutAfterItsPlayTimeAndComesBackFromItsStart) {
  Start({});
  LoadLevel(3);
  ASSERT_EQ(musicSource->clip, themeB);
  // The theme plays for 40 s and then fades for 5 s. The checks fall at 39.75 s, before the fade,
  // at 42.5 s, half way through it, and at 45.25 s, when the theme has restarted and its position
  // is still under half a second.
  RunFor(world, 39.75f);
  EXPECT_EQ(music->fadeState, FadeState::None);
  RunFor(world, 0.25f + 2.5f);
  EXPECT_EQ(music->fadeState, FadeState::FadeOut);
  EXPECT_LT(musicSource->volume, 1.0f);
  RunFor(world, 2.75f);
  EXPECT_EQ(musicSource->clip, themeB);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_LT(musicSource->time(), 0.5f) << "the theme starts again";
}

TEST_F(QzMusicControllerTest, AStingerFollowedByACutAtTheEndOfLoopCutsWhenTheStingerEnds) {
  Start({});
  PlayMenu();
  RunFor(world, 1.0f);
  music->StopAndPlayOneShot(stinger, 0.0f);
  // The order matters: the stinger has already scheduled ResumeTrack, and this call cancels it.
  // The cut therefore has to lift the stinger's mute itself, which the last checks confirm. It
  // also waits for the stinger and not for the end of the muted menu loop.
  music->CutToNewTrackEndOfLoop(themeB, true);
  EXPECT_FALSE(Pending("ResumeTrack")) << "the cut's cancel-all drops the resume";
  EXPECT_TRUE(musicSource->mute);
  // The stinger lasts 2 s, so 1.75 s is still inside it and the next half second passes its end.
  RunFor(world, 1.75f);
  EXPECT_EQ(musicSource->clip, menu);
  EXPECT_TRUE(musicSource->mute) << "still under the stinger";
  RunFor(world, 0.5f);
  EXPECT_EQ(musicSource->clip, themeB);
  EXPECT_FALSE(musicSource->mute);
  EXPECT_FALSE(music->musicMuted);
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(QzMusicControllerTest, AfterAStingerTheTrackFadesBackInFromWhereItHasGotTo) {
  Start({});
  PlayMenu();
  RunFor(world, 1.0f);
  // The second argument is the length of the fade-in that follows the stinger: with 1 s, the scale
  // is 0.5 half a second after the stinger ends. A length of 0, as other tests pass, asks for no
  // gradual return.
  music->StopAndPlayOneShot(stinger, 1.0f);
  EXPECT_TRUE(oneShot->isPlaying());
  RunFor(world, 2.0f);
  EXPECT_EQ(music->fadeState, FadeState::FadeIn);
  EXPECT_FALSE(musicSource->mute);
  RunFor(world, 0.5f);
  EXPECT_NEAR(music->fadeScale, 0.5f, 1e-4f);
  // 1 s before the stinger, 2 s under it and 0.5 s of fade-in make 3.5 s. A track paused by the
  // stinger would be near 1.5 s instead.
  EXPECT_NEAR(musicSource->time(), 3.5f, 0.3f) << "the muted track played on under the stinger";
  RunFor(world, 0.5f);
  EXPECT_EQ(music->fadeState, FadeState::None);
  EXPECT_FLOAT_EQ(musicSource->volume, 1.0f);
  EXPECT_EQ(musicSource->clip, menu);
}

TEST_F(QzMusicControllerTest, ACutThatIgnoresThePlayingTrackStillCutsUnderAStinger) {
  Start({});
  PlayMenu();
  world.Step(0.25f);
  const float position = musicSource->time();
  // The third argument leaves a track alone when it is already playing, so the position does not
  // move.
  music->CutToNewTrack(menu, true, true);
  EXPECT_FLOAT_EQ(musicSource->time(), position) << "the menu loop is not restarted";
  music->StopAndPlayOneShot(stinger, 0.0f);
  // The same call now has the opposite effect. The stinger has muted the source, a muted source
  // does not count as playing, and so the loop restarts from 0 with its mute lifted.
  music->CutToNewTrack(menu, true, true);
  EXPECT_FALSE(musicSource->mute) << "muted, it counts as not playing: the cut happens";
  EXPECT_FLOAT_EQ(musicSource->time(), 0.0f);
}

struct FadeInCase {
  const char* name;
  // A pending next track acts as a gate and not as the choice of clip: themeB is set as pending,
  // yet it is themeA, the argument, that starts.
  bool nextTrackPending;
  bool playsAfter;
  float fadeScaleAfter;
};

std::ostream& operator<<(std::ostream& os, const FadeInCase& c) { return os << c.name; }

struct QzMusicFadeInTest : QzMusicControllerTest, testing::WithParamInterface<FadeInCase> {};

TEST_P(QzMusicFadeInTest, FadeInStartsTheGivenClipFromSilenceOnlyWithANextTrackPending) {
  const FadeInCase& c = GetParam();
  Start({});
  PlayMenu();
  world.Step(0.25f);
  // The two lengths differ so the test can tell which one is used. The fade takes the 2 s
  // override, and the override then falls back to the regular 4 s for the next fade-in.
  music->fadeInLength = 4.0f;
  music->nextInternalFadeInLength = 2.0f;
  if (c.nextTrackPending) music->nextTrack = themeB;
  // The flag is handed on to the source when the clip starts, which is why its loop setting is
  // checked as false further down.
  music->loopNext = false;
  music->FadeIn(themeA);
  EXPECT_EQ(music->fadeState, FadeState::FadeIn);
  EXPECT_FLOAT_EQ(music->internalFadeInLength, 2.0f);
  EXPECT_FLOAT_EQ(music->nextInternalFadeInLength, 4.0f) << "the override serves one fade-in";
  EXPECT_EQ(musicSource->isPlaying(), c.playsAfter);
  EXPECT_EQ(musicSource->clip, c.playsAfter ? themeA : menu) << "the argument, not the pending track, plays";
  EXPECT_FLOAT_EQ(music->fadeScale, c.fadeScaleAfter);
  // Without a pending track the music has merely been stopped. The state still reads FadeIn and
  // the scale stays at 1, but there is no new clip whose fade could be followed.
  if (!c.playsAfter) return;
  EXPECT_FALSE(musicSource->loop);
  RunFor(world, 1.0f);
  EXPECT_NEAR(music->fadeScale, 0.5f, 1e-4f) << "half way through the two-second fade-in";
}

const FadeInCase kFadeInCases[] = {
    {"WithANextTrack", true, true, 0.0f},
    {"WithoutOneOnlyStopsTheMusic", false, false, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicFadeInTest, testing::ValuesIn(kFadeInCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class EndOfLoop { FadeInDefault, CutToDefault };

struct EndOfLoopCase {
  const char* name;
  EndOfLoop operation;
  // Timers are looked up by exact name, so this text has to match the controller's spelling letter
  // for letter.
  const char* timer;
  bool fadesIn;
};

std::ostream& operator<<(std::ostream& os, const EndOfLoopCase& c) { return os << c.name; }

struct QzMusicEndOfLoopTest : QzMusicControllerTest, testing::WithParamInterface<EndOfLoopCase> {
  // The base fixture owns the world and is built first, so the clip can be made in a member
  // initialiser. Its 3 s length lets a loop end come round quickly.
  engine::AudioClip* shortLoop = audio_test::Clip(world, "ShortLoop", 3.0f);
};

TEST_P(QzMusicEndOfLoopTest, TheDefaultTrackFollowsWhenThePlayingLoopEnds) {
  const EndOfLoopCase& c = GetParam();
  Start({});
  music->CutToNewTrack(shortLoop, true, false);
  RunFor(world, 1.0f);
  music->defaultTrack = themeA;
  // Planted as a witness. CutToNewTrackEndOfLoop cancels everything pending, while the two calls
  // tested here must leave this timer standing. Thirty seconds is far beyond the end of the test,
  // so it never fires.
  music->Invoke(engine::Name("FadeOut"), 30.0f);
  // The remaining time, about 2 s, is measured from the source and not assumed, so the checks sit
  // a quarter second either side of the real loop end.
  const float left = shortLoop->length() - musicSource->time();
  if (c.operation == EndOfLoop::FadeInDefault) {
    music->FadeInDefaultTrackEndOfLoop(2.0f);
  } else {
    music->CutToDefaultTrackEndOfLoop();
  }
  EXPECT_TRUE(Pending(c.timer));
  EXPECT_TRUE(Pending("FadeOut")) << "nothing pending is cancelled";
  EXPECT_EQ(music->nextTrack, themeA);
  EXPECT_TRUE(music->loopNext);

  RunFor(world, left - 0.25f);
  EXPECT_EQ(musicSource->clip, shortLoop) << "the loop plays to its end";
  RunFor(world, 0.5f);
  EXPECT_EQ(musicSource->clip, themeA);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_TRUE(musicSource->loop);
  if (c.fadesIn) {
    EXPECT_EQ(music->fadeState, FadeState::FadeIn);
    EXPECT_FLOAT_EQ(music->internalFadeInLength, 2.0f) << "the given fade length";
    // At most about a quarter second of the two-second fade has passed, which puts the volume near
    // 0.125, well below a half.
    EXPECT_LT(musicSource->volume, 0.5f);
  } else {
    EXPECT_EQ(music->fadeState, FadeState::None);
    EXPECT_FLOAT_EQ(musicSource->volume, 1.0f) << "cut in at full volume";
  }
}

const EndOfLoopCase kEndOfLoopCases[] = {
    {"FadeInDefaultTrack", EndOfLoop::FadeInDefault, "FadeInDefaultTrackImediate", true},
    {"CutToDefaultTrack", EndOfLoop::CutToDefault, "PlayDefaultTrack", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicEndOfLoopTest, testing::ValuesIn(kEndOfLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The automatic restart has two occasions, a source found silent and a fade-out that has ended.
// Shown leaderboards must hold back both.
enum class Silence { Stopped, FadedOut };

struct LeaderboardCase {
  const char* name;
  Silence silence;
};

std::ostream& operator<<(std::ostream& os, const LeaderboardCase& c) { return os << c.name; }

struct QzMusicLeaderboardTest : QzMusicControllerTest, testing::WithParamInterface<LeaderboardCase> {};

TEST_P(QzMusicLeaderboardTest, ShownLeaderboardsHoldTheAutomaticRestartBack) {
  Start({});
  PlayMenu();
  music->defaultTrack = menu;
  world.Step(0.25f);
  // The boards have to be up before the music goes silent, or the restart could bring the menu
  // loop back first.
  music->LeaderboardsActivated(true);
  if (GetParam().silence == Silence::Stopped) {
    musicSource->Stop();
  } else {
    // Half a second of fade ends well inside the 1.5 s that follow, so about a second of silence
    // is left in which an unwanted restart would show.
    music->fadeOutLength = 0.5f;
    music->FadeOut();
  }
  RunFor(world, 1.5f);
  EXPECT_FALSE(musicSource->isPlaying()) << "silence stays while the boards are shown";
  music->LeaderboardsActivated(false);
  world.Step(0.25f);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_EQ(musicSource->clip, menu);
}

const LeaderboardCase kLeaderboardCases[] = {
    {"WhenTheMusicStops", Silence::Stopped},
    {"WhenAFadeOutEnds", Silence::FadedOut},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicLeaderboardTest, testing::ValuesIn(kLeaderboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One enumerator for each condition that may hold the controller back, with Nothing as the control
// case.
enum class Freeze { Nothing, Paused, SwitchedOff, PendingCut, OutsideMusic };

struct FreezeCase {
  const char* name;
  Freeze freeze;
  bool fadeAdvances;
  bool silenceRestarts;
  bool musicMuted;
  bool oneShotMuted;
};

std::ostream& operator<<(std::ostream& os, const FreezeCase& c) { return os << c.name; }

struct QzMusicFreezeTest : QzMusicControllerTest, testing::WithParamInterface<FreezeCase> {};

TEST_P(QzMusicFreezeTest, WhatHoldsTheFadesAndTheAutomaticRestart) {
  const FreezeCase& c = GetParam();
  Start({});
  PlayMenu();
  music->defaultTrack = menu;
  // A fade-in over two seconds, after a short stinger.
  music->StopAndPlayOneShot(stinger, 2.0f);
  // The stinger takes up these 2 s, so its fade-in is just beginning when the condition is
  // applied.
  RunFor(world, 2.0f);
  ASSERT_EQ(music->fadeState, FadeState::FadeIn);
  const float before = music->fadeScale;
  switch (c.freeze) {
    case Freeze::Nothing: break;
    case Freeze::Paused: game::PauseGameControl::PauseStatic(true, false); break;
    case Freeze::SwitchedOff: music->SetActivated(false); break;
    // A scheduled cut does not stop the fade, but it does hold back the restart, since the next
    // track is already on its way.
    case Freeze::PendingCut: music->CutToNewTrackEndOfLoop(themeB, true); break;
    case Freeze::OutsideMusic:
      // This step raises the scale by 0.25 / 2 = 0.125, more than the 0.1 margin used below. A
      // fade that was merely held would then count as advanced, so the row passes when the fade
      // has gone back to the beginning.
      world.Step(0.25f);
      game::OutsideMusicReport::Send(world, true);
      break;
  }
  RunFor(world, 0.5f);
  // Half a second of a two-second fade adds 0.25, comfortably above the margin of 0.1, which
  // itself absorbs small differences in timing.
  EXPECT_EQ(music->fadeScale > before + 0.1f, c.fadeAdvances) << "fade scale " << music->fadeScale;
  EXPECT_EQ(musicSource->mute, c.musicMuted);
  EXPECT_EQ(oneShot->mute, c.oneShotMuted);

  // Stopping the source by hand creates the silence that normally triggers a restart. Two frames
  // are given for it to happen.
  musicSource->Stop();
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_EQ(musicSource->isPlaying(), c.silenceRestarts);
}

const FreezeCase kFreezeCases[] = {
    {"Nothing", Freeze::Nothing, true, true, false, false},
    {"Paused", Freeze::Paused, false, false, false, false},
    {"SwitchedOff", Freeze::SwitchedOff, false, false, false, false},
    {"PendingCut", Freeze::PendingCut, true, false, false, false},
    // Outside music: every restart is silent and begins the fade from 0 again.
    {"OutsideMusic", Freeze::OutsideMusic, false, false, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicFreezeTest, testing::ValuesIn(kFreezeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QzMusicControllerTest, OutsideMusicEndingUnmutesAndPlaysAgain) {
  Start({});
  PlayMenu();
  world.Step(0.25f);
  // Both reports take effect inside Send(), so the checks need no frame in between.
  game::OutsideMusicReport::Send(world, true);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_FALSE(music->CanPlayMusic());
  game::OutsideMusicReport::Send(world, false);
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_FALSE(musicSource->mute);
  EXPECT_FALSE(oneShot->mute);
}

TEST_F(QzMusicControllerTest, SwitchingTheMusicOffStopsItAndSwitchingItOnWaitsForTheNextRequest) {
  Start({});
  PlayMenu();
  music->defaultTrack = menu;
  world.Step(0.25f);
  music->SetActivated(false);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_FALSE(oneShot->ignoreListenerVolume) << "stingers follow the master volume again";
  // Switching on restores the stinger source's setting but starts no track. The loop returns one
  // frame later, and that depends on the default track and the restart flag set above.
  music->SetActivated(true);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_TRUE(oneShot->ignoreListenerVolume);
  world.Step(0.25f);
  EXPECT_TRUE(musicSource->isPlaying()) << "the automatic restart brings it back";
}

struct MasterCase {
  const char* name;
  bool volumeSettings;
  float expected;
};

std::ostream& operator<<(std::ostream& os, const MasterCase& c) { return os << c.name; }

struct QzMusicMasterVolumeTest : QzMusicControllerTest, testing::WithParamInterface<MasterCase> {};

TEST_P(QzMusicMasterVolumeTest, WhileSwitchedOffAStingerTakesTheMasterVolume) {
  Start({.volumeSettings = GetParam().volumeSettings});
  // The pointer is null in the row that starts without volume settings.
  if (settings) settings->SetVolume(0.3f, false);
  // Set last, so the listener is at 0.6 whatever the settings did to it. The two possible origins
  // of the master volume then give different numbers, 0.3 and 0.6.
  engine::AudioListener::SetVolume(0.6f);
  music->SetActivated(false);
  music->StopAndPlayOneShot(stinger, 0.0f);
  EXPECT_FLOAT_EQ(oneShot->volume, GetParam().expected);
  EXPECT_TRUE(oneShot->isPlaying()) << "the stinger is in the clips that ignore the switch";
}

const MasterCase kMasterCases[] = {
    {"FromTheVolumeSettings", true, 0.3f},
    // Without volume settings the listener's volume stands in.
    {"FromTheListenerWithoutSettings", false, 0.6f},
};
INSTANTIATE_TEST_SUITE_P(Cases, QzMusicMasterVolumeTest, testing::ValuesIn(kMasterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The controller starts with an empty table reference. It must be filled early enough in the load
// for that same load to choose themeA.
TEST_F(QzMusicControllerTest, ALevelTableMadeAfterTheControllerIsFoundAtPostLoad) {
  Start({.tableInFirstScene = false});
  EXPECT_FALSE(music->levelDataManager.IsSet());
  LoadLevel(2, true);
  EXPECT_TRUE(music->levelDataManager.IsSet());
  EXPECT_EQ(musicSource->clip, themeA);
}

TEST_F(QzMusicControllerTest, ASecondControllerTakesItsObjectAwayAtOnce) {
  Start({});
  world.BeginBuild();
  engine::GameObject* extra = world.CreateGameObject("ExtraMusic");
  extra->AddComponent<engine::AudioSource>();
  extra->AddComponent<QzMusicController>();
  world.EndBuild();
  EXPECT_TRUE(extra->IsDestroyed()) << "marked at once";
  // The raw pointer may not be used once the frame has removed the object. The handle is taken
  // while the object is just marked, and reads null after the step.
  const engine::Ref<engine::GameObject> handle(extra);
  world.Step(0.25f);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(QzMusicController::musicControllerInstance(), music);
}

TEST_F(QzMusicControllerTest, AFadeOfLengthZeroFinishesInTheFrameItStarts) {
  Start({});
  PlayMenu();
  music->fadeOutLength = 0.0f;
  music->FadeOut();
  // PlayMenu() turned the automatic restart on. Left on, it could start music again when the fade
  // ends and hide the silence checked here.
  music->autoStartDefaultTrack = false;
  world.Step(0.25f);
  EXPECT_EQ(music->fadeState, FadeState::None);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_FALSE(musicSource->clip.IsSet());
}

TEST_F(QzMusicControllerTest, ResettingTheDefaultTrackOutsideALevelKeepsItAndSaysSo) {
  Start({});
  // Set by hand because Start() alone leaves no level record current. The call has nothing to copy
  // from, so this track must survive and the warning must name the reason.
  music->defaultTrack = menu;
  engine::LogCapture log;
  music->ResetDefaultTrackFromLevelData();
  EXPECT_EQ(music->defaultTrack, menu);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "QzMusicController.ResetDefaultTrackFromLevelData(): no level record is current; the "
                           "default track is kept"));
}

}  // namespace
