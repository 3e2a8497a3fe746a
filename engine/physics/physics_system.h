#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"

namespace engine {

class ClassInfo;
class Collider;
class GameObject;
class PhysicsBackend;
class Rigidbody;
class Transform;
struct RaycastHit;

// The physics of one world: the backend (with the layer matrix and ignored pairs, which therefore
// outlive scene loads) and the colliders and rigid bodies that joined it. Game code reaches it
// through the components and the Physics facade.
//
// Colliders and bodies join when created (Awake) and leave when destroyed. At every physics step
// (and on SyncTransforms) the system compares each component with what it last handed the backend
// and hands over what changed. Before a query it hands over only the colliders that may have
// changed since: it watches their transforms (a move of the transform, an ancestor or the parent)
// and hears of their enabling; and a query itself turns down any collider that is disabled, on an
// inactive or destroyed object, on a layer outside the mask or a trigger it should not report, as
// the components are now. Shape fields written by code count from the next step or SyncTransforms;
// a change of scale counts at once.
//
// PhysicsStep(dt), at step 3 of the frame after FixedUpdate:
//  1. SyncTransforms: bodies enter or leave the simulation with their objects' activity, take their
//     fields, dynamic ones are teleported to transforms that code moved, kinematic ones are placed
//     at their transforms (the step derives their velocity); colliders take their enabled and
//     active state, layer, trigger flag, surface, scaled shape, pose and the body they belong to;
//  2. the backend steps;
//  3. dynamic bodies (and kinematic ones moved by MovePosition/MoveRotation) write their poses to
//     their transforms, parents before children;
//  4. the step's contacts become hooks, in the backend's order (enters, stays, exits; each by the
//     pair's collider creation order), each delivered to side 0, then side 1. A side's receivers are
//     the behaviours of its collider's object and of its body's object (once each when the same),
//     enabled or not, that can receive events at their turn, in execution priority, ties in creation
//     order. Each gets the other collider: OnTrigger*(Ref<Collider>), or OnCollision*(const
//     Collision&); the references read null once the other collider is freed and keep its identity.
class PhysicsSystem final : public WorldSystem, public TransformWatcher {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void PhysicsStep(float dt) override;
  // Hands every component's current state to the backend, as step 1 above does.
  void SyncTransforms();
  // What queries call first: hands over the colliders that may have changed, unless automatic
  // syncing is off.
  void SyncBeforeQuery() {
    if (autoSyncTransforms_ && !changed_.empty()) SyncChanged();
  }
  // The filter a query hands the backend: with automatic syncing, the components' current state
  // decides (see above); without it, what the backend was last given.
  [[nodiscard]] QueryFilter QueryFilterFor(std::uint32_t layerMask, bool includeTriggers);
  // Scratch lists for the facade's queries, kept so that a steady query allocates nothing.
  [[nodiscard]] std::vector<QueryHit>& queryHits() { return queryHits_; }
  [[nodiscard]] std::vector<ColliderId>& queryColliders() { return queryColliders_; }
  [[nodiscard]] bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }

  [[nodiscard]] PhysicsBackend& backend() { return *backend_; }
  [[nodiscard]] const PhysicsBackend& backend() const { return *backend_; }

  // Whether queries asked to use the global setting report triggers (true at first).
  [[nodiscard]] bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // A component joins at most once and leaves in its destructor.
  void Join(Collider& collider);
  // The collider was enabled or disabled: handed over before the next query.
  void NoteChanged(Collider& collider);
  void WorldPoseChanged(Transform& transform) override;
  void Leave(Collider& collider);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);

  // The backend collider of a collider of this world, joining it first when it never joined (its
  // object was never active); unset for a template's collider.
  [[nodiscard]] ColliderId Require(Collider& collider);
  // Hands one body's state over and answers its backend body, unset while it is out of the
  // simulation.
  [[nodiscard]] BodyId PrepareBody(Rigidbody& body);
  [[nodiscard]] BodyId BodyOf(const Rigidbody& body) const;
  // The body was given a MovePosition or MoveRotation: its transform follows after the step.
  void NoteMove(const Rigidbody& body);
  // Places the body at its transform's pose at once, with no velocity coming of the move.
  void Teleport(const Rigidbody& body);

  // The components behind the backend's answers (null once freed).
  [[nodiscard]] Collider* ColliderOf(std::uint64_t colliderUser) const;
  [[nodiscard]] RaycastHit ToHit(const QueryHit& hit) const;

 private:
  struct ColliderRecord {
    Collider* collider = nullptr;  // not owning: the collider leaves in its destructor
    ObjectId self;
    ObjectId gameObject;
    ObjectId transform;
    ColliderId id;
    // What the backend holds.
    bool enabled = false;
    bool trigger = false;
    int layer = 0;
    BodyId body;
    Pose pose;
    ColliderShape shape;
    PhysicMaterial material;
    bool changed = false;  // listed in changed_
  };
  struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float sleepThreshold = 0.005f;
    bool useGravity = true;
    bool kinematic = false;
    bool detectCollisions = true;
    RigidbodyConstraints constraints;
  };
  struct BodyRecord {
    Rigidbody* body = nullptr;  // not owning: the body leaves in its destructor
    ObjectId self;
    ObjectId gameObject;
    ObjectId transform;
    BodyId id;  // unset while out of the simulation
    BodySettings applied;
    Pose transformPose;  // the transform's pose as the backend last took it or gave it
    Pose writtenPose;    // the backend pose last written to the transform
    bool moved = false;
  };
  // A component that left, for the exits of the next step.
  struct Departed {
    ObjectId self;
    ObjectId gameObject;
    ObjectId transform;
  };
  struct Receiver {
    ObjectId id;
    HookRank rank;
  };

  void SyncBody(BodyRecord& record);
  void CreateBody(BodyRecord& record);
  void ApplySettings(BodyRecord& record);
  void SyncCollider(ColliderRecord& record);
  void SyncChanged();
  // Marks every collider on this transform and below it.
  void MarkColliders(const Transform& top);
  void MarkChanged(ColliderRecord& record);
  // Whether a query with automatic syncing may report this collider as it is now.
  static bool Accepts(const void* gate, std::uint64_t colliderUser);
  struct QueryGate {
    const PhysicsSystem* system = nullptr;
    std::uint32_t layerMask = 0;
    bool includeTriggers = true;
  };
  // The body a collider on this transform belongs to, with the collider's pose relative to it (in
  // the world when there is none) and its lossy scale.
  [[nodiscard]] Rigidbody* PlaceCollider(const Transform& transform, Pose& pose, Vector3& scale);
  [[nodiscard]] Rigidbody* LiveBodyOn(const Transform& transform);
  void WriteBack();
  void Deliver();
  void DeliverSide(const ContactEvent& event, std::size_t side);
  void CollectReceivers(ObjectId collider, ObjectId body);
  void AddReceivers(const GameObject& object);
  [[nodiscard]] bool IsOwnClass(const ClassInfo& cls) const;
  void BuildCollision(const ContactEvent& event, std::size_t side);
  // The object and transform of a component, live or departed; null ids when unknown.
  [[nodiscard]] Departed IdentityOf(ObjectId component) const;

  std::unique_ptr<PhysicsBackend> backend_;
  std::array<const ClassInfo*, 4> ownClasses_;
  std::vector<ColliderRecord> colliders_;
  std::vector<BodyRecord> bodies_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;  // every joined body, by its object
  bool bodyMapStale_ = false;
  std::vector<Departed> departed_;
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = true;
  // Scratch kept between steps so that a steady step allocates little.
  std::vector<ContactEvent> events_;
  std::vector<Receiver> receivers_;
  std::vector<std::pair<int, std::uint32_t>> writeOrder_;
  Collision collision_;
  std::vector<Collider*> changed_;  // colliders to hand over before the next query
  QueryGate gate_;
  std::vector<QueryHit> queryHits_;
  std::vector<ColliderId> queryColliders_;
};

}  // namespace engine
