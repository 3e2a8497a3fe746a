/*
 * Tests three components that start animations: a player driven by calls, an idler that plays
 * random clips with waits between them, and one that plays a random start clip on an object found
 * by its tag. The clips move their object along x, so the position tells which pose was sampled.
 * Objects are set up between BeginBuild() and EndBuild() or in a scene callback. What a component
 * does on creation can be checked right after EndBuild(), while waits and the start clip need
 * steps of the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/audio/play_animations_randomly.h"
#include "framework/audio/play_random_animation.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::World;

// Clips that move their object's x from 0 to `to` over `length` seconds.
struct AnimationPlayersTest : testing::Test {
  AnimationPlayersTest() {
    game::RegisterGameTypes();
    // Tags outside this list count as undefined, which the last test relies on.
    world.SetDefinedTags({"Untagged", "CameraMovement"});
  }

  // The last key of the curve also fixes the clip's length. Idle, with length 1 and target 2,
  // passes x = 1 at half its time.
  AnimationClip* Slide(const char* name, float length, float to) {
    AnimationClip* clip = world.AdoptAsset(std::make_unique<AnimationClip>(name));
    clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0.0f, 0.0f, length, to));
    return clip;
  }

  World world;
  // These initialisers call Slide(), which needs the world, so world has to stay declared above
  // them. They also run before the constructor's body.
  AnimationClip* idle = Slide("Idle", 1.0f, 2.0f);
  AnimationClip* wave = Slide("Wave", 2.0f, 4.0f);
  AnimationClip* nod = Slide("Nod", 1.0f, 6.0f);
};

TEST_F(AnimationPlayersTest, ThePlayerAddsClipsWhenAskedAndRemembersTheLastOne) {
  world.BeginBuild();
  GameObject* rig = world.CreateGameObject("Rig");
  Animation* animation = rig->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->clips = {idle};
  auto* player = rig->AddComponent<game::AnimationPlayer>();
  // Set before EndBuild(), so that the player finds it on creation and reports it as last played
  // before anything has run.
  player->defaultLastPlayed = idle;
  world.EndBuild();
  // The test did not assign this field; the player found the Animation on its own object.
  EXPECT_EQ(player->animationNode, animation);
  EXPECT_EQ(player->LastPlayed(), idle);

  player->PlayAnimation(wave);
  EXPECT_EQ(animation->GetState("Wave"), nullptr) << "without addClips a missing clip is not added";
  player->addClips = true;
  player->CrossFadeAnimation(wave, 0.5f);
  ASSERT_NE(animation->GetState("Wave"), nullptr);
  EXPECT_TRUE(animation->IsPlaying("Wave"));
  EXPECT_EQ(player->LastPlayed(), wave);
  // Queueing already counts as playing for LastPlayed(), even though Wave was started just before.
  player->QueueAnimation(idle);
  EXPECT_EQ(player->LastPlayed(), idle);
  player->StopAnimations();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationPlayersTest, OnlyAPlayingStateTakesANormalisedTime) {
  world.BeginBuild();
  GameObject* rig = world.CreateGameObject("Rig");
  Animation* animation = rig->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->clips = {idle, wave};
  auto* player = rig->AddComponent<game::AnimationPlayer>();
  world.EndBuild();
  player->PlayAnimation(idle);
  player->SetNormalizedTime(idle, 0.5f);
  // Wave has a state but is not playing, so this call must leave its time at 0.
  player->SetNormalizedTime(wave, 0.5f);
  EXPECT_FLOAT_EQ(animation->GetState("Idle")->normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(animation->GetState("Wave")->normalizedTime(), 0.0f);
  // Puts the pose on the object at once, without a frame: half of Idle's way from 0 to 2 is x = 1.
  player->Sample();
  EXPECT_FLOAT_EQ(rig->transform()->localPosition().x, 1.0f);
  player->StopAnimation(idle);
  EXPECT_FALSE(animation->IsPlaying("Idle"));
}

TEST_F(AnimationPlayersTest, SamplingOnCreationShowsTheFirstFrameAndAPlayerWithoutAnimationDoesNothing) {
  world.BeginBuild();
  GameObject* rig = world.CreateGameObject("Rig");
  // Starts away from the curve, so x = 0 can come only from sampling Idle's first frame.
  rig->transform()->SetLocalPosition({9.0f, 0.0f, 0.0f});
  Animation* animation = rig->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->clip = idle;
  rig->AddComponent<game::AnimationPlayer>()->sampleOnAwake = true;
  auto* bare = world.CreateGameObject("Bare")->AddComponent<game::AnimationPlayer>();
  world.EndBuild();
  EXPECT_FLOAT_EQ(rig->transform()->localPosition().x, 0.0f);
  // Sampling on creation must not leave the clip running.
  EXPECT_FALSE(animation->isPlaying());
  // This player has no Animation, so the calls have to return quietly, and the clip it could not
  // play does not become the last played one.
  bare->PlayAnimation(idle);
  bare->SetNormalizedTime(idle, 1.0f);
  bare->StopAnimations();
  EXPECT_EQ(bare->LastPlayed(), nullptr);
}

TEST_F(AnimationPlayersTest, IdleAnimationsRestAtTheEndPoseAndWaitFromTheEndOfTheNewClip) {
  world.BeginBuild();
  GameObject* statue = world.CreateGameObject("Statue");
  Animation* animation = statue->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->clip = idle;
  auto* idler = statue->AddComponent<game::PlayAnimationsRandomly>();
  // Equal bounds take the chance out of the wait, and the single random clip below takes it out of
  // the pick, so exact times can be checked.
  idler->minWait = 1.0f;
  idler->MaxWait = 1.0f;
  idler->initialAdditionalWait = 0.5f;
  idler->randomAnimations = {wave};
  world.EndBuild();
  EXPECT_FLOAT_EQ(statue->transform()->localPosition().x, 2.0f) << "the end pose of the default clip";
  EXPECT_FALSE(animation->isPlaying());

  world.Step(0.25f);
  const float start = engine::Time::time();
  // The length counted here is that of Idle, the default clip: 1 + 1 + 0.5 makes 2.5 s from now.
  EXPECT_FLOAT_EQ(idler->nextPlayTime, start + 1.0f + 1.0f + 0.5f) << "wait, the clip's length and the first extra";
  // Runs just as long as the wait worked out above, so Wave is due at the end of the run.
  audio_test::RunFor(world, 2.5f);
  EXPECT_EQ(animation->clip, wave);
  EXPECT_TRUE(animation->IsPlaying("Wave"));
  // The extra 0.5 s is not added again: 1 s of wait and Wave's 2 s. Counting from the present time
  // shows that Wave began in the last frame of the run.
  EXPECT_FLOAT_EQ(idler->nextPlayTime, engine::Time::time() + 1.0f + 2.0f);
}

TEST_F(AnimationPlayersTest, AnIdleAnimatorWithoutAnAnimationOnlyKeepsTime) {
  world.BeginBuild();
  auto* idler = world.CreateGameObject("Plain")->AddComponent<game::PlayAnimationsRandomly>();
  idler->randomAnimations = {wave};
  world.EndBuild();
  audio_test::RunFor(world, 1.0f);
  // Nothing can play, yet the next time is still moved on and does not stay in the past.
  EXPECT_GE(idler->nextPlayTime, engine::Time::time());
}

struct PlayRandomAnimationTest : AnimationPlayersTest {
  // A scene of the start-up controller, a camera rig under the tag and the random start animation;
  // the first frame runs the post-load lookup, then the start clip.
  engine::SceneLoadRequest Scene(const char* tag) {
    // The callback runs after this function has returned, so it copies the tag pointer. The text
    // behind it must live until the load, as a string literal does.
    return {"Scene", "", 0, engine::LoadSceneMode::Single, [this, tag](World& w, const engine::Scene&) {
              w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
              GameObject* rig = w.CreateGameObject("CameraRig");
              rig->SetTag("CameraMovement");
              rigAnimation = rig->AddComponent<Animation>();
              rigAnimation->playAutomatically = false;
              rigAnimation->clips = {idle, nod};
              intro = w.CreateGameObject("Intro")->AddComponent<game::PlayRandomAnimation>();
              intro->targetTag = tag;
              intro->startAnimations = {idle, nod};
            }};
  }

  // Both point into the scene loaded last. The callback sets them anew on each load, so copies
  // must not be kept across one.
  Animation* rigAnimation = nullptr;
  game::PlayRandomAnimation* intro = nullptr;
};

TEST_F(PlayRandomAnimationTest, EachStartClipGetsPicked) {
  std::set<std::string> picked;
  world.LoadFirstScene(Scene("CameraMovement"));
  // If both clips are equally likely, 16 loads give the same one throughout with a chance of 2 in
  // 65536, so a failure by bad luck is rare.
  for (int load = 0; load < 16; ++load) {
    world.Step(0.25f);
    ASSERT_EQ(intro->targetObject, rigAnimation->gameObject());
    for (const char* name : {"Idle", "Nod"}) {
      // Both clips last 1 s, so the picked one is still playing after a step of 0.25 s.
      if (rigAnimation->IsPlaying(name)) picked.insert(name);
    }
    world.RequestSceneLoad(Scene("CameraMovement"));
    // Lets the requested load take place, so that the next round looks at a new scene with a new
    // pick.
    world.Step(0.25f);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Idle", "Nod"}));
}

TEST_F(PlayRandomAnimationTest, AnUndefinedTagIsReportedAndNothingPlays) {
  engine::LogCapture log;
  // The rig is in the scene under its usual tag, so it is the lookup that fails and not the rig
  // that is absent.
  world.LoadFirstScene(Scene("Nowhere"));
  world.Step(0.25f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "PlayRandomAnimation.OnPostLoad(): the tag \"Nowhere\" is not defined; \"Intro\" plays no "
                           "start animation"));
  EXPECT_FALSE(intro->targetObject.IsSet());
  EXPECT_FALSE(rigAnimation->isPlaying());
}

}  // namespace
