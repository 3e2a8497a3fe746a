#include "engine/render/mesh_renderer.h"

#include <type_traits>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/register_render_types.h"
#include "engine/render/text_mesh.h"

namespace engine {
namespace {

// Both sibling classes are final, so the exact class finds them; the visibility pass asks for every
// renderer in every frame, and comparing class entries is several times cheaper than casting.
template <typename T>
const T* Sibling(const GameObject& object) {
  static_assert(std::is_final_v<T>);
  const ClassInfo& cls = ClassDB::Ensure<T>();
  for (const auto& c : object.components()) {
    if (&c->GetClass() == &cls && !c->IsDestroyed()) return static_cast<const T*>(c.get());
  }
  return nullptr;
}

}  // namespace

bool MeshRenderer::LocalBounds(Aabb& local) const {
  local = Aabb{};
  if (const auto* text = Sibling<TextMesh>(*gameObject())) {
    local = text->localBounds();
  } else if (const auto* filter = Sibling<MeshFilter>(*gameObject())) {
    if (const Mesh* mesh = filter->sharedMesh.Get()) local = mesh->bounds();
  }
  return true;
}

void RegisterMeshRendererClass() { ClassDB::Class<MeshRenderer, Renderer>("MeshRenderer"); }

}  // namespace engine
