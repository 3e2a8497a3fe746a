/*
 * Gives a mesh filter its own editable copy of a shared mesh on demand, remembering the copy by
 * its object id.
 */
#include "engine/render/mesh_filter.h"

#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/register_render_types.h"

namespace engine {

Mesh* MeshFilter::mesh() {
  Mesh* shared = sharedMesh.Get();
  // Assigning another mesh makes the ids differ, so the next call copies that one. A mesh "Rock"
  // yields "Rock Instance".
  if (shared && shared->GetObjectId() == instance_) return shared;
  auto copy = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
  copy->name = (shared ? shared->name : std::string()) + " Instance";
  Mesh* own = gameObject()->world().AdoptAsset(std::move(copy));
  instance_ = own->GetObjectId();
  sharedMesh = own;
  return own;
}

void MeshFilter::SetMesh(Mesh* mesh) { sharedMesh = mesh; }

void RegisterMeshFilterClass() {
  ClassDB::Class<MeshFilter, Behaviour>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
}

}  // namespace engine
