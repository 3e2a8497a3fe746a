// GCC 12 takes a local that Bullet's btBoxShape::getPlane fills before use for maybe uninitialised
// when the box shape's virtual functions are emitted here, in optimised builds; the header is not ours.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "engine/physics/physics_backend.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/collision_filter.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/detail/slot_pool.h"

namespace engine {
namespace {

using detail::FromBullet;
using detail::ToBullet;

// Objects enter the world with this value as both group and mask, so Bullet's group bits rule out
// nothing. Which pairs may meet is decided by PairFilter, ObjectsMayTouch and CollidersMayTouch.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
// Bullet shapes get no smaller than this, so that none degenerates.
constexpr float kSmallestSize = 1e-4f;
// Bullet's default box margin, reduced on small boxes whose half extents it would exceed.
constexpr float kBoxMargin = 0.04f;
// An endless ray is handed to Bullet's broadphase as a segment reaching this far past the world.
constexpr float kWorldPadding = 1.0f;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether a vector handed in is usable; a broken one is logged and the call does nothing.
bool Usable(glm::vec3 v, std::string_view method, std::string_view what) {
  if (IsFinite(v)) return true;
  Log::Error("PhysicsBackend.{}(): {} is not finite, nothing done", method, what);
  return false;
}

// A zero (or broken) quaternion stands for no rotation.
glm::quat Normalised(const glm::quat& q) {
  const float length2 = glm::dot(q, q);
  // The test is written as a negated "greater than" so that NaN fails it too. The limit is on the
  // squared length: 1e-12 means a length of 1e-6. A quaternion with w = 2 and the rest 0 has
  // length2 = 4 and comes out with w = 1.
  if (!(length2 > 1e-12f) || !std::isfinite(length2)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return q / std::sqrt(length2);
}

// Mends the rotation and passes the position on as given, which is why setters that take a pose
// from outside check its position with Usable first.
Pose Normalised(const Pose& pose) { return Pose{pose.position, Normalised(pose.rotation)}; }

// Expects a unit rotation. The absolute value of w is taken because q and -q are the same
// rotation. The limits allow an offset of about 1e-6 and a turn of roughly a twentieth of a
// degree.
bool IsIdentity(const Pose& pose) {
  return glm::dot(pose.position, pose.position) < 1e-12f && std::abs(pose.rotation.w) > 1.0f - 1e-7f;
}

// The child's offset is turned by the parent before it is added. With a parent at (1, 0, 0) turned
// 90 degrees about y, a child at (0, 0, 1) lands at (2, 0, 0). Poses carry no scale.
Pose Compose(const Pose& parent, const Pose& child) {
  return Pose{parent.position + parent.rotation * child.position, parent.rotation * child.rotation};
}

// What Push gathers between two steps. There is one sum per mode because PrepareForStep brings
// each mode into the velocity differently (times dt, over mass, both or neither). ForceMode values
// index the arrays, so they must stay within 0 to 3.
struct PendingForces {
  // Indexed by ForceMode.
  std::array<glm::vec3, 4> linear{};
  std::array<glm::vec3, 4> angular{};
};

// A collider's description (pose relative to its body, or in the world when static) plus its
// Bullet state.
struct ColliderRecord : ColliderDesc {
  // Taken from nextSequence_ and not handed out twice. It breaks ties between equal hit distances,
  // keeps a body's collider list in creation order, and is the key under which the filter knows
  // ignored pairs.
  std::uint64_t sequence = 0;
  std::unique_ptr<btCollisionShape> bulletShape;
  // A static or trigger collider is its own collision object; a solid one on a body is a child of
  // the body's compound shape instead.
  std::unique_ptr<btCollisionObject> object;
  // Refresh keeps a collider in one of three states: inWorld with its own object, a child of a
  // body with childIndex of 0 or more, or neither when disabled. The object is kept after it
  // leaves the world, so test inWorld and not the pointer.
  bool inWorld = false;
  int childIndex = -1;
};

// The settings here are the ones asked for, and Bullet's body is brought in line with them. They
// can differ: a kinematic body keeps its mass here while Bullet is told 0, so the mass is still
// known when the body turns dynamic again. The pose is not stored here; it lives in the rigid
// body's world transform.
struct BodyRecord {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float sleepThreshold = 0.005f;
  bool useGravity = true;
  bool kinematic = false;
  bool detectCollisions = true;
  RigidbodyConstraints constraints;
  // 1 on the free axes, 0 on the frozen ones: what Bullet's solver and the step scale motion by.
  glm::vec3 linearFactor{1.0f};
  glm::vec3 angularFactor{1.0f};
  std::uint64_t user = 0;
  // Filled with the enabled solid colliders even while direct is set. The flag changes only which
  // shape the rigid body points at, so child indices mean the same in both cases.
  std::unique_ptr<btCompoundShape> compound;
  // A body whose one solid collider sits at the body's own pose uses that collider's shape as its
  // own, without the compound: Bullet's compound algorithms cost several times more.
  bool direct = false;
  std::unique_ptr<btRigidBody> rigid;
  // Holds triggers and disabled colliders as well; children below holds just the enabled solid
  // ones. Both are lists of slots into colliderPool.
  std::vector<std::uint32_t> colliders;  // attached collider slots, in creation order
  std::vector<std::uint32_t> children;   // compound child index -> collider slot
  PendingForces pending;
  // Targets for the next step. A later call replaces an earlier one, PrepareForStep uses them up,
  // and Teleport drops them.
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  glm::vec3 stepVelocity{0.0f};  // linear velocity as the body entered the last step
  // Taken after forces and moves have had their chance to wake the body, just before Bullet steps.
  // Step uses it to pick the bodies whose trigger objects must be moved along afterwards.
  bool awakeInStep = false;
};

std::size_t ModeIndex(ForceMode mode) { return static_cast<std::size_t>(mode); }

// Goes from the last child down because Bullet fills a removed child's place with the last one,
// which would upset a loop going up. The shapes themselves are not freed; their ColliderRecords
// own them.
void ClearCompound(btCompoundShape& compound) {
  for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
}

}  // namespace

// Holds the Bullet world and the records it is built from. Changes go to the record first and from
// there to Bullet through Refresh, RebuildShape, UpdateMass or the like. Methods that take a slot
// or a record reference expect a live one: the public PhysicsBackend methods look handles up and
// check most values before they call in here.
class PhysicsBackend::Impl {
 public:
  Impl();
  ~Impl();
  // Not to be copied: Bullet's objects and shapes hold this address as their user pointer, and the
  // world holds raw pointers to the members.
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Lookups that log an unknown handle; Edit* for calls that change something, Read* for getters.
  BodyRecord* EditBody(BodyId id, std::string_view method);
  const BodyRecord* ReadBody(BodyId id, std::string_view method) const;
  ColliderRecord* EditCollider(ColliderId id, std::string_view method);
  const ColliderRecord* ReadCollider(ColliderId id, std::string_view method) const;

  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId id);
  ColliderId CreateCollider(const ColliderDesc& desc);
  void DestroyCollider(ColliderId id);
  void Attach(ColliderId id, BodyId body, const Pose& localPose);
  void Detach(ColliderId id);

  void Teleport(BodyRecord& body, const Pose& pose);
  // Keeps a body's trigger objects on it and its broadphase bounds current.
  void SyncAttached(BodyRecord& body);
  void SetKinematic(BodyRecord& body, bool kinematic);
  void SetSleepThreshold(BodyRecord& body, float threshold);
  void SetConstraints(BodyRecord& body, const RigidbodyConstraints& constraints);
  void UpdateMass(BodyRecord& body);
  void Push(BodyRecord& body, glm::vec3 linear, glm::vec3 angular, ForceMode mode, std::string_view method);

  void SetColliderPose(std::uint32_t slot, const Pose& pose);
  void SetShape(std::uint32_t slot, const ColliderShape& shape);
  void SetLayer(std::uint32_t slot, int layer);
  void SetMaterial(std::uint32_t slot, const PhysicMaterial& material);
  // Brings Bullet in line with the collider's record after a change; formerBody is the body the
  // collider belonged to before it.
  void Refresh(std::uint32_t slot, std::optional<std::uint32_t> formerBody);

  void SetLayersCollide(int layerA, int layerB, bool collide);
  void IgnorePair(std::uint32_t slotA, std::uint32_t slotB, bool ignore);

  void Step(float dt);

  void Cast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, QueryFilter filter,
            std::vector<QueryHit>& hits) const;
  [[nodiscard]] std::optional<QueryHit> CastFirst(glm::vec3 origin, float radius, glm::vec3 direction,
                                                  float maxDistance, QueryFilter filter) const;
  void Overlap(glm::vec3 centre, float radius, QueryFilter filter, std::vector<ColliderId>& colliders) const;

  // The body's origin doubles as its centre of mass, since no offset is given to Bullet, so the
  // rigid body's transform is the pose itself.
  [[nodiscard]] Pose BodyPose(const BodyRecord& body) const { return FromBullet(body.rigid->getWorldTransform()); }
  [[nodiscard]] Pose WorldPose(const ColliderRecord& collider) const {
    // For a collider without a body the stored pose already is the world pose. Code that cuts a
    // collider from its body must therefore call this first and store the answer.
    return collider.body.IsSet() ? Compose(BodyPose(bodyPool.At(collider.body.index)), collider.pose) : collider.pose;
  }

  // Bullet's hooks; each finds its backend through the objects or shapes it is given.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool ChildPairMayTouch(const btCollisionShape* a, const btCollisionShape* b);
  static bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                               const btCollisionObjectWrapper* wrapper1, int, int);
  // MakeBulletShape sets this pointer on colliders' shapes. A body's compound gets none, so the
  // answer for it is null and the hooks have to cope with that.
  static const Impl* OwnerOf(const btCollisionShape* shape) {
    return static_cast<const Impl*>(shape->getUserPointer());
  }

  // Gates used by Bullet's hooks.
  [[nodiscard]] bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
  [[nodiscard]] bool CollidersMayTouch(int slotA, int slotB) const;
  [[nodiscard]] const ColliderRecord& ColliderAt(int slot) const {
    return colliderPool.At(static_cast<std::uint32_t>(slot));
  }

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  detail::CollisionFilter filter;
  detail::ContactTracker tracker;
  // Slot numbers double as Bullet user indices. On a collision object, the user index is the
  // collider's slot or -1, and user index 2 is the body's slot or -1; on a shape, the user index
  // is the collider's slot.
  detail::SlotPool<BodyRecord, BodyTag> bodyPool;
  detail::SlotPool<ColliderRecord, ColliderTag> colliderPool;
  // What destroyed bodies leave for the next ones: pooled objects switch their bodies off and on
  // all the time, and a steady game allocates nothing.
  struct SpareBody {
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::uint32_t> colliders;
    std::vector<std::uint32_t> children;
  };
  std::vector<SpareBody> spareBodies;
  std::vector<std::uint32_t> detaching;  // DestroyBody's list of colliders, kept for its capacity

 private:
  // The sequence travels with the hit just for sorting and is dropped before the answer goes out.
  struct OrderedHit {
    QueryHit hit;
    std::uint64_t sequence = 0;
  };
  // As filled by Prepare: the direction has unit length, so distances along it are world
  // distances, and maxDistance may be infinite.
  struct CastQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float radius = 0.0f;
    float maxDistance = 0.0f;
    QueryFilter filter;
  };
  // Where a cast puts what it meets: every hit, or (without a list) only the first of the order.
  struct CastSink {
    std::vector<OrderedHit>* all = nullptr;
    std::optional<OrderedHit> first;
    void Add(const OrderedHit& hit) {
      if (all != nullptr) {
        // The broadphase hands objects over in no useful order, so each hit is compared with the
        // best so far. With a best hit at distance 5 and sequence 7, another at 5 with sequence 3
        // takes its place, while one at 5.1 does not.
        all->push_back(hit);
      } else if (!first || hit.hit.distance < first->hit.distance ||
                 (hit.hit.distance == first->hit.distance && hit.sequence < first->sequence)) {
        first = hit;
      }
    }
    // Whether an object whose box the cast enters this far along may still give the first hit.
    [[nodiscard]] bool MayBeFirst(float entry) const {
      // Equality has to pass: a box entered exactly at the best distance may hold a collider that
      // hits at the same distance but was created earlier. An all-hits cast skips nothing.
      return all != nullptr || !first || entry <= first->hit.distance;
    }
  };
  // The bounds of the broadphase, or empty when there is nothing: how far a cast can meet anything.
  [[nodiscard]] bool Prepare(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                             QueryFilter filter, CastQuery& query, btVector3& from, btVector3& to) const;
  void RunCast(const CastQuery& query, btVector3 from, btVector3 to, CastSink& sink) const;
  class RayCollector;
  class BoxCollector;

  std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, std::uint32_t slot);
  void AddOwnObject(std::uint32_t slot);
  // Gives a body its compound of enabled solid colliders (or its one collider's shape).
  void RebuildShape(std::uint32_t bodySlot);
  // Reads body.children, so it may be asked only once that list is up to date.
  [[nodiscard]] bool WantsDirectShape(const BodyRecord& body) const;
  // The one collider an object stands for, or -1 for a compound.
  [[nodiscard]] int SoleColliderOf(const btCollisionObject& object) const;
  void PrepareForStep(BodyRecord& body, float dt);
  void CollectContacts();
  [[nodiscard]] int ColliderSlotOf(const btCollisionObject& object, int childIndex) const;
  [[nodiscard]] detail::ContactSide SideOf(int slot) const;
  // Drops Bullet's cached contacts of an object so that a changed filter takes effect in full.
  void ForgetPairs(btCollisionObject* object);
  void ForgetAllPairs();
  [[nodiscard]] btCollisionObject* ObjectOf(const ColliderRecord& collider) const;
  template <typename Visit>
  void ForEachColliderOf(const btCollisionObject& object, const QueryFilter& filter, const Visit& visit) const;
  void CastObject(const btCollisionObject& object, const CastQuery& query, CastSink& sink) const;

  // The order of these members matters. Each Bullet part holds raw pointers to ones above it, and
  // members are destroyed from the bottom up, so the world goes first and the pair filter last.
  // The record pools are declared further up still and outlive them all.
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::uint64_t nextSequence_ = 1;
  // Scratch list of CollectContacts, kept between steps for its capacity.
  std::vector<ContactPointData> manifoldPoints_;
  // Scratch list shared by Cast and Overlap, mutable because queries are const. Both clear it on
  // entry, so an accept callback must not start another all-hits or overlap query on the same
  // backend, nor may two such queries run at once. CastFirst does not touch it.
  mutable std::vector<OrderedHit> orderedHits_;
};

namespace {

// Bullet's broadphase keeps only pairs that can ever touch: some body on one side, not the same on
// both. A collider changes side only by being removed and added again.
class PairFilter : public btOverlapFilterCallback {
 public:
  // User index 2 is the body's slot, or -1 without one. Two static colliders (-1 and -1) are
  // refused, and so are body 3 and a trigger attached to body 3; body 3 and a static collider (3
  // and -1) are kept. Layers and kinematic state can change at any time, so they are left to
  // NearCallback.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const int body0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex2();
    const int body1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex2();
    return (body0 >= 0 || body1 >= 0) && body0 != body1;
  }
};

}  // namespace

// The world is given raw pointers to the parts made before it. Members are initialised in the
// order of their declaration, not of this list, so the two orders must agree.
PhysicsBackend::Impl::Impl()
    : pairFilter_(std::make_unique<PairFilter>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  // The hooks are process-wide in Bullet; each finds its backend through the shapes it is given.
  gCompoundChildShapePairCallback = ChildPairMayTouch;
  gCompoundCompoundChildShapePairCallback = ChildPairMayTouch;
  // Bullet calls this hook just for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which is why
  // CreateBody and AddOwnObject set that flag.
  gContactAddedCallback = CombineMaterials;
  dispatcher_->setNearCallback(NearCallback);
  // With a filter callback in place Bullet asks it instead of comparing group and mask bits.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Gravity, drag and forces are applied by Step itself, so Bullet integrates none.
  world_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
  // Room for the hits of a busy all-hits query, so that steady queries do not grow it.
  orderedHits_.reserve(64);
}

// Takes objects out of the world while both the world and the records still exist, so that no
// proxy or cached contact is left referring to an object that is about to go. Spare bodies left
// the world when they were destroyed and need nothing here.
PhysicsBackend::Impl::~Impl() {
  colliderPool.ForEach([this](std::uint32_t, ColliderRecord& collider) {
    // A solid collider on a body has no object of its own in the world; it goes with its body
    // below.
    if (collider.inWorld) world_->removeCollisionObject(collider.object.get());
    collider.inWorld = false;
  });
  bodyPool.ForEach([this](std::uint32_t, BodyRecord& body) { world_->removeRigidBody(body.rigid.get()); });
}

// The pair gate, each step: a pair that may no longer touch loses its cached contacts at once, so
// that neither the solver nor the events see stale points.
void PhysicsBackend::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                        const btDispatcherInfo& info) {
  // Bullet calls this for overlapping pairs of bounding boxes at every step, before any exact
  // test. Because the gate is asked afresh each time, a change of detectCollisions or of kinematic
  // state takes effect without rebuilding pairs.
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto* owner = static_cast<const Impl*>(a->getUserPointer());
  if (owner != nullptr && !owner->ObjectsMayTouch(*a, *b)) {
    // Bullet builds its algorithms in memory from the dispatcher's own pool, so the destructor is
    // called by hand and the memory handed back to the dispatcher. The destructor also releases
    // the contact manifold. The null pointer makes Bullet build a new algorithm once the pair may
    // touch again.
    if (pair.m_algorithm != nullptr) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Children of compound shapes are single colliders: the layer matrix and ignored pairs apply to
// them one pair at a time.
bool PhysicsBackend::Impl::ChildPairMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const Impl* owner = OwnerOf(a);
  // A shape without an owner, such as a compound itself, stands for no single collider, so there
  // is nothing to test and Bullet may go on to its children.
  if (owner == nullptr || owner != OwnerOf(b)) return true;
  return owner->CollidersMayTouch(a->getUserIndex(), b->getUserIndex());
}

namespace {

float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The mode with the higher enumerator decides for both sides, so the result does not depend on
  // which collider comes first. For 0.2 and 0.8, Minimum gives 0.2, Multiply 0.16, Maximum 0.8 and
  // Average 0.5.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return 0.5f * (a + b);
}

}  // namespace

// Each contact point, as it is found or refreshed, takes the two colliders' surfaces combined as
// their modes say.
bool PhysicsBackend::Impl::CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                            const btCollisionObjectWrapper* wrapper1, int, int) {
  const btCollisionShape* shape0 = wrapper0->getCollisionShape();
  const btCollisionShape* shape1 = wrapper1->getCollisionShape();
  const Impl* owner = OwnerOf(shape0);
  // Without two colliders of one backend the point keeps the friction and restitution Bullet
  // worked out itself. For compound bodies the wrappers carry the child shapes, so the user
  // indices below are collider slots in that case too.
  if (owner == nullptr || owner != OwnerOf(shape1)) return false;
  const ColliderRecord& c0 = owner->ColliderAt(shape0->getUserIndex());
  const ColliderRecord& c1 = owner->ColliderAt(shape1->getUserIndex());
  const PhysicMaterial& m0 = c0.material;
  const PhysicMaterial& m1 = c1.material;
  point.m_combinedFriction = Combine(m0.friction, m0.frictionCombine, m1.friction, m1.frictionCombine);
  point.m_combinedRestitution = Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  return true;
}

BodyRecord* PhysicsBackend::Impl::EditBody(BodyId id, std::string_view method) {
  if (BodyRecord* body = bodyPool.Find(id)) return body;
  Log::Error("PhysicsBackend.{}(): unknown body, nothing done", method);
  return nullptr;
}

const BodyRecord* PhysicsBackend::Impl::ReadBody(BodyId id, std::string_view method) const {
  if (const BodyRecord* body = bodyPool.Find(id)) return body;
  Log::Error("PhysicsBackend.{}(): unknown body, answered the default", method);
  return nullptr;
}

ColliderRecord* PhysicsBackend::Impl::EditCollider(ColliderId id, std::string_view method) {
  if (ColliderRecord* collider = colliderPool.Find(id)) return collider;
  Log::Error("PhysicsBackend.{}(): unknown collider, nothing done", method);
  return nullptr;
}

const ColliderRecord* PhysicsBackend::Impl::ReadCollider(ColliderId id, std::string_view method) const {
  if (const ColliderRecord* collider = colliderPool.Find(id)) return collider;
  Log::Error("PhysicsBackend.{}(): unknown collider, answered the default", method);
  return nullptr;
}

// Bodies ---------------------------------------------------------------------------------------

BodyId PhysicsBackend::Impl::CreateBody(const BodyDesc& desc) {
  // Fills the record, finds or makes the Bullet body, puts it in the world and then applies the
  // remaining settings through the same setters that later calls use. The order of the last steps
  // matters, as the notes further down explain.
  const BodyId id = bodyPool.Add(BodyRecord{});
  BodyRecord& body = bodyPool.At(id.index);
  body.mass = desc.mass;
  // The negated comparison also catches NaN. A mass of 0 would be taken by Bullet as a static
  // body, so it is refused as well.
  if (!(desc.mass > 0.0f) || !std::isfinite(desc.mass)) {
    Log::Error("PhysicsBackend.CreateBody(): mass {} is not a positive number, used 1", desc.mass);
    body.mass = 1.0f;
  }
  body.drag = std::max(desc.drag, 0.0f);
  body.angularDrag = std::max(desc.angularDrag, 0.0f);
  body.useGravity = desc.useGravity;
  body.kinematic = desc.kinematic;
  body.detectCollisions = desc.detectCollisions;
  body.user = desc.user;

  // The spare's rigid pointer stays null when there is none to reuse. A reused compound was
  // emptied by DestroyBody, and the two lists come back empty but with their capacity.
  SpareBody spare;
  if (!spareBodies.empty()) {
    spare = std::move(spareBodies.back());
    spareBodies.pop_back();
  } else {
    spare.compound = std::make_unique<btCompoundShape>();
  }
  body.compound = std::move(spare.compound);
  body.colliders = std::move(spare.colliders);
  body.children = std::move(spare.children);
  // The inertia given here is provisional: SetKinematic below ends in UpdateMass, which works out
  // the real one. The damping stays 0 because PrepareForStep applies drag itself, and Bullet's
  // damping would come on top.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, body.compound.get(), btVector3(1, 1, 1));
  info.m_startWorldTransform = ToBullet(Normalised(desc.pose));
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  if (spare.rigid) {
    // A spare body is made new in its own storage.
    spare.rigid->~btRigidBody();
    // The address does not change, so the unique_ptr goes on owning the same allocation and only
    // the object in it is new.
    new (spare.rigid.get()) btRigidBody(info);
    body.rigid = std::move(spare.rigid);
  } else {
    body.rigid = std::make_unique<btRigidBody>(info);
  }
  btRigidBody& rigid = *body.rigid;
  // No gyroscopic term: a spinning body keeps its angular velocity unless something acts on it.
  rigid.setFlags(0);
  rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  rigid.setUserPointer(this);
  // The index -1 says that this object is not a single collider, so SoleColliderOf goes on to look
  // at the body. Both indices must be set before the body enters the world, because PairFilter
  // reads them as soon as pairs are formed.
  rigid.setUserIndex(-1);
  rigid.setUserIndex2(static_cast<int>(id.index));
  // Added while dynamic, so that Bullet lists it among its moving bodies whatever it becomes.
  world_->addRigidBody(&rigid, kAllGroups, kAllGroups);
  // PrepareForStep adds gravity to the velocity, so gravity held by Bullet would count twice.
  rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  SetSleepThreshold(body, desc.sleepThreshold);
  SetConstraints(body, desc.constraints);
  SetKinematic(body, desc.kinematic);
  // Comes after SetKinematic, which sets both velocities to 0. A kinematic body takes no start
  // velocity, as its motion follows from its poses.
  if (!desc.kinematic) {
    rigid.setLinearVelocity(ToBullet(desc.velocity));
    rigid.setAngularVelocity(ToBullet(desc.angularVelocity));
  }
  return id;
}

void PhysicsBackend::Impl::DestroyBody(BodyId id) {
  BodyRecord* body = EditBody(id, "DestroyBody");
  if (body == nullptr) return;
  // The colliders outlive their body: they stay where they are and become static. The list is
  // swapped out first so that the rebuilds started by Refresh below find no colliders on the dying
  // body and do not add them to it again.
  detaching.clear();
  std::swap(detaching, body->colliders);
  // WorldPose goes through the collider's body, so the world poses are taken before any link is
  // cut. From here on the pose means a place in the world.
  for (const std::uint32_t slot : detaching) {
    ColliderRecord& collider = colliderPool.At(slot);
    collider.pose = WorldPose(collider);
  }
  for (const std::uint32_t slot : detaching) {
    colliderPool.At(slot).body = BodyId{};
    // The body's record must still be in the pool here, since Refresh rebuilds the former body of
    // a solid collider.
    Refresh(slot, id.index);
  }
  // The world holds a raw pointer to the rigid body, so it lets go of it before the body moves to
  // the spares.
  world_->removeRigidBody(body->rigid.get());
  // The compound lets go of the colliders' shapes, which may go before the spare is used.
  ClearCompound(*body->compound);
  body->children.clear();
  // body->colliders is the cleared scratch buffer that the swap above put there, so the spare gets
  // an empty list with capacity. The record is removed last, because body points into the pool.
  spareBodies.push_back(SpareBody{std::move(body->rigid), std::move(body->compound), std::move(body->colliders),
                                  std::move(body->children)});
  bodyPool.Remove(id);
}

void PhysicsBackend::Impl::Teleport(BodyRecord& body, const Pose& pose) {
  // Moves the body at once, without sweeping through what lies between. Velocities are kept, while
  // waiting MovePosition and MoveRotation targets are dropped, since they would pull the body away
  // again at the next step.
  const btTransform transform = ToBullet(Normalised(pose));
  body.rigid->setCenterOfMassTransform(transform);
  // For a kinematic body Bullet derives the velocity from interpolation pose to world pose.
  // Setting both alike keeps a jump from looking like very fast motion.
  body.rigid->setInterpolationWorldTransform(transform);
  body.movePosition.reset();
  body.moveRotation.reset();
  // A sleeping body would otherwise hang at the new place, as PrepareForStep gives gravity to
  // active bodies alone.
  if (!body.kinematic) body.rigid->activate(true);
  SyncAttached(body);
}

void PhysicsBackend::Impl::SetKinematic(BodyRecord& body, bool kinematic) {
  btRigidBody& rigid = *body.rigid;
  // Must be set before UpdateMass, which chooses Bullet's mass and flags by it. Velocities and
  // gathered forces are dropped in both directions, so a body that changes mode starts at rest.
  body.kinematic = kinematic;
  body.pending = PendingForces{};
  rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  UpdateMass(body);
  if (kinematic) {
    // Bullet moves a kinematic body from its interpolation pose to its pose; starting both equal
    // gives it no velocity until it is moved.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
  } else {
    rigid.forceActivationState(ACTIVE_TAG);
    // Starts Bullet's count towards sleep afresh, so that time gathered earlier does not put the
    // body to sleep early.
    rigid.setDeactivationTime(0.0f);
  }
}

void PhysicsBackend::Impl::SetSleepThreshold(BodyRecord& body, float threshold) {
  if (!(threshold >= 0.0f) || !std::isfinite(threshold)) {
    Log::Error("PhysicsBackend.SetSleepThreshold(): threshold {} is not a number of 0 or more, used 0", threshold);
    threshold = 0.0f;
  }
  body.sleepThreshold = threshold;
  // The threshold is kinetic energy per unit of mass, v * v / 2, so the speed is the root of twice
  // the threshold: 0.005 gives sqrt(0.01) = 0.1. The same number serves as the limit for linear
  // and for angular speed.
  const float speed = std::sqrt(2.0f * threshold);
  body.rigid->setSleepingThresholds(speed, speed);
}

void PhysicsBackend::Impl::SetConstraints(BodyRecord& body, const RigidbodyConstraints& constraints) {
  // Turns flags into factors: with only freezePositionY set, linearFactor is (1, 0, 1). The axes
  // are those of the world. A velocity the body already has along a frozen axis goes at its next
  // active step, when PrepareForStep multiplies by the same factors.
  const auto free = [](bool frozen) { return frozen ? 0.0f : 1.0f; };
  body.constraints = constraints;
  body.linearFactor = glm::vec3(free(constraints.freezePositionX), free(constraints.freezePositionY),
                                free(constraints.freezePositionZ));
  body.angularFactor = glm::vec3(free(constraints.freezeRotationX), free(constraints.freezeRotationY),
                                 free(constraints.freezeRotationZ));
  body.rigid->setLinearFactor(ToBullet(body.linearFactor));
  body.rigid->setAngularFactor(ToBullet(body.angularFactor));
}

// Has to run after a change of mass, of kinematic state, or of the enabled solid colliders and
// their poses, since the inertia depends on all of them. It reads body.children, so the compound
// must be rebuilt first.
void PhysicsBackend::Impl::UpdateMass(BodyRecord& body) {
  btRigidBody& rigid = *body.rigid;
  if (body.kinematic) {
    // Bullet marks a massless body static; a kinematic one must stay kinematic only.
    rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    // The flags come after setMassProps, which sets the static flag itself when the mass is 0.
    rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.updateInertiaTensor();
    return;
  }
  float volume = 0.0f;
  // The mass is spread over the colliders by volume, as if all had one density. With volumes 1 and
  // 3 and a mass of 8, they get 2 and 6.
  for (const std::uint32_t slot : body.children) volume += detail::ShapeVolume(colliderPool.At(slot).shape);
  glm::vec3 inertia(0.0f);
  for (const std::uint32_t slot : body.children) {
    const ColliderRecord& collider = colliderPool.At(slot);
    // When no collider has any volume the mass is split evenly, which avoids dividing by 0. The
    // list cannot be empty inside this loop.
    const float share =
        volume > 0.0f ? detail::ShapeVolume(collider.shape) / volume : 1.0f / static_cast<float>(body.children.size());
    const float mass = body.mass * share;
    const Pose pose = detail::ShapePose(collider.shape, collider.pose);
    const glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const glm::vec3 principal = detail::ShapeInertia(collider.shape, mass);
    // Turns the shape's principal inertia into the body's axes as R * I * transpose(R). A quarter
    // turn about z, for instance, swaps the x and y values.
    const glm::mat3 own =
        axes * glm::mat3(principal.x, 0, 0, 0, principal.y, 0, 0, 0, principal.z) * glm::transpose(axes);
    const glm::vec3 d = pose.position;
    // Parallel axes: only the diagonal is kept, about the body's own axes.
    const glm::vec3 shift = mass * glm::vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    inertia += glm::vec3(own[0][0], own[1][1], own[2][2]) + shift;
  }
  // Without solid colliders the body turns like a solid cube with sides of 1, whose inertia is
  // mass / 6. Bullet takes an inertia of 0 as "cannot be turned", so torque would do nothing.
  if (body.children.empty()) inertia = glm::vec3(body.mass / 6.0f);
  rigid.setMassProps(body.mass, ToBullet(inertia));
  rigid.setCollisionFlags(rigid.getCollisionFlags() &
                          ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
  // The world inverse inertia is a cached product of this inertia and the body's rotation.
  // PrepareForStep reads it for torques, so it is refreshed here.
  rigid.updateInertiaTensor();
}

void PhysicsBackend::Impl::Push(BodyRecord& body, glm::vec3 linear, glm::vec3 angular, ForceMode mode,
                                std::string_view method) {
  // Both vectors are checked before either is added, so a half broken push leaves no trace. One
  // NaN in the sums would spread to the velocity and then to the pose.
  if (!Usable(linear, method, "the force") || !Usable(angular, method, "the torque")) return;
  if (body.kinematic) return;
  body.pending.linear[ModeIndex(mode)] += linear;
  body.pending.angular[ModeIndex(mode)] += angular;
  // Needed for the push to count: PrepareForStep applies the sums to active bodies and throws
  // those of sleeping ones away. Nothing moves until the next step.
  body.rigid->activate(true);
}

// Colliders ------------------------------------------------------------------------------------

namespace {

// A Bullet shape whose bounds reach kContactOffset beyond its surface. Bullet tests a compound
// body's colliders against what they may touch by their bounds alone, and drops the cached contacts
// of one whose bounds no longer overlap: a collider resting on a surface, which the solver now and
// then leaves a hair above it, would lose its contact for a step (a runner's ground contact ended
// and began again every few dozen steps). Grown bounds keep every pair within the offset in the
// narrow phase, which decides the touch from the true distance.
template <typename Shape>
class OffsetBoundsShape final : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const override {
    Shape::getAabb(transform, aabbMin, aabbMax);
    const btVector3 offset(PhysicsBackend::kContactOffset, PhysicsBackend::kContactOffset,
                           PhysicsBackend::kContactOffset);
    aabbMin -= offset;
    aabbMax += offset;
  }
};

}  // namespace

std::unique_ptr<btCollisionShape> PhysicsBackend::Impl::MakeBulletShape(const ColliderShape& shape,
                                                                        std::uint32_t slot) {
  std::unique_ptr<btCollisionShape> made;
  // The lower limit applies to Bullet's shape alone. The record keeps the size as asked for, and
  // queries, mass and bounds work from the record.
  const float radius = std::max(shape.radius, kSmallestSize);
  switch (shape.type) {
    case ShapeType::Sphere:
      made = std::make_unique<OffsetBoundsShape<btSphereShape>>(radius);
      break;
    case ShapeType::Box: {
      const glm::vec3 half = glm::max(shape.size * 0.5f, glm::vec3(kSmallestSize));
      auto box = std::make_unique<OffsetBoundsShape<btBoxShape>>(ToBullet(half));
      // The margin is part of the box's outer size and must be smaller than the half extents. For
      // half extents of (0.5, 0.1, 0.5) it is 0.2 * 0.1 = 0.02; from a smallest half extent of 0.2
      // upwards it stays at 0.04.
      box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
      made = std::move(box);
      break;
    }
    case ShapeType::Capsule: {
      // Bullet wants the straight part between the centres of the two caps: radius 0.5 and length
      // 1 make a capsule 2 long from tip to tip. Direction 0 lies along x, 2 along z and the
      // remaining value, 1, along y.
      const float length = 2.0f * detail::CapsuleHalfSegment(shape);
      if (shape.direction == 0)
        made = std::make_unique<OffsetBoundsShape<btCapsuleShapeX>>(radius, length);
      else if (shape.direction == 2)
        made = std::make_unique<OffsetBoundsShape<btCapsuleShapeZ>>(radius, length);
      else
        made = std::make_unique<OffsetBoundsShape<btCapsuleShape>>(radius, length);
      break;
    }
  }
  // The links by which the contact hooks find their way from a shape back to the backend and the
  // collider's record. As the slot is stored in the shape, two colliders cannot share one.
  made->setUserPointer(this);
  made->setUserIndex(static_cast<int>(slot));
  return made;
}

namespace {

// Shape sizes must be finite and not negative; a wrong one is replaced, the rest kept.
ColliderShape Sanitised(ColliderShape shape, std::string_view method) {
  const ColliderShape defaults;
  bool mended = false;
  const auto mend = [&mended](float& value, float fallback) {
    if (value >= 0.0f && std::isfinite(value)) return;
    // A negative size loses its sign, so -2 becomes 2. NaN and both infinities take the default
    // instead. Several mended fields give one log line.
    value = std::isfinite(value) ? -value : fallback;
    mended = true;
  };
  mend(shape.radius, defaults.radius);
  mend(shape.height, defaults.height);
  for (int i = 0; i < 3; ++i) mend(shape.size[i], defaults.size[i]);
  if (!IsFinite(shape.centre)) {
    shape.centre = glm::vec3(0.0f);
    mended = true;
  }
  if (shape.direction < 0 || shape.direction > 2) {
    shape.direction = defaults.direction;
    mended = true;
  }
  if (mended) Log::Error("PhysicsBackend.{}(): shape has a negative or broken size or axis, mended it", method);
  return shape;
}

// Friction must be a number of 0 or more and bounciness one from 0 to 1 (more would add energy at
// each bounce); a wrong one is replaced, the rest kept.
PhysicMaterial Sanitised(PhysicMaterial material, std::string_view method) {
  const PhysicMaterial defaults;
  bool mended = false;
  const auto mend = [&mended](float& value, float fallback, float high) {
    if (value >= 0.0f && value <= high) return;
    // Out of range values go to the nearest limit: friction -0.3 becomes 0, infinite friction the
    // largest float, bounciness 1.5 becomes 1. NaN has no nearest limit and takes the default; it
    // gets here because it fails both comparisons above.
    value = std::isnan(value) ? fallback : std::clamp(value, 0.0f, high);
    mended = true;
  };
  mend(material.friction, defaults.friction, std::numeric_limits<float>::max());
  mend(material.bounciness, defaults.bounciness, 1.0f);
  for (PhysicMaterialCombine* mode : {&material.frictionCombine, &material.bounceCombine}) {
    // A value beyond the last mode would win every comparison in Combine and so override the other
    // collider's mode.
    if (*mode > PhysicMaterialCombine::Maximum) {
      *mode = PhysicMaterialCombine::Average;
      mended = true;
    }
  }
  if (mended) {
    Log::Error("PhysicsBackend.{}(): material has a friction, bounciness or combine mode out of range, mended it",
               method);
  }
  return material;
}

bool ValidLayer(int layer, std::string_view method) {
  // Layers are bit positions in a 32-bit mask, and ForEachColliderOf shifts by them, so a value
  // outside the range must not reach a record.
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::Error("PhysicsBackend.{}(): layer {} is outside 0-31, nothing done", method, layer);
  return false;
}

}  // namespace

ColliderId PhysicsBackend::Impl::CreateCollider(const ColliderDesc& desc) {
  // Checked before a slot is taken, so a refused call leaves nothing behind. A description without
  // a body is fine and makes a static collider.
  if (desc.body.IsSet() && bodyPool.Find(desc.body) == nullptr) {
    Log::Error("PhysicsBackend.CreateCollider(): unknown body, no collider created");
    return ColliderId{};
  }
  const ColliderId id = colliderPool.Add(ColliderRecord{});
  ColliderRecord& collider = colliderPool.At(id.index);
  // Copies just the description part of the record and leaves the Bullet fields at their start
  // values.
  static_cast<ColliderDesc&>(collider) = desc;
  collider.shape = Sanitised(desc.shape, "CreateCollider");
  collider.material = Sanitised(desc.material, "CreateCollider");
  collider.pose = Normalised(desc.pose);
  // Despite the log text the collider is still created, on layer 0.
  if (!ValidLayer(desc.layer, "CreateCollider")) collider.layer = 0;
  collider.sequence = nextSequence_++;
  collider.bulletShape = MakeBulletShape(collider.shape, id.index);
  // A new collider has the highest sequence so far, so adding it at the end keeps the list in
  // creation order; Attach has to search for the place.
  if (desc.body.IsSet()) bodyPool.At(desc.body.index).colliders.push_back(id.index);
  Refresh(id.index, std::nullopt);
  return id;
}

void PhysicsBackend::Impl::DestroyCollider(ColliderId id) {
  ColliderRecord* collider = EditCollider(id, "DestroyCollider");
  if (collider == nullptr) return;
  std::optional<std::uint32_t> former;
  if (collider->body.IsSet()) {
    former = collider->body.index;
    // Off the list before Refresh runs, so that the body's rebuild no longer picks it up. Being
    // disabled as well, it gets no object of its own either.
    std::erase(bodyPool.At(*former).colliders, id.index);
  }
  collider->enabled = false;
  Refresh(id.index, former);
  filter.ForgetCollider(collider->sequence);
  // Frees the Bullet shape along with the record, so it must come after Refresh has taken the
  // shape out of the world or the compound.
  colliderPool.Remove(id);
}

void PhysicsBackend::Impl::Attach(ColliderId id, BodyId bodyId, const Pose& localPose) {
  ColliderRecord* collider = EditCollider(id, "AttachCollider");
  BodyRecord* body = EditBody(bodyId, "AttachCollider");
  // Both handles are looked up before this test, so a call with two bad ones logs both.
  if (collider == nullptr || body == nullptr) return;
  std::optional<std::uint32_t> former;
  if (collider->body.IsSet()) {
    former = collider->body.index;
    std::erase(bodyPool.At(*former).colliders, id.index);
  }
  collider->body = bodyId;
  collider->pose = Normalised(localPose);
  // Finds the place by sequence, so the list stays in creation order whatever the order of
  // attaching. A collider with sequence 3 goes between those with 2 and 5. If it was already on
  // this body, it was taken out above and so is not listed twice.
  const auto place = std::lower_bound(
      body->colliders.begin(), body->colliders.end(), collider->sequence,
      [this](std::uint32_t slot, std::uint64_t sequence) { return colliderPool.At(slot).sequence < sequence; });
  body->colliders.insert(place, id.index);
  Refresh(id.index, former);
}

void PhysicsBackend::Impl::Detach(ColliderId id) {
  ColliderRecord* collider = EditCollider(id, "DetachCollider");
  if (collider == nullptr || !collider->body.IsSet()) return;
  const std::uint32_t former = collider->body.index;
  // The pose changes its meaning from local to world here, so it must be worked out while the body
  // is still set. The collider stays in place and turns static.
  collider->pose = WorldPose(*collider);
  std::erase(bodyPool.At(former).colliders, id.index);
  collider->body = BodyId{};
  Refresh(id.index, former);
}

void PhysicsBackend::Impl::AddOwnObject(std::uint32_t slot) {
  ColliderRecord& collider = colliderPool.At(slot);
  if (!collider.object) collider.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.object;
  object.setCollisionShape(collider.bulletShape.get());
  // Triggers on moving bodies are flagged static too: Bullet does not move them, SyncAttached
  // does. CF_NO_CONTACT_RESPONSE lets Bullet find a trigger's contacts without the solver pushing
  // anything apart.
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setUserPointer(this);
  object.setUserIndex(static_cast<int>(slot));
  // Ties a trigger to its body, so PairFilter keeps the two from meeting. It has to be set before
  // the object is added, and a change of body means removing and adding it again, as Refresh does.
  object.setUserIndex2(collider.body.IsSet() ? static_cast<int>(collider.body.index) : -1);
  object.setWorldTransform(ToBullet(detail::ShapePose(collider.shape, WorldPose(collider))));
  world_->addCollisionObject(&object, kAllGroups, kAllGroups);
  collider.inWorld = true;
}

void PhysicsBackend::Impl::Refresh(std::uint32_t slot, std::optional<std::uint32_t> formerBody) {
  ColliderRecord& collider = colliderPool.At(slot);
  // Noted before the index is reset, because it tells whether the former body's compound still
  // holds this shape. Callers change the record and the bodies' collider lists first and call this
  // last.
  const bool wasChild = collider.childIndex >= 0;
  collider.childIndex = -1;
  if (collider.inWorld) {
    world_->removeCollisionObject(collider.object.get());
    collider.inWorld = false;
  }
  // Decides where the collider goes: enabled and solid on a body makes it a child of the compound;
  // enabled otherwise, static or trigger, gives it its own object; disabled leaves it in neither.
  const bool child = collider.enabled && !collider.trigger && collider.body.IsSet();
  if (collider.enabled && !child) AddOwnObject(slot);
  const std::optional<std::uint32_t> body =
      collider.body.IsSet() ? std::optional<std::uint32_t>(collider.body.index) : std::nullopt;
  if (wasChild && formerBody) RebuildShape(*formerBody);
  // A collider moved from body 2 to body 5 rebuilds both. One that stays a child of the same body
  // was already put back by the line above, so the body is not rebuilt twice.
  if (child && !(wasChild && formerBody == body)) RebuildShape(*body);
}

void PhysicsBackend::Impl::RebuildShape(std::uint32_t bodySlot) {
  BodyRecord& body = bodyPool.At(bodySlot);
  // The compound is refilled in place: Bullet's cached pairs of the body go first, as they may
  // refer to its old children.
  ForgetPairs(body.rigid.get());
  btCompoundShape& compound = *body.compound;
  ClearCompound(compound);
  body.children.clear();
  for (const std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = colliderPool.At(slot);
    collider.childIndex = -1;
    if (!collider.enabled || collider.trigger) continue;
    // The index, the compound's child order and the order of children must agree, since
    // ColliderSlotOf turns the child index in a contact point back into a slot through this list.
    collider.childIndex = static_cast<int>(body.children.size());
    compound.addChildShape(ToBullet(detail::ShapePose(collider.shape, collider.pose)), collider.bulletShape.get());
    body.children.push_back(slot);
  }
  compound.recalculateLocalAabb();
  // Asked after the loop, when children is complete. With a direct shape the body's pose is the
  // collider's pose, which holds only for a single child at identity.
  body.direct = WantsDirectShape(body);
  body.rigid->setCollisionShape(body.direct ? colliderPool.At(body.children[0]).bulletShape.get() : &compound);
  ForgetPairs(body.rigid.get());
  world_->updateSingleAabb(body.rigid.get());
  // A collider that comes or goes changes how the mass is spread, and so the inertia.
  UpdateMass(body);
}

bool PhysicsBackend::Impl::WantsDirectShape(const BodyRecord& body) const {
  if (body.children.size() != 1) return false;
  const ColliderRecord& collider = colliderPool.At(body.children[0]);
  return IsIdentity(detail::ShapePose(collider.shape, collider.pose));
}

void PhysicsBackend::Impl::SetColliderPose(std::uint32_t slot, const Pose& pose) {
  ColliderRecord& collider = colliderPool.At(slot);
  collider.pose = Normalised(pose);
  if (collider.childIndex >= 0) {
    BodyRecord& body = bodyPool.At(collider.body.index);
    // Moving the one collider of a body off its origin, or back onto it, changes whether the body
    // can use the shape directly. That swaps the body's shape, which takes a full rebuild.
    if (WantsDirectShape(body) != body.direct) {
      RebuildShape(collider.body.index);
      return;
    }
    // Moving a child in place keeps Bullet's cached contacts, which matters for children that
    // animation moves every step.
    body.compound->updateChildTransform(collider.childIndex,
                                        ToBullet(detail::ShapePose(collider.shape, collider.pose)));
    world_->updateSingleAabb(body.rigid.get());
    UpdateMass(body);
  } else if (collider.inWorld) {
    collider.object->setWorldTransform(ToBullet(detail::ShapePose(collider.shape, WorldPose(collider))));
    world_->updateSingleAabb(collider.object.get());
  }
}

void PhysicsBackend::Impl::SetShape(std::uint32_t slot, const ColliderShape& shape) {
  ColliderRecord& collider = colliderPool.At(slot);
  collider.shape = Sanitised(shape, "SetShape");
  // The old shape lives until Bullet has let go of it.
  const std::unique_ptr<btCollisionShape> old = std::move(collider.bulletShape);
  collider.bulletShape = MakeBulletShape(collider.shape, slot);
  const std::optional<std::uint32_t> body =
      collider.body.IsSet() ? std::optional<std::uint32_t>(collider.body.index) : std::nullopt;
  // The body is passed as its own former body, because the collider does not change sides. For a
  // solid child this leads to one rebuild with the new shape; a separate object is taken out and
  // added again with it.
  Refresh(slot, body);
}

void PhysicsBackend::Impl::SetLayer(std::uint32_t slot, int layer) {
  ColliderRecord& collider = colliderPool.At(slot);
  if (collider.layer == layer) return;
  collider.layer = layer;
  // For a solid collider on a body this drops the cached contacts of the whole body, as Bullet
  // keeps them per object. Queries need no such step; they read the layer from the record each
  // time.
  ForgetPairs(ObjectOf(collider));
}

void PhysicsBackend::Impl::SetMaterial(std::uint32_t slot, const PhysicMaterial& material) {
  ColliderRecord& collider = colliderPool.At(slot);
  // Bullet combines the surfaces again each time it refreshes a contact point, so touching pairs
  // take the change at the next step.
  collider.material = Sanitised(material, "SetColliderMaterial");
}

void PhysicsBackend::Impl::SetLayersCollide(int layerA, int layerB, bool collide) {
  // Pairs of these two layers can be anywhere in the world, so all cached contacts go, but only
  // when the filter answers true.
  if (filter.SetLayersCollide(layerA, layerB, collide)) ForgetAllPairs();
}

void PhysicsBackend::Impl::IgnorePair(std::uint32_t slotA, std::uint32_t slotB, bool ignore) {
  const ColliderRecord& a = colliderPool.At(slotA);
  const ColliderRecord& b = colliderPool.At(slotB);
  // Ignored pairs are kept by sequence and not by slot, so the entry belongs to these very
  // colliders. DestroyCollider removes it through ForgetCollider.
  if (!filter.SetIgnored(a.sequence, b.sequence, ignore)) return;
  ForgetPairs(ObjectOf(a));
  ForgetPairs(ObjectOf(b));
}

// The Bullet object that carries the collider's contacts: its own, or its body's when it is a
// child. Null means it is disabled, which ForgetPairs accepts.
btCollisionObject* PhysicsBackend::Impl::ObjectOf(const ColliderRecord& collider) const {
  if (collider.inWorld) return collider.object.get();
  if (collider.childIndex >= 0) return bodyPool.At(collider.body.index).rigid.get();
  return nullptr;
}

void PhysicsBackend::Impl::ForgetPairs(btCollisionObject* object) {
  if (object == nullptr || object->getBroadphaseHandle() == nullptr) return;
  // Frees the cached algorithms and contacts of the object's pairs but keeps the pairs, so the
  // next step tests them again from scratch.
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsBackend::Impl::ForgetAllPairs() {
  btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  // Cleaning a pair leaves it in the array, so the size does not change under the loop.
  for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], dispatcher_.get());
}

// Contact gates --------------------------------------------------------------------------------

bool PhysicsBackend::Impl::ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
  const int bodyA = a.getUserIndex2();
  const int bodyB = b.getUserIndex2();
  // The same rule as in PairFilter, by the body slots in user index 2.
  if ((bodyA < 0 && bodyB < 0) || bodyA == bodyB) return false;
  const BodyRecord* recordA = bodyA >= 0 ? &bodyPool.At(static_cast<std::uint32_t>(bodyA)) : nullptr;
  const BodyRecord* recordB = bodyB >= 0 ? &bodyPool.At(static_cast<std::uint32_t>(bodyB)) : nullptr;
  if ((recordA != nullptr && !recordA->detectCollisions) || (recordB != nullptr && !recordB->detectCollisions)) {
    return false;
  }
  const int colliderA = SoleColliderOf(a);
  const int colliderB = SoleColliderOf(b);
  const bool trigger =
      (colliderA >= 0 && ColliderAt(colliderA).trigger) || (colliderB >= 0 && ColliderAt(colliderB).trigger);
  const bool dynamic = (recordA != nullptr && !recordA->kinematic) || (recordB != nullptr && !recordB->kinematic);
  // Two bodies that physics cannot push have no use for a contact, but a trigger still has to
  // notice them. A kinematic body passes through a static wall without contact, and is still seen
  // by a static trigger.
  if (!trigger && !dynamic) return false;
  // A compound's colliders are gated one by one in ChildPairMayTouch.
  return colliderA < 0 || colliderB < 0 || CollidersMayTouch(colliderA, colliderB);
}

bool PhysicsBackend::Impl::CollidersMayTouch(int slotA, int slotB) const {
  const ColliderRecord& a = ColliderAt(slotA);
  const ColliderRecord& b = ColliderAt(slotB);
  // Covers layers and ignored pairs and nothing else. The same test is used for whole objects, for
  // compound children and once more when contacts are collected.
  return filter.Allows(a.layer, a.sequence, b.layer, b.sequence);
}

// Stepping -------------------------------------------------------------------------------------

void PhysicsBackend::Impl::SyncAttached(BodyRecord& body) {
  const btTransform& transform = body.rigid->getWorldTransform();
  for (const std::uint32_t slot : body.colliders) {
    ColliderRecord& collider = colliderPool.At(slot);
    // Solid colliders move with the body through its shape. Those with an object of their own, the
    // triggers, have to be placed by hand whenever the body moves.
    if (!collider.inWorld) continue;
    collider.object->setWorldTransform(transform * ToBullet(detail::ShapePose(collider.shape, collider.pose)));
    world_->updateSingleAabb(collider.object.get());
  }
  world_->updateSingleAabb(body.rigid.get());
}

// Turns what was asked for since the last step into poses and velocities for Bullet: first waiting
// moves, then forces, gravity and drag. It ends by clearing the sums, so a force acts for one
// step.
void PhysicsBackend::Impl::PrepareForStep(BodyRecord& body, float dt) {
  btRigidBody& rigid = *body.rigid;
  const bool moved = body.movePosition || body.moveRotation;
  if (moved) {
    // Starts from the current transform, so a call to MovePosition alone keeps the rotation, and
    // the other way round.
    btTransform target = rigid.getWorldTransform();
    if (body.movePosition) target.setOrigin(ToBullet(*body.movePosition));
    if (body.moveRotation) target.setRotation(ToBullet(*body.moveRotation));
    body.movePosition.reset();
    body.moveRotation.reset();
    if (body.kinematic) {
      // The interpolation pose keeps where the body was; Bullet derives its velocity from the two.
      rigid.setWorldTransform(target);
    } else {
      // A dynamic body is put at the target directly and keeps its velocity; the move itself adds
      // none.
      rigid.setCenterOfMassTransform(target);
      rigid.activate(true);
    }
  }
  if (body.kinematic) {
    btVector3 linear;
    btVector3 angular;
    // Distance over time between the two poses: a move of 0.1 in a step of 0.02 s gives a speed of
    // 5. This value is for the contact events; Bullet works out its own for the solver.
    btTransformUtil::calculateVelocity(rigid.getInterpolationWorldTransform(), rigid.getWorldTransform(), dt, linear,
                                       angular);
    body.stepVelocity = FromBullet(linear);
  } else if (rigid.isActive()) {
    const auto& linear = body.pending.linear;
    const auto& angular = body.pending.angular;
    const float inverseMass = 1.0f / body.mass;
    // Force is divided by mass, while acceleration and gravity are not. For mass 2 and dt 0.02, a
    // value of 10 adds 0.1 to the velocity as Force, 0.2 as Acceleration, 5 as Impulse and 10 as
    // VelocityChange.
    const glm::vec3 acceleration = linear[ModeIndex(ForceMode::Force)] * inverseMass +
                                   linear[ModeIndex(ForceMode::Acceleration)] +
                                   (body.useGravity ? gravity : glm::vec3(0.0f));
    glm::vec3 velocity = FromBullet(rigid.getLinearVelocity()) + acceleration * dt +
                         linear[ModeIndex(ForceMode::Impulse)] * inverseMass +
                         linear[ModeIndex(ForceMode::VelocityChange)];
    // Frozen axes keep no velocity: the solver, scaled by the same factors, adds none to them.
    velocity = velocity / (1.0f + body.drag * dt) * body.linearFactor;
    const glm::vec3 angularMomentum =
        angular[ModeIndex(ForceMode::Force)] * dt + angular[ModeIndex(ForceMode::Impulse)];
    glm::vec3 angularVelocity = FromBullet(rigid.getAngularVelocity()) +
                                FromBullet(rigid.getInvInertiaTensorWorld() * ToBullet(angularMomentum)) +
                                angular[ModeIndex(ForceMode::Acceleration)] * dt +
                                angular[ModeIndex(ForceMode::VelocityChange)];
    angularVelocity = angularVelocity / (1.0f + body.angularDrag * dt) * body.angularFactor;
    rigid.setLinearVelocity(ToBullet(velocity));
    rigid.setAngularVelocity(ToBullet(angularVelocity));
    // The velocity after forces and drag but before the solver, so events can tell how hard two
    // bodies met and not how they parted.
    body.stepVelocity = velocity;
  } else {
    body.stepVelocity = glm::vec3(0.0f);
  }
  // Cleared for sleeping and kinematic bodies too, so that nothing old is let loose when they wake
  // or change mode.
  body.pending = PendingForces{};
  body.awakeInStep = rigid.isActive();
  // Brings the triggers to the new pose before Bullet looks for contacts in this step.
  if (moved) SyncAttached(body);
}

void PhysicsBackend::Impl::Step(float dt) {
  bodyPool.ForEach([this, dt](std::uint32_t, BodyRecord& body) { PrepareForStep(body, dt); });
  // With 0 as the number of substeps Bullet makes exactly one step of dt and saves up no left-over
  // time. Splitting frame time into steps is up to the caller.
  world_->stepSimulation(dt, 0, dt);
  bodyPool.ForEach([this](std::uint32_t, BodyRecord& body) {
    // Bullet has moved the bodies by now, and their triggers follow. Bodies asleep as the step
    // began are passed over.
    if (body.awakeInStep) SyncAttached(body);
  });
  CollectContacts();
}

int PhysicsBackend::Impl::SoleColliderOf(const btCollisionObject& object) const {
  // Three cases: an object of a single collider names it itself, a direct body stands for its one
  // child, and a compound body has no single answer. Direct is set just when there is exactly one
  // child, so children[0] exists.
  if (object.getUserIndex() >= 0) return object.getUserIndex();
  const int body = object.getUserIndex2();
  if (body < 0) return -1;
  const BodyRecord& record = bodyPool.At(static_cast<std::uint32_t>(body));
  return record.direct ? static_cast<int>(record.children[0]) : -1;
}

int PhysicsBackend::Impl::ColliderSlotOf(const btCollisionObject& object, int childIndex) const {
  if (object.getUserPointer() != this) return -1;
  // Comes before the child index is looked at, because that index means nothing for an object that
  // is not a compound.
  if (const int sole = SoleColliderOf(object); sole >= 0) return sole;
  const int body = object.getUserIndex2();
  if (body < 0) return -1;
  const std::vector<std::uint32_t>& children = bodyPool.At(static_cast<std::uint32_t>(body)).children;
  // Bullet uses -1 for no child, and such a point cannot be traced to a collider. CollectContacts
  // skips it.
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return -1;
  return static_cast<int>(children[static_cast<std::size_t>(childIndex)]);
}

detail::ContactSide PhysicsBackend::Impl::SideOf(int slot) const {
  const ColliderRecord& collider = ColliderAt(slot);
  detail::ContactSide side;
  side.collider = colliderPool.IdAt(static_cast<std::uint32_t>(slot));
  side.body = collider.body;
  side.colliderUser = collider.user;
  // A static collider has no body, so its user value for the body is 0.
  side.bodyUser = collider.body.IsSet() ? bodyPool.At(collider.body.index).user : 0;
  side.sequence = collider.sequence;
  return side;
}

// Goes through Bullet's contact manifolds after the step and tells the tracker which pairs touch.
// The observations must lie between BeginStep and FinishStep.
void PhysicsBackend::Impl::CollectContacts() {
  tracker.BeginStep();
  std::vector<ContactPointData>& points = manifoldPoints_;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject& object0 = *manifold->getBody0();
    const btCollisionObject& object1 = *manifold->getBody1();
    // A manifold holds one pair of colliders (compound children each get their own), but the
    // points are read one by one in case Bullet ever mixes them.
    int pairSlot0 = -1;
    int pairSlot1 = -1;
    bool trigger = false;
    // Hands over the pair gathered so far. A trigger pair is reported without points, a solid pair
    // when at least one point remained. Setting pairSlot0 to -1 marks that nothing is gathered, so
    // a second call reports nothing twice.
    const auto flush = [&] {
      if (pairSlot0 >= 0 && (trigger || !points.empty())) {
        tracker.Observe(SideOf(pairSlot0), SideOf(pairSlot1), trigger ? ContactKind::Trigger : ContactKind::Collision,
                        points);
      }
      points.clear();
      pairSlot0 = -1;
    };
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      const int slot0 = ColliderSlotOf(object0, point.m_index0);
      const int slot1 = ColliderSlotOf(object1, point.m_index1);
      // Asked again here because a manifold may hold points between colliders that the gates no
      // longer let touch.
      if (slot0 < 0 || slot1 < 0 || !CollidersMayTouch(slot0, slot1)) continue;
      const bool pointTrigger = ColliderAt(slot0).trigger || ColliderAt(slot1).trigger;
      const float separation = point.getDistance();
      // A trigger counts as entered when the shapes really meet, at a separation of 0 or less.
      // Solid colliders also count with a small gap, up to the offset by which OffsetBoundsShape
      // grows their bounds, so a resting contact does not flicker.
      if (separation > (pointTrigger ? 0.0f : kContactOffset)) continue;
      if (slot0 != pairSlot0 || slot1 != pairSlot1) {
        flush();
        pairSlot0 = slot0;
        pairSlot1 = slot1;
        trigger = pointTrigger;
      }
      if (trigger) continue;
      ContactPointData contact;
      // The point halfway between the two surfaces, which differ by the separation.
      contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      contact.normal = FromBullet(point.m_normalWorldOnB);  // from object 1 towards object 0
      contact.separation = separation;
      points.push_back(contact);
    }
    // The last pair is not followed by a change of pair, so it is handed over here.
    flush();
  }
  // Gives the tracker velocities by body. An id that finds no body counts as standing still.
  tracker.FinishStep([this](BodyId id) {
    const BodyRecord* body = bodyPool.Find(id);
    return body != nullptr ? body->stepVelocity : glm::vec3(0.0f);
  });
}

// Queries --------------------------------------------------------------------------------------

template <typename Visit>
void PhysicsBackend::Impl::ForEachColliderOf(const btCollisionObject& object, const QueryFilter& queryFilter,
                                             const Visit& visit) const {
  if (object.getUserPointer() != this) return;
  const auto consider = [&](std::uint32_t slot) {
    const ColliderRecord& collider = colliderPool.At(slot);
    // Moves the collider's layer bit to the lowest place: layer 2 with mask 4 gives (4 >> 2) & 1 =
    // 1 and passes. These filters are cheap and come before any geometry.
    if (((queryFilter.layerMask >> collider.layer) & 1u) == 0) return;
    if (collider.trigger && !queryFilter.includeTriggers) return;
    visit(slot, collider);
  };
  if (object.getUserIndex() >= 0) {
    consider(static_cast<std::uint32_t>(object.getUserIndex()));
    return;
  }
  // The list has the one collider of a direct body too, so no special case is needed. A body's
  // triggers are not in it; they come as objects of their own.
  for (const std::uint32_t slot : bodyPool.At(static_cast<std::uint32_t>(object.getUserIndex2())).children) {
    consider(slot);
  }
}

void PhysicsBackend::Impl::CastObject(const btCollisionObject& object, const CastQuery& query,
                                      CastSink& sink) const {
  ForEachColliderOf(object, query.filter, [&](std::uint32_t slot, const ColliderRecord& collider) {
    // Tests the exact shape from the record and not Bullet's shape, so margins, minimum sizes and
    // grown bounds do not show in the answer. The broadphase just picks the candidates.
    const detail::PlacedShape shape = detail::PlaceShape(collider.shape, WorldPose(collider));
    const std::optional<detail::CastHit> hit =
        detail::Cast(shape, query.origin, query.direction, query.radius, query.maxDistance);
    if (!hit) return;
    OrderedHit ordered;
    ordered.hit.point = hit->point;
    ordered.hit.normal = hit->normal;
    ordered.hit.distance = hit->distance;
    ordered.hit.collider = colliderPool.IdAt(slot);
    ordered.hit.body = collider.body;
    ordered.hit.colliderUser = collider.user;
    ordered.sequence = collider.sequence;
    // Asked last, so the caller's test sees real hits alone. In a first-hit cast it may still be
    // asked about hits that turn out not to be the nearest.
    if (query.filter.accept != nullptr && !query.filter.accept(query.filter.acceptContext, collider.user)) return;
    sink.Add(ordered);
  });
}

class PhysicsBackend::Impl::RayCollector : public btBroadphaseRayCallback {
 public:
  RayCollector(const Impl& owner, const CastQuery& query, CastSink& sink, btVector3 from, btVector3 to)
      : owner_(owner), query_(query), sink_(sink) {
    // Bullet's tree test reads these base class fields, so they must be set before the ray test
    // starts. The segment needs some length for the division, which Prepare provides.
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // For a direction of (0, 0, -1) the inverse is (large, large, -1) and the signs are 0, 0, 1.
      // The large number stands in for a division by 0 on axes along which the ray does not move.
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // An object whose box begins beyond the nearest hit so far cannot hold the first one.
    if (!sink_.MayBeFirst(EntryDistance(*proxy))) return true;
    owner_.CastObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject), query_, sink_);
    return true;
  }

 private:
  [[nodiscard]] float EntryDistance(const btBroadphaseProxy& proxy) const {
    // Growing the box by the radius turns the swept sphere into a ray. From the origin along x
    // with radius 1, a box that begins at x = 4 is entered at 3. A start inside gives 0.
    const glm::vec3 low = FromBullet(proxy.m_aabbMin) - glm::vec3(query_.radius);
    const glm::vec3 high = FromBullet(proxy.m_aabbMax) + glm::vec3(query_.radius);
    float enter = 0.0f;
    for (int i = 0; i < 3; ++i) {
      // An axis without motion sets no limit. The answer may then be too small but not too large,
      // so no object that matters is skipped.
      if (query_.direction[i] == 0.0f) continue;
      const float t1 = (low[i] - query_.origin[i]) / query_.direction[i];
      const float t2 = (high[i] - query_.origin[i]) / query_.direction[i];
      enter = std::max(enter, std::min(t1, t2));
    }
    return enter;
  }

  const Impl& owner_;
  const CastQuery& query_;
  CastSink& sink_;
};

class PhysicsBackend::Impl::BoxCollector : public btBroadphaseAabbCallback {
 public:
  BoxCollector(const Impl& owner, glm::vec3 centre, float radius, QueryFilter filter, std::vector<OrderedHit>& found)
      : owner_(owner), centre_(centre), radius_(radius), filter_(filter), found_(found) {}
  bool process(const btBroadphaseProxy* proxy) override {
    owner_.ForEachColliderOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_,
                             [this](std::uint32_t slot, const ColliderRecord& collider) {
                               const detail::PlacedShape shape =
                                   detail::PlaceShape(collider.shape, owner_.WorldPose(collider));
                               // The broadphase compared bounding boxes only, so the corners of
                               // the sphere's box still have to be ruled out.
                               if (!detail::OverlapsSphere(shape, centre_, radius_)) return;
                               if (filter_.accept != nullptr && !filter_.accept(filter_.acceptContext, collider.user)) {
                                 return;
                               }
                               OrderedHit entry;
                               entry.hit.collider = owner_.colliderPool.IdAt(slot);
                               // Distance stays 0 and is not used; Overlap sorts by sequence
                               // alone.
                               entry.sequence = collider.sequence;
                               found_.push_back(entry);
                             });
    return true;
  }

 private:
  const Impl& owner_;
  glm::vec3 centre_;
  float radius_;
  QueryFilter filter_;
  std::vector<OrderedHit>& found_;
};

namespace {

// How far along the ray it leaves the box; negative when it never meets it.
float ExitDistance(glm::vec3 origin, glm::vec3 direction, glm::vec3 low, glm::vec3 high) {
  // Narrows the stretch of the ray inside the box axis by axis. From x = -5 along +x through a box
  // from -1 to 1 it is 4 to 6, so the answer is 6. From inside, enter stays 0.
  float enter = 0.0f;
  float exit = kInfiniteDistance;
  for (int i = 0; i < 3; ++i) {
    if (direction[i] == 0.0f) {
      // Without motion on this axis the ray stays outside for good if it starts outside.
      if (origin[i] < low[i] || origin[i] > high[i]) return -1.0f;
      continue;
    }
    const float t1 = (low[i] - origin[i]) / direction[i];
    const float t2 = (high[i] - origin[i]) / direction[i];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
  }
  // A box wholly behind the origin has exit below 0 while enter is at least 0, so it counts as
  // missed.
  return enter <= exit ? exit : -1.0f;
}

}  // namespace

bool PhysicsBackend::Impl::Prepare(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                   QueryFilter queryFilter, CastQuery& query, btVector3& from, btVector3& to) const {
  const float length = glm::length(direction);
  // The comparisons are negated so that NaN fails them. An infinite maxDistance passes; a zero
  // direction and a negative distance do not.
  if (!(length > 0.0f) || !std::isfinite(length) || !IsFinite(origin) || !(maxDistance >= 0.0f)) return false;
  // Dividing by the length makes (0, 0, 10) cast the same ray as (0, 0, 1), with hit distances in
  // world units.
  query = CastQuery{origin, direction / length, radius, maxDistance, queryFilter};
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  const glm::vec3 padding(radius + kWorldPadding);
  // Shortens an endless ray to something finite. For a ray with no limit and a world whose bounds
  // end 50 ahead, the reach is 51: the bounds plus kWorldPadding. A sphere's radius is added as
  // well, so that hits at the rim are kept.
  const float reach = std::min(
      maxDistance, ExitDistance(origin, query.direction, FromBullet(low) - padding, FromBullet(high) + padding));
  if (reach < 0.0f) return false;
  // Bullet wants a segment of some length even for a cast that can only hit at its start.
  from = ToBullet(origin);
  // The segment may be longer than maxDistance, but query.maxDistance still limits the hits in
  // CastObject.
  to = ToBullet(origin + query.direction * std::max(reach, kWorldPadding));
  return true;
}

void PhysicsBackend::Impl::RunCast(const CastQuery& query, btVector3 from, btVector3 to, CastSink& sink) const {
  RayCollector collector(*this, query, sink, from, to);
  const float r = query.radius;
  // The box around the sphere makes the broadphase also report objects that the middle ray misses
  // but the sphere could touch.
  broadphase_->rayTest(from, to, collector, btVector3(-r, -r, -r), btVector3(r, r, r));
}

void PhysicsBackend::Impl::Cast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                QueryFilter queryFilter, std::vector<QueryHit>& hits) const {
  // Cleared before anything can fail, so a refused cast leaves an empty list and not the hits of
  // an earlier call.
  hits.clear();
  CastQuery query;
  btVector3 from;
  btVector3 to;
  if (!Prepare(origin, radius, direction, maxDistance, queryFilter, query, from, to)) return;
  orderedHits_.clear();
  CastSink sink;
  sink.all = &orderedHits_;
  RunCast(query, from, to, sink);
  std::sort(orderedHits_.begin(), orderedHits_.end(), [](const OrderedHit& a, const OrderedHit& b) {
    // Sequences are unique, so equal distances still have one fixed order and the same scene gives
    // the same list every time.
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.sequence < b.sequence;
  });
  hits.reserve(orderedHits_.size());
  for (const OrderedHit& ordered : orderedHits_) hits.push_back(ordered.hit);
}

std::optional<QueryHit> PhysicsBackend::Impl::CastFirst(glm::vec3 origin, float radius, glm::vec3 direction,
                                                        float maxDistance, QueryFilter queryFilter) const {
  CastQuery query;
  btVector3 from;
  btVector3 to;
  if (!Prepare(origin, radius, direction, maxDistance, queryFilter, query, from, to)) return std::nullopt;
  // Without a list the sink keeps the best hit alone and lets the collector skip far objects. It
  // uses the same order as the sort in Cast, so both agree on the first hit.
  CastSink sink;
  RunCast(query, from, to, sink);
  if (!sink.first) return std::nullopt;
  return sink.first->hit;
}

void PhysicsBackend::Impl::Overlap(glm::vec3 centre, float radius, QueryFilter queryFilter,
                                   std::vector<ColliderId>& colliders) const {
  colliders.clear();
  if (!IsFinite(centre) || !std::isfinite(radius)) return;
  // A negative radius counts as 0 and asks for the colliders at that point. A centre or radius
  // that is not finite finds nothing.
  radius = std::max(radius, 0.0f);
  orderedHits_.clear();
  BoxCollector collector(*this, centre, radius, queryFilter, orderedHits_);
  broadphase_->aabbTest(ToBullet(centre - glm::vec3(radius)), ToBullet(centre + glm::vec3(radius)), collector);
  // The broadphase order depends on its tree, so the result is put into creation order.
  std::sort(orderedHits_.begin(), orderedHits_.end(),
            [](const OrderedHit& a, const OrderedHit& b) { return a.sequence < b.sequence; });
  colliders.reserve(orderedHits_.size());
  for (const OrderedHit& entry : orderedHits_) colliders.push_back(entry.hit.collider);
}

// The public face ------------------------------------------------------------------------------

namespace {

float UsableRadius(float radius) {
  // A broken radius still gives an answer, that of a plain ray; -1 and NaN both become 0.
  if (radius >= 0.0f && std::isfinite(radius)) return radius;
  Log::Error("PhysicsBackend.SphereCast(): radius {} is not a number of 0 or more, cast a ray", radius);
  return 0.0f;
}

}  // namespace

PhysicsBackend::PhysicsBackend() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsBackend::~PhysicsBackend() = default;

void PhysicsBackend::SetGravity(glm::vec3 gravity) {
  if (!IsFinite(gravity)) {
    Log::Error("PhysicsBackend.SetGravity(): gravity is not finite, kept the old one");
    return;
  }
  // Read by PrepareForStep at the next step. Sleeping bodies are not woken, and they feel the new
  // gravity once something else wakes them.
  impl_->gravity = gravity;
}

glm::vec3 PhysicsBackend::Gravity() const { return impl_->gravity; }

void PhysicsBackend::Step(float dt) {
  // Kinematic velocities are divided by dt, so 0 has to be kept out as well as NaN and negative
  // values.
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    Log::Error("PhysicsBackend.Step(): step of {} s is not a positive number, nothing stepped", dt);
    return;
  }
  impl_->Step(dt);
}

std::span<const ContactEvent> PhysicsBackend::Events() const { return impl_->tracker.Events(); }

std::span<const ContactPointData> PhysicsBackend::ContactPoints(const ContactEvent& event) const {
  return impl_->tracker.Points(event);
}

void PhysicsBackend::SetLayersCollide(int layerA, int layerB, bool collide) {
  if (ValidLayer(layerA, "SetLayersCollide") && ValidLayer(layerB, "SetLayersCollide")) {
    impl_->SetLayersCollide(layerA, layerB, collide);
  }
}

bool PhysicsBackend::LayersCollide(int layerA, int layerB) const {
  if (!ValidLayer(layerA, "LayersCollide") || !ValidLayer(layerB, "LayersCollide")) return false;
  return impl_->filter.LayersCollide(layerA, layerB);
}

void PhysicsBackend::IgnorePair(ColliderId a, ColliderId b, bool ignore) {
  const ColliderRecord* first = impl_->EditCollider(a, "IgnorePair");
  const ColliderRecord* second = impl_->EditCollider(b, "IgnorePair");
  // Both lookups ran before this, so each unknown handle gets its own log line.
  if (first != nullptr && second != nullptr) impl_->IgnorePair(a.index, b.index, ignore);
}

bool PhysicsBackend::IsPairIgnored(ColliderId a, ColliderId b) const {
  const ColliderRecord* first = impl_->ReadCollider(a, "IsPairIgnored");
  const ColliderRecord* second = impl_->ReadCollider(b, "IsPairIgnored");
  return first != nullptr && second != nullptr && impl_->filter.IsIgnored(first->sequence, second->sequence);
}

BodyId PhysicsBackend::CreateBody(const BodyDesc& desc) { return impl_->CreateBody(desc); }
void PhysicsBackend::DestroyBody(BodyId body) { impl_->DestroyBody(body); }
bool PhysicsBackend::HasBody(BodyId body) const { return impl_->bodyPool.Find(body) != nullptr; }

std::uint64_t PhysicsBackend::BodyUser(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "BodyUser");
  return body != nullptr ? body->user : 0;
}

Pose PhysicsBackend::BodyPose(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "BodyPose");
  return body != nullptr ? impl_->BodyPose(*body) : Pose{};
}

void PhysicsBackend::Teleport(BodyId id, const Pose& pose) {
  BodyRecord* body = impl_->EditBody(id, "Teleport");
  if (body == nullptr) return;
  if (!Usable(pose.position, "Teleport", "position")) return;
  impl_->Teleport(*body, pose);
}

void PhysicsBackend::MovePosition(BodyId id, glm::vec3 position) {
  BodyRecord* body = impl_->EditBody(id, "MovePosition");
  if (body == nullptr) return;
  if (!Usable(position, "MovePosition", "position")) return;
  // Stored for the next step, so BodyPose goes on answering the old place until then.
  body->movePosition = position;
}

void PhysicsBackend::MoveRotation(BodyId id, const glm::quat& rotation) {
  if (BodyRecord* body = impl_->EditBody(id, "MoveRotation")) body->moveRotation = Normalised(rotation);
}

// Unlike MovePosition this takes effect at once, so queries made before the step already see the
// new pose. Several calls between two steps add up to one motion, from where the last step left
// the body to the final pose.
void PhysicsBackend::SetKinematicPose(BodyId id, const Pose& pose) {
  BodyRecord* body = impl_->EditBody(id, "SetKinematicPose");
  if (body == nullptr || !Usable(pose.position, "SetKinematicPose", "position")) return;
  if (!body->kinematic) {
    impl_->Teleport(*body, pose);
    return;
  }
  // The interpolation pose keeps where the last step left the body, so the step derives its velocity.
  body->rigid->setWorldTransform(ToBullet(Normalised(pose)));
  impl_->SyncAttached(*body);
}

glm::vec3 PhysicsBackend::Velocity(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "Velocity");
  // Forces pushed since the last step are not in this value yet.
  return body != nullptr ? FromBullet(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsBackend::SetVelocity(BodyId id, glm::vec3 velocity) {
  BodyRecord* body = impl_->EditBody(id, "SetVelocity");
  // A kinematic body is passed over without a log line, since its velocity follows from its poses.
  if (body == nullptr || body->kinematic || !Usable(velocity, "SetVelocity", "velocity")) return;
  body->rigid->setLinearVelocity(ToBullet(velocity));
  body->rigid->activate(true);
}

glm::vec3 PhysicsBackend::AngularVelocity(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "AngularVelocity");
  return body != nullptr ? FromBullet(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsBackend::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
  BodyRecord* body = impl_->EditBody(id, "SetAngularVelocity");
  if (body == nullptr || body->kinematic || !Usable(angularVelocity, "SetAngularVelocity", "angular velocity")) {
    return;
  }
  body->rigid->setAngularVelocity(ToBullet(angularVelocity));
  body->rigid->activate(true);
}

float PhysicsBackend::Mass(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "Mass");
  return body != nullptr ? body->mass : 0.0f;
}

void PhysicsBackend::SetMass(BodyId id, float mass) {
  BodyRecord* body = impl_->EditBody(id, "SetMass");
  if (body == nullptr) return;
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("PhysicsBackend.SetMass(): mass {} is not a positive number, kept {}", mass, body->mass);
    return;
  }
  body->mass = mass;
  // The inertia grows with the mass and has to be worked out again. For a kinematic body Bullet
  // stays at mass 0 and the new value waits in the record.
  impl_->UpdateMass(*body);
}

float PhysicsBackend::Drag(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "Drag");
  return body != nullptr ? body->drag : 0.0f;
}

void PhysicsBackend::SetDrag(BodyId id, float drag) {
  // Negative, NaN and infinite values all become 0, without a log line.
  if (BodyRecord* body = impl_->EditBody(id, "SetDrag")) body->drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

float PhysicsBackend::AngularDrag(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "AngularDrag");
  return body != nullptr ? body->angularDrag : 0.0f;
}

void PhysicsBackend::SetAngularDrag(BodyId id, float angularDrag) {
  if (BodyRecord* body = impl_->EditBody(id, "SetAngularDrag")) {
    body->angularDrag = std::isfinite(angularDrag) ? std::max(angularDrag, 0.0f) : 0.0f;
  }
}

bool PhysicsBackend::UsesGravity(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "UsesGravity");
  return body != nullptr && body->useGravity;
}

void PhysicsBackend::SetUseGravity(BodyId id, bool useGravity) {
  if (BodyRecord* body = impl_->EditBody(id, "SetUseGravity")) body->useGravity = useGravity;
}

bool PhysicsBackend::IsKinematic(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "IsKinematic");
  return body != nullptr && body->kinematic;
}

void PhysicsBackend::SetKinematic(BodyId id, bool kinematic) {
  BodyRecord* body = impl_->EditBody(id, "SetKinematic");
  // Setting the value it already has must do nothing, because the inner SetKinematic clears
  // velocities and gathered forces.
  if (body != nullptr && body->kinematic != kinematic) impl_->SetKinematic(*body, kinematic);
}

bool PhysicsBackend::DetectsCollisions(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "DetectsCollisions");
  return body != nullptr && body->detectCollisions;
}

void PhysicsBackend::SetDetectCollisions(BodyId id, bool detect) {
  // ObjectsMayTouch reads this at each step and drops the contacts itself, so no pairs have to be
  // forgotten here.
  if (BodyRecord* body = impl_->EditBody(id, "SetDetectCollisions")) body->detectCollisions = detect;
}

RigidbodyConstraints PhysicsBackend::Constraints(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "Constraints");
  return body != nullptr ? body->constraints : RigidbodyConstraints{};
}

void PhysicsBackend::SetConstraints(BodyId id, const RigidbodyConstraints& constraints) {
  if (BodyRecord* body = impl_->EditBody(id, "SetConstraints")) impl_->SetConstraints(*body, constraints);
}

float PhysicsBackend::SleepThreshold(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "SleepThreshold");
  return body != nullptr ? body->sleepThreshold : 0.0f;
}

void PhysicsBackend::SetSleepThreshold(BodyId id, float threshold) {
  if (BodyRecord* body = impl_->EditBody(id, "SetSleepThreshold")) impl_->SetSleepThreshold(*body, threshold);
}

void PhysicsBackend::Sleep(BodyId id) {
  BodyRecord* body = impl_->EditBody(id, "Sleep");
  // Kinematic bodies are kept from sleeping by DISABLE_DEACTIVATION. For others the velocities and
  // gathered forces are cleared first, so the body does not carry on with old motion when it
  // wakes.
  if (body == nullptr || body->kinematic) return;
  body->pending = PendingForces{};
  body->rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body->rigid->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body->rigid->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBackend::WakeUp(BodyId id) {
  if (BodyRecord* body = impl_->EditBody(id, "WakeUp")) body->rigid->activate(true);
}

bool PhysicsBackend::IsSleeping(BodyId id) const {
  const BodyRecord* body = impl_->ReadBody(id, "IsSleeping");
  return body != nullptr && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBackend::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
  if (BodyRecord* body = impl_->EditBody(id, "AddForce")) impl_->Push(*body, force, glm::vec3(0.0f), mode, "AddForce");
}

void PhysicsBackend::AddRelativeForce(BodyId id, glm::vec3 force, ForceMode mode) {
  if (BodyRecord* body = impl_->EditBody(id, "AddRelativeForce")) {
    // Turned into world axes with the rotation of this moment. If the body is turned again before
    // the step, the force keeps its direction.
    impl_->Push(*body, impl_->BodyPose(*body).rotation * force, glm::vec3(0.0f), mode, "AddRelativeForce");
  }
}

void PhysicsBackend::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  if (BodyRecord* body = impl_->EditBody(id, "AddTorque"))
    impl_->Push(*body, glm::vec3(0.0f), torque, mode, "AddTorque");
}

void PhysicsBackend::AddRelativeTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  if (BodyRecord* body = impl_->EditBody(id, "AddRelativeTorque")) {
    impl_->Push(*body, glm::vec3(0.0f), impl_->BodyPose(*body).rotation * torque, mode, "AddRelativeTorque");
  }
}

void PhysicsBackend::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (BodyRecord* body = impl_->EditBody(id, "AddForceAtPosition")) {
    // The position is in world space, and the arm runs from the body's origin, which is its centre
    // of mass. An arm of (1, 0, 0) and a force of (0, 2, 0) give a torque of (0, 0, 2).
    const glm::vec3 arm = position - impl_->BodyPose(*body).position;
    impl_->Push(*body, force, glm::cross(arm, force), mode, "AddForceAtPosition");
  }
}

void PhysicsBackend::AddExplosionForce(BodyId id, float force, glm::vec3 centre, float radius, float upwardsModifier,
                                       ForceMode mode) {
  BodyRecord* body = impl_->EditBody(id, "AddExplosionForce");
  if (body == nullptr) return;
  const glm::vec3 position = impl_->BodyPose(*body).position;
  const float distance = glm::distance(position, centre);
  // With a radius of 0 or less there is no limit, and every distance gets the full force.
  if (radius > 0.0f && distance >= radius) return;
  // Falls off evenly from the centre to the rim: at distance 2 with radius 8 the factor is 0.75.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre tilts the push upwards but does not change the falloff, which uses the
  // true centre. For a body at (3, 0, 0), a centre at 0 and a modifier of 4, the direction is
  // (0.6, 0.8, 0).
  const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float awayLength = glm::length(away);
  // A body exactly at the lowered centre has no direction away from it and is pushed straight up.
  const glm::vec3 direction = awayLength > 0.0f ? away / awayLength : glm::vec3(0.0f, 1.0f, 0.0f);
  impl_->Push(*body, direction * (force * falloff), glm::vec3(0.0f), mode, "AddExplosionForce");
}

ColliderId PhysicsBackend::CreateCollider(const ColliderDesc& desc) { return impl_->CreateCollider(desc); }
void PhysicsBackend::DestroyCollider(ColliderId collider) { impl_->DestroyCollider(collider); }
bool PhysicsBackend::HasCollider(ColliderId collider) const { return impl_->colliderPool.Find(collider) != nullptr; }

std::uint64_t PhysicsBackend::ColliderSequence(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderSequence");
  return collider != nullptr ? collider->sequence : 0;
}

std::uint64_t PhysicsBackend::ColliderUser(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderUser");
  return collider != nullptr ? collider->user : 0;
}

void PhysicsBackend::AttachCollider(ColliderId collider, BodyId body, const Pose& localPose) {
  impl_->Attach(collider, body, localPose);
}

void PhysicsBackend::DetachCollider(ColliderId collider) { impl_->Detach(collider); }

BodyId PhysicsBackend::ColliderBody(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderBody");
  return collider != nullptr ? collider->body : BodyId{};
}

Pose PhysicsBackend::ColliderPose(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderPose");
  // Relative to the body when attached, in the world otherwise; ColliderWorldPose answers in world
  // terms for both.
  return collider != nullptr ? collider->pose : Pose{};
}

void PhysicsBackend::SetColliderPose(ColliderId id, const Pose& pose) {
  if (impl_->EditCollider(id, "SetColliderPose") == nullptr) return;
  if (!Usable(pose.position, "SetColliderPose", "position")) return;
  impl_->SetColliderPose(id.index, pose);
}

Pose PhysicsBackend::ColliderWorldPose(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderWorldPose");
  return collider != nullptr ? impl_->WorldPose(*collider) : Pose{};
}

Bounds PhysicsBackend::ColliderBounds(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderBounds");
  if (collider == nullptr) return Bounds{};
  // Worked out from the record's shape and pose, so Bullet's grown bounds play no part, and a
  // disabled collider has bounds too.
  return detail::ShapeBounds(detail::PlaceShape(collider->shape, impl_->WorldPose(*collider)));
}

ColliderShape PhysicsBackend::Shape(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "Shape");
  return collider != nullptr ? collider->shape : ColliderShape{};
}

void PhysicsBackend::SetShape(ColliderId id, const ColliderShape& shape) {
  if (impl_->EditCollider(id, "SetShape") != nullptr) impl_->SetShape(id.index, shape);
}

bool PhysicsBackend::IsTrigger(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "IsTrigger");
  return collider != nullptr && collider->trigger;
}

void PhysicsBackend::SetTrigger(ColliderId id, bool trigger) {
  ColliderRecord* collider = impl_->EditCollider(id, "SetTrigger");
  if (collider == nullptr || collider->trigger == trigger) return;
  collider->trigger = trigger;
  // A change of trigger state moves the collider between its body's compound and an object of its
  // own. The body stays the same, so it is also passed as the former one.
  impl_->Refresh(id.index, collider->body.IsSet() ? std::optional<std::uint32_t>(collider->body.index) : std::nullopt);
}

bool PhysicsBackend::IsColliderEnabled(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "IsColliderEnabled");
  return collider != nullptr && collider->enabled;
}

void PhysicsBackend::SetColliderEnabled(ColliderId id, bool enabled) {
  ColliderRecord* collider = impl_->EditCollider(id, "SetColliderEnabled");
  // A repeated call stops here, which spares the body a rebuild and the loss of its cached
  // contacts.
  if (collider == nullptr || collider->enabled == enabled) return;
  collider->enabled = enabled;
  impl_->Refresh(id.index, collider->body.IsSet() ? std::optional<std::uint32_t>(collider->body.index) : std::nullopt);
}

PhysicMaterial PhysicsBackend::ColliderMaterial(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderMaterial");
  return collider != nullptr ? collider->material : PhysicMaterial{};
}

void PhysicsBackend::SetColliderMaterial(ColliderId id, const PhysicMaterial& material) {
  if (impl_->EditCollider(id, "SetColliderMaterial") != nullptr) impl_->SetMaterial(id.index, material);
}

int PhysicsBackend::ColliderLayer(ColliderId id) const {
  const ColliderRecord* collider = impl_->ReadCollider(id, "ColliderLayer");
  return collider != nullptr ? collider->layer : 0;
}

void PhysicsBackend::SetColliderLayer(ColliderId id, int layer) {
  if (impl_->EditCollider(id, "SetColliderLayer") != nullptr && ValidLayer(layer, "SetColliderLayer")) {
    impl_->SetLayer(id.index, layer);
  }
}

std::optional<QueryHit> PhysicsBackend::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                QueryFilter filter) const {
  // A ray is a sphere of radius 0, so rays and spheres share one path and one order of hits.
  return SphereCast(origin, 0.0f, direction, maxDistance, filter);
}

std::vector<QueryHit> PhysicsBackend::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 QueryFilter filter) const {
  return SphereCastAll(origin, 0.0f, direction, maxDistance, filter);
}

void PhysicsBackend::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, QueryFilter filter,
                                std::vector<QueryHit>& hits) const {
  impl_->Cast(origin, 0.0f, direction, maxDistance, filter, hits);
}

std::optional<QueryHit> PhysicsBackend::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, QueryFilter filter) const {
  return impl_->CastFirst(origin, UsableRadius(radius), direction, maxDistance, filter);
}

std::vector<QueryHit> PhysicsBackend::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, QueryFilter filter) const {
  std::vector<QueryHit> hits;
  // The list version does the work; this one allocates a new list for each call.
  SphereCastAll(origin, radius, direction, maxDistance, filter, hits);
  return hits;
}

void PhysicsBackend::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                   QueryFilter filter, std::vector<QueryHit>& hits) const {
  impl_->Cast(origin, UsableRadius(radius), direction, maxDistance, filter, hits);
}

std::vector<ColliderId> PhysicsBackend::OverlapSphere(glm::vec3 centre, float radius, QueryFilter filter) const {
  std::vector<ColliderId> colliders;
  OverlapSphere(centre, radius, filter, colliders);
  return colliders;
}

void PhysicsBackend::OverlapSphere(glm::vec3 centre, float radius, QueryFilter filter,
                                   std::vector<ColliderId>& colliders) const {
  // The radius is not put through UsableRadius: Overlap deals with negative and broken values
  // itself, without a log line.
  impl_->Overlap(centre, radius, filter, colliders);
}

}  // namespace engine
