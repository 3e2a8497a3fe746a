/*
 * Turns parsed resource files into assets. Each loader takes the world, the JSON document and the
 * file's name, and answers an object or null; RegisterAssetLoaders enters them with Resources
 * under their kind. The small readers answer an empty optional for a value that does not fit, so
 * the caller can log it and choose between a default, a skip and a refusal. Clips and materials
 * may call Resources::Load while they are being built, so loads can nest. Assets built here stay
 * in a unique_ptr until AdoptAsset hands them to the world as the last step.
 */
#include "engine/resources/asset_loaders.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/content_json.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Falls back to the file's name when "name" is missing or not a string; an empty string counts as
// a name and is kept.
std::string NameIn(const json& file, std::string_view fileName) {
  const auto name = file.find("name");
  return name != file.end() && name->is_string() ? name->get<std::string>() : std::string(fileName);
}

// The file as its asset's own reader takes it: with the name it defaults to.
std::string WithName(const json& file, std::string_view fileName) {
  // The asset's reader takes text, so the document is copied, given its name and written out
  // again; the caller's document stays unchanged.
  json named = file;
  named["name"] = NameIn(file, fileName);
  return named.dump();
}

// A short form of a bad value for a log line.
std::string Shown(const json& value) {
  // At most 40 bytes come out: a longer text keeps its first 37 and gets three dots.
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Between `least` and `most` finite numbers.
bool ReadFloats(const json& value, std::size_t least, std::size_t most, float* out) {
  // `out` needs room for `most` floats. Slots past the value's own length are left alone, which
  // lets a caller preset defaults; on failure some slots may already be overwritten.
  if (!value.is_array() || value.size() < least || value.size() > most) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    const double d = value[i].get<double>();
    // The range is tested before the cast, because converting a double beyond float's range is
    // undefined. 1e39 is a finite double but is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

std::optional<Vector2> ReadVector2(const json& value) {
  float f[2];
  if (!ReadFloats(value, 2, 2, f)) return std::nullopt;
  return Vector2(f[0], f[1]);
}

std::optional<Vector3> ReadVector3(const json& value) {
  float f[3];
  if (!ReadFloats(value, 3, 3, f)) return std::nullopt;
  return Vector3(f[0], f[1], f[2]);
}

std::optional<Vector4> ReadVector4(const json& value) {
  float f[4];
  if (!ReadFloats(value, 4, 4, f)) return std::nullopt;
  return Vector4(f[0], f[1], f[2], f[3]);
}

std::optional<Color> ReadColor(const json& value) {
  // Alpha is preset to 1, so [1, 0, 0] reads as opaque red while a fourth number overrides it.
  float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!ReadFloats(value, 3, 4, f)) return std::nullopt;
  return Color{f[0], f[1], f[2], f[3]};
}

// A count from 0 to `most`.
std::optional<int> ReadCount(const json& value, int most) {
  // A number written with a fraction or exponent, such as 3.0, is no integer here and is refused.
  if (!value.is_number_integer()) return std::nullopt;
  // An unsigned value above the signed 64-bit range turns negative in this conversion, so the test
  // for n < 0 refuses it too.
  const auto n = value.get<std::int64_t>();
  if (n < 0 || n > most) return std::nullopt;
  return static_cast<int>(n);
}

// ---------------------------------------------------------------------------------------------

Object* LoadAnimationClip(World& world, const json& file, std::string_view fileName) {
  // The callback resolves names the clip refers to, which can start a nested load in the current
  // world. When no clip comes back, nothing is adopted and the load answers null.
  std::unique_ptr<AnimationClip> clip =
      AnimationClip::FromJson(WithName(file, fileName), [](std::string_view name) { return Resources::Load(name); });
  return clip ? world.AdoptAsset(std::move(clip)) : nullptr;
}

Object* LoadAudioClip(World& world, const json& file, std::string_view fileName) {
  // No AdoptAsset here: the world goes to FromJson itself. The object it answers must still
  // resolve in that world, or Resources refuses it.
  return AudioClip::FromJson(world, WithName(file, fileName));
}

Object* LoadFont(World& world, const json& file, std::string_view fileName) {
  return world.AdoptAsset(std::make_unique<Font>(Font::FromJson(WithName(file, fileName))));
}

Object* LoadShader(World&, const json& file, std::string_view fileName) {
  // Only the name in the file counts: the shader is looked up by it and nothing is built or
  // adopted here.
  return Shader::Find(NameIn(file, fileName));
}

Object* LoadTexture(World& world, const json& file, std::string_view fileName) {
  auto texture = std::make_unique<Texture2D>(NameIn(file, fileName), 0, 0);
  // Each key is paired with a pointer to the member it fills, so both sides share one check. A
  // missing key leaves the 0 given to the constructor.
  for (auto [key, size] : {std::pair{"width", &texture->width}, std::pair{"height", &texture->height}}) {
    const auto value = file.find(key);
    if (value == file.end()) continue;
    // Each side may be 0 to 65536. Only the size is read; the pixel buffer stays empty.
    if (const std::optional<int> n = ReadCount(*value, 1 << 16)) {
      *size = *n;
    } else {
      Log::Error("Texture2D.Load(): \"{}\": the {} {} is no pixel count; 0 is used", texture->name, key, Shown(*value));
    }
  }
  return world.AdoptAsset(std::move(texture));
}

// Each named value of one of a material's lists ("colors": {"_Color": [1, 0, 0]}).
template <typename Read, typename Set>
void ReadMaterialValues(const Material& material, const json& file, const char* key, const char* what, Read read,
                        Set set) {
  // `read` turns a value into an optional and `set` stores it under the property's name. A bad
  // entry is skipped alone, so the rest of the list still applies.
  const auto list = file.find(key);
  if (list == file.end()) return;
  if (!list->is_object()) {
    Log::Error("Material.Load(): \"{}\": the {} {} are no names with values; skipped", material.name, key, Shown(*list));
    return;
  }
  for (const auto& [property, value] : list->items()) {
    const auto read_value = read(value);
    if (!read_value) {
      Log::Error("Material.Load(): \"{}\": the {} {} of \"{}\" is no {}; skipped", material.name, key, Shown(value),
                 property, what);
      continue;
    }
    set(property, *read_value);
  }
}

// Takes either a plain path or an object with "texture", "offset" and "scale". Offset and scale
// are applied first, so they hold even when the texture itself is then skipped.
void ReadMaterialTexture(Material& material, const std::string& property, const json& value) {
  const json* path = &value;
  if (value.is_object()) {
    const auto texture = value.find("texture");
    // An object without "texture" is no error: it may set just the offset or scale, and the null
    // path ends the method after those.
    path = texture != value.end() ? &*texture : nullptr;
    for (auto [key, write] : {std::pair{"offset", &Material::SetTextureOffset}, std::pair{"scale", &Material::SetTextureScale}}) {
      const auto v = value.find(key);
      if (v == value.end()) continue;
      if (const std::optional<Vector2> read = ReadVector2(*v)) {
        (material.*write)(property, *read);
      } else {
        Log::Error("Material.Load(): \"{}\": the {} {} of \"{}\" is no 2-vector; skipped", material.name, key, Shown(*v),
                   property);
      }
    }
    if (!path) return;
  }
  if (!path->is_string()) {
    Log::Error("Material.Load(): \"{}\": the texture {} of \"{}\" is no resource path; skipped", material.name,
               Shown(*path), property);
    return;
  }
  // The cast gives null both for a failed load and for a resource of another kind, so one message
  // covers the two.
  auto* texture = dynamic_cast<Texture*>(Resources::Load(path->get_ref<const std::string&>()));
  if (!texture) {
    Log::Error("Material.Load(): \"{}\": the texture \"{}\" of \"{}\" is no texture resource; skipped", material.name,
               path->get_ref<const std::string&>(), property);
    return;
  }
  material.SetTexture(property, texture);
}

Object* LoadMaterial(World& world, const json& file, std::string_view fileName) {
  auto material = std::make_unique<Material>();
  material->name = NameIn(file, fileName);
  if (const auto shader = file.find("shader"); shader != file.end()) {
    // An empty name is refused like a non-string, which keeps the material's default shader name.
    if (shader->is_string() && !shader->get_ref<const std::string&>().empty()) {
      material->shaderName = shader->get<std::string>();
    } else {
      Log::Error("Material.Load(): \"{}\": the shader {} is no name; \"{}\" is used", material->name, Shown(*shader),
                 material->shaderName);
    }
  }
  if (const auto queue = file.find("renderQueue"); queue != file.end()) {
    // Both ends count: 0 and 5000 are accepted, while 5001 or -1 keeps the default queue.
    if (const std::optional<int> n = ReadCount(*queue, 5000)) {
      material->renderQueue = *n;
    } else {
      Log::Error("Material.Load(): \"{}\": the render queue {} is no queue from 0 to 5000; {} is used", material->name,
                 Shown(*queue), material->renderQueue);
    }
  }
  // The setters below work through this reference while `material` keeps ownership until the final
  // move.
  Material& m = *material;
  ReadMaterialValues(m, file, "colors", "colour [r, g, b(, a)]", ReadColor,
                     [&](const std::string& p, const Color& c) { m.SetColor(p, c); });
  ReadMaterialValues(
      m, file, "floats", "finite number",
      [](const json& v) -> std::optional<float> {
        // The number is wrapped in a one-element array so that it passes the same finite and range
        // checks as the vectors; 0.5 is read as [0.5].
        float f = 0.0f;
        return ReadFloats(json::array({v}), 1, 1, &f) ? std::optional<float>(f) : std::nullopt;
      },
      [&](const std::string& p, float f) { m.SetFloat(p, f); });
  ReadMaterialValues(m, file, "vectors", "4-vector", ReadVector4,
                     [&](const std::string& p, const Vector4& v) { m.SetVector(p, v); });
  if (const auto textures = file.find("textures"); textures != file.end()) {
    // Textures do not go through ReadMaterialValues because an entry can be a path or an object,
    // and its parts can fail separately.
    if (textures->is_object()) {
      for (const auto& [property, value] : textures->items()) ReadMaterialTexture(m, property, value);
    } else {
      Log::Error("Material.Load(): \"{}\": the textures {} are no names with textures; skipped", m.name,
                 Shown(*textures));
    }
  }
  return world.AdoptAsset(std::move(material));
}

// A per-vertex list of the mesh: every entry readable and one per vertex, or it is left empty.
template <typename T, typename Read>
std::vector<T> ReadVertexList(const Mesh& mesh, const json& file, const char* key, std::size_t vertices, Read read) {
  // Entries belong to vertices by index, so dropping a single bad one would shift the values after
  // it onto the wrong vertices. One misfit therefore empties the whole list.
  std::vector<T> out;
  const auto list = file.find(key);
  if (list == file.end()) return out;
  // With 3 vertices a list of 2 or 4 entries is refused before any entry is read; a mesh without
  // vertices accepts only an empty list.
  if (!list->is_array() || list->size() != vertices) {
    Log::Error("Mesh.Load(): \"{}\": the {} are not a list of one entry per vertex ({}); left empty", mesh.name, key,
               vertices);
    return out;
  }
  out.reserve(vertices);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto value = read((*list)[i]);
    if (!value) {
      Log::Error("Mesh.Load(): \"{}\": entry {} of the {} is {}, which does not fit; left empty", mesh.name, i, key,
                 Shown((*list)[i]));
      return {};
    }
    out.push_back(*value);
  }
  return out;
}

Object* LoadMesh(World& world, const json& file, std::string_view fileName) {
  // A "primitive" key decides the whole mesh: vertices, triangles and other lists in the same file
  // are not read, even when the shape's name is unknown.
  if (const auto primitive = file.find("primitive"); primitive != file.end()) {
    const auto type = primitive->is_string() ? PrimitiveTypeFromName(primitive->get<std::string>()) : std::nullopt;
    if (!type) {
      Log::Error("Mesh.Load(): \"{}\": {} names no built-in shape; the mesh was not loaded", NameIn(file, fileName),
                 JsonExcerpt(*primitive));
      return nullptr;
    }
    std::unique_ptr<Mesh> shape = MakePrimitiveMesh(*type);
    // The file's name for the mesh replaces whatever name the built shape came with.
    shape->name = NameIn(file, fileName);
    return world.AdoptAsset(std::move(shape));
  }
  auto mesh = std::make_unique<Mesh>(NameIn(file, fileName));
  std::vector<Vector3> vertices;
  if (const auto list = file.find("vertices"); list != file.end()) {
    // The flag ends the loop at the first bad vertex. A file without "vertices" skips this block
    // and gives a mesh with none, which is still loaded.
    bool readable = list->is_array();
    for (std::size_t i = 0; readable && i < list->size(); ++i) {
      const std::optional<Vector3> v = ReadVector3((*list)[i]);
      readable = v.has_value();
      if (readable) vertices.push_back(*v);
    }
    // Vertices are the one list whose failure refuses the mesh, since the other lists and the
    // triangle indices refer to them by position.
    if (!readable) {
      Log::Error("Mesh.Load(): \"{}\": the vertices are not a list of [x, y, z]; the mesh is damaged and was not loaded",
                 mesh->name);
      return nullptr;
    }
  }
  // Vertices go in before the triangles, whose indices are checked against them.
  mesh->SetVertices(vertices);
  const std::size_t n = vertices.size();
  mesh->SetNormals(ReadVertexList<Vector3>(*mesh, file, "normals", n, ReadVector3));
  mesh->SetUV(ReadVertexList<Vector2>(*mesh, file, "uv", n, ReadVector2));
  mesh->SetUV2(ReadVertexList<Vector2>(*mesh, file, "uv2", n, ReadVector2));
  mesh->SetColors(ReadVertexList<Color>(*mesh, file, "colors", n, ReadColor));
  if (const auto list = file.find("triangles"); list != file.end()) {
    std::vector<int> triangles;
    bool readable = list->is_array();
    for (std::size_t i = 0; readable && i < list->size(); ++i) {
      // This refuses only negative values, non-integers and values too large for an int; whether
      // an index names an existing vertex is not tested here.
      const std::optional<int> index = ReadCount((*list)[i], std::numeric_limits<int>::max());
      readable = index.has_value();
      if (readable) triangles.push_back(*index);
    }
    if (readable) {
      mesh->SetTriangles(triangles);  // checks the count and the range itself
    } else {
      // The mesh is still adopted, with its vertices but without triangles.
      Log::Error("Mesh.Load(): \"{}\": the triangles are not a list of vertex indices; left empty", mesh->name);
    }
  }
  return world.AdoptAsset(std::move(mesh));
}

}  // namespace

void RegisterAssetLoaders() {
  // One guard for the whole process: a second run would make RegisterLoader log an error for each
  // kind already present.
  static bool done = false;
  if (done) return;
  done = true;
  // These strings are matched exactly, case included, against "kind" in a resource file.
  Resources::RegisterLoader("AnimationClip", LoadAnimationClip);
  Resources::RegisterLoader("AudioClip", LoadAudioClip);
  Resources::RegisterLoader("Font", LoadFont);
  Resources::RegisterLoader("Material", LoadMaterial);
  Resources::RegisterLoader("Mesh", LoadMesh);
  Resources::RegisterLoader("Shader", LoadShader);
  Resources::RegisterLoader("Texture2D", LoadTexture);
}

}  // namespace engine
