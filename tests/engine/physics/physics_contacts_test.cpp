/*
 * Each test builds a small scene, runs it frame by frame and compares the contact hooks written to
 * the fixture's log by probes with the lines expected, including their order. A change made to a
 * transform, layer, body or collider shows up only when a later step runs, so the tests follow the
 * pattern of change, frame, then read. Three groups take their cases from tables: the ways a
 * trigger contact can end, the layer pairs, and the fixed step settings. The last group counts
 * steps instead of contacts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "component_fixture.h"
#include "engine/core/transform.h"
#include "engine/scene/content_loader.h"
#include "engine/time/time.h"

namespace engine::physics_test {
namespace {

// Triggers ---------------------------------------------------------------------------------------

// A static trigger zone and a kinematic ball that the test moves by its transform, as animation
// would; both carry probes. The zone is created first, so it is side 0 of their events.
struct TriggerHookTest : ComponentFixture {
  // Members are initialised in the order written, so the ball must stand before the body and the
  // probes that use its object. The zone reaches from -1 to 1 on each axis, and the ball at x = -5
  // starts well outside it.
  BoxCollider* zone = Box("zone", Vector3(0.0f), Vector3(2.0f), true);
  SphereCollider* ball = Ball("ball", Vector3(-5.0f, 0.0f, 0.0f));
  Rigidbody* body = Body(ball->gameObject(), true);
  ContactProbe* zoneProbe = Probe(zone->gameObject(), "zone");
  ContactProbe* ballProbe = Probe(ball->gameObject(), "ball");

  // Only the transform changes here; hooks follow at the next step, so a test must frame before it
  // looks at the log.
  void MoveBallTo(const Vector3& position) { ball->transform()->SetPosition(position); }
  // Frames once and answers the frame's hooks.
  Lines Step() {
    // Clearing before the frame drops whatever earlier Frame calls logged, so the result holds one
    // frame's hooks and can be compared whole.
    log.Clear();
    Frame();
    return log.entries;
  }
};

// The first overlapping step gives Enter without a Stay, and the first step apart gives Exit
// without a last Stay. The empty lists before and after show that a pair apart logs nothing.
TEST_F(TriggerHookTest, EntersStaysEachStepThenExitsBothSidesZoneFirst) {
  EXPECT_EQ(Step(), Lines{});
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
  EXPECT_EQ(Step(), (Lines{"zone TriggerStay ball", "ball TriggerStay zone"}));
  EXPECT_EQ(Step(), (Lines{"zone TriggerStay ball", "ball TriggerStay zone"}));
  MoveBallTo(Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(Step(), (Lines{"zone TriggerExit ball", "ball TriggerExit zone"}));
  EXPECT_EQ(Step(), Lines{});
}

struct EndCase {
  const char* name;
  // Runs inside a frame's Update, with the contact already under way.
  std::function<void(World&, SphereCollider& ball)> end;
  // The hooks of the next step in order. A side whose probe is gone or inactive has no line, and
  // "null" stands where the other collider was already freed.
  Lines exits;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

// What goes away decides the lines. With the ball's object inactive or destroyed, its probe is
// silent and only the zone reports. With just the collider destroyed, the object and its probe
// live on, so both sides report, but the zone reads null. A collider that is disabled, moved to
// another layer or ignored still exists, so both sides name each other.
const EndCase kEndCases[] = {
    {"BallObjectDeactivated",
     [](World&, SphereCollider& ball) { ball.gameObject()->SetActive(false); },
     {"zone TriggerExit ball"}},
    {"BallObjectDestroyed",
     [](World& world, SphereCollider& ball) { world.Destroy(ball.gameObject()); },
     {"zone TriggerExit null"}},
    {"BallObjectDestroyedAtOnce",
     [](World& world, SphereCollider& ball) { world.DestroyImmediate(ball.gameObject()); },
     {"zone TriggerExit null"}},
    {"BallColliderDestroyed",
     [](World& world, SphereCollider& ball) { world.Destroy(&ball); },
     {"zone TriggerExit null", "ball TriggerExit zone"}},
    {"BallColliderDisabled",
     [](World&, SphereCollider& ball) { ball.SetEnabled(false); },
     {"zone TriggerExit ball", "ball TriggerExit zone"}},
    {"BallMovedToALayerThatCollidesWithNothing",
     [](World&, SphereCollider& ball) {
       ComponentFixture::CollideWithNothing(8);
       ball.gameObject()->SetLayer(8);
     },
     {"zone TriggerExit ball", "ball TriggerExit zone"}},
    {"PairIgnored",
     [](World& world, SphereCollider& ball) {
       // The table is built before any fixture exists, so the zone can't be captured and is looked
       // up by name in the world passed in.
       Physics::IgnoreCollision(world.Find("zone")->GetComponent<Collider>(), &ball);
     },
     {"zone TriggerExit ball", "ball TriggerExit zone"}},
};

struct TriggerHookEndTest : TriggerHookTest, ::testing::WithParamInterface<EndCase> {};

// The end comes in an Update, as in play: what is destroyed then is freed before the next step.
TEST_P(TriggerHookEndTest, ExitComesAtTheNextStepAndNothingAfter) {
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  // Two frames bring the pair from Enter to Stay, so the end strikes a running contact.
  Frame(2);
  // Taken while the ball is alive, because some cases free it and the raw pointer may not be used
  // after that.
  const Ref<Collider> ballRef(ball);
  HookRunner* runner = Runner();
  Frame();
  runner->onUpdate = [this] { GetParam().end(world, *ball); };
  Frame();
  // The callback dereferences the ball, so it must be gone before another Update runs on a ball
  // that may be freed.
  runner->onUpdate = nullptr;
  EXPECT_EQ(Step(), GetParam().exits);
  EXPECT_EQ(Step(), Lines{});
  // Even when the ball is gone, the zone's exit names it by identity.
  ASSERT_GE(zoneProbe->triggerOthers.size(), 1u);
  EXPECT_TRUE(zoneProbe->triggerOthers.back() == ballRef);
  // The front entry comes from the Enter and the back one from the Exit; they must match even if
  // the handle now reads null.
  EXPECT_TRUE(zoneProbe->triggerOthers.front() == zoneProbe->triggerOthers.back());
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Ends, TriggerHookEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Here Destroy is called between frames, not in an Update, so the ball is still there during the
// next step. The Exit therefore names it instead of null, though its own probe no longer reports,
// and only after that frame does the handle read null.
TEST_F(TriggerHookTest, AHandleKeptFromTheEnterReadsNullOnceTheOtherIsFreed) {
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  Frame();
  ASSERT_EQ(zoneProbe->triggerOthers.size(), 1u);
  const Ref<Collider> kept = zoneProbe->triggerOthers.front();
  EXPECT_EQ(kept.Get(), ball);
  world.Destroy(ball->gameObject());
  EXPECT_EQ(kept.Get(), ball) << "marked, freed at the end of the next frame";
  EXPECT_EQ(Step(), (Lines{"zone TriggerExit ball"}));
  EXPECT_EQ(kept.Get(), nullptr);
  EXPECT_TRUE(zoneProbe->triggerOthers.back() == kept) << "the exit names the same collider";
}

// Contacts are judged by the state a step finds, so switching off and back on with no step between
// leaves the pair as it was: Stay, with neither Exit nor Enter.
TEST_F(TriggerHookTest, OffAndOnAgainBetweenStepsEndsNothing) {
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  Frame(2);
  ball->gameObject()->SetActive(false);
  ball->gameObject()->SetActive(true);
  ball->SetEnabled(false);
  ball->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"zone TriggerStay ball", "ball TriggerStay zone"}));
}

// Unlike a switch off and on between two steps, a frame runs here while the ball is inactive. That
// step ends the pair, so the ball's return counts as a new Enter.
TEST_F(TriggerHookTest, ReactivatedOrUnignoredBallBeginsANewContact) {
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  Frame();
  ball->gameObject()->SetActive(false);
  Frame();
  ball->gameObject()->SetActive(true);
  EXPECT_EQ(Step(), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
  Physics::IgnoreCollision(zone, ball);
  // Asked with the colliders swapped, since ignoring a pair holds in both directions.
  EXPECT_TRUE(Physics::GetIgnoreCollision(ball, zone));
  EXPECT_EQ(Step(), (Lines{"zone TriggerExit ball", "ball TriggerExit zone"}));
  EXPECT_EQ(Step(), Lines{});
  Physics::IgnoreCollision(zone, ball, false);
  EXPECT_EQ(Step(), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
}

TEST_F(TriggerHookTest, BodyOnlyAfterItsStartAndNotWithoutABodyOnEitherSide) {
  // Without the ball's body, two static colliders never meet.
  MoveBallTo(Vector3(0.5f, 0.0f, 0.0f));
  // The fixture's body pointer is dangling from here on; the later Body call gives the ball a new
  // one.
  world.DestroyImmediate(body);
  EXPECT_EQ(Step(), Lines{});
  // A probe added at a FixedUpdate is not started at that step's hooks; it is from the next frame.
  HookRunner* spawner = Runner();
  Frame();
  ContactProbe* late = nullptr;
  // The null check makes this add one probe although the callback runs at every step.
  spawner->onFixedUpdate = [&] {
    if (late == nullptr) late = Probe(zone->gameObject(), "late");
  };
  Body(ball->gameObject(), true);
  // The late probe was added in this same step, before its hooks, and is missing from the Enter.
  // It joins at the Stay, right after the zone's first probe.
  EXPECT_EQ(Step(), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
  EXPECT_EQ(Step(), (Lines{"zone TriggerStay ball", "late TriggerStay ball", "ball TriggerStay zone"}));
}

// The layer matrix from content ----------------------------------------------------------------

struct MatrixCase {
  const char* name;
  const char* moving;  // the falling balls' layer
  const char* still;   // the floor's and the zone's
  // One answer for both balls: whether the solid contact and the trigger are reported.
  bool meets;
};

std::ostream& operator<<(std::ostream& out, const MatrixCase& c) { return out << c.name; }

// A pair meets unless a layer with an entry in the content leaves the other out. Hero has no
// entry, yet Hero against Bullet fails in both directions because Bullet's list lacks Hero.
// Default against Disabled fails because Disabled's list is empty.
const MatrixCase kMatrixCases[] = {
    {"UnlistedLayers", "Default", "Default", true},
    {"ListedWithTheOther", "Bullet", "Default", true},
    {"ListedWithoutTheOther", "Bullet", "Hero", false},
    {"TheOtherSideListsIt", "Hero", "Bullet", false},
    {"DisabledFallingOnDefault", "Disabled", "Default", false},
    {"DefaultFallingOnDisabled", "Default", "Disabled", false},
    {"DisabledOnDisabled", "Disabled", "Disabled", false},
};

struct ContentMatrixTest : ComponentFixture, ::testing::WithParamInterface<MatrixCase> {};

// One ball falls onto a solid floor, another through a trigger zone.
TEST_P(ContentMatrixTest, LayersTheContentSetsApartGetNoContactAndNoTrigger) {
  // The names come first because the content and the lookups below refer to layers by name.
  world.SetLayerName(0, "Default");
  world.SetLayerName(3, "Hero");
  world.SetLayerName(8, "Disabled");
  world.SetLayerName(9, "Bullet");
  ASSERT_TRUE(ContentLoader::LoadLayerCollisions(
      world, R"({"collidesWith": {"Disabled": [], "Bullet": ["Default", "Bullet"]}})", "layer_collisions.json"));
  const int moving = world.NameToLayer(GetParam().moving);
  const int still = world.NameToLayer(GetParam().still);
  // The floor covers x from -2 to 2 and the zone x from 8 to 12, so neither ball can touch the
  // other's target.
  BoxCollider* floor = Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
  BoxCollider* zone = Box("zone", Vector3(10.0f, 0.0f, 0.0f), Vector3(4.0f, 1.0f, 4.0f), true);
  SphereCollider* faller = Ball("faller", Vector3(0.0f, 2.0f, 0.0f));
  SphereCollider* diver = Ball("diver", Vector3(10.0f, 2.0f, 0.0f));
  for (Collider* collider : std::initializer_list<Collider*>{floor, zone}) collider->gameObject()->SetLayer(still);
  for (SphereCollider* ball : {faller, diver}) {
    ball->gameObject()->SetLayer(moving);
    Body(ball->gameObject(), false);
    Probe(ball->gameObject(), ball->gameObject()->name());
  }
  // At 0.02 s a frame this is 1.2 s, time enough to drop from y = 2 and come to rest or pass
  // through.
  Frame(60);
  EXPECT_EQ(log.Has("faller CollisionEnter floor"), GetParam().meets);
  EXPECT_EQ(log.Has("diver TriggerEnter zone"), GetParam().meets);
  // A ball at rest has its centre at about 0.5, one radius above the floor's top at 0; one that
  // fell through is below 0.
  EXPECT_EQ(faller->transform()->position().y > 0.0f, GetParam().meets) << "resting on the floor, or fallen through";
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContentMatrixTest, ::testing::ValuesIn(kMatrixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Collisions -------------------------------------------------------------------------------------

struct CollisionHookTest : ComponentFixture {
  // Centred at -0.5 and 1 high, the floor has its top at y = 0, so a ball of radius 0.5 rests with
  // its centre at 0.5. It has no body and acts as a static collider.
  BoxCollider* floor = Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  ContactProbe* floorProbe = Probe(floor->gameObject(), "floor");
};

TEST_F(CollisionHookTest, DroppedBodyLandsWithAnUpwardRelativeVelocityThenLeavesWhenThrownUp) {
  SphereCollider* ball = Ball("ball", Vector3(0.0f, 2.0f, 0.0f));
  Rigidbody* body = Body(ball->gameObject(), false);
  ContactProbe* ballProbe = Probe(ball->gameObject(), "ball");

  // An assertion that stops the test, since the lines below read the first recorded collision.
  ASSERT_TRUE(FrameUntil("ball CollisionEnter floor", 100));
  EXPECT_TRUE(log.Has("floor CollisionEnter ball"));
  ASSERT_EQ(ballProbe->collisions.size(), 1u);
  const Collision& landing = ballProbe->collisions.front();
  // The velocity is the other side's minus one's own: a ball falling at -5 sees 0 - (-5) = 5,
  // while the floor sees -5.
  EXPECT_GT(landing.relativeVelocity.y, 3.0f) << "the floor minus the falling ball points up";
  EXPECT_TRUE(landing.collider == floor);
  EXPECT_TRUE(landing.gameObject == floor->gameObject());
  EXPECT_TRUE(landing.transform == floor->transform());
  // Unset because the floor has no body.
  EXPECT_FALSE(landing.rigidbody.IsSet());
  ASSERT_FALSE(landing.contacts.empty());
  EXPECT_NEAR(landing.contacts.front().normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
  EXPECT_NEAR(landing.contacts.front().point.y, 0.0f, 0.05f);
  EXPECT_TRUE(landing.contacts.front().thisCollider == ball);
  EXPECT_TRUE(landing.contacts.front().otherCollider == floor);
  const Collision& seenByFloor = floorProbe->collisions.front();
  EXPECT_LT(seenByFloor.relativeVelocity.y, -3.0f);
  EXPECT_TRUE(seenByFloor.rigidbody == body);
  EXPECT_NEAR(seenByFloor.contacts.front().normal.y, -1.0f, 1e-3f);

  Frame(20);
  EXPECT_TRUE(log.Has("ball CollisionStay floor"));
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "the body wrote its pose to the transform";
  // Drops the landing's lines, so the Exit found below belongs to the throw.
  log.Clear();
  body->SetVelocity(Vector3(0.0f, 8.0f, 0.0f));
  ASSERT_TRUE(FrameUntil("ball CollisionExit floor", 10));
  EXPECT_TRUE(log.Has("floor CollisionExit ball"));
  // An Exit carries no contact points, as the two no longer touch.
  EXPECT_TRUE(ballProbe->collisions.back().contacts.empty());
}

TEST_F(CollisionHookTest, HooksReachTheBodysObjectAndTheCollidersChildOnceEachDisabledOnesToo) {
  GameObject* root = Object("root", Vector3(0.0f, 1.5f, 0.0f));
  Rigidbody* body = Body(root, false);
  SphereCollider* child = Ball("child", Vector3(0.0f, 1.0f, 0.0f), 0.5f, root);
  BoxCollider* own = root->AddComponent<BoxCollider>();
  // Small enough to stay off the floor: when the child rests at y = 0.5 the root is at 1.0 and
  // this box ends at 0.9. The floor contact is thus the child's alone, even though the root has a
  // collider too.
  own->size = Vector3(0.2f);
  ContactProbe* rootProbe = Probe(root, "root");
  ContactProbe* childProbe = Probe(child->gameObject(), "child");
  // Disabled after their first frame: a component never started gets no hooks.
  Frame();
  rootProbe->SetEnabled(false);
  childProbe->SetEnabled(false);

  ASSERT_TRUE(FrameUntil("child CollisionEnter floor", 100));
  EXPECT_EQ(log.CountOf("root CollisionEnter floor"), 1) << "the child's contact, at the body's object";
  EXPECT_EQ(log.CountOf("child CollisionEnter floor"), 1);
  EXPECT_EQ(log.CountOf("floor CollisionEnter child"), 1);
  EXPECT_EQ(child->attachedRigidbody(), body);
  // The collider is the one that touched, but the object and transform are those of its body. The
  // log line says "child" because it goes by the collider.
  const Collision& seenByFloor = floorProbe->collisions.front();
  EXPECT_TRUE(seenByFloor.collider == child);
  EXPECT_TRUE(seenByFloor.gameObject == root) << "the other body's object";
  EXPECT_TRUE(seenByFloor.transform == root->transform());
  EXPECT_TRUE(seenByFloor.rigidbody == body);
  Frame(30);
  EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.05f) << "the child moved with the body";
}

TEST_F(CollisionHookTest, ExitNamesADestroyedOtherByIdentity) {
  SphereCollider* ball = Ball("ball", Vector3(0.0f, 0.6f, 0.0f));
  Body(ball->gameObject(), false);
  ASSERT_TRUE(FrameUntil("floor CollisionEnter ball", 20));
  // Both handles are taken before the destruction, to compare with what the Exit reports.
  const Ref<Collider> ballRef(ball);
  const Ref<GameObject> ballObject(ball->gameObject());
  HookRunner* runner = Runner();
  Frame();
  // Destroyed in an Update, it is freed before the next step.
  runner->onUpdate = [&] { world.Destroy(ball->gameObject()); };
  Frame();
  runner->onUpdate = nullptr;
  log.Clear();
  Frame();
  // The ball carries no probe, so the floor's line is the only one to expect.
  EXPECT_EQ(log.entries, Lines{"floor CollisionExit null"});
  const Collision& exit = floorProbe->collisions.back();
  EXPECT_EQ(exit.collider.Get(), nullptr);
  EXPECT_TRUE(exit.collider == ballRef);
  EXPECT_TRUE(exit.gameObject == ballObject);
}

TEST_F(CollisionHookTest, KinematicBodyMeetsDynamicBodiesButNotStaticColliders) {
  // At y = 0.4 the pusher reaches 0.1 into the floor, so the missing Enter is not for want of
  // overlap.
  SphereCollider* pusher = Ball("pusher", Vector3(0.0f, 0.4f, 0.0f));
  Rigidbody* body = Body(pusher->gameObject(), true);
  Frame(3);
  EXPECT_FALSE(log.Has("floor CollisionEnter pusher"));
  SphereCollider* ball = Ball("ball", Vector3(3.0f, 0.5f, 0.0f));
  Body(ball->gameObject(), false);
  Probe(ball->gameObject(), "ball");
  // The balls touch when their centres are about 1 apart, so the pusher must get from x = 0 to
  // about 2. At 0.2 a frame that takes some 10 or 11 frames, inside the limit of 20.
  for (int frame = 0; frame < 20 && !log.Has("ball CollisionEnter pusher"); ++frame) {
    // As animation would move it.
    pusher->transform()->Translate(Vector3(0.2f, 0.0f, 0.0f), Space::World);
    Frame();
  }
  EXPECT_TRUE(log.Has("ball CollisionEnter pusher"));
  // The velocity comes from the transform's movement: 0.2 units in a step of 0.02 s is 10 units
  // per second.
  ExpectNear(body->velocity(), Vector3(10.0f, 0.0f, 0.0f), 1e-3f);
}

TEST_F(CollisionHookTest, BodyMadeKinematicEndsItsContactWithTheFloor) {
  SphereCollider* ball = Ball("ball", Vector3(0.0f, 0.5f, 0.0f));
  Rigidbody* body = Body(ball->gameObject(), false);
  ASSERT_TRUE(FrameUntil("floor CollisionEnter ball", 5));
  log.Clear();
  // A kinematic body and a static collider don't form a contact, so the pair ends though nothing
  // has moved.
  body->isKinematic = true;
  Frame();
  EXPECT_EQ(log.entries, Lines{"floor CollisionExit ball"});
  Frame();
  // The log was not cleared in between, so the same single line shows that the second frame added
  // no hook.
  EXPECT_EQ(log.entries, Lines{"floor CollisionExit ball"});
}

// The fixed step ---------------------------------------------------------------------------------

struct StepCase {
  const char* name;
  float fixedStep;
  float timeScale;
  int steps;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

// Steps are ten frames of 0.02 s times the time scale, divided by the fixed step: 0.2 / 0.01 = 20
// when halved, and 0.2 * 0.5 / 0.02 = 5 at half scale.
constexpr StepCase kStepCases[] = {
    {"FrameLongStep", 0.02f, 1.0f, 10},
    {"HalvedStep", 0.01f, 1.0f, 20},
    {"TimeScaleZero", 0.02f, 0.0f, 0},
    {"HalfTimeScale", 0.02f, 0.5f, 5},
};

struct PhysicsFixedStepTest : ComponentFixture, ::testing::WithParamInterface<StepCase> {};

// A body moving at 1 unit per second without gravity, over ten frames of 0.02 s.
TEST_P(PhysicsFixedStepTest, StepsFollowTheFixedStepAndTheTimeScale) {
  const StepCase& c = GetParam();
  Time::SetFixedDeltaTime(c.fixedStep);
  Time::SetTimeScale(c.timeScale);
  SphereCollider* ball = Ball("ball", Vector3(0.0f));
  Rigidbody* body = Body(ball->gameObject(), false, false);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  int steps = 0;
  ball->gameObject()->AddComponent<HookRunner>()->onFixedUpdate = [&steps] { ++steps; };
  Frame(10);
  EXPECT_EQ(steps, c.steps);
  // At 1 unit per second the distance equals the simulated time: 20 steps of 0.01 give 0.2, 5
  // steps of 0.02 give 0.1, and a time scale of zero leaves the ball at 0.
  EXPECT_NEAR(ball->transform()->position().x, static_cast<float>(c.steps) * c.fixedStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhysicsFixedStepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PhysicsFixedStepChangeTest = ComponentFixture;

TEST_F(PhysicsFixedStepChangeTest, AStepChangedWhileRunningCountsFromTheNextFrame) {
  int steps = 0;
  Runner()->onFixedUpdate = [&steps] { ++steps; };
  Frame(5);
  EXPECT_EQ(steps, 5);
  Time::SetFixedDeltaTime(0.005f);
  Frame(5);
  // The first five frames gave one step each; after the change each frame of 0.02 s holds 0.02 /
  // 0.005 = 4 steps, so 5 + 5 * 4 = 25.
  EXPECT_EQ(steps, 25);
}

}  // namespace
}  // namespace engine::physics_test
