/*
 * Drives the static Physics calls against a live world: queries with masks, reach and trigger
 * handling, changes seen within one frame, layer settings across a scene load, templates and
 * refused arguments. Tests build objects with ComponentFixture's helpers, advance the world with
 * Frame, then query and compare collider names as Lines. Two fixtures create their row of boxes in
 * member initializers, so it is in place before a test body starts. The parameterised suite makes
 * both the change and the query inside an Update hook, with no frame boundary between them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_math.h"

namespace engine::physics_test {
namespace {

constexpr int kEnemyLayer = 11;
constexpr int kCoverLayer = 17;

// Sets one bit per layer, so {kEnemyLayer, 0} gives 2048 | 1 = 2049. Layers must lie in 0-31, and
// a repeated layer changes nothing.
LayerMask MaskOf(std::initializer_list<int> layers) {
  LayerMask mask;
  for (const int layer : layers) mask.value |= 1 << layer;
  return mask;
}

// Boxes in a row along +Z in front of a camera at z = -10, on several layers, one a trigger.
struct FacadeQueryTest : ComponentFixture {
  // The initializers run in declaration order, after the base fixture is built. The boxes are 1
  // deep, so each front face lies 0.5 before the centre: 1.5 for cover, 3.5 for enemy, 9.5 for
  // wall.
  BoxCollider* cover = Layered(Box("cover", Vector3(0.0f, 0.0f, 2.0f), Vector3(1.0f)), kCoverLayer);
  BoxCollider* enemy = Layered(Box("enemy", Vector3(0.0f, 0.0f, 4.0f), Vector3(1.0f)), kEnemyLayer);
  // zone and wall keep layer 0, so a mask of {0} finds both and only the trigger handling tells
  // them apart.
  BoxCollider* zone = Box("zone", Vector3(0.0f, 0.0f, 6.0f), Vector3(1.0f), true);
  BoxCollider* hidden = Layered(Box("hidden", Vector3(0.0f, 0.0f, 8.0f), Vector3(1.0f)), Physics::kIgnoreRaycastLayer);
  BoxCollider* wall = Box("wall", Vector3(0.0f, 0.0f, 10.0f), Vector3(1.0f));

  static BoxCollider* Layered(BoxCollider* box, int layer) {
    box->gameObject()->SetLayer(layer);
    return box;
  }

  // The ray through the middle of an 800 x 600 screen.
  static Ray CameraRay() {
    // The ray starts on the near plane at z = -9.7, not at the camera, so the distances expected
    // below count from there.
    CameraProjection camera;
    camera.position = Vector3(0.0f, 0.0f, -10.0f);
    camera.screenSize = Vector2(800.0f, 600.0f);
    return camera_math::ScreenPointToRay(camera, Vector3(400.0f, 300.0f, 0.0f));
  }

  // Keeps the order of the hits, so a comparison with a list checks sorting as well as membership.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject()->name());
    return names;
  }
};

TEST_F(FacadeQueryTest, RaycastAllFromACameraAnswersNearestFirstWithinTheMask) {
  Frame();
  const Ray ray = CameraRay();
  EXPECT_EQ(Names(Physics::RaycastAll(ray)), (Lines{"cover", "enemy", "zone", "wall"}))
      << "the default mask leaves out Ignore Raycast";
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers)),
            (Lines{"cover", "enemy", "zone", "hidden", "wall"}));
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, MaskOf({kEnemyLayer, 0}))),
            (Lines{"enemy", "zone", "wall"}));
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
            (Lines{"cover", "enemy", "hidden", "wall"}));
  // Reach 14 from z = -9.7 ends at 4.3: past enemy's face at 3.5, short of zone's at 5.5.
  EXPECT_EQ(Names(Physics::RaycastAll(ray, 14.0f)), (Lines{"cover", "enemy"}));
  // The global switch decides for a query that names no interaction; the explicit Collide below
  // overrides it and brings zone back.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, MaskOf({0}))), Lines{"wall"});
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, MaskOf({0}), QueryTriggerInteraction::Collide)),
            (Lines{"zone", "wall"}));

  RaycastHit hit;
  // The mask skips cover although it stands nearer. The distance is 3.5 + 9.7 = 13.2, from the
  // ray's start to enemy's face.
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, MaskOf({kEnemyLayer})));
  EXPECT_EQ(hit.collider, enemy);
  EXPECT_NEAR(hit.distance, 13.2f, 1e-3f) << "from the near plane";
  ExpectNear(hit.point, Vector3(0.0f, 0.0f, 3.5f), 1e-3f);
  ExpectNear(hit.normal, Vector3(0.0f, 0.0f, -1.0f), 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, enemy->transform());
  EXPECT_FALSE(Physics::Raycast(ray, 11.0f)) << "short of the cover";
}

TEST_F(FacadeQueryTest, QueriesMeetCollidersWhereAndAsTheyAreNow) {
  Frame();
  const Ray ray = CameraRay();
  // None of these changes is followed by a Frame or SyncTransforms. cover stays on a layer of the
  // mask below, so only its new position keeps it out, while enemy is found only through its new
  // layer.
  cover->transform()->SetPosition(Vector3(0.0f, 5.0f, 2.0f));
  enemy->gameObject()->SetLayer(kCoverLayer);
  zone->SetEnabled(false);
  wall->gameObject()->SetActive(false);
  EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, MaskOf({0, kCoverLayer}))), Lines{"enemy"});
  wall->gameObject()->SetActive(true);
  // A depth of 5 about z = 10 puts the front face at 7.5, hence 7.5 + 9.7 = 17.2. zone is on layer
  // 0 too but still disabled, so wall comes first.
  wall->size = Vector3(1.0f, 1.0f, 5.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, MaskOf({0})));
  EXPECT_NEAR(hit.distance, 17.2f, 1e-3f);
  // The segment falls from y = 10 onto cover, now centred at y = 5, and meets its top at 5.5.
  ASSERT_TRUE(Physics::Linecast(Vector3(0.0f, 10.0f, 2.0f), Vector3(0.0f, 0.0f, 2.0f), hit));
  EXPECT_EQ(hit.collider, cover);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
}

TEST_F(FacadeQueryTest, WithoutAutomaticSyncingQueriesSeeTheLastHandOver) {
  Frame();
  // With syncing off, the first cast still meets cover at its old place; SyncTransforms hands the
  // move over and leaves enemy as the first hit.
  Physics::SetAutoSyncTransforms(false);
  cover->transform()->SetPosition(Vector3(0.0f, 5.0f, 2.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(CameraRay(), hit));
  EXPECT_EQ(hit.collider, cover);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(CameraRay(), hit));
  EXPECT_EQ(hit.collider, enemy);
}

TEST_F(FacadeQueryTest, SphereCastAndOverlapSphere) {
  Frame();
  // The centre line at x = 0.8 passes 0.3 beside the boxes' sides at x = 0.5. That is within the
  // radius of 0.5, so the sweep touches them.
  const std::vector<RaycastHit> swept =
      Physics::SphereCastAll(Vector3(0.8f, 0.0f, -5.0f), 0.5f, Vector3(0.0f, 0.0f, 1.0f), Physics::kInfinity);
  EXPECT_EQ(Names(swept), (Lines{"cover", "enemy", "zone", "wall"})) << "the sphere grazes what the ray misses";
  EXPECT_FALSE(Physics::Raycast(Vector3(0.8f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 1.0f)));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f, 0.0f, 2.0f), 0.1f, Vector3(0.0f, 0.0f, 1.0f), hit));
  EXPECT_EQ(hit.collider, cover) << "overlapping at the start";
  EXPECT_EQ(hit.distance, 0.0f);

  std::vector<std::string> names;
  // enemy ends at z = 4.5 and zone begins at 5.5, each 0.5 from the centre. cover and hidden are
  // 2.5 away, beyond the radius of 1.8.
  for (Collider* found : Physics::OverlapSphere(Vector3(0.0f, 0.0f, 5.0f), 1.8f)) {
    names.push_back(found->gameObject()->name());
  }
  EXPECT_EQ(names, (Lines{"enemy", "zone"}));
  EXPECT_EQ(
      Physics::OverlapSphere(Vector3(0.0f, 0.0f, 5.0f), 1.8f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)
          .size(),
      1u);
  // A radius of 0.4 does not bridge the 0.5 to either neighbour.
  EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f, 0.0f, 5.0f), 0.4f));
}

using PhysicsSceneLoadTest = ComponentFixture;

TEST_F(PhysicsSceneLoadTest, LayerMatrixAndGravityOutliveASceneLoad) {
  constexpr int kTriggers = 16;
  constexpr int kBullets = 12;
  // Set in one order and read in the other, because an ignored pair has no direction.
  Physics::IgnoreLayerCollision(kTriggers, kBullets);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kBullets, kTriggers));
  Physics::SetGravity(Vector3(0.0f, -20.0f, 0.0f));

  SceneLoadRequest request;
  request.name = "Level";
  // The request runs this during the load, so the settings above are made before these objects
  // exist. The trigger and the ball overlap from the start, and only the ignored layer pair holds
  // their event back.
  request.build = [this](World&, const Scene&) {
    BoxCollider* zone = Box("zone", Vector3(0.0f), Vector3(2.0f), true);
    zone->gameObject()->SetLayer(kTriggers);
    Probe(zone->gameObject(), "zone");
    SphereCollider* bullet = Ball("bullet", Vector3(0.0f), 0.1f);
    bullet->gameObject()->SetLayer(kBullets);
    Body(bullet->gameObject(), true);
  };
  world.RequestSceneLoad(std::move(request));
  Frame(3);
  ASSERT_NE(world.Find("zone"), nullptr);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kTriggers, kBullets));
  ExpectNear(Physics::gravity(), Vector3(0.0f, -20.0f, 0.0f));
  EXPECT_EQ(log.entries, Lines{});
  // Passing false lets the layers meet again. Nothing has moved, so the event that follows can
  // come only from lifting the rule.
  Physics::IgnoreLayerCollision(kTriggers, kBullets, false);
  Frame();
  EXPECT_EQ(log.entries, Lines{"zone TriggerEnter bullet"});
}

using PhysicsTemplateTest = ComponentFixture;

TEST_F(PhysicsTemplateTest, CopiesOfATemplateAreSimulatedAndTheTemplateIsNot) {
  Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  // The template gets its components and field values here, and the copy takes them over, as the
  // mass of 3 on the hit shows.
  GameObject* crate = world.CreateAssetObject("crate");
  crate->AddComponent<BoxCollider>()->size = Vector3(2.0f);
  crate->AddComponent<Rigidbody>()->mass = 3.0f;
  GameObject* copy = world.Instantiate(*crate, Vector3(0.0f, 3.0f, 0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  RaycastHit hit;
  // Cast before any Frame, so the copy must be known to queries as soon as it is made. Its top is
  // at 3 + 1 = 4, which is 6 below the ray's start.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.transform, copy->transform());
  EXPECT_EQ(hit.rigidbody->mass, 3.0f);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
  Frame(100);
  // A crate 2 high rests on the floor's top at y = 0 with its centre at 1.
  EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.05f);
  EXPECT_EQ(crate->transform()->position().y, 0.0f);

  LogCapture capture;
  Physics::IgnoreCollision(crate->GetComponent<Collider>(), copy->GetComponent<Collider>());
  EXPECT_TRUE(capture.Contains(
      LogLevel::Error, "Physics.IgnoreCollision(): a collider is a template's or another world's, nothing done"));
}

using PhysicsMisuseTest = ComponentFixture;

TEST_F(PhysicsMisuseTest, BadLayersAndNullCollidersAreLoggedAndIgnored) {
  LogCapture capture;
  Physics::IgnoreLayerCollision(3, 32);
  // A refused read answers false and logs under its own name, so the three bad calls leave three
  // lines.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
  Physics::IgnoreCollision(nullptr, Box("box", Vector3(0.0f), Vector3(1.0f)));
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Physics.IgnoreLayerCollision(): layer 32 is outside 0-31, nothing done"));
  EXPECT_TRUE(
      capture.Contains(LogLevel::Error, "Physics.GetIgnoreLayerCollision(): layer 32 is outside 0-31, nothing done"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Physics.IgnoreCollision(): a collider is null, nothing done"));
  EXPECT_EQ(capture.Lines().size(), 3u);
}

// A plain TEST, so no fixture has created a world. The query must still return, answering false
// and logging once.
TEST(PhysicsWithoutWorldTest, QueriesAnswerNothingAndLog) {
  LogCapture capture;
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f)));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Physics.Raycast(): there is no world, nothing done"));
}


// A row of boxes along the camera ray and a few off it; a query made in Update right after a change
// of the same frame meets the colliders as they are now.
struct SameFrameQueryTest : ComponentFixture {
  // rack has to be declared before wall, which takes it as parent while the members are being
  // initialized.
  GameObject* rack = Object("rack", Vector3(0.0f));
  GameObject* holder = Object("holder", Vector3(-5.0f, 0.0f, 0.0f));
  BoxCollider* cover = Box("cover", Vector3(0.0f, 0.0f, 2.0f), Vector3(1.0f));
  BoxCollider* enemy = Layer(Box("enemy", Vector3(0.0f, 0.0f, 4.0f), Vector3(1.0f)), kEnemyLayer);
  // spare, high and hidden start outside the answer: spare by x, high by y, hidden by layer. The
  // cases below bring each of them in.
  BoxCollider* spare = Box("spare", Vector3(5.0f, 0.0f, 6.0f), Vector3(1.0f));
  BoxCollider* high = Box("high", Vector3(0.0f, 3.0f, 7.0f), Vector3(1.0f));
  BoxCollider* hidden = Layer(Box("hidden", Vector3(0.0f, 0.0f, 8.0f), Vector3(1.0f)), Physics::kIgnoreRaycastLayer);
  BoxCollider* wall = Box("wall", Vector3(0.0f, 0.0f, 10.0f), Vector3(1.0f), false, rack);
  BoxCollider* sleeper = Box("sleeper", Vector3(0.0f, 0.0f, 12.0f), Vector3(1.0f));
  BoxCollider* parked = Box("parked", Vector3(0.0f, 0.0f, 14.0f), Vector3(1.0f));

  // Two more off the ray's list at first: one on an inactive object, one disabled.
  SameFrameQueryTest() {
    sleeper->gameObject()->SetActive(false);
    parked->SetEnabled(false);
  }

  static BoxCollider* Layer(BoxCollider* box, int layer) {
    box->gameObject()->SetLayer(layer);
    return box;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject()->name());
    return names;
  }
  // One fixed query for all cases: along +Z through x = y = 0, on layer 0 and kEnemyLayer only.
  // The caller's list is filled too, so a test can look at bodies and transforms afterwards.
  static Lines Cast(std::vector<RaycastHit>& hits) {
    Physics::RaycastAll(Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), hits, Physics::kInfinity,
                        MaskOf({0, kEnemyLayer}));
    return Names(hits);
  }
};

struct SameFrameCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and reach the objects
  // through the fixture they are given.
  void (*change)(SameFrameQueryTest&);
  Lines expected;
};

// GoogleTest finds this function by its name and prints a parameter as the case's name instead of
// its raw bytes.
void PrintTo(const SameFrameCase& c, std::ostream* os) { *os << c.name; }

// Each row starts from the answer cover, enemy, wall and lists the answer after its change. The
// parent's turn swings wall from z = 10 to 10 along the x axis. The reparent keeps spare's local x
// of 5, which holder's -5 cancels, so spare lands on the ray at z = 6.
const SameFrameCase kSameFrameCases[] = {
    {"a move off the ray", [](SameFrameQueryTest& t) { t.cover->transform()->SetPosition(Vector3(0.0f, 5.0f, 2.0f)); },
     {"enemy", "wall"}},
    {"a move onto the ray", [](SameFrameQueryTest& t) { t.spare->transform()->Translate(Vector3(-5.0f, 0.0f, 0.0f)); },
     {"cover", "enemy", "spare", "wall"}},
    {"a parent's move", [](SameFrameQueryTest& t) { t.rack->transform()->SetPosition(Vector3(0.0f, -4.0f, 0.0f)); },
     {"cover", "enemy"}},
    {"a parent's turn", [](SameFrameQueryTest& t) { t.rack->transform()->Rotate(Vector3(0.0f, 90.0f, 0.0f)); },
     {"cover", "enemy"}},
    {"a move back after a query saw it away",
     [](SameFrameQueryTest& t) {
       // The query in between takes in the position away from the ray, so the return has to be
       // noticed as a change of its own, though it ends where the frame began.
       t.cover->transform()->SetPosition(Vector3(0.0f, 5.0f, 2.0f));
       std::vector<RaycastHit> hits;
       SameFrameQueryTest::Cast(hits);
       t.cover->transform()->SetPosition(Vector3(0.0f, 0.0f, 2.0f));
     },
     {"cover", "enemy", "wall"}},
    {"a parent's second move after a query",
     [](SameFrameQueryTest& t) {
       // The first move leaves wall spanning y = -0.3 to 0.7, still on the ray; the second lifts
       // it to 3.7 to 4.7. The query between them must not keep the second move from being seen.
       t.rack->transform()->Translate(Vector3(0.0f, 0.2f, 0.0f));
       std::vector<RaycastHit> hits;
       SameFrameQueryTest::Cast(hits);
       t.rack->transform()->Translate(Vector3(0.0f, 4.0f, 0.0f));
     },
     {"cover", "enemy"}},
    {"a reparent", [](SameFrameQueryTest& t) { t.spare->transform()->SetParent(t.holder->transform(), false); },
     {"cover", "enemy", "spare", "wall"}},
    {"a layer change out of the mask",
     [](SameFrameQueryTest& t) { t.enemy->gameObject()->SetLayer(Physics::kIgnoreRaycastLayer); }, {"cover", "wall"}},
    {"a layer change into the mask", [](SameFrameQueryTest& t) { t.hidden->gameObject()->SetLayer(kEnemyLayer); },
     {"cover", "enemy", "hidden", "wall"}},
    {"a deactivation", [](SameFrameQueryTest& t) { t.enemy->gameObject()->SetActive(false); }, {"cover", "wall"}},
    {"a parent's deactivation", [](SameFrameQueryTest& t) { t.rack->SetActive(false); }, {"cover", "enemy"}},
    {"an activation", [](SameFrameQueryTest& t) { t.sleeper->gameObject()->SetActive(true); },
     {"cover", "enemy", "wall", "sleeper"}},
    {"a disabling", [](SameFrameQueryTest& t) { t.cover->SetEnabled(false); }, {"enemy", "wall"}},
    {"an enabling", [](SameFrameQueryTest& t) { t.parked->SetEnabled(true); }, {"cover", "enemy", "wall", "parked"}},
    {"a destruction", [](SameFrameQueryTest& t) { t.world.Destroy(t.enemy->gameObject()); }, {"cover", "wall"}},
    {"a resize by scale", [](SameFrameQueryTest& t) { t.high->transform()->SetLocalScale(Vector3(1.0f, 8.0f, 1.0f)); },
     {"cover", "enemy", "high", "wall"}},
    {"a resize of the collider, handed over",
     [](SameFrameQueryTest& t) {
       // size is a plain field, handed over here by SyncTransforms before the query. A height of 8
       // about y = 3 spans -1 to 7 and so crosses the ray.
       t.high->size = Vector3(1.0f, 8.0f, 1.0f);
       Physics::SyncTransforms();
     },
     {"cover", "enemy", "high", "wall"}},
};

// WithParamInterface adds only the parameter; TestWithParam would bring a second testing::Test
// base beside the fixture's.
class SameFrameQueryCases : public SameFrameQueryTest, public testing::WithParamInterface<SameFrameCase> {};

TEST_P(SameFrameQueryCases, AQueryRightAfterTheChangeSeesTheNewState) {
  HookRunner* runner = Runner();
  Frame();
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Cast(hits), (Lines{"cover", "enemy", "wall"})) << "the state before the change";
  Lines seen;
  bool firstHitAgrees = false;
  // Installed after the first Frame, so the change falls into the second one's Update. The hook
  // refers to locals of this test and may run only while they live.
  runner->onUpdate = [&] {
    GetParam().change(*this);
    seen = Cast(hits);
    RaycastHit first;
    const bool found = Physics::Raycast(Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), first,
                                        Physics::kInfinity, MaskOf({0, kEnemyLayer}));
    // The single-hit query must name the collider at the front of the full list; the emptiness
    // check guards front().
    firstHitAgrees = found && !seen.empty() && first.collider->gameObject()->name() == seen.front();
  };
  Frame();
  EXPECT_EQ(seen, GetParam().expected);
  EXPECT_TRUE(firstHitAgrees);
}

// Without a name generator the tests are numbered, so the case names may contain spaces.
INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, SameFrameQueryCases, testing::ValuesIn(kSameFrameCases));

// A body added in the frame owns the hits on the colliders below it at once; one destroyed owns none.
TEST_F(SameFrameQueryTest, HitsNameTheBodyAsItIsNow) {
  Frame();
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Cast(hits).front(), "cover");
  EXPECT_EQ(hits.front().rigidbody, nullptr);
  // No Frame runs from here to the end, so each change of a body must show in the very next query.
  Rigidbody* body = Body(cover->gameObject(), true);
  Cast(hits);
  EXPECT_EQ(hits.front().rigidbody, body);
  EXPECT_EQ(hits.front().transform, cover->transform());
  Rigidbody* rackBody = Body(rack, true);
  Cast(hits);
  ASSERT_EQ(hits.back().collider, wall);
  EXPECT_EQ(hits.back().rigidbody, rackBody) << "a collider on a child belongs to the body above it";
  EXPECT_EQ(hits.back().transform, rack->transform());
  // Destroys the component and not its object, so cover is still hit, now without a body.
  world.Destroy(body);
  Cast(hits);
  EXPECT_EQ(hits.front().rigidbody, nullptr);
  EXPECT_EQ(hits.front().transform, cover->transform());
}

// The list a caller keeps is reused: a query after a warm one allocates none of it again.
TEST_F(SameFrameQueryTest, AllHitsFillTheCallersListFromTheStart) {
  Frame();
  // Seven stale entries show that the list is cut down to the three hits and not appended to.
  std::vector<RaycastHit> hits(7);
  EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f, 0.0f, -10.0f), Vector3(0.0f, 0.0f, 1.0f), hits), 3);
  EXPECT_EQ(Names(hits), (Lines{"cover", "enemy", "wall"}));
  const RaycastHit* storage = hits.data();
  // A radius of 0.2 reaches none of the boxes beside the ray, so the count stays 3 and the storage
  // can stay where it is.
  EXPECT_EQ(Physics::SphereCastAll(Vector3(0.0f, 0.0f, -10.0f), 0.2f, Vector3(0.0f, 0.0f, 1.0f), hits), 3);
  EXPECT_EQ(hits.data(), storage);
  EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), hits), 0);
  EXPECT_TRUE(hits.empty());
  std::vector<Collider*> near;
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 0.0f, 3.0f), 1.2f, near), 2);
  EXPECT_EQ(near, (std::vector<Collider*>{cover, enemy}));
}

}  // namespace
}  // namespace engine::physics_test
