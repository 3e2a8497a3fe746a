#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

enum class Space : std::uint8_t { World, Self };

class Transform;

// Told when the world pose of a transform it watches may have changed (its own local values, an
// ancestor's, or its parent): once, until something reads that transform's world pose again. A
// watcher outlives what it watches (the world's systems do).
class TransformWatcher {
 public:
  virtual void WorldPoseChanged(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// Y up, +X right, +Z forward, left-handed; Euler angles in degrees applied Z, then X, then Y.
class Transform final : public Component {
 public:
  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
  }
  [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
  // A zero quaternion is read as the identity; others are normalised.
  void SetLocalRotation(const Quaternion& q);
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
  }
  [[nodiscard]] Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  [[nodiscard]] Vector3 position() const;
  void SetPosition(const Vector3& p);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  [[nodiscard]] Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // The world scale as far as a scale can describe it (exact without skew).
  [[nodiscard]] Vector3 lossyScale() const;

  [[nodiscard]] Vector3 forward() const;
  [[nodiscard]] Vector3 right() const;
  [[nodiscard]] Vector3 up() const;
  void SetForward(const Vector3& f);

  // Cached: recomputed on the first read after this transform, an ancestor or the parent changed.
  [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
  [[nodiscard]] const Matrix4x4& worldToLocalMatrix() const;
  // Changes whenever the world pose may have changed, so a cache of something derived from it can
  // tell whether it is still good (read it after reading the pose).
  [[nodiscard]] std::uint64_t worldVersion() const { return worldVersion_; }
  // One watcher per transform (the physics of its world); null for none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const;
  [[nodiscard]] Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
  [[nodiscard]] Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

  // Hierarchy.
  [[nodiscard]] Transform* parent() const { return parent_; }
  // Re-parents; by default the world pose is kept. Refused (logged) when it would make a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform* root() const;
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  // A direct child by name, or a path of names separated by '/'.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  // A descendant by name, depth first in pre-order (this transform excluded).
  [[nodiscard]] Transform* FindDeep(std::string_view name) const;
  [[nodiscard]] bool IsChildOf(const Transform* other) const;  // true for itself too

 private:
  friend class GameObject;
  friend class World;
  // The world values of this transform and every descendant are out of date. A dirty transform's
  // descendants are all dirty (reading a pose cleans its ancestors first), so the walk stops there.
  void Changed();
  void UpdateWorld() const;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;  // not owning: the world owns objects
  std::vector<Transform*> children_;
  TransformWatcher* watcher_ = nullptr;  // not owning
  std::uint64_t worldVersion_ = 0;
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable Matrix4x4 world_{1.0f};
  mutable Matrix4x4 inverse_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 lossyScale_{1.0f};
};

// Rotation helpers in the engine's convention.
[[nodiscard]] Quaternion EulerToQuaternion(const Vector3& degrees);
[[nodiscard]] Vector3 QuaternionToEuler(const Quaternion& q);  // each angle in [0, 360)
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis);
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to);
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b);  // degrees

}  // namespace engine
