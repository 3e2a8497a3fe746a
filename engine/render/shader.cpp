/*
 * Finds shaders by name through the current world's render system and keeps the global shader
 * values. Colours, floats and vectors live in three separate lists keyed by property id, and the
 * setters and getters reach them through TheGlobals(), which also arranges for them to be emptied
 * on a world change. The overloads taking a name turn it into an id first and end up here.
 */
#include "engine/render/shader.h"

#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/name.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

template <typename T>
struct GlobalValue {
  int id = 0;
  T value{};
};

// Few globals exist, so flat lists searched in order beat maps.
struct Globals {
  std::vector<GlobalValue<Color>> colors;
  std::vector<GlobalValue<float>> floats;
  std::vector<GlobalValue<Vector4>> vectors;
};

Globals& TheGlobals() {
  static Globals globals;
  // Registered once, on the first call. It assigns fresh lists to the same object, so references
  // from TheGlobals() stay valid while the values are dropped.
  static ResetOnWorld reset([] { globals = Globals{}; });
  return globals;
}

// Overwriting a match keeps an id at one entry per list, which is why Read() can stop at the first
// one it finds.
template <typename T>
void Store(std::vector<GlobalValue<T>>& list, int id, const T& value) {
  for (auto& entry : list) {
    if (entry.id == id) {
      entry.value = value;
      return;
    }
  }
  list.push_back({id, value});
}

template <typename T>
T Read(const std::vector<GlobalValue<T>>& list, int id, const T& fallback) {
  for (const auto& entry : list)
    if (entry.id == id) return entry.value;
  return fallback;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) {
    Log::Error("Shader.Find(): no shader has an empty name, answered none");
    return nullptr;
  }
  World* world = World::Current();
  if (!world) {
    Log::Error("Shader.Find(): there is no world to hold the shader \"{}\", answered none", name);
    return nullptr;
  }
  return world->GetOrAddSystem<RenderSystem>().FindShader(name);
}

// Property names are interned like every other name, so ids outlive worlds as game code expects of
// ids it keeps in statics.
int Shader::PropertyToID(std::string_view name) { return static_cast<int>(Name(name).id()); }

void Shader::SetGlobalColor(int id, const Color& value) { Store(TheGlobals().colors, id, value); }
Color Shader::GetGlobalColor(int id) { return Read(TheGlobals().colors, id, Color::Clear()); }
void Shader::SetGlobalFloat(int id, float value) { Store(TheGlobals().floats, id, value); }
float Shader::GetGlobalFloat(int id) { return Read(TheGlobals().floats, id, 0.0f); }
void Shader::SetGlobalVector(int id, const Vector4& value) { Store(TheGlobals().vectors, id, value); }
Vector4 Shader::GetGlobalVector(int id) { return Read(TheGlobals().vectors, id, Vector4(0.0f)); }

void RegisterShaderClass() { ClassDB::Class<Shader, Object>("Shader").Field("name", &Shader::name); }

}  // namespace engine
