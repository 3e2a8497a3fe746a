#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace game {

// Puts the text of a key on a text mesh when Translate() is called (scene events bind it).
class LocalisedTextMesh final : public engine::Behaviour {
 public:
  std::string stringID;
  // When empty, the object's own text mesh.
  engine::Ref<engine::TextMesh> textMesh;

  void Translate();
};

void RegisterLocalisedTextMeshClass();

}  // namespace game
