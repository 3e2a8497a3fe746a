#pragma once

#include <cstdint>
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
  // object's position. A box in the object's own space is carried into the world again only when
  // the transform or that box changed.
  [[nodiscard]] Aabb bounds() const;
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
  // The box in the object's own space, for renderers that draw in it; false for those that work out
  // their world box themselves (WorldBounds).
  virtual bool LocalBounds(Aabb& /*local*/) const { return false; }
  [[nodiscard]] virtual Aabb WorldBounds() const { return PointBounds(); }
  // The box of no size at the object's position.
  [[nodiscard]] Aabb PointBounds() const;

 private:
  friend class RenderSystem;
  [[nodiscard]] bool IsOwnInstance(const Material* material) const;
  [[nodiscard]] Material* MakeInstance(const Material* shared);

  bool visible_ = false;
  bool listed_ = false;
  // The last world box carried from a local one, and what it was made from.
  mutable Aabb worldBox_;
  mutable Aabb localBox_;
  mutable std::uint64_t boxVersion_ = 0;
  mutable bool boxKnown_ = false;
  std::vector<ObjectId> instances_;  // materials this renderer copied for itself
};

}  // namespace engine
