/*
 * Checks blinking as a chain of pooled objects: a victim's BlinkerParameters takes an effect from
 * the pool, the effect's clip switches its own renderer on and off, and the victim's renderers
 * copy that flag. When the clip ends the effect goes back, and a victim set to recycle follows it
 * and may leave a second effect behind. Later tests cover refused blinks, and a table pairs the
 * events that can start a blink with triggers. Steps of 0.1 s against a clip of 1 s put the end of
 * a blink between the ninth and the eleventh step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "framework/pooling/object_pool.h"
#include "framework/scene_behaviours/blinker.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "tests/framework/pooling/pool_test_world.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using game::Blinker;
using game::BlinkerParameters;
using game::ObjectPoolManager;
using BlinkEvent = BlinkerParameters::BlinkEvent;

// One second of blinking: the effect's own renderer off and on every quarter second.
constexpr const char* kBlinkClip = R"({"name": "Blink", "length": 1.0, "curves": [
  {"path": "", "type": "MeshRenderer", "property": "enabled", "interpolation": "constant",
   "keys": [[0, 0], [0.25, 1], [0.5, 0], [0.75, 1], [1.0, 1]]}]})";

// The identity rotation; the scalar part is the first argument.
const Quaternion kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

struct BlinkerTest : testing::Test, pool_testing::PoolTestWorld {
  BlinkerTest() {
    MakeManager();
    clip = world.AdoptAsset(engine::AnimationClip::FromJson(kBlinkClip));
    blinkerTemplate = Template("Blinker");
    // This renderer serves as the flag: the clip's empty path points at the effect's own object,
    // and the Blinker passes the enabled state on to the victim's renderers.
    auto* flag = blinkerTemplate->AddComponent<MeshRenderer>();
    auto* animation = blinkerTemplate->AddComponent<engine::Animation>();
    // With automatic play off, the clip has to be started by the blink itself.
    animation->playAutomatically = false;
    animation->clips = {Ref<engine::AnimationClip>(clip)};
    blinkerTemplate->AddComponent<Blinker>()->targetsEnabled = Ref<engine::Renderer>(flag);
    blinkOver = Template("Puff");
  }

  // A victim: a renderer with a child renderer (its hat), and its blink parameters.
  BlinkerParameters* Victim(GameObject* object) {
    auto* body = object->AddComponent<MeshRenderer>();
    GameObject* hat = world.CreateGameObject("Hat");
    // A template victim is an asset and gets an asset child, while a victim in the scene gets a
    // scene child.
    if (object->isAsset()) hat = world.CreateAssetObject("Hat");
    hat->transform()->SetParent(object->transform());
    hat->AddComponent<MeshRenderer>();
    auto* p = object->AddComponent<BlinkerParameters>();
    // Just the body is listed as a target, so the hat can blink only by way of blinkChildren.
    p->targets = {Ref<engine::Renderer>(body)};
    p->blinker = Ref<GameObject>(blinkerTemplate);
    p->animationClip = Ref<engine::AnimationClip>(clip);
    return p;
  }
  BlinkerParameters* SceneVictim() { return Victim(world.CreateGameObject("Victim")); }

  static MeshRenderer* Body(BlinkerParameters* p) { return p->gameObject()->GetComponent<MeshRenderer>(); }
  // Relies on the hat being the victim's first child, as Victim() sets it up.
  static MeshRenderer* Hat(BlinkerParameters* p) {
    return p->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
  }

  engine::AnimationClip* clip = nullptr;
  GameObject* blinkerTemplate = nullptr;
  GameObject* blinkOver = nullptr;
};

TEST_F(BlinkerTest, ABlinkAnswersItsLengthOncePerLifeAndAgainAfterStart) {
  BlinkerParameters* p = SceneVictim();
  Frames(1);
  // The answer is the length of the clip, and 0 means that no blink was started.
  EXPECT_FLOAT_EQ(p->StartBlink(), 1.0f);
  EXPECT_TRUE(p->blinkingStarted);
  EXPECT_FLOAT_EQ(p->StartBlink(), 0.0f) << "one blink per life";
  // Start opens a new life: it clears blinkingStarted, which had blocked the second call.
  p->gameObject()->SendMessage("Start");
  EXPECT_FALSE(p->blinkingStarted);
  EXPECT_FLOAT_EQ(p->StartBlink(), 1.0f);

  // The flag is still set from the blink above, so this call succeeds through multiBlink alone.
  p->multiBlink = true;
  EXPECT_FLOAT_EQ(p->StartBlink(), 1.0f);
  p->SetEnabled(false);
  EXPECT_FLOAT_EQ(p->StartBlink(), 0.0f) << "a disabled component starts none";
}

TEST_F(BlinkerTest, TheTargetsFollowTheEffectsFlagAndTheEffectGoesBackAtTheEnd) {
  BlinkerParameters* p = SceneVictim();
  Frames(1);
  p->StartBlink();
  ASSERT_EQ(manager->HandedOutCount(), 1u) << "the effect";

  bool seenOff = false;
  bool seenOn = false;
  // The 0.8 s cover an off phase from 0 to 0.25 s and an on phase from 0.25 to 0.5 s, so both
  // states must show up. The hat is compared in every step, so it may not lag behind the body even
  // by one frame.
  for (int i = 0; i < 8; ++i) {
    world.Step(0.1f);
    seenOff = seenOff || !Body(p)->enabled();
    seenOn = seenOn || Body(p)->enabled();
    EXPECT_EQ(Hat(p)->enabled(), Body(p)->enabled()) << "renderers below a target blink with it";
  }
  EXPECT_TRUE(seenOff && seenOn);
  // This brings the total to 1.1 s, just past the end of the clip.
  Frames(3);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(blinkerTemplate), 1) << "by its \"Disable\" timer";
  EXPECT_TRUE(Body(p)->enabled()) << "the clip ends on";
}

TEST_F(BlinkerTest, WithoutBlinkChildrenTheRenderersBelowKeepTheirState) {
  // Changed on the template before the first blink, so that the copy taken from the pool carries
  // it.
  blinkerTemplate->GetComponent<Blinker>()->blinkChildren = false;
  BlinkerParameters* p = SceneVictim();
  Frames(1);
  p->StartBlink();
  bool seenOff = false;
  for (int i = 0; i < 8; ++i) {
    world.Step(0.1f);
    seenOff = seenOff || !Body(p)->enabled();
    EXPECT_TRUE(Hat(p)->enabled());
  }
  EXPECT_TRUE(seenOff);
}

TEST_F(BlinkerTest, ATargetDestroyedMidBlinkIsSkipped) {
  BlinkerParameters* p = SceneVictim();
  Frames(1);
  p->StartBlink();
  world.Step(0.1f);
  // The blink is already running when the hat goes, so the effect is left with a renderer that no
  // longer exists. It must still play to its end and return, which the 1.3 s in total allow for.
  world.DestroyImmediate(Hat(p)->gameObject());
  Frames(12);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(blinkerTemplate), 1);
}

TEST_F(BlinkerTest, ABlinkerWhoseOwnRendererIsGoneChangesNothing) {
  BlinkerParameters* p = SceneVictim();
  Frames(1);
  p->StartBlink();
  auto* effect = world.FindObjectOfType<Blinker>();
  ASSERT_NE(effect, nullptr);
  // Takes away the flag that the effect copies to its targets, while the effect itself stays
  // alive.
  world.DestroyImmediate(effect->GetComponent<MeshRenderer>());
  // The clip turns on at 0.25 s, so a Blinker that still wrote to its targets would have enabled
  // the body again within these three frames.
  Body(p)->SetEnabled(false);
  Frames(3);
  EXPECT_FALSE(Body(p)->enabled());
}

TEST_F(BlinkerTest, AKilledPooledVictimBlinksThenSpawnsItsEffectAndGoesBack) {
  GameObject* enemy = Template("Enemy");
  // The parameters sit on the template, so the victim taken from the pool brings its own.
  BlinkerParameters* templ = Victim(enemy);
  templ->recycleAfterBlink = true;
  templ->spawnBlinkOverEffect = true;
  templ->blinkOverEffect = Ref<GameObject>(blinkOver);
  GameObject* victim = ObjectPoolManager::InstantiatePooled(enemy, Vector3(3, 0, 0), kNoRotation);
  Frames(1);
  auto* p = victim->GetComponent<BlinkerParameters>();
  EXPECT_EQ(p->effectSpawn.Get(), victim->transform()) << "defaults to its own transform";
  EXPECT_FLOAT_EQ(p->StartBlink(), 1.0f);
  // At 0.9 s the blink is still running and the victim must stay; two more frames reach 1.1 s and
  // it must be gone.
  Frames(9);
  EXPECT_TRUE(victim->activeSelf());
  Frames(2);
  EXPECT_FALSE(victim->activeSelf());
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(enemy), 1);
  EXPECT_EQ(ObjectPoolManager::GetAllocatedCount(blinkOver), 1);
  // The name that the pool gives to its first copy of the template.
  GameObject* puff = world.Find("Puff(Clone)1");
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->transform()->position(), Vector3(3, 0, 0)) << "at the effect spawn";
}

TEST_F(BlinkerTest, TheSweepReturnsABlinkingVictimAndItsEffectOnce) {
  GameObject* enemy = Template("Enemy");
  Victim(enemy)->recycleAfterBlink = true;
  GameObject* victim = ObjectPoolManager::InstantiatePooled(enemy, Vector3(0.0f), kNoRotation);
  Frames(1);
  victim->GetComponent<BlinkerParameters>()->StartBlink();
  world.Step(0.1f);
  // The sweep comes 0.1 s into a blink of 1 s, while the timers of both the victim and its effect
  // are still pending.
  ObjectPoolManager::EndOfLevelAutoPool();
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(enemy), 1);
  EXPECT_EQ(ObjectPoolManager::GetAvailableCount(blinkerTemplate), 1);
  game::ObjectPool* enemies = manager->FindPool(enemy);
  game::ObjectPool* blinkers = manager->FindPool(blinkerTemplate);
  // Runs 1.5 s, beyond the moment when both timers would have fired.
  Frames(15);
  // Their timers were cancelled: nothing gives them back a second time.
  EXPECT_EQ(victim->transform()->parent(), enemies->transform());
  EXPECT_EQ(blinkers->Count(), 1);
  // A second return would show up as a count or a number of children other than one.
  EXPECT_EQ(blinkers->transform()->childCount(), 1);
}

TEST_F(BlinkerTest, BlinksWithoutTargetsOrBlinkerAreRefusedWithAWarning) {
  BlinkerParameters* p = SceneVictim();
  p->targets.clear();
  LogCapture log;
  EXPECT_FLOAT_EQ(p->StartBlink(), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "There are no targets in BlinkerParameters on Victim."));

  // Both victims have the same name, so the two warnings are told apart by their text.
  BlinkerParameters* q = SceneVictim();
  q->blinker.Reset();
  EXPECT_FLOAT_EQ(q->StartBlink(), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Victim BlinkerParameters.StartBlink(): no blinker set."));
  q->blinkingStarted = false;
  Frames(1);
  EXPECT_FALSE(q->enabled()) << "its first frame disables a component without a blinker";
}

TEST_F(BlinkerTest, TheFirstFrameSwitchesTheTargetsOn) {
  BlinkerParameters* p = SceneVictim();
  // Switched off before any frame has run, so the later state can come only from the component's
  // own first frame.
  Body(p)->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Body(p)->enabled());
}

// What starts the blink, for each event.
enum class Trigger { FirstFrame, Wait, Collision, ShotMessage, BlinkEventMessage, CustomTimeoutCall };

// One row of the table: the event the component waits for, the trigger the test fires, and whether
// blinkingStarted must be set afterwards. The name also becomes part of the test's name.
struct EventCase {
  const char* name;
  BlinkEvent event;
  bool blinkOnStart;
  Trigger trigger;
  bool blinks;
  // Lets GoogleTest print the name of a failing case instead of its raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const EventCase& c) { return os << c.name; }
};

// Besides the matching pairs, some rows fire a trigger while the component waits for another
// event, or leave blinkOnStart off; these must not blink.
constexpr EventCase kEventCases[] = {
    {"StartWithBlinkOnStart", BlinkEvent::Start, true, Trigger::FirstFrame, true},
    {"StartWithoutBlinkOnStart", BlinkEvent::Start, false, Trigger::FirstFrame, false},
    {"TimeoutAfterItsDelay", BlinkEvent::OnTimeout, false, Trigger::Wait, true},
    {"CollisionEnter", BlinkEvent::OnCollisionEnter, false, Trigger::Collision, true},
    {"CollisionForAnotherEvent", BlinkEvent::OnShot, false, Trigger::Collision, false},
    {"Shot", BlinkEvent::OnShot, false, Trigger::ShotMessage, true},
    {"BlinkEvent", BlinkEvent::OnBlinkEvent, false, Trigger::BlinkEventMessage, true},
    {"CustomTimeout", BlinkEvent::OnCustomTimeout, false, Trigger::CustomTimeoutCall, true},
    {"CustomTimeoutForAnotherEvent", BlinkEvent::OnShot, false, Trigger::CustomTimeoutCall, false},
};

// BlinkerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
struct BlinkEventTest : BlinkerTest, testing::WithParamInterface<EventCase> {};

TEST_P(BlinkEventTest, EachEventStartsTheBlinkItIsSetFor) {
  const EventCase& c = GetParam();
  BlinkerParameters* p = SceneVictim();
  p->startBlinkWhen = c.event;
  p->blinkOnStart = c.blinkOnStart;
  // Set in every case, though just the OnTimeout row may react to it. The check at 0.1 s comes
  // before the delay ends, and the one at 0.7 s after it.
  p->timeout = 0.5f;
  // Start clears blinkingStarted, so it has to run before a trigger is fired.
  Frames(1);
  switch (c.trigger) {
    case Trigger::FirstFrame: break;
    case Trigger::Wait: EXPECT_FALSE(p->blinkingStarted); break;
    // Called directly with an empty collision, so no bodies have to touch; the two messages below
    // go through dispatch by name instead.
    case Trigger::Collision: p->OnCollisionEnter(engine::Collision{}); break;
    case Trigger::ShotMessage: p->gameObject()->SendMessage("OnShot", engine::Value(1.0f)); break;
    case Trigger::BlinkEventMessage: p->gameObject()->SendMessage("OnBlinkEvent"); break;
    case Trigger::CustomTimeoutCall: p->CustomTimeout(); break;
  }
  Frames(6);
  EXPECT_EQ(p->blinkingStarted, c.blinks);
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, BlinkEventTest, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

}  // namespace
