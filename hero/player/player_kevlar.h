#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace game {

// One look of the hero's body: the vest's mesh, material and texture, and the effect shown where
// the hero is hit.
class PlayerKevlar final : public engine::Behaviour {
 public:
  engine::Ref<engine::Mesh> kevlarMesh;
  engine::Ref<engine::Texture> kevlarWrap;
  engine::Ref<engine::Material> kevlarMaterial;
  engine::Ref<engine::GameObject> impactEffect;

  void Copy(const PlayerKevlar& other);
};

void RegisterPlayerKevlarClass();

}  // namespace game
