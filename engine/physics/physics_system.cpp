/*
 * Mirrors the colliders and rigid bodies of one world into a physics backend and brings the
 * results back as transform poses and contact hooks. Each joined component has a record in a dense
 * array and keeps its own index in slot_; the record holds what the backend was last given, so a
 * hand-over sends only differences. Joins, transform moves and enabling put colliders on changed_,
 * which is emptied before a query or at a step. PhysicsStep syncs, steps the backend, writes poses
 * back and delivers events, in that order. Components that leave stay listed in departed_ long
 * enough for their exit events to name them.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <span>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// Backend records carry the ObjectId of their component.
std::uint64_t ToUser(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }
// Undoes ToUser: the low 32 bits are the index, the high 32 the generation. Generation 3 with
// index 7 travels as 0x0000000300000007 and comes back as {7, 3}.
ObjectId FromUser(std::uint64_t user) {
  return ObjectId{static_cast<std::uint32_t>(user & 0xffffffffu), static_cast<std::uint32_t>(user >> 32)};
}

// No tolerance is added here, so a pose must be reproduced exactly to count as unmoved. That is
// why the records store poses as they were read or sent.
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// Scale is left out: the backend receives it only through the collider's scaled shape and offset.
Pose TransformPose(const Transform& transform) { return Pose{transform.position(), transform.rotation()}; }

// Hands a component's value to the backend when it differs from what the backend was last given.
template <typename T, typename Set>
void HandOver(const T& wanted, T& given, const Set& set) {
  // The given value is updated right after the call, so the next hand-over is silent until the
  // component's field changes again.
  if (wanted == given) return;
  set(wanted);
  given = wanted;
}

// Counts ancestors: a root gives 0, its child 1, its grandchild 2. WriteBack sorts by this to
// reach parents before children.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* parent = transform.parent(); parent != nullptr; parent = parent->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : WorldSystem(world),
      backend_(std::make_unique<PhysicsBackend>()),
      ownClasses_{&ClassDB::Ensure<BoxCollider>(), &ClassDB::Ensure<SphereCollider>(),
                  &ClassDB::Ensure<CapsuleCollider>(), &ClassDB::Ensure<Rigidbody>()} {}

// Components can outlive the system. Clearing system_ turns their later Leave into a no-op, and
// clearing the watcher keeps transforms from calling a system that is gone. The backend's own
// objects go with backend_.
PhysicsSystem::~PhysicsSystem() {
  for (ColliderRecord& record : colliders_) {
    record.collider->system_ = nullptr;
    record.collider->transform()->SetWatcher(nullptr);
  }
  for (BodyRecord& record : bodies_) record.body->system_ = nullptr;
}

// Joining and leaving ----------------------------------------------------------------------------

void PhysicsSystem::Join(Collider& collider) {
  // A second join does nothing, so Awake and Require may both come here.
  if (collider.system_ != nullptr) return;
  GameObject& object = *collider.gameObject();
  ColliderRecord record;
  record.collider = &collider;
  record.self = collider.GetObjectId();
  record.gameObject = object.GetObjectId();
  record.transform = collider.transform()->GetObjectId();
  record.trigger = collider.isTrigger;
  // An out-of-range layer starts as layer 0, so a layer of -1 creates the collider on 0.
  record.layer = object.layer() >= 0 && object.layer() < kLayerCount ? object.layer() : 0;
  record.pose = TransformPose(*collider.transform());
  record.shape = collider.WorldShape();
  record.material = collider.material;
  // Created off; the next hand-over places it, attaches it and switches it on.
  ColliderDesc desc;
  desc.shape = record.shape;
  desc.pose = record.pose;
  desc.trigger = record.trigger;
  desc.enabled = false;
  desc.layer = record.layer;
  desc.material = record.material;
  // The backend hands this value back in hits and events; it is the only way from a backend
  // collider to its component.
  desc.user = ToUser(record.self);
  // The record keeps the shape as sent: one the backend had to mend (and log) is not sent again.
  record.id = backend_->CreateCollider(desc);
  collider.system_ = this;
  // Taken before the push, so the size is the index the new record is about to get.
  collider.slot_ = static_cast<std::uint32_t>(colliders_.size());
  collider.transform()->SetWatcher(this);
  colliders_.push_back(record);
  // The record must already be in the array, and its collider's slot_ set, because changed_ leads
  // back to the record through that slot.
  MarkChanged(colliders_.back());
}

// The flag keeps a collider on the list at most once. The list holds colliders, not records,
// because records move when the array grows or a slot is refilled.
void PhysicsSystem::MarkChanged(ColliderRecord& record) {
  if (record.changed) return;
  record.changed = true;
  changed_.push_back(record.collider);
}

// A collider that has not joined is skipped; joining marks it anyway.
void PhysicsSystem::NoteChanged(Collider& collider) {
  if (collider.system_ == this) MarkChanged(colliders_[collider.slot_]);
}

// Only marks and sends nothing, so any number of moves between two queries costs one hand-over.
// Every joined collider on the object is marked, since they share the transform.
void PhysicsSystem::WorldPoseChanged(Transform& transform) {
  for (const std::unique_ptr<Component>& component : transform.gameObject()->components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (collider != nullptr && collider->system_ == this) MarkChanged(colliders_[collider->slot_]);
  }
}

// The record is read for departed_ and for the backend id first, because filling the gap
// overwrites it. The transform keeps its watcher: other colliders on it may still need it, and
// WorldPoseChanged passes over those that left.
void PhysicsSystem::Leave(Collider& collider) {
  if (collider.system_ != this) return;
  const std::uint32_t slot = collider.slot_;
  ColliderRecord& record = colliders_[slot];
  departed_.push_back(Departed{record.self, record.gameObject, record.transform});
  backend_->DestroyCollider(record.id);
  // The collider is about to go, and SyncChanged would otherwise follow a dangling pointer. The
  // flag spares the search when it is not listed.
  if (record.changed) std::erase(changed_, &collider);
  collider.system_ = nullptr;
  // The last record fills the gap. With five records and slot 1 leaving, record 4 is copied to
  // slot 1, its collider's slot_ becomes 1 and the array shrinks to four. When the last one leaves
  // there is nothing to move.
  if (slot + 1 != colliders_.size()) {
    record = colliders_.back();
    record.collider->slot_ = slot;
  }
  colliders_.pop_back();
}

void PhysicsSystem::Join(Rigidbody& body) {
  if (body.system_ != nullptr) return;
  BodyRecord record;
  record.body = &body;
  record.self = body.GetObjectId();
  record.gameObject = body.gameObject()->GetObjectId();
  record.transform = body.transform()->GetObjectId();
  body.system_ = this;
  body.slot_ = static_cast<std::uint32_t>(bodies_.size());
  bodies_.push_back(record);
  // The map is rebuilt at the next PlaceCollider, so a burst of joins costs one rebuild.
  bodyMapStale_ = true;
  // Creates the backend body at once if the object is active; otherwise the id stays unset until a
  // later hand-over finds it live.
  SyncBody(bodies_.back());
  // The colliders below it now belong to it.
  MarkColliders(*body.transform());
}

void PhysicsSystem::MarkColliders(const Transform& top) {
  // The cast is needed only to fit the watcher's signature; the call reads the transform and does
  // not write it. The walk goes on through nested bodies too, where extra marks merely cost a
  // comparison.
  WorldPoseChanged(const_cast<Transform&>(top));
  for (const Transform* child : top.children()) MarkColliders(*child);
}

void PhysicsSystem::Leave(Rigidbody& body) {
  if (body.system_ != this) return;
  const std::uint32_t slot = body.slot_;
  BodyRecord& record = bodies_[slot];
  departed_.push_back(Departed{record.self, record.gameObject, record.transform});
  // The id is unset while the object is inactive, and then the backend has nothing to destroy.
  if (record.id.IsSet()) backend_->DestroyBody(record.id);
  body.system_ = nullptr;
  // The colliders below a body removed from a live object stay, without it (a freed object takes
  // them along).
  if (!body.gameObject()->IsDestroyed()) MarkColliders(*body.transform());
  if (slot + 1 != bodies_.size()) {
    // Same gap filling as for colliders. The moved body's slot_ must follow, because bodyByObject_
    // finds records through it.
    record = bodies_.back();
    record.body->slot_ = slot;
  }
  bodies_.pop_back();
  bodyMapStale_ = true;
}

ColliderId PhysicsSystem::Require(Collider& collider) {
  if (collider.system_ == nullptr) {
    GameObject& object = *collider.gameObject();
    // A template or an object of another world must not join here, so its collider gets an unset
    // id.
    if (object.isAsset() || &object.world() != &world()) return ColliderId{};
    Join(collider);
  }
  return colliders_[collider.slot_].id;
}

// Syncs before reading the id, so a body whose object was just activated gets its backend body now
// and need not wait for the step.
BodyId PhysicsSystem::PrepareBody(Rigidbody& body) {
  if (body.system_ != this) return BodyId{};
  BodyRecord& record = bodies_[body.slot_];
  SyncBody(record);
  return record.id;
}

// Unlike PrepareBody this hands nothing over: the id is still unset for a body activated since the
// last hand-over.
BodyId PhysicsSystem::BodyOf(const Rigidbody& body) const {
  return body.system_ == this ? bodies_[body.slot_].id : BodyId{};
}

// Matters for kinematic bodies, which WriteBack skips without this flag. The flag is dropped there
// and when the backend body is created anew.
void PhysicsSystem::NoteMove(const Rigidbody& body) {
  if (body.system_ == this) bodies_[body.slot_].moved = true;
}

void PhysicsSystem::Teleport(const Rigidbody& body) {
  if (body.system_ != this) return;
  BodyRecord& record = bodies_[body.slot_];
  if (!record.id.IsSet()) return;
  // Recorded so that the next SyncBody sees no move. For a kinematic body it would otherwise send
  // the pose again as a motion, from which the step derives a velocity.
  record.transformPose = TransformPose(*body.transform());
  backend_->Teleport(record.id, record.transformPose);
}

Collider* PhysicsSystem::ColliderOf(std::uint64_t colliderUser) const {
  return Ref<Collider>::FromId(FromUser(colliderUser)).Get();
}

RaycastHit PhysicsSystem::ToHit(const QueryHit& hit) const {
  RaycastHit out;
  out.point = hit.point;
  out.normal = hit.normal;
  out.distance = hit.distance;
  out.collider = ColliderOf(hit.colliderUser);
  if (hit.body.IsSet()) out.rigidbody = Ref<Rigidbody>::FromId(FromUser(backend_->BodyUser(hit.body))).Get();
  // A body destroyed or deactivated since the last hand-over no longer holds the collider.
  if (out.rigidbody != nullptr &&
      (out.rigidbody->IsDestroyed() || !out.rigidbody->gameObject()->activeInHierarchy())) {
    out.rigidbody = nullptr;
  }
  // The body wins: a hit on a child collider of a compound reports the body's transform, not the
  // child's. With neither body nor collider left, the transform keeps its default.
  if (out.rigidbody != nullptr) {
    out.transform = out.rigidbody->transform();
  } else if (out.collider != nullptr) {
    out.transform = out.collider->transform();
  }
  return out;
}

// Handing the components over --------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
  // Bodies go first, because colliders attach to backend bodies and need their ids to be current.
  for (BodyRecord& record : bodies_) SyncBody(record);
  for (ColliderRecord& record : colliders_) {
    // The flag and the list must be cleared together. A flag left set on an unlisted collider
    // would make MarkChanged ignore it from then on.
    record.changed = false;
    SyncCollider(record);
  }
  changed_.clear();
}

void PhysicsSystem::SyncChanged() {
  // Handing over reads transforms and never writes one, so the list holds still meanwhile.
  for (Collider* collider : changed_) {
    // Bodies are not walked here: PlaceCollider syncs the ones it meets above the collider, so a
    // query still sees those in place.
    ColliderRecord& record = colliders_[collider->slot_];
    record.changed = false;
    SyncCollider(record);
  }
  changed_.clear();
}

QueryFilter PhysicsSystem::QueryFilterFor(std::uint32_t layerMask, bool includeTriggers) {
  QueryFilter filter;
  if (!autoSyncTransforms_) {
    filter.layerMask = layerMask;
    filter.includeTriggers = includeTriggers;
    return filter;
  }
  // The mask and trigger choice go to Accepts, not into the filter's own fields, because the
  // backend's copy of a layer or trigger flag may be older than the component's. The filter points
  // at gate_, so it holds only until the next call here.
  gate_ = QueryGate{this, layerMask, includeTriggers};
  filter.accept = &PhysicsSystem::Accepts;
  filter.acceptContext = &gate_;
  return filter;
}

bool PhysicsSystem::Accepts(const void* context, std::uint64_t colliderUser) {
  const auto& gate = *static_cast<const QueryGate*>(context);
  // An id whose component is gone resolves to null and is turned down.
  const auto* collider = static_cast<const Collider*>(gate.system->world().Resolve(FromUser(colliderUser)));
  if (collider == nullptr || collider->IsDestroyed() || !collider->enabled()) return false;
  if (collider->isTrigger && !gate.includeTriggers) return false;
  const GameObject& object = *collider->gameObject();
  if (object.IsDestroyed() || !object.activeInHierarchy()) return false;
  const int layer = object.layer();
  // The range is tested first because C++ leaves a shift by a negative or too large count
  // undefined. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and passes; layer 1 gives 5 >> 1
  // = 2, whose low bit is 0, and fails.
  return layer >= 0 && layer < kLayerCount && ((gate.layerMask >> layer) & 1u) != 0;
}

void PhysicsSystem::SyncBody(BodyRecord& record) {
  const Rigidbody& body = *record.body;
  const GameObject& object = *body.gameObject();
  const bool live = !body.IsDestroyed() && !object.IsDestroyed() && object.activeInHierarchy();
  // A set id means the body is in the simulation, so a mismatch is an entry or an exit. Creation
  // already sends settings and pose, hence the return.
  if (live != record.id.IsSet()) {
    if (live) {
      CreateBody(record);
    } else {
      // Its colliders stay where they are as static ones until their own hand-over.
      backend_->DestroyBody(record.id);
      // Attached colliders still record the old id; their next SyncCollider finds a different
      // owner and attaches or detaches them.
      record.id = BodyId{};
    }
    return;
  }
  if (!live) return;
  // Settings come before the pose because the kinematic flag picks how the pose is sent: a body
  // just made kinematic is already moved as one.
  ApplySettings(record);
  const Pose pose = TransformPose(*body.transform());
  if (SamePose(pose, record.transformPose)) return;
  // Moved by code or animation since the backend last saw it.
  if (record.applied.kinematic) {
    backend_->SetKinematicPose(record.id, pose);
  } else {
    backend_->Teleport(record.id, pose);
  }
  record.transformPose = pose;
}

void PhysicsSystem::CreateBody(BodyRecord& record) {
  Rigidbody& body = *record.body;
  BodyDesc desc;
  desc.pose = TransformPose(*body.transform());
  desc.velocity = body.pendingVelocity_;
  desc.angularVelocity = body.pendingAngularVelocity_;
  desc.mass = body.mass;
  desc.drag = body.drag;
  desc.angularDrag = body.angularDrag;
  desc.useGravity = body.useGravity;
  desc.kinematic = body.isKinematic;
  desc.detectCollisions = body.detectCollisions;
  desc.sleepThreshold = body.sleepThreshold;
  desc.constraints = body.constraints;
  desc.user = ToUser(record.self);
  record.id = backend_->CreateBody(desc);
  // Filled by position, so the order must match the fields of BodySettings. Two swapped floats
  // would still compile, and ApplySettings would then compare the wrong values.
  record.applied = BodySettings{body.mass,       body.drag,        body.angularDrag,      body.sleepThreshold,
                                body.useGravity, body.isKinematic, body.detectCollisions, body.constraints};
  record.transformPose = desc.pose;
  // Read back from the backend, not copied from desc, so that WriteBack compares the backend's
  // pose with its own earlier answer and a body that has not moved writes nothing.
  record.writtenPose = backend_->BodyPose(record.id);
  record.moved = false;
  // The pending velocities are used up here; kept, they would be applied again when the object is
  // deactivated and reactivated.
  body.pendingVelocity_ = Vector3(0.0f);
  body.pendingAngularVelocity_ = Vector3(0.0f);
}

// A refused value (the backend logs it) is still recorded, so it is logged once per change.
void PhysicsSystem::ApplySettings(BodyRecord& record) {
  const Rigidbody& body = *record.body;
  BodySettings& applied = record.applied;
  PhysicsBackend& backend = *backend_;
  const BodyId id = record.id;
  // Each setter runs inside HandOver, and only when the value differs, so an unchanged body makes
  // no backend call here.
  HandOver(body.isKinematic, applied.kinematic, [&](bool on) { backend.SetKinematic(id, on); });
  HandOver(body.mass, applied.mass, [&](float mass) { backend.SetMass(id, mass); });
  HandOver(body.drag, applied.drag, [&](float drag) { backend.SetDrag(id, drag); });
  HandOver(body.angularDrag, applied.angularDrag, [&](float drag) { backend.SetAngularDrag(id, drag); });
  HandOver(body.sleepThreshold, applied.sleepThreshold, [&](float energy) { backend.SetSleepThreshold(id, energy); });
  HandOver(body.useGravity, applied.useGravity, [&](bool on) { backend.SetUseGravity(id, on); });
  HandOver(body.detectCollisions, applied.detectCollisions, [&](bool on) { backend.SetDetectCollisions(id, on); });
  HandOver(body.constraints, applied.constraints,
           [&](const RigidbodyConstraints& frozen) { backend.SetConstraints(id, frozen); });
}

void PhysicsSystem::SyncCollider(ColliderRecord& record) {
  // The pose is read below even for a collider that is off, before the early return, so its
  // transform goes on reporting moves.
  const Collider& collider = *record.collider;
  // Reading the pose arms the transform to tell of its next move.
  static_cast<void>(collider.transform()->localToWorldMatrix());
  const GameObject& object = *collider.gameObject();
  const bool live =
      collider.enabled() && !collider.IsDestroyed() && !object.IsDestroyed() && object.activeInHierarchy();
  PhysicsBackend& backend = *backend_;
  // Only the switch is sent. The other recorded values stay as last given and are compared again
  // once the collider is live.
  if (!live) {
    if (record.enabled) {
      backend.SetColliderEnabled(record.id, false);
      record.enabled = false;
    }
    return;
  }
  Pose pose;
  Vector3 scale;
  const Rigidbody* body = PlaceCollider(*collider.transform(), pose, scale);
  // PlaceCollider returns only bodies that are in the simulation, so a non-null body has a set id
  // here.
  const BodyId bodyId = body != nullptr ? bodies_[body->slot_].id : BodyId{};
  // Poses are relative to the owner, so when the owner changes the old pose is no basis for
  // comparison and the new one is sent regardless. Detaching comes before setting the pose,
  // because that pose is a world pose.
  if (bodyId != record.body) {
    if (bodyId.IsSet()) {
      backend.AttachCollider(record.id, bodyId, pose);
    } else {
      backend.DetachCollider(record.id);
      backend.SetColliderPose(record.id, pose);
    }
    record.body = bodyId;
    record.pose = pose;
  } else if (!SamePose(pose, record.pose)) {
    backend.SetColliderPose(record.id, pose);
    record.pose = pose;
  }
  // A scale change shows up here as a different shape, even when no shape field was touched.
  const ColliderShape shape = collider.ScaledShape(scale);
  if (shape != record.shape) {
    backend.SetShape(record.id, shape);
    record.shape = shape;
  }
  const ColliderId id = record.id;
  HandOver(collider.isTrigger, record.trigger, [&](bool trigger) { backend.SetTrigger(id, trigger); });
  HandOver(object.layer(), record.layer, [&](int layer) { backend.SetColliderLayer(id, layer); });
  HandOver(collider.material, record.material,
           [&](const PhysicMaterial& material) { backend.SetColliderMaterial(id, material); });
  // Last, so that the changes above rebuild nothing of the simulation twice.
  if (!record.enabled) {
    backend.SetColliderEnabled(record.id, true);
    record.enabled = true;
  }
}

// One walk up the hierarchy finds the nearest body in the simulation, the collider's pose in that
// body's unscaled frame (in the world when there is none) and its lossy scale. The pose comes from
// local values alone, so a compound child's pose stays exactly the same while only its body moves.
Rigidbody* PhysicsSystem::PlaceCollider(const Transform& transform, Pose& pose, Vector3& scale) {
  if (bodyMapStale_) {
    bodyByObject_.clear();
    // If two bodies share an object, try_emplace keeps the one earlier in bodies_.
    for (const BodyRecord& record : bodies_) bodyByObject_.try_emplace(record.body->gameObject(), record.body);
    bodyMapStale_ = false;
  }
  Vector3 position(0.0f);
  Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
  scale = Vector3(1.0f);
  for (const Transform* each = &transform; each != nullptr; each = each->parent()) {
    // The collider's own transform is tested first, so a collider on the body's object gets a zero
    // offset and no rotation.
    if (Rigidbody* body = LiveBodyOn(*each)) {
      // The backend body carries no scale, so the offset is scaled here. A child at local (1, 0,
      // 0) with scale 3 under an unrotated body of scale 2 leaves the loop with position (1, 0, 0)
      // and scale 3; the pose then becomes (2, 0, 0) and the scale 6.
      const Vector3 bodyScale = each->lossyScale();
      pose = Pose{bodyScale * position, rotation};
      scale *= bodyScale;
      return body;
    }
    // Takes the point from this transform's space to its parent's: scale, then rotate, then
    // translate. The rotation is put in front for the same reason.
    position = each->localPosition() + each->localRotation() * (each->localScale() * position);
    rotation = each->localRotation() * rotation;
    scale *= each->localScale();
  }
  pose = Pose{position, rotation};
  return nullptr;
}

// A body out of the simulation holds no collider: the walk above goes on to the next one up. The
// body is handed over first, so one that just entered the simulation (or moved) is where its
// colliders expect it.
Rigidbody* PhysicsSystem::LiveBodyOn(const Transform& transform) {
  // Saves a lookup per ancestor in worlds without bodies.
  if (bodyByObject_.empty()) return nullptr;
  const auto found = bodyByObject_.find(transform.gameObject());
  if (found == bodyByObject_.end()) return nullptr;
  // Goes through slot_ because records change place when bodies leave. SyncBody does not resize
  // bodies_, so the reference holds across the call.
  BodyRecord& record = bodies_[found->second->slot_];
  SyncBody(record);
  return record.id.IsSet() ? record.body : nullptr;
}

// The step -------------------------------------------------------------------------------------

void PhysicsSystem::PhysicsStep(float dt) {
  // The sync comes first so that moves made by code enter this step, and the write-back precedes
  // delivery so that hooks see the transforms after the step.
  SyncTransforms();
  backend_->Step(dt);
  WriteBack();
  // Who left before this step is named by its exits now; who leaves during the hooks, next step.
  const std::size_t departedBefore = departed_.size();
  Deliver();
  // New entries are appended, so the older ones are exactly the front. With two before delivery
  // and one added by a hook, the first two are erased and the third waits for the next step.
  departed_.erase(departed_.begin(), departed_.begin() + static_cast<std::ptrdiff_t>(departedBefore));
}

void PhysicsSystem::WriteBack() {
  writeOrder_.clear();
  for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    BodyRecord& record = bodies_[slot];
    // A kinematic body normally follows its transform, so writing back is needed only after a move
    // given to the backend directly.
    if (!record.id.IsSet() || (record.applied.kinematic && !record.moved)) continue;
    record.moved = false;
    // A body at rest is skipped, which leaves its transform untouched and raises no change for its
    // colliders.
    if (SamePose(backend_->BodyPose(record.id), record.writtenPose)) continue;
    // Pairs sort by depth, then by slot, which gives bodies of equal depth a fixed order.
    writeOrder_.emplace_back(Depth(*record.body->transform()), slot);
  }
  // Parents first, so that writing a parent does not carry off a child written before it.
  std::sort(writeOrder_.begin(), writeOrder_.end());
  for (const auto& [depth, slot] : writeOrder_) {
    BodyRecord& record = bodies_[slot];
    record.writtenPose = backend_->BodyPose(record.id);
    record.body->transform()->SetPositionAndRotation(record.writtenPose.position, record.writtenPose.rotation);
  }
  for (const auto& [depth, slot] : writeOrder_) {
    BodyRecord& record = bodies_[slot];
    // Read back from the transform, not copied from writtenPose: any rounding on the way through
    // local values would otherwise look like a move by code, and the next SyncBody would teleport
    // the body.
    record.transformPose = TransformPose(*record.body->transform());
  }
}

void PhysicsSystem::Deliver() {
  const std::span<const ContactEvent> events = backend_->Events();
  if (events.empty()) return;
  // A copy: the hooks may create and destroy colliders.
  events_.assign(events.begin(), events.end());
  for (const ContactEvent& event : events_) {
    DeliverSide(event, 0);
    DeliverSide(event, 1);
  }
}

void PhysicsSystem::DeliverSide(const ContactEvent& event, std::size_t side) {
  CollectReceivers(FromUser(event.colliderUsers[side]), FromUser(event.bodyUsers[side]));
  // Leaving here spares looking up contact points nobody will receive.
  if (receivers_.empty()) return;
  const ObjectId other = FromUser(event.colliderUsers[1 - side]);
  // Built once per side in the shared collision_ and passed to each receiver by reference. The
  // next collision overwrites it, so a hook that needs it later must copy it.
  if (event.kind == ContactKind::Collision) BuildCollision(event, side);
  for (const Receiver& receiver : receivers_) {
    // Resolved at each turn: an earlier receiver may have destroyed it, or the other collider.
    auto* behaviour = static_cast<Behaviour*>(world().Resolve(receiver.id));
    if (behaviour == nullptr || !behaviour->CanReceiveEvents()) continue;
    if (event.kind == ContactKind::Trigger) {
      const Ref<Collider> otherCollider = Ref<Collider>::FromId(other);
      switch (event.phase) {
        case ContactPhase::Enter:
          behaviour->OnTriggerEnter(otherCollider);
          break;
        case ContactPhase::Stay:
          behaviour->OnTriggerStay(otherCollider);
          break;
        case ContactPhase::Exit:
          behaviour->OnTriggerExit(otherCollider);
          break;
      }
    } else {
      switch (event.phase) {
        case ContactPhase::Enter:
          behaviour->OnCollisionEnter(collision_);
          break;
        case ContactPhase::Stay:
          behaviour->OnCollisionStay(collision_);
          break;
        case ContactPhase::Exit:
          behaviour->OnCollisionExit(collision_);
          break;
      }
    }
  }
}

void PhysicsSystem::CollectReceivers(ObjectId collider, ObjectId body) {
  receivers_.clear();
  // Goes through IdentityOf, so that the exit of a collider already freed still reaches the
  // behaviours on its object.
  const auto* colliderObject = static_cast<const GameObject*>(world().Resolve(IdentityOf(collider).gameObject));
  const auto* bodyObject =
      body.IsNull() ? nullptr : static_cast<const GameObject*>(world().Resolve(IdentityOf(body).gameObject));
  if (colliderObject != nullptr) AddReceivers(*colliderObject);
  // A collider on its body's own object would otherwise have each behaviour called twice.
  if (bodyObject != nullptr && bodyObject != colliderObject) AddReceivers(*bodyObject);
  // Sorted after both objects are added, so their behaviours run in one common order.
  std::sort(receivers_.begin(), receivers_.end(), [](const Receiver& a, const Receiver& b) { return a.rank < b.rank; });
}

void PhysicsSystem::AddReceivers(const GameObject& object) {
  for (const std::unique_ptr<Component>& component : object.components()) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
    if (behaviour == nullptr || IsOwnClass(behaviour->GetClass()) || !behaviour->CanReceiveEvents()) continue;
    // Stores the id, not the pointer, because a hook may free a later receiver before its turn.
    receivers_.push_back(Receiver{behaviour->GetObjectId(), behaviour->hookRank()});
  }
}

// The physics components' own hooks do nothing: leaving them out spares building their records.
bool PhysicsSystem::IsOwnClass(const ClassInfo& cls) const {
  // Compares addresses of class records, not names.
  return std::find(ownClasses_.begin(), ownClasses_.end(), &cls) != ownClasses_.end();
}

void PhysicsSystem::BuildCollision(const ContactEvent& event, std::size_t side) {
  const ObjectId self = FromUser(event.colliderUsers[side]);
  const ObjectId other = FromUser(event.colliderUsers[1 - side]);
  const ObjectId otherBody = FromUser(event.bodyUsers[1 - side]);
  // With a body, the other side is reported as the body's object and transform; without one, as
  // the collider's own. For side 0 both ids come from entry 1 of the event.
  const Departed owner = IdentityOf(otherBody.IsNull() ? other : otherBody);
  collision_.collider = Ref<Collider>::FromId(other);
  collision_.rigidbody = Ref<Rigidbody>::FromId(otherBody);
  collision_.gameObject = Ref<GameObject>::FromId(owner.gameObject);
  collision_.transform = Ref<Transform>::FromId(owner.transform);
  collision_.relativeVelocity = event.RelativeVelocitySeenBy(side);
  // Keeps the capacity, so the contacts of later events can reuse the memory.
  collision_.contacts.clear();
  for (const ContactPointData& point : backend_->ContactPoints(event)) {
    ContactPoint contact;
    contact.point = point.point;
    contact.normal = ContactEvent::NormalSeenBy(point, side);
    contact.separation = point.separation;
    contact.thisCollider = Ref<Collider>::FromId(self);
    contact.otherCollider = collision_.collider;
    collision_.contacts.push_back(contact);
  }
}

PhysicsSystem::Departed PhysicsSystem::IdentityOf(ObjectId component) const {
  // Live components are asked first; departed_ is searched only for ids that no longer resolve.
  if (const auto* live = static_cast<const Component*>(world().Resolve(component))) {
    return Departed{component, live->gameObject()->GetObjectId(), live->transform()->GetObjectId()};
  }
  for (const Departed& departed : departed_) {
    if (departed.self == component) return departed;
  }
  return Departed{component, ObjectId{}, ObjectId{}};
}

}  // namespace engine
