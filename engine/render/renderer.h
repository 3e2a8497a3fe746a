#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/aabb.h"

namespace engine {

class Material;

// The base of everything drawn: enabled flag, materials, sorting and shadow flags, world bounds and
// visibility. No pixels are drawn; the render system decides visibility at step 8.
class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  std::vector<Ref<Material>> sharedMaterials;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool castShadows = true;
  bool receiveShadows = true;

  // The world-space box around what the renderer draws, from the current transforms; the same for
  // inactive and disabled renderers. A renderer with nothing to draw is a box of no size at its
  // object's position.
  [[nodiscard]] Aabb bounds() const { return WorldBounds(); }
  // As decided by the latest visibility pass; false until then.
  [[nodiscard]] bool isVisible() const { return visible_; }

  // The first material, or null.
  [[nodiscard]] Material* sharedMaterial() const;
  // Sets the first material (adds a slot when there is none).
  void SetSharedMaterial(Material* material);
  // The renderer's own copy of its first material, made on first access from the shared one (or a
  // new material when there is none) and adopted by the world; later calls answer the same copy.
  // Changes to it touch no other renderer.
  Material* material();
  // Same as SetSharedMaterial: an assigned material is used as it is, not copied.
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  // Own copies of every slot, made as material() makes its one.
  [[nodiscard]] std::vector<Material*> materials();

  void Awake() override;
  void OnDestroy() override;

 protected:
  Renderer() = default;
  [[nodiscard]] virtual Aabb WorldBounds() const = 0;
  // A local box carried into world space by the object's transform.
  [[nodiscard]] Aabb LocalToWorld(const Aabb& local) const;
  // The box of no size at the object's position.
  [[nodiscard]] Aabb PointBounds() const;

 private:
  friend class RenderSystem;
  [[nodiscard]] bool IsOwnInstance(const Material* material) const;
  [[nodiscard]] Material* MakeInstance(const Material* shared);

  bool visible_ = false;
  bool listed_ = false;
  std::vector<ObjectId> instances_;  // materials this renderer copied for itself
};

}  // namespace engine
