#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

// A weak handle to a physics object: a slot index plus the generation of that slot. A handle of a
// destroyed object stays comparable (events still name it) but no longer resolves.
template <typename Tag>
struct PhysicsHandle {
  static constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

  std::uint32_t index = kNoIndex;
  std::uint32_t generation = 0;

  // True when the handle names an object at all; whether it still lives is the backend's answer.
  [[nodiscard]] constexpr bool IsSet() const { return index != kNoIndex; }
  friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

struct BodyTag;
struct ColliderTag;
using BodyId = PhysicsHandle<BodyTag>;
using ColliderId = PhysicsHandle<ColliderTag>;

inline constexpr int kLayerCount = 32;
// Every one of the 32 layers, as the simulation's bits; the facade's LayerMask constant is made from it.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ShapeType : std::uint8_t { Sphere, Box, Capsule };

// Sizes are in world units: the caller bakes any scale in.
struct ColliderShape {
  ShapeType type = ShapeType::Box;
  glm::vec3 centre{0.0f};  // offset in the collider's own axes
  float radius = 0.5f;     // sphere, capsule
  glm::vec3 size{1.0f};    // box: full edge lengths
  float height = 2.0f;     // capsule: total length, caps included; below 2 * radius it is a sphere
  int direction = 1;       // capsule axis: 0 x, 1 y, 2 z

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;

  [[nodiscard]] static ColliderShape Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
    ColliderShape shape;
    shape.type = ShapeType::Sphere;
    shape.radius = radius;
    shape.centre = centre;
    return shape;
  }
  [[nodiscard]] static ColliderShape Box(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    ColliderShape shape;
    shape.type = ShapeType::Box;
    shape.size = size;
    shape.centre = centre;
    return shape;
  }
  [[nodiscard]] static ColliderShape Capsule(float radius, float height, int direction = 1,
                                             glm::vec3 centre = glm::vec3(0.0f)) {
    ColliderShape shape;
    shape.type = ShapeType::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    shape.centre = centre;
    return shape;
  }
};

// How two colliders' values meet in a contact. When the two name different modes, the later one in
// this list wins.
enum class PhysicMaterialCombine : std::uint8_t { Average, Minimum, Multiply, Maximum };

// The surface of a collider. Bullet has one friction coefficient for sticking and sliding alike.
struct PhysicMaterial {
  float friction = 0.6f;    // 0 or more
  float bounciness = 0.0f;  // 0 (no bounce) to 1 (no energy lost)
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

// The axes of the world along which a dynamic body does not move and about which it does not turn:
// the simulation leaves those parts of its pose alone (a teleport still moves it).
struct RigidbodyConstraints {
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezePositionZ = false;
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  friend bool operator==(const RigidbodyConstraints&, const RigidbodyConstraints&) = default;
};

struct ColliderDesc {
  ColliderShape shape;
  // The body the collider belongs to; unset makes a static collider.
  BodyId body;
  // Relative to the body when there is one, else in the world.
  Pose pose;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;
  PhysicMaterial material;
  // Opaque to the backend; contact events and queries hand it back.
  std::uint64_t user = 0;
};

struct BodyDesc {
  Pose pose;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool kinematic = false;
  bool detectCollisions = true;
  // Kinetic energy per unit of mass below which the body may fall asleep; 0 never sleeps by itself.
  float sleepThreshold = 0.005f;
  RigidbodyConstraints constraints;
  std::uint64_t user = 0;
};

enum class ForceMode : std::uint8_t {
  Force,           // mass * distance / time^2, spread over the step
  Acceleration,    // distance / time^2, mass ignored
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, mass ignored
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  [[nodiscard]] glm::vec3 Centre() const { return (min + max) * 0.5f; }
  [[nodiscard]] glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct QueryFilter {
  std::uint32_t layerMask = kAllLayers;
  bool includeTriggers = true;
  // When set, also asked about every collider that passed the rest of the filter (by its user
  // value) before it may become a hit: a caller that knows more about the colliders than the
  // backend was told can turn them down.
  bool (*accept)(const void* context, std::uint64_t colliderUser) = nullptr;
  const void* acceptContext = nullptr;
};

struct QueryHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderId collider;
  BodyId body;  // unset for a static collider
  std::uint64_t colliderUser = 0;
};

enum class ContactKind : std::uint8_t { Trigger, Collision };
enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

// Seen from side 0 of its event: the normal points from side 1 towards side 0. Side 1 negates it.
struct ContactPointData {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float separation = 0.0f;  // negative while the surfaces overlap
};

// One pair of colliders in one step. Side 0 is the collider created first. Both sides get the
// event: side s sees itself as colliders[s] and the other as colliders[1 - s].
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  ContactKind kind = ContactKind::Trigger;
  std::array<ColliderId, 2> colliders{};
  std::array<BodyId, 2> bodies{};  // the body each collider belonged to in that step, or unset
  std::array<std::uint64_t, 2> colliderUsers{};
  std::array<std::uint64_t, 2> bodyUsers{};
  // Velocity of side 1's body minus side 0's, both as they entered the step (a static side is at
  // rest): what side 0 sees as the other's velocity minus its own. A body falling onto a static
  // floor sees it point up.
  glm::vec3 relativeVelocity{0.0f};
  // Collision enters and stays carry the step's contact points; see PhysicsBackend::ContactPoints.
  std::uint32_t firstPoint = 0;
  std::uint32_t pointCount = 0;

  [[nodiscard]] glm::vec3 RelativeVelocitySeenBy(std::size_t side) const {
    return side == 0 ? relativeVelocity : -relativeVelocity;
  }
  [[nodiscard]] static glm::vec3 NormalSeenBy(const ContactPointData& point, std::size_t side) {
    return side == 0 ? point.normal : -point.normal;
  }
};

}  // namespace engine

template <typename Tag>
struct std::hash<engine::PhysicsHandle<Tag>> {
  std::size_t operator()(engine::PhysicsHandle<Tag> handle) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{handle.generation} << 32) | handle.index);
  }
};
