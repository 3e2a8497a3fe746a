/*
 * Checks how MusicCue steers the music player: intros, stingers, loops, fades and the return to
 * the level's theme. Start() from the shared fixture builds the audio root, MakeCue() then adds a
 * cue that finds the music player there, and the tests trigger it and follow the music and
 * one-shot sources. Run times are chosen to end a frame or more past a clip's end.
 */
#include "framework/audio/music_cue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/framework/audio/qz_audio_fixture.h"

namespace {

using audio_test::Clip;
using audio_test::RunFor;
using game::MusicCue;

struct MusicCueTest : audio_test::QzAudioFixture {
  // Call it after the audio root has been built, because the cue looks for its music controller
  // there; the frame at the end lets it start up before a test uses it.
  MusicCue* MakeCue() {
    world.BeginBuild();
    MusicCue* made = world.CreateGameObject("Cue")->AddComponent<MusicCue>();
    world.EndBuild();
    world.Step(0.25f);
    return made;
  }

  engine::AudioClip* intro = Clip(world, "Intro", 2.0f);
  engine::AudioClip* intro2 = Clip(world, "Intro2", 3.0f);
  engine::AudioClip* loop = Clip(world, "BossLoop", 20.0f);
};

TEST_F(MusicCueTest, ACuePlaysItsIntroThenItsSecondIntroThenItsLoop) {
  Start({});
  MusicCue* cue = MakeCue();
  EXPECT_EQ(cue->musicController, music) << "found in the audio root's hierarchy";
  cue->musicIntro = intro;
  cue->musicIntro2 = intro2;
  cue->musicLoop = loop;
  cue->TriggerMusicCue();
  EXPECT_EQ(musicSource->clip, intro);
  EXPECT_FALSE(musicSource->loop);
  EXPECT_EQ(music->defaultTrack, loop);
  EXPECT_TRUE(music->autoStartDefaultTrack);
  // Intro lasts 2 s and Intro2 3 s, so the checks at 2.25 s and 5.5 s each fall just after a
  // change. The 20 s loop cannot end within the test.
  RunFor(world, 2.25f);
  EXPECT_EQ(musicSource->clip, intro2) << "cut in as the intro ended";
  RunFor(world, 3.25f);
  EXPECT_EQ(musicSource->clip, loop) << "silence brought the new loop in";
  EXPECT_TRUE(musicSource->loop);
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(MusicCueTest, AnIntroAsAStingerLeavesTheTrackPlayingMutedUnderIt) {
  Start({});
  music->CutToNewTrack(menu, true, false);
  MusicCue* cue = MakeCue();
  cue->musicIntro = intro;
  cue->oneShotIntro = true;
  cue->TriggerMusicCue();
  // Checked without a frame in between: the trigger itself starts the stinger and mutes the track.
  EXPECT_EQ(oneShot->clip, intro);
  EXPECT_TRUE(oneShot->isPlaying());
  EXPECT_TRUE(musicSource->mute);
  EXPECT_EQ(musicSource->clip, menu);
}

TEST_F(MusicCueTest, AStingerIntroOverSilenceIsFollowedByItsLoopHeardAtFullVolume) {
  Start({});
  MusicCue* cue = MakeCue();
  ASSERT_FALSE(musicSource->isPlaying());
  cue->musicIntro = intro;
  cue->oneShotIntro = true;
  cue->musicLoop = loop;
  cue->TriggerMusicCue();
  // One second is inside the 2 s stinger and three seconds is past it. The mute checks at the end
  // make sure that the stinger's mute does not carry over to the loop.
  RunFor(world, 1.0f);
  EXPECT_TRUE(oneShot->isPlaying());
  EXPECT_FALSE(musicSource->isPlaying()) << "the stinger plays alone";
  RunFor(world, 2.0f);
  EXPECT_EQ(musicSource->clip, loop) << "silence brought the new loop in";
  EXPECT_TRUE(musicSource->isPlaying());
  EXPECT_FALSE(musicSource->mute);
  EXPECT_FALSE(music->musicMuted);
  EXPECT_FLOAT_EQ(musicSource->volume, 1.0f);
}

TEST_F(MusicCueTest, TheWorldCompleteLoopFollowsItsLeadInAndNothingRestartsTheLevelTrack) {
  Start({});
  music->CutToNewTrack(menu, true, false);
  MusicCue* cue = MakeCue();
  cue->themeMusicLeadIn = intro;
  cue->themeMusicLoop = loop;
  cue->WorldCompleteMusic();
  // With the automatic start off, the loop can only arrive as the lead-in's own follow-up.
  EXPECT_FALSE(music->autoStartDefaultTrack);
  RunFor(world, 2.25f);
  EXPECT_EQ(musicSource->clip, loop);
  EXPECT_FALSE(musicSource->mute);
}

TEST_F(MusicCueTest, FadingTheMusicLeavesItSilent) {
  Start({});
  music->CutToNewTrack(menu, true, false);
  // With a default track and automatic start both set, silence alone would bring the menu music
  // back; the empty source at the end shows that FadeMusic() prevents this too.
  music->defaultTrack = menu;
  music->autoStartDefaultTrack = true;
  MusicCue* cue = MakeCue();
  cue->FadeMusic();
  RunFor(world, 8.0f);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_FALSE(musicSource->clip.IsSet());
}

TEST_F(MusicCueTest, ResettingTheDefaultTrackFadesTheLevelThemeBackIn) {
  Start({});
  LoadLevel(2);
  MusicCue* cue = MakeCue();
  music->CutToNewTrack(menu, true, false);
  // Overwrites the theme that level 2 set, so themeA can only return by way of the reset.
  music->defaultTrack = menu;
  cue->ResetDefaultMusicTrack();
  EXPECT_EQ(music->defaultTrack, themeA);
  EXPECT_EQ(music->fadeState, game::QzMusicController::FadeState::FadeOutIn);
}

TEST_F(MusicCueTest, ACueWithoutAnAudioRootIsSkippedAndSaysSo) {
  // Start() is not called here, so there is no audio root and the fixture's component pointers
  // stay null; the log is the only thing to check.
  world.LoadFirstScene({"Bare", "", 1, engine::LoadSceneMode::Single, {}});
  MusicCue* cue = MakeCue();
  cue->musicIntro = intro;
  engine::LogCapture log;
  cue->TriggerMusicCue();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "MusicCue.TriggerMusicCue(): no music controller is in the audio root's hierarchy; the cue "
                           "is skipped"));
}

}  // namespace
