/*
 * Gives a renderer its place in the render system, a cached world box and private copies of its
 * materials. Awake() joins the system; OnDestroy() and the destructor both leave it, with listed_
 * turning the second call into a no-op. Reading material() or materials() swaps shared slots for
 * copies adopted by the world, and instances_ records which ones are this renderer's own.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_system.h"

namespace engine {

Renderer::~Renderer() { RenderSystem::Leave(*this, listed_); }

void Renderer::Awake() { RenderSystem::Join(*this, listed_); }

void Renderer::OnDestroy() { RenderSystem::Leave(*this, listed_); }

Aabb Renderer::bounds() const {
  Aabb local;
  if (!LocalBounds(local)) return WorldBounds();
  const Matrix4x4& toWorld = transform()->localToWorldMatrix();
  const std::uint64_t version = transform()->worldVersion();
  // The cached box holds only while both the transform's version and the local box are unchanged.
  // boxKnown_ keeps the first call from trusting the initial version 0.
  if (boxKnown_ && version == boxVersion_ && local == localBox_) return worldBox_;
  worldBox_ = local.Transformed(toWorld);
  localBox_ = local;
  boxVersion_ = version;
  boxKnown_ = true;
  return worldBox_;
}

Aabb Renderer::PointBounds() const { return {transform()->position(), Vector3(0.0f)}; }

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get(); }

void Renderer::SetSharedMaterial(Material* material) {
  if (sharedMaterials.empty()) {
    sharedMaterials.emplace_back(material);
  } else {
    sharedMaterials.front() = material;
  }
}

// Null is never an own instance, so an empty slot gets a new material in material() and
// materials().
bool Renderer::IsOwnInstance(const Material* material) const {
  return material && std::find(instances_.begin(), instances_.end(), material->GetObjectId()) != instances_.end();
}

Material* Renderer::MakeInstance(const Material* shared) {
  auto copy = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
  // "Stone" becomes "Stone (Instance)". Copying another renderer's instance adds the suffix again.
  copy->name = (shared ? shared->name : std::string("Default-Material")) + " (Instance)";
  Material* instance = gameObject()->world().AdoptAsset(std::move(copy));
  instances_.push_back(instance->GetObjectId());
  return instance;
}

Material* Renderer::material() {
  Material* shared = sharedMaterial();
  if (IsOwnInstance(shared)) return shared;
  Material* instance = MakeInstance(shared);
  // From here on sharedMaterial() answers the copy too.
  SetSharedMaterial(instance);
  return instance;
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(sharedMaterials.size());
  for (Ref<Material>& slot : sharedMaterials) {
    Material* shared = slot.Get();
    // Slots are handled one by one, so two slots sharing a material end up with two copies. With
    // no slots the result is empty, whereas material() would add one.
    if (!IsOwnInstance(shared)) {
      shared = MakeInstance(shared);
      slot = shared;
    }
    out.push_back(shared);
  }
  return out;
}

void RegisterRendererClass() {
  ClassDB::Class<Renderer, Behaviour>("Renderer")
      .Field("sharedMaterials", &Renderer::sharedMaterials)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows);
}

}  // namespace engine
