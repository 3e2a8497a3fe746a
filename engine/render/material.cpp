/*
 * Stores a material's values in four lists, one per kind, and looks them up by name with a linear
 * search. Setters go through Slot, which adds a missing entry, while getters go through FindNamed
 * and fall back to a default without adding anything. The shader is held as a name and looked up
 * on each request, so no pointer to it is kept.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/render/register_render_types.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Answers a pointer into the list, or null when no entry has the name. The return type follows the
// list's constness, so const getters receive a const pointer. The pointer is only good until the
// list next grows.
template <typename List>
auto FindNamed(List& list, std::string_view property) -> decltype(&list.front()) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == property; });
  return it == list.end() ? nullptr : &*it;
}

// The entry of that name, added when missing (no allocation when it exists).
template <typename Entry>
Entry& Slot(std::vector<Entry>& list, std::string_view property) {
  // Reusing the entry keeps names unique within a list as long as entries are added through here.
  if (Entry* found = FindNamed(list, property)) return *found;
  Entry& added = list.emplace_back();
  added.name = std::string(property);
  return added;
}

}  // namespace

// A null shader leaves the default name "Standard".
Material::Material(const Shader* shader) {
  if (shader) shaderName = shader->name;
}

// The Object base is built fresh instead of copied, which gives the copy its own identity. Members
// are listed by hand, so a new field must be added here and in CopyPropertiesFromMaterial.
Material::Material(const Material& other)
    : Object(),
      name(other.name),
      shaderName(other.shaderName),
      renderQueue(other.renderQueue),
      colors_(other.colors_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      textures_(other.textures_) {}

Shader* Material::shader() const { return Shader::Find(shaderName); }

// Null is ignored, so a material cannot be stripped of its shader name this way.
void Material::SetShader(const Shader* shader) {
  if (shader) shaderName = shader->name;
}

// Looks through all four kinds, so a float and a colour of the same name are separate entries and
// either one makes this true.
bool Material::HasProperty(std::string_view property) const {
  return FindNamed(colors_, property) || FindNamed(floats_, property) || FindNamed(vectors_, property) ||
         FindNamed(textures_, property);
}

void Material::SetColor(std::string_view property, const Color& value) { Slot(colors_, property).value = value; }

Color Material::GetColor(std::string_view property) const {
  const MaterialColor* c = FindNamed(colors_, property);
  return c ? c->value : Color::White();
}

void Material::SetFloat(std::string_view property, float value) { Slot(floats_, property).value = value; }

float Material::GetFloat(std::string_view property) const {
  const MaterialFloat* f = FindNamed(floats_, property);
  return f ? f->value : 0.0f;
}

void Material::SetVector(std::string_view property, const Vector4& value) { Slot(vectors_, property).value = value; }

Vector4 Material::GetVector(std::string_view property) const {
  const MaterialVector* v = FindNamed(vectors_, property);
  return v ? v->value : Vector4(0.0f);
}

const MaterialTexture* Material::FindTexture(std::string_view property) const { return FindNamed(textures_, property); }

// Texture, offset and scale share one entry. Setting only the offset of "_MainTex" therefore
// creates an entry with scale 1 and no texture assigned, and HasProperty answers true from then
// on.
MaterialTexture& Material::TextureSlot(std::string_view property) { return Slot(textures_, property); }

void Material::SetTexture(std::string_view property, Texture* texture) { TextureSlot(property).texture = texture; }

Texture* Material::GetTexture(std::string_view property) const {
  const MaterialTexture* t = FindTexture(property);
  return t ? t->texture.Get() : nullptr;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
  TextureSlot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const MaterialTexture* t = FindTexture(property);
  return t ? t->offset : Vector2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) { TextureSlot(property).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view property) const {
  const MaterialTexture* t = FindTexture(property);
  return t ? t->scale : Vector2(1.0f);
}

// The lists are replaced, not merged: a property only this material had is gone afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  shaderName = other.shaderName;
  renderQueue = other.renderQueue;
  colors_ = other.colors_;
  floats_ = other.floats_;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
}

void RegisterMaterialClass() {
  ClassDB::Record<MaterialColor>("MaterialColor")
      .Field("name", &MaterialColor::name)
      .Field("value", &MaterialColor::value);
  ClassDB::Record<MaterialFloat>("MaterialFloat")
      .Field("name", &MaterialFloat::name)
      .Field("value", &MaterialFloat::value);
  ClassDB::Record<MaterialVector>("MaterialVector")
      .Field("name", &MaterialVector::name)
      .Field("value", &MaterialVector::value);
  ClassDB::Record<MaterialTexture>("MaterialTexture")
      .Field("name", &MaterialTexture::name)
      .Field("texture", &MaterialTexture::texture)
      .Field("offset", &MaterialTexture::offset)
      .Field("scale", &MaterialTexture::scale);
  // The lists are private, which is why the header makes this function a friend. Content sees them
  // without the trailing underscore.
  ClassDB::Class<Material, Object>("Material")
      .Field("name", &Material::name)
      .Field("shaderName", &Material::shaderName)
      .Field("renderQueue", &Material::renderQueue)
      .Field("colors", &Material::colors_)
      .Field("floats", &Material::floats_)
      .Field("vectors", &Material::vectors_)
      .Field("textures", &Material::textures_);
}

}  // namespace engine
