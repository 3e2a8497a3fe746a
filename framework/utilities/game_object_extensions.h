#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include "engine/render/aabb.h"

namespace engine {
class AnimationCurve;
class Mesh;
}

namespace game {

// Operations on scene objects and their hierarchies.
class GameObjectExtensions {
 public:
  GameObjectExtensions() = delete;

  // The object, then each child in child order, depth first; allocates nothing.
  static void SetActiveRecursivelyNoAlloc(engine::GameObject* object, bool active);
  static void SetActiveRecursivelyNoAlloc(engine::Transform* transform, bool active);
  static void SetLayerRecursively(engine::GameObject* object, int layer);
  static void SetLayerRecursively(engine::Transform* transform, int layer);

  // With `searchSelf`, the object's own T when it has one; otherwise the nearest active ancestor's.
  template <typename T>
  [[nodiscard]] static T* GetComponentInParents(const engine::GameObject* object, bool searchSelf);
  // The object's first T (if any), then one per ancestor that has one, nearest first.
  template <typename T>
  [[nodiscard]] static std::vector<T*> GetComponentsInParents(const engine::GameObject* object);

  // The box around the enabled renderers (and, when asked, colliders) of the instance and its
  // active descendants whose own objects are active, skipping the layer "Disabled" unless asked;
  // the instance's position when there are none. In Self space the corners are divided by the
  // instance's total scale (a zero scale gives 0) and taken relative to its position. Then the box
  // is widened by `bufferZone` on every side.
  [[nodiscard]] static engine::Aabb CalculateBounds(const engine::GameObject* instance, engine::Space space,
                                                    float bufferZone, bool includeColliders,
                                                    bool includeDisabledLayer);
  // Moves the object to the middle of the box spanned by its children's world positions and takes
  // the move off each child's local position.
  static void CenterObjectOnChildrensAverage(engine::GameObject* object);
  // The time of the curve's last key; 0 without keys.
  [[nodiscard]] static float Duration(const engine::AnimationCurve& curve);
  // A new mesh, adopted by the world, with the vertices, triangles, colours, both texture-coordinate
  // sets, bind poses and bone weights of the given one; null for none.
  static engine::Mesh* Clone(const engine::Mesh* mesh);
};

template <typename T>
T* GameObjectExtensions::GetComponentInParents(const engine::GameObject* object, bool searchSelf) {
  if (!object) return nullptr;
  if (searchSelf) {
    if (T* own = object->GetComponent<T>()) return own;
  }
  const engine::Transform* parent = object->transform()->parent();
  return parent ? parent->gameObject()->GetComponentInParent<T>() : nullptr;
}

template <typename T>
std::vector<T*> GameObjectExtensions::GetComponentsInParents(const engine::GameObject* object) {
  std::vector<T*> found;
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) found.push_back(c);
  }
  return found;
}

}  // namespace game
