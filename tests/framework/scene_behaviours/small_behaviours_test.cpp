/*
 * Checks several small scene components: a timed sequence of pooled effects, an elevator that
 * opens after a delay, a one-time enabler and a linked destruction. The fixture adds a pool
 * manager to the world first, and the effect tests count the objects it has handed out to see what
 * was spawned. Lists with empty or destroyed references recur, since these components must skip
 * such entries and carry on with the rest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "framework/pooling/object_pool.h"
#include "framework/scene_behaviours/effects_choreograph.h"
#include "framework/scene_behaviours/elevator.h"
#include "framework/scene_behaviours/enable_scripts.h"
#include "framework/scene_behaviours/linked_destroy.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using game::EffectsChoreograph;
using game::ObjectPoolManager;

struct SmallBehavioursTest : testing::Test, pool_testing::PoolTestWorld {
  SmallBehavioursTest() { MakeManager(); }

  // Converts the unsigned count so that it compares with plain int literals without a sign
  // warning.
  static int Out(const game::ObjectPoolManager& m) { return static_cast<int>(m.HandedOutCount()); }
};

TEST_F(SmallBehavioursTest, AChoreographSpawnsEachEffectItsDelayAfterThePrevious) {
  GameObject* flash = Template("Flash");
  GameObject* spot = world.CreateGameObject("Spot");
  spot->transform()->SetPosition(Vector3(4, 0, 0));
  GameObject* g = world.CreateGameObject("Show");
  // Inactive until the list is filled, because a choreograph that finds no entries disables
  // itself.
  g->SetActive(false);
  auto* show = g->AddComponent<EffectsChoreograph>();
  for (float delay : {0.0f, 0.0f, 1.0f})
    show->choreographedEffects.push_back({Ref<engine::Transform>(spot->transform()), delay, Ref<GameObject>(flash)});
  g->SetActive(true);

  world.Step(0.25f);
  EXPECT_EQ(Out(*manager), 2) << "two entries of delay 0 in the first frame";
  EXPECT_EQ(world.Find("Flash(Clone)1")->transform()->position(), Vector3(4, 0, 0));
  // These three frames bring the wait since the second effect to 0.75 seconds, still short of the
  // third one's delay of 1. The next frame completes it.
  Frames(3, 0.25f);
  EXPECT_EQ(Out(*manager), 2);
  EXPECT_TRUE(show->enabled());
  world.Step(0.25f);
  EXPECT_EQ(Out(*manager), 3) << "one second after the second";
  EXPECT_FALSE(show->enabled()) << "done, it disables itself";

  g->SendMessage("Start");
  EXPECT_TRUE(show->enabled()) << "\"Start\" begins the sequence again";
  world.Step(0.25f);
  // The restart begins at the first entry: its two effects without delay come at once, 3 + 2 = 5,
  // and the third has to wait again.
  EXPECT_EQ(Out(*manager), 5);
}

TEST_F(SmallBehavioursTest, AChoreographWithoutEntriesDisablesItself) {
  auto* show = world.CreateGameObject("Show")->AddComponent<EffectsChoreograph>();
  Frames(1);
  EXPECT_FALSE(show->enabled());
}

TEST_F(SmallBehavioursTest, AnEntryWhoseEffectIsGoneSpawnsNothingAndTheNextStillRuns) {
  GameObject* flash = Template("Flash");
  GameObject* g = world.CreateGameObject("Show");
  g->SetActive(false);
  auto* show = g->AddComponent<EffectsChoreograph>();
  show->choreographedEffects.push_back({Ref<engine::Transform>(), 0.0f, Ref<GameObject>()});
  show->choreographedEffects.push_back({Ref<engine::Transform>(), 0.0f, Ref<GameObject>(flash)});
  g->SetActive(true);
  Frames(1);
  EXPECT_EQ(Out(*manager), 1);
  // The index has moved past both entries, so the empty one was counted as done and did not hold
  // up the sequence.
  EXPECT_EQ(show->index, 2);
}

TEST_F(SmallBehavioursTest, AnElevatorOpensItsDoorsAfterItsDelay) {
  GameObject* g = world.CreateGameObject("Elevator");
  auto* chime = g->AddComponent<engine::AudioSource>();
  chime->playOnAwake = false;
  chime->clip = Ref<engine::AudioClip>(engine::AudioClip::Create(world, "Ding", 3.0f));
  auto clip = std::make_unique<engine::AnimationClip>("DoorOpen");
  clip->SetLength(2.0f);
  // Ownership passes to the world here; the raw pointer it returns is what the door refers to from
  // now on.
  engine::AnimationClip* open = world.AdoptAsset(std::move(clip));
  GameObject* doorObject = world.CreateGameObject("Door");
  // Keeps the door from starting by itself before automatic play is switched off and the clip is
  // set.
  doorObject->SetActive(false);
  auto* door = doorObject->AddComponent<engine::Animation>();
  door->playAutomatically = false;
  door->clip = Ref<engine::AnimationClip>(open);
  doorObject->SetActive(true);
  auto* elevator = g->AddComponent<game::Elevator>();
  elevator->delay = 0.5f;
  // The second reference is empty on purpose: opening must pass over it and still play the first
  // door.
  elevator->doorAnimations = {Ref<engine::Animation>(door), Ref<engine::Animation>()};

  elevator->OpenElevator();
  Frames(4);
  // After four frames the delay of 0.5 is still running; the fifth one ends it and starts sound
  // and door together.
  EXPECT_FALSE(chime->isPlaying());
  EXPECT_FALSE(door->isPlaying());
  Frames(1);
  EXPECT_TRUE(chime->isPlaying());
  EXPECT_TRUE(door->IsPlaying("DoorOpen"));
}

TEST_F(SmallBehavioursTest, EnableScriptsEnablesItsListOnceAndStops) {
  GameObject* g = world.CreateGameObject("Switch");
  auto* sleeping = g->AddComponent<engine::MeshRenderer>();
  sleeping->SetEnabled(false);
  GameObject* other = world.CreateGameObject("Gone");
  auto* gone = other->AddComponent<engine::MeshRenderer>();
  auto* enabler = g->AddComponent<game::EnableScripts>();
  enabler->enableScripts = {Ref<engine::Behaviour>(sleeping), Ref<engine::Behaviour>(gone)};
  // Leaves a dead reference in the list, which the enabler has to skip without failing.
  world.DestroyImmediate(other);
  Frames(1);
  EXPECT_TRUE(sleeping->enabled());
  // It disables itself after its one run, so a script switched off later is not enabled again.
  EXPECT_FALSE(enabler->enabled());
}

TEST_F(SmallBehavioursTest, LinkedObjectsAreDestroyedWithTheirOwner) {
  GameObject* owner = world.CreateGameObject("Truck");
  // Held as Ref and not as plain pointers, because a Ref reads as null once its object is
  // destroyed, which is what the checks below rely on.
  const Ref<GameObject> cargo(world.CreateGameObject("Cargo"));
  const Ref<GameObject> trailer(world.CreateGameObject("Trailer"));
  const Ref<GameObject> bystander(world.CreateGameObject("Bystander"));
  owner->AddComponent<game::LinkedDestroy>()->objectsToDestroy = {cargo, trailer};
  // One linked object is already gone when the owner goes, and the other must still be destroyed.
  world.DestroyImmediate(trailer.Get());
  world.Destroy(owner);
  // Destroy does not act at once as DestroyImmediate does, so frames have to run before the result
  // is checked.
  Frames(2);
  EXPECT_EQ(cargo.Get(), nullptr);
  EXPECT_NE(bystander.Get(), nullptr);
}

}  // namespace
