#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
class TextMesh;
}

namespace game {

// One digit position of a FastDigits display: ten prebuilt glyph meshes, element d showing the
// digit d, of which at most one is shown. Showing a digit switches a renderer and a layer; no text
// is ever written.
class FastDigit final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::TextMesh>> digits;
  int disabledLayer = 0;
  int displayNumber = 0;

  [[nodiscard]] int DisplayNumber() const { return displayNumber; }
  // Hides the digit shown so far and shows `value` when it has a mesh; remembers `value` either way.
  void SetDisplayNumber(int value);
  // Hides the current digit; `displayNumber` stays.
  void Hide();

  void Awake() override;

 private:
  // The renderer of each digit mesh, found once: a display switches digits every frame.
  struct CachedRenderer {
    engine::ObjectId mesh;
    engine::Ref<engine::Renderer> renderer;
  };

  [[nodiscard]] engine::TextMesh* MeshAt(int index) const;
  [[nodiscard]] engine::Renderer* RendererOf(int index, engine::TextMesh& mesh);
  void ShowDigit(int index);
  void HideDigit(int index);

  std::vector<CachedRenderer> renderers_;
};

void RegisterFastDigitClass();

}  // namespace game
