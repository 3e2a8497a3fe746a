/*
 * Stores local position, rotation and scale and derives the world pose from them on demand.
 * Setters change the local values and call Changed, which marks this transform and its descendants
 * out of date; the next read of the pose calls UpdateWorld, which brings the ancestors up to date
 * first. World setters convert into the parent's space and store local values. The hierarchy is
 * held twice, as parent_ and in the parent's children_, and SetParent keeps the two in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Returns a unit quaternion, or the identity when the length is near zero, infinite or NaN. The
// negated comparison is what catches NaN, since comparing with it is false.
Quaternion Sanitised(const Quaternion& q) {
  const float len2 = glm::dot(q, q);
  if (!(len2 > 1e-12f) || !std::isfinite(len2)) return Quaternion(1, 0, 0, 0);
  return q / std::sqrt(len2);
}

// Brings an angle into [0, 360): -450 leaves -90 after fmod and becomes 270.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above, so it is folded
  // back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * kDegToRad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(d.y * kDegToRad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(d.z * kDegToRad, Vector3(0, 0, 1));
  // Z first, then X, then Y.
  return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& raw) {
  const Quaternion q = Sanitised(raw);
  // Rotation matrix of R = Ry * Rx * Rz; its element m[2][1] (row 1, col 2) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(q);
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination can be
  // recovered: (90, 30, 10) comes back as about (90, 20, 0).
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

// Builds perpendicular axes, right = up x forward and then up = forward x right, and converts them
// to a quaternion. A near-zero or NaN forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (!(len > 1e-6f)) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // A zero up vector ends up here too. Without a replacement axis, the normalize below would
  // divide by zero.
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: any right-hand axis perpendicular to forward will do.
    r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return Sanitised(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float len = glm::length(axis);
  if (!(len > 1e-9f)) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  if (glm::length(from) < 1e-9f || glm::length(to) < 1e-9f) return Quaternion(1, 0, 0, 0);
  return Sanitised(glm::rotation(glm::normalize(from), glm::normalize(to)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign is dropped; the min keeps acos within its domain.
  const float d = std::min(std::fabs(glm::dot(Sanitised(a), Sanitised(b))), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Sanitised(q);
  Changed();
}

Vector3 Transform::localEulerAngles() const { return QuaternionToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = EulerToQuaternion(degrees);
  Changed();
}

// Does nothing while already dirty, so several setters in a row cost one walk, one version step
// and one call to the watcher, as long as nothing reads the pose in between.
void Transform::Changed() {
  if (worldDirty_) return;
  worldDirty_ = true;
  inverseDirty_ = true;
  ++worldVersion_;
  if (watcher_ != nullptr) watcher_->WorldPoseChanged(*this);
  for (Transform* child : children_) child->Changed();
}

void Transform::UpdateWorld() const {
  const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.0f), localScale_);
  if (parent_ != nullptr) {
    // The recursion stops at the first clean ancestor, because everything above a clean transform
    // is clean as well.
    if (parent_->worldDirty_) parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = Sanitised(parent_->worldRotation_ * localRotation_);
    // A per-axis product, which leaves out the skew that a rotated child of an unevenly scaled
    // parent gets.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) UpdateWorld();
  return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  if (worldDirty_) UpdateWorld();
  if (inverseDirty_) {
    inverse_ = glm::inverse(world_);
    inverseDirty_ = false;
  }
  return inverse_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
  // With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
  // 0).
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
  Changed();
}

Quaternion Transform::rotation() const {
  if (worldDirty_) UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // world = parent * local, so local = inverse(parent) * world.
  localRotation_ = parent_ ? Sanitised(glm::inverse(parent_->rotation()) * Sanitised(q)) : Sanitised(q);
  Changed();
}

Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  if (worldDirty_) UpdateWorld();
  return lossyScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& f) { SetRotation(LookRotation(f, Vector3(0, 1, 0))); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// w = 0 leaves out the translation, while w = 1 in TransformPoint includes it.
Vector3 Transform::TransformVector(const Vector3& v) const {
  return Vector3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion r = EulerToQuaternion(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = AngleAxis(degrees, axis);
  // Moves the object along the arc, then turns it by the same amount: 90 degrees about +Y around
  // the origin takes (1, 0, 0) to (0, 0, -1).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - position();
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf is true for the transform itself, so parenting to itself is refused here too.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Transform.SetParent(): \"{}\" cannot become a child of its own descendant \"{}\"; kept its parent",
               GetName(), parent->GetName());
    return;
  }
  // The world pose has to be read before the links change. Reading it also leaves this transform
  // clean, so the Changed() below really marks the subtree and tells the watcher.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  GameObject* go = gameObject();
  if (parent_) {
    auto& siblings = parent_->children_;
    if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) siblings.erase(it);
  }
  parent_ = parent;
  Changed();
  if (parent_) {
    parent_->children_.push_back(this);
    go->persistent_ = false;
    go->sceneHandle_ = 0;
  } else {
    // A detached object becomes a root of the active scene.
    go->persistent_ = false;
    go->sceneHandle_ = go->world().activeScene().handle;
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    // World scale 2 under a parent of scale 4 is stored as 0.5. A parent scale of nearly zero
    // cannot be divided out, so the world value is stored as it is.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Covers the direct write to localScale_ in case something has read the pose since the last
  // mark.
  Changed();
  go->world().RefreshActivity(*go);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform.GetChild(): index {} is out of range for \"{}\" with {} children", index, GetName(),
               childCount());
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: in [A, B, C], moving A to index 5 clamps to 2 and gives [B, C, A].
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

void Transform::DetachChildren() {
  // Copied because SetParent erases each child from children_ during the loop.
  const std::vector<Transform*> children = children_;
  for (Transform* c : children) c->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      // The first child with the name is taken and the search does not back up: with two children
      // named Arm, "Arm/Hand" is found only if the first one has Hand.
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path gives null rather than this transform.
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
