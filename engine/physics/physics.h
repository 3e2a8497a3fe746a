#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera_math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

// One collider a query met. The pointers are for use within the call that got them.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, or null for a static collider
  Transform* transform = nullptr;  // the body's transform, or the collider's when it has no body
};

// The current world's physics, as game code sees it. Queries first hand the simulation the colliders
// that changed since it last saw them (so a collider moved, re-parented, scaled, enabled or put on
// another layer in Update is met where it is now, see autoSyncTransforms) and see colliders that are
// enabled on active objects, on the layers of the mask.
// All-hits queries answer nearest first, ties in collider creation order. A ray that starts inside
// a collider does not report it; a sphere that overlaps a collider at its start reports it at
// distance 0 with the cast origin as point. A direction need not be unit length; a zero one finds
// nothing. Without a world every call logs and answers nothing.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask kAllLayers{static_cast<std::int32_t>(engine::kAllLayers)};
  static constexpr LayerMask kDefaultRaycastLayers{~(1 << kIgnoreRaycastLayer)};

  [[nodiscard]] static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  [[nodiscard]] static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Whether queries hand the colliders' state over first (true at first). Off, queries see the
  // state of the last physics step or SyncTransforms call.
  [[nodiscard]] static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same, filling the caller's list (cleared first) and answering the number of hits: a list
  // kept between calls makes a steady query allocate nothing.
  static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The ray from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       LayerMask layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A swept sphere; radius 0 is a ray cast.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                         LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(
      const Ray& ray, float radius, float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                           LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                           LayerMask layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The colliders that overlap the sphere, in creation order.
  [[nodiscard]] static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, LayerMask layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& colliders,
                           LayerMask layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static bool CheckSphere(const Vector3& position, float radius,
                                        LayerMask layerMask = kDefaultRaycastLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Contacts between the two colliders stop (their exits come at the next step) or may begin again
  // (an overlapping pair begins a new contact). Queries are not affected.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreCollision(Collider* a, Collider* b);
  // The global layer matrix (symmetric, all layers collide at first): it gates contacts and
  // triggers, not queries, and lasts for the world, across scene loads.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Hands every collider's and body's current state to the simulation now, shape fields included.
  static void SyncTransforms();
};

}  // namespace engine
