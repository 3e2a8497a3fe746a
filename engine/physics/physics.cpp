/*
 * Implements the static Physics calls by passing them to the current world's PhysicsSystem and its
 * backend. Ray, line and sphere casts all go through the local Cast and CastAll helpers, a ray
 * being a sphere cast of radius 0. Queries follow one path: find the system, sync before the
 * query, build the filter, ask the backend, then translate backend results into engine objects.
 * Settings and ignore calls skip the sync. Without a current world each call logs an error under
 * its method name and returns a fixed fallback.
 */
#include "engine/physics/physics.h"

#include <optional>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Null means there is no current world, and the error is already logged, so callers just return
// their fallback. The name is passed in so that the log shows the public method and not a shared
// helper.
PhysicsSystem* SystemFor(std::string_view method) {
  World* world = World::Current();
  if (world == nullptr) {
    Log::Error("Physics.{}(): there is no world, nothing done", method);
    return nullptr;
  }
  return &world->GetOrAddSystem<PhysicsSystem>();
}

// UseGlobal is resolved here, on each query, so a changed global setting applies from the next
// call on. An explicit Collide includes triggers whatever the global setting says, and any other
// value leaves them out.
QueryFilter FilterOf(PhysicsSystem& system, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return system.QueryFilterFor(static_cast<std::uint32_t>(layerMask.value),
                               triggers == QueryTriggerInteraction::UseGlobal
                                   ? system.queriesHitTriggers()
                                   : triggers == QueryTriggerInteraction::Collide);
}

// Keeps an out-of-range layer from reaching the backend as an index.
bool ValidLayer(int layer, std::string_view method) {
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::Error("Physics.{}(): layer {} is outside 0-31, nothing done", method, layer);
  return false;
}

// The backend collider of a collider, or unset (logged) when there is none to name.
ColliderId RequireCollider(PhysicsSystem& system, Collider* collider, std::string_view method) {
  // This has to come before Require, which is given a reference.
  if (collider == nullptr) {
    Log::Error("Physics.{}(): a collider is null, nothing done", method);
    return ColliderId{};
  }
  const ColliderId id = system.Require(*collider);
  if (!id.IsSet()) Log::Error("Physics.{}(): a collider is a template's or another world's, nothing done", method);
  return id;
}

// Finds one hit. A null `hit` means the caller only wants a yes or no, and the conversion to a
// RaycastHit is skipped.
bool Cast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
          LayerMask layerMask, QueryTriggerInteraction triggers, std::string_view method) {
  PhysicsSystem* system = SystemFor(method);
  if (system == nullptr) return false;
  // Has to run before the backend is asked, or the query could see collider poses from before the
  // latest transform changes.
  system->SyncBeforeQuery();
  const std::optional<QueryHit> found =
      system->backend().SphereCast(origin, radius, direction, maxDistance, FilterOf(*system, layerMask, triggers));
  if (!found) return false;
  // Written only on success: after a miss, or without a world, the caller's hit keeps its old
  // contents.
  if (hit != nullptr) *hit = system->ToHit(*found);
  return true;
}

int CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, LayerMask layerMask,
            QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits, std::string_view method) {
  // Cleared before the system is looked up, so a failed call leaves an empty list and not the
  // results of an earlier one.
  hits.clear();
  PhysicsSystem* system = SystemFor(method);
  if (system == nullptr) return 0;
  system->SyncBeforeQuery();
  // The backend fills a list that belongs to the system, and the hits are converted from there
  // into the caller's vector. The other CastAll queries use the same list, so its contents must
  // not be kept beyond this call.
  std::vector<QueryHit>& found = system->queryHits();
  system->backend().SphereCastAll(origin, radius, direction, maxDistance, FilterOf(*system, layerMask, triggers),
                                  found);
  hits.reserve(found.size());
  for (const QueryHit& each : found) hits.push_back(system->ToHit(each));
  return static_cast<int>(hits.size());
}

// Convenience form that returns a new vector for each call. The form above lets a caller pass the
// same vector again and reuse its capacity.
std::vector<RaycastHit> CastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                LayerMask layerMask, QueryTriggerInteraction triggers, std::string_view method) {
  std::vector<RaycastHit> hits;
  CastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits, method);
  return hits;
}

}  // namespace

// Without a world this returns zero, which a caller cannot tell from gravity that was set to zero.
Vector3 Physics::gravity() {
  PhysicsSystem* system = SystemFor("gravity");
  return system != nullptr ? system->backend().Gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsSystem* system = SystemFor("SetGravity")) system->backend().SetGravity(gravity);
}

// Without a world this answers true, and so does autoSyncTransforms; in both cases the value does
// not come from a system.
bool Physics::queriesHitTriggers() {
  PhysicsSystem* system = SystemFor("queriesHitTriggers");
  return system == nullptr || system->queriesHitTriggers();
}

// The setting lives in the current world's system, so without a world the value is dropped, not
// remembered for later.
void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsSystem* system = SystemFor("SetQueriesHitTriggers")) system->SetQueriesHitTriggers(hit);
}

bool Physics::autoSyncTransforms() {
  PhysicsSystem* system = SystemFor("autoSyncTransforms");
  return system == nullptr || system->autoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool sync) {
  if (PhysicsSystem* system = SystemFor("SetAutoSyncTransforms")) system->SetAutoSyncTransforms(sync);
}

// The Raycast overloads differ only in whether they take a Ray or its two parts and whether they
// fill a hit. Those without a hit pass null to Cast.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return Cast(origin, 0.0f, direction, nullptr, maxDistance, layerMask, triggers, "Raycast");
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Cast(origin, 0.0f, direction, &hit, maxDistance, layerMask, triggers, "Raycast");
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Cast(ray.origin, 0.0f, ray.direction, nullptr, maxDistance, layerMask, triggers, "Raycast");
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return Cast(ray.origin, 0.0f, ray.direction, &hit, maxDistance, layerMask, triggers, "Raycast");
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  return CastAll(origin, 0.0f, direction, maxDistance, layerMask, triggers, "RaycastAll");
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  return CastAll(ray.origin, 0.0f, ray.direction, maxDistance, layerMask, triggers, "RaycastAll");
}

// The overloads that take a vector return the number of hits and replace whatever the vector held.
int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return CastAll(origin, 0.0f, direction, maxDistance, layerMask, triggers, hits, "RaycastAll");
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, LayerMask layerMask,
                        QueryTriggerInteraction triggers) {
  return CastAll(ray.origin, 0.0f, ray.direction, maxDistance, layerMask, triggers, hits, "RaycastAll");
}

// The segment becomes a ray whose reach is the segment's length. From (0,0,0) to (0,3,4) the
// maximum distance is 5, so nothing beyond `end` is reported. The direction is handed over as the
// plain difference, not scaled to unit length here.
bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
  return Cast(start, 0.0f, end - start, nullptr, glm::distance(start, end), layerMask, triggers, "Linecast");
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
  return Cast(start, 0.0f, end - start, &hit, glm::distance(start, end), layerMask, triggers, "Linecast");
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Cast(origin, radius, direction, &hit, maxDistance, layerMask, triggers, "SphereCast");
}

// Reports only whether something was hit; the overload below also fills in the hit.
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
  return Cast(ray.origin, radius, ray.direction, nullptr, maxDistance, layerMask, triggers, "SphereCast");
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                         QueryTriggerInteraction triggers) {
  return Cast(ray.origin, radius, ray.direction, &hit, maxDistance, layerMask, triggers, "SphereCast");
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
  return CastAll(origin, radius, direction, maxDistance, layerMask, triggers, "SphereCastAll");
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
  return CastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, "SphereCastAll");
}

// As with RaycastAll, the vector is emptied first, even when there is no world.
int Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
  return CastAll(origin, radius, direction, maxDistance, layerMask, triggers, hits, "SphereCastAll");
}

int Physics::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance,
                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  return CastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers, hits, "SphereCastAll");
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders,
                          LayerMask layerMask, QueryTriggerInteraction triggers) {
  colliders.clear();
  PhysicsSystem* system = SystemFor("OverlapSphere");
  if (system == nullptr) return 0;
  system->SyncBeforeQuery();
  // A list owned by the system and shared with CheckSphere, so each call overwrites the ids of the
  // one before.
  std::vector<ColliderId>& found = system->queryColliders();
  system->backend().OverlapSphere(position, radius, FilterOf(*system, layerMask, triggers), found);
  colliders.reserve(found.size());
  for (const ColliderId id : found) {
    // The backend knows colliders by id and stores a user value for each, which the system maps
    // back to a Collider. Ids that map to none are skipped, so the result can be shorter than
    // `found`, and the count returned is that of the colliders delivered.
    if (Collider* collider = system->ColliderOf(system->backend().ColliderUser(id))) colliders.push_back(collider);
  }
  return static_cast<int>(colliders.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> colliders;
  OverlapSphere(position, radius, colliders, layerMask, triggers);
  return colliders;
}

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  PhysicsSystem* system = SystemFor("CheckSphere");
  if (system == nullptr) return false;
  system->SyncBeforeQuery();
  std::vector<ColliderId>& found = system->queryColliders();
  system->backend().OverlapSphere(position, radius, FilterOf(*system, layerMask, triggers), found);
  // A non-empty list is not enough for true: an id counts only if it still maps to a Collider,
  // which keeps the answer in line with OverlapSphere. The first such id settles it.
  for (const ColliderId id : found) {
    if (system->ColliderOf(system->backend().ColliderUser(id)) != nullptr) return true;
  }
  return false;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  PhysicsSystem* system = SystemFor("IgnoreCollision");
  if (system == nullptr) return;
  // Both colliders are looked up before either is tested, so two bad arguments log two errors. The
  // pair is changed only if both are set.
  const ColliderId first = RequireCollider(*system, a, "IgnoreCollision");
  const ColliderId second = RequireCollider(*system, b, "IgnoreCollision");
  if (first.IsSet() && second.IsSet()) system->backend().IgnorePair(first, second, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
  PhysicsSystem* system = SystemFor("GetIgnoreCollision");
  if (system == nullptr) return false;
  const ColliderId first = RequireCollider(*system, a, "GetIgnoreCollision");
  const ColliderId second = RequireCollider(*system, b, "GetIgnoreCollision");
  // A collider that cannot be resolved gives false, the same answer as for a pair that is not
  // ignored; only the log tells them apart.
  return first.IsSet() && second.IsSet() && system->backend().IsPairIgnored(first, second);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem* system = SystemFor("IgnoreLayerCollision");
  // The checks stop at the first failure, so with two bad layers only layer1 is logged.
  if (system == nullptr || !ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) {
    return;
  }
  // The backend stores whether layers collide, the opposite of what is asked here: ignore = true
  // becomes collide = false. GetIgnoreLayerCollision turns the value back in the same way.
  system->backend().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsSystem* system = SystemFor("GetIgnoreLayerCollision");
  if (system == nullptr || !ValidLayer(layer1, "GetIgnoreLayerCollision") ||
      !ValidLayer(layer2, "GetIgnoreLayerCollision")) {
    // Without a world or with a bad layer the answer is "not ignored".
    return false;
  }
  return !system->backend().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
  // Calls the system's SyncTransforms directly, where the queries go through SyncBeforeQuery.
  if (PhysicsSystem* system = SystemFor("SyncTransforms")) system->SyncTransforms();
}

}  // namespace engine
