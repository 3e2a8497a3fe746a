#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Shader;
class Texture;

// Named values a material holds, as content lists them.
struct MaterialColor {
  std::string name;
  Color value = Color::White();
};
struct MaterialFloat {
  std::string name;
  float value = 0.0f;
};
struct MaterialVector {
  std::string name;
  Vector4 value{0.0f};
};
struct MaterialTexture {
  std::string name;
  Ref<Texture> texture;
  Vector2 offset{0.0f};
  Vector2 scale{1.0f};
};

// A material asset: a shader name, a render queue and named colour, float, vector and texture
// values. Headless, the values are only kept. A material has a property once content or code set
// one of that name; reading one it lacks answers white for colours, 0 for floats and vectors, no
// texture, offset 0 and scale 1.
class Material final : public Object {
 public:
  static constexpr int kGeometryQueue = 2000;

  Material() = default;
  explicit Material(const Shader* shader);
  // A copy of every value under a new identity (a renderer's own instance, say), unregistered until
  // adopted.
  Material(const Material& other);

  std::string name;
  std::string shaderName = "Standard";
  int renderQueue = kGeometryQueue;

  [[nodiscard]] const std::string& GetName() const override { return name; }

  // The current world's shader of that name.
  [[nodiscard]] Shader* shader() const;
  void SetShader(const Shader* shader);

  [[nodiscard]] bool HasProperty(std::string_view property) const;

  void SetColor(std::string_view property, const Color& value);
  [[nodiscard]] Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  [[nodiscard]] float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& value);
  [[nodiscard]] Vector4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, Texture* texture);
  [[nodiscard]] Texture* GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& offset);
  [[nodiscard]] Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& scale);
  [[nodiscard]] Vector2 GetTextureScale(std::string_view property) const;

  // "_Color" and "_MainTex".
  [[nodiscard]] Color color() const { return GetColor(kColor); }
  void SetColor(const Color& value) { SetColor(kColor, value); }
  [[nodiscard]] Texture* mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(Texture* texture) { SetTexture(kMainTex, texture); }
  [[nodiscard]] Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(kMainTex, offset); }
  [[nodiscard]] Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale(kMainTex, scale); }

  // Takes every value of the other material but keeps this one's name.
  void CopyPropertiesFromMaterial(const Material& other);

  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

 private:
  friend void RegisterMaterialClass();
  [[nodiscard]] const MaterialTexture* FindTexture(std::string_view property) const;
  MaterialTexture& TextureSlot(std::string_view property);

  std::vector<MaterialColor> colors_;
  std::vector<MaterialFloat> floats_;
  std::vector<MaterialVector> vectors_;
  std::vector<MaterialTexture> textures_;
};

}  // namespace engine
