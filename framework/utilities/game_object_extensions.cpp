/*
 * Walks object hierarchies to switch, relayer, measure or recentre them, and copies meshes. The
 * recursive setters treat an object before its children, and their GameObject overloads forward to
 * the Transform ones. CalculateBounds() gathers renderer and collider boxes through GrowBy() into
 * one Box, then converts and widens it. Null objects, transforms and meshes are accepted and lead
 * to no action or an empty result.
 */
#include "framework/utilities/game_object_extensions.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation_curve.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/utilities/constants.h"

namespace game {
namespace {

// Starts inside out, with min at the largest float and max at the lowest, so that the first box
// grown replaces both corners. Until then the corners are meaningless, and taken tells the two
// cases apart.
struct Box {
  engine::Vector3 min{std::numeric_limits<float>::max()};
  engine::Vector3 max{std::numeric_limits<float>::lowest()};
  bool taken = false;

  void Grow(const engine::Aabb& b) {
    min = glm::min(min, b.min());
    max = glm::max(max, b.max());
    taken = true;
  }
};

// Renderers and colliders of the instance and its active descendants that count for the box.
template <typename T>
void GrowBy(const engine::GameObject& instance, int disabledLayer, bool includeDisabledLayer, Box& box) {
  std::vector<T*> parts;
  instance.GetComponentsInChildren(parts);
  for (const T* part : parts) {
    const engine::GameObject* owner = part->gameObject();
    if (!part->enabled() || !owner->activeSelf()) continue;
    // A negative disabledLayer means the world has no layer of that name, and nothing is filtered
    // by layer.
    if (!includeDisabledLayer && disabledLayer >= 0 && owner->layer() == disabledLayer) continue;
    box.Grow(part->bounds());
  }
}

// A scale of 0 on one axis flattens the object there; the result is 0 instead of infinity or
// not-a-number.
float DivideOrZero(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

engine::Vector3 ToSelf(const engine::Vector3& corner, const engine::Vector3& scale, const engine::Vector3& origin) {
  return engine::Vector3(DivideOrZero(corner.x, scale.x), DivideOrZero(corner.y, scale.y),
                         DivideOrZero(corner.z, scale.z)) -
         origin;
}

}  // namespace

void GameObjectExtensions::SetActiveRecursivelyNoAlloc(engine::GameObject* object, bool active) {
  if (object) SetActiveRecursivelyNoAlloc(object->transform(), active);
}

void GameObjectExtensions::SetActiveRecursivelyNoAlloc(engine::Transform* transform, bool active) {
  if (!transform) return;
  // The object comes before its children, so when activating, each child is switched on under a
  // parent that has already been set.
  transform->gameObject()->SetActive(active);
  // By index: activation hooks may change the children while the walk goes on.
  for (int i = 0; i < transform->childCount(); ++i) SetActiveRecursivelyNoAlloc(transform->GetChild(i), active);
}

void GameObjectExtensions::SetLayerRecursively(engine::GameObject* object, int layer) {
  if (object) SetLayerRecursively(object->transform(), layer);
}

void GameObjectExtensions::SetLayerRecursively(engine::Transform* transform, int layer) {
  if (!transform) return;
  transform->gameObject()->SetLayer(layer);
  for (int i = 0; i < transform->childCount(); ++i) SetLayerRecursively(transform->GetChild(i), layer);
}

engine::Aabb GameObjectExtensions::CalculateBounds(const engine::GameObject* instance, engine::Space space,
                                                  float bufferZone, bool includeColliders, bool includeDisabledLayer) {
  if (!instance) return {};
  const int disabledLayer = instance->world().NameToLayer(Constants::Layers::Disabled);
  Box box;
  GrowBy<engine::Renderer>(*instance, disabledLayer, includeDisabledLayer, box);
  if (includeColliders) GrowBy<engine::Collider>(*instance, disabledLayer, includeDisabledLayer, box);
  const engine::Vector3 origin = instance->transform()->position();
  // With nothing to measure, the inside-out corners are replaced by a single point at the
  // instance's position.
  if (!box.taken) {
    box.min = origin;
    box.max = origin;
  }
  if (space == engine::Space::Self) {
    const engine::Vector3 scale = instance->transform()->lossyScale();
    box.min = ToSelf(box.min, scale, origin);
    box.max = ToSelf(box.max, scale, origin);
  }
  // Widening comes after the conversion, so bufferZone is in units of the requested space. A lone
  // point with a bufferZone of 1 becomes a cube with sides of 2.
  box.min -= engine::Vector3(bufferZone);
  box.max += engine::Vector3(bufferZone);
  return engine::Aabb::FromMinMax(box.min, box.max);
}

void GameObjectExtensions::CenterObjectOnChildrensAverage(engine::GameObject* object) {
  // Without children the extremes below would keep their float limits and the object would be
  // moved to a meaningless place.
  if (!object || object->transform()->childCount() == 0) return;
  engine::Transform* self = object->transform();
  engine::Vector3 low(std::numeric_limits<float>::max());
  engine::Vector3 high(std::numeric_limits<float>::lowest());
  for (const engine::Transform* child : self->children()) {
    low = glm::min(low, child->position());
    high = glm::max(high, child->position());
  }
  // This is the middle of the extremes, not the mean: children at x 0, 0 and 10 give 5.
  const engine::Vector3 centre = (low + high) * 0.5f;
  const engine::Vector3 move = centre - self->position();
  self->SetPosition(centre);
  // Moving the object carried its children along, and this takes the shift back. For an unrotated,
  // unscaled object at x 0 without a parent and children at 2 and 6, the centre is 4, the local
  // positions become -2 and 2, and the children stand at 2 and 6 again.
  for (engine::Transform* child : self->children()) child->SetLocalPosition(child->localPosition() - move);
}

float GameObjectExtensions::Duration(const engine::AnimationCurve& curve) {
  return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}

engine::Mesh* GameObjectExtensions::Clone(const engine::Mesh* mesh) {
  if (!mesh) return nullptr;
  engine::World* world = engine::World::Current();
  // Checked before anything is copied, because the new mesh needs a world to own it; the returned
  // pointer is not the caller's to delete.
  if (!world) return nullptr;
  auto copy = std::make_unique<engine::Mesh>();
  // Vertices first: the triangles are checked against them.
  copy->SetVertices(mesh->vertices());
  copy->SetTriangles(mesh->triangles());
  copy->SetColors(mesh->colors());
  copy->SetUV(mesh->uv());
  copy->SetUV2(mesh->uv2());
  copy->SetBindposes(mesh->bindposes());
  copy->SetBoneWeights(mesh->boneWeights());
  return world->AdoptAsset(std::move(copy));
}

}  // namespace game
