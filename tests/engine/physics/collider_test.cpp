/*
 * Checks colliders from four sides: their world bounds, rays cast at them, the rigidbody they
 * belong to, and the class table that lets scenes build them by name. Bounds and field lookups run
 * as parameterised tables, while the rest builds small hierarchies with the ComponentFixture
 * helpers. No test here steps the world, so object changes must show in bounds and ray queries at
 * once.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "component_fixture.h"
#include "engine/core/class_db.h"
#include "engine/core/transform.h"
#include "engine/render/camera_math.h"

namespace engine::physics_test {
namespace {

struct BoundsCase {
  const char* name;
  // Adds the shape to the given object and returns it, so that one test body can serve different
  // collider types.
  std::function<Collider*(GameObject&)> make;
  Vector3 scale;
  Vector3 min;
  Vector3 max;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) { return out << c.name; }

// Each collider sits on an object at (10, 0, 0) with the given scale.
const BoundsCase kBoundsCases[] = {
    {"BoxWithCentre",
     [](GameObject& g) {
       auto* box = g.AddComponent<BoxCollider>();
       // The x scale of 2 applies to centre and size alike: the centre lands at 10 + 2 = 12 and
       // the half width becomes 1, giving 11 to 13.
       box->center = Vector3(1.0f, 0.0f, 0.0f);
       box->size = Vector3(1.0f, 2.0f, 3.0f);
       return box;
     },
     Vector3(2.0f, 1.0f, 1.0f), Vector3(11.0f, -1.0f, -1.5f), Vector3(13.0f, 1.0f, 1.5f)},
    {"BoxMirrored",
     [](GameObject& g) {
       auto* box = g.AddComponent<BoxCollider>();
       // A scale of -1 moves the centre to 10 - 1 = 9, but the extent stays positive, so min
       // remains below max: 8.5 to 9.5 for the default unit size.
       box->center = Vector3(1.0f, 0.0f, 0.0f);
       return box;
     },
     Vector3(-1.0f, 1.0f, 1.0f), Vector3(8.5f, -0.5f, -0.5f), Vector3(9.5f, 0.5f, 0.5f)},
    {"SphereTakesTheLargestScale",
     [](GameObject& g) {
       auto* sphere = g.AddComponent<SphereCollider>();
       // The centre scales per axis, to y = 2, while the radius takes the largest factor, 3. That
       // gives 7 to 13 in x and -1 to 5 in y.
       sphere->center = Vector3(0.0f, 1.0f, 0.0f);
       sphere->radius = 1.0f;
       return sphere;
     },
     Vector3(1.0f, 2.0f, 3.0f), Vector3(7.0f, -1.0f, -3.0f), Vector3(13.0f, 5.0f, 3.0f)},
    {"CapsuleAlongX",
     [](GameObject& g) {
       auto* capsule = g.AddComponent<CapsuleCollider>();
       capsule->radius = 0.5f;
       capsule->height = 3.0f;
       // Direction 0 is the x axis. Half the height scales by x, 1.5 * 2 = 3, and the radius by
       // the larger of the other two factors, 1, so it stays 0.5.
       capsule->direction = 0;
       return capsule;
     },
     Vector3(2.0f, 1.0f, 0.5f), Vector3(7.0f, -0.5f, -0.5f), Vector3(13.0f, 0.5f, 0.5f)},
    {"CapsuleShorterThanItsWidthIsASphere",
     [](GameObject& g) {
       auto* capsule = g.AddComponent<CapsuleCollider>();
       capsule->radius = 1.0f;
       // Half the height is 0.5, less than the radius of 1, so the radius sets the extent on all
       // axes.
       capsule->height = 1.0f;
       return capsule;
     },
     Vector3(1.0f), Vector3(9.0f, -1.0f, -1.0f), Vector3(11.0f, 1.0f, 1.0f)},
};

struct ColliderBoundsTest : ComponentFixture, ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBoundsTest, ScaledByTheLossyScaleForInactiveObjectsToo) {
  GameObject* parent = Object("parent", Vector3(10.0f, 0.0f, 0.0f));
  // The scale sits on the parent and the collider's own object stays unscaled, so bounds that read
  // only the local scale would fail.
  parent->transform()->SetLocalScale(GetParam().scale);
  GameObject* object = Object("collider", Vector3(10.0f, 0.0f, 0.0f), parent);
  Collider* collider = GetParam().make(*object);
  const auto check = [&] {
    const Aabb bounds = collider->bounds();
    ExpectNear(bounds.min(), GetParam().min);
    ExpectNear(bounds.max(), GetParam().max);
  };
  check();
  // Bounds must stay the same when the object is inactive and when the collider is disabled as
  // well.
  parent->SetActive(false);
  check();
  collider->SetEnabled(false);
  check();
}

// GoogleTest allows only letters, digits and underscores in generated test names, so the names in
// the bounds table have no spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBoundsTest, ::testing::ValuesIn(kBoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ColliderTest = ComponentFixture;

TEST_F(ColliderTest, RotatedBoxBoundsAndOwnRaycast) {
  BoxCollider* box = Box("box", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f));
  box->transform()->SetRotation(AngleAxis(45.0f, Vector3(0.0f, 1.0f, 0.0f)));
  // Turned 45 degrees about y, a square of side 2 reaches half its diagonal, the root of 2, along
  // x and z; y keeps its half size of 1.
  const float half = std::sqrt(2.0f);
  ExpectNear(box->bounds().min(), Vector3(-half, -1.0f, 5.0f - half));
  ExpectNear(box->bounds().max(), Vector3(half, 1.0f, 5.0f + half));

  box->gameObject()->SetActive(false);
  RaycastHit hit;
  // The direction has length 2, yet the distance expected below is 5 - 1.414 = 3.586 in world
  // units, so the ray's direction length must not affect it.
  ASSERT_TRUE(box->Raycast(Ray{Vector3(0.0f), Vector3(0.0f, 0.0f, 2.0f)}, hit, 10.0f)) << "whatever its state";
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 5.0f - half, 1e-4f);
  EXPECT_EQ(hit.transform, box->transform());
  // The near edge is about 3.586 away, beyond this limit of 3.
  EXPECT_FALSE(box->Raycast(Ray{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)}, hit, 3.0f));
  EXPECT_FALSE(box->Raycast(Ray{Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f)}, hit, 10.0f))
      << "a ray from inside misses";
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestOnTheObjectOrItsAncestors) {
  GameObject* root = Object("root", Vector3(0.0f));
  GameObject* middle = Object("middle", Vector3(0.0f), root);
  GameObject* leaf = Object("leaf", Vector3(0.0f), middle);
  auto* collider = leaf->AddComponent<SphereCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  // Kinematic bodies stay where they are put, and the answer must follow bodies being added or
  // destroyed after the collider was made.
  Rigidbody* outer = Body(root, true);
  EXPECT_EQ(collider->attachedRigidbody(), outer);
  root->SetActive(false);
  EXPECT_EQ(collider->attachedRigidbody(), outer) << "inactive ones included";
  root->SetActive(true);
  Rigidbody* inner = Body(middle, true);
  EXPECT_EQ(collider->attachedRigidbody(), inner);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.rigidbody, inner);
  // With a rigidbody attached, the hit reports the body's transform and not that of the leaf
  // object holding the collider.
  EXPECT_EQ(hit.transform, middle->transform());
  // Removes the body at once, so the very next query must already fall back to the one on the
  // root.
  world.DestroyImmediate(inner);
  EXPECT_EQ(collider->attachedRigidbody(), outer);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit));
  EXPECT_EQ(hit.rigidbody, outer);
}

struct FieldCase {
  const char* className;
  const char* field;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.className << "." << c.field; }

// Inherited fields count too: isTrigger is looked up both on Collider and through BoxCollider.
constexpr FieldCase kFields[] = {
    {"Collider", "isTrigger"},         {"BoxCollider", "center"},       {"BoxCollider", "size"},
    {"BoxCollider", "isTrigger"},      {"SphereCollider", "center"},    {"SphereCollider", "radius"},
    {"CapsuleCollider", "center"},     {"CapsuleCollider", "radius"},   {"CapsuleCollider", "height"},
    {"CapsuleCollider", "direction"},  {"Rigidbody", "mass"},           {"Rigidbody", "drag"},
    {"Rigidbody", "angularDrag"},      {"Rigidbody", "useGravity"},     {"Rigidbody", "isKinematic"},
    {"Rigidbody", "detectCollisions"}, {"Rigidbody", "sleepThreshold"}, {"Collision", "relativeVelocity"},
    {"Collision", "contacts"},         {"ContactPoint", "normal"},      {"Collider", "material"},
    {"Rigidbody", "constraints"},
};

struct PhysicsClassTableTest : ::testing::TestWithParam<FieldCase> {
  World world;
};

TEST_P(PhysicsClassTableTest, RegistersTheSceneFields) {
  const ClassInfo* cls = ClassDB::Find(GetParam().className);
  ASSERT_NE(cls, nullptr);
  // Null for the object and for the address asks only whether the field is registered, so no
  // instance is needed.
  EXPECT_NE(cls->FindField(GetParam().field, nullptr, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fields, PhysicsClassTableTest, ::testing::ValuesIn(kFields));

TEST_F(ColliderTest, ClassesAndEnumsByName) {
  EXPECT_TRUE(ClassDB::Find("Collider")->IsAbstract());
  EXPECT_TRUE(ClassDB::Find("BoxCollider")->IsA(*ClassDB::Find("Collider")));
  ASSERT_NE(ClassDB::FindEnum("ForceMode"), nullptr);
  std::int32_t mode = 0;
  // Parse writes the enumerator's integer value, which is cast back to the enum for the
  // comparison.
  EXPECT_TRUE(ClassDB::FindEnum("ForceMode")->Parse("VelocityChange", &mode));
  EXPECT_EQ(static_cast<ForceMode>(mode), ForceMode::VelocityChange);
  ASSERT_NE(ClassDB::FindEnum("QueryTriggerInteraction"), nullptr);
  EXPECT_EQ(ClassDB::FindEnum("QueryTriggerInteraction")->NameOf(2), "Collide");

  // As a scene file would make one: by class name, fields written before its creation hooks run.
  GameObject* object = Object("crate", Vector3(0.0f, 0.0f, 3.0f));
  world.BeginBuild();
  // Only the component is added inside the build; its object already exists.
  Component* made = object->AddComponent(*ClassDB::Find("BoxCollider"));
  void* field = nullptr;
  ASSERT_NE(made->GetClass().FindField("size", made->GetClass().SelfOf(made), &field), nullptr);
  *static_cast<Vector3*>(field) = Vector3(4.0f);
  world.EndBuild();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), hit));
  EXPECT_EQ(hit.collider, made);
  // The written size of 4 puts the near face at 3 - 2 = 1. A box left at the default unit size
  // would be hit at 2.5, so this shows that the field write reached the physics shape.
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics_test
