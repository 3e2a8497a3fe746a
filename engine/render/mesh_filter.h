#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Mesh;

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter final : public Behaviour {
 public:
  Ref<Mesh> sharedMesh;

  // The filter's own copy of its mesh, made on first access from the shared one (or a new empty mesh
  // when there is none) and adopted by the world; later calls answer the same copy.
  Mesh* mesh();
  // Assigns the mesh as it is (no copy).
  void SetMesh(Mesh* mesh);

 private:
  ObjectId instance_;  // the copy this filter made, if any
};

}  // namespace engine
