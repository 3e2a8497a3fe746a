#pragma once

#include <string>
#include <string_view>

#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {

// A shader asset, known by its name; headless it draws nothing. Also the global shader values every
// material reads, by name or by property id.
class Shader final : public Object {
 public:
  Shader() = default;
  explicit Shader(std::string name) : name(std::move(name)) {}

  std::string name;

  [[nodiscard]] const std::string& GetName() const override { return name; }

  // The current world's shader of that name, made and adopted on first request: headless, every
  // named shader exists. Null (and a log line) for an empty name or without a world.
  [[nodiscard]] static Shader* Find(std::string_view name);

  // A number naming a property, the same in every world for the life of the process.
  [[nodiscard]] static int PropertyToID(std::string_view name);

  // Global values, kept until the next world. A value never set reads as 0 (colours as clear black).
  static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalColor(PropertyToID(name), value); }
  static void SetGlobalColor(int id, const Color& value);
  [[nodiscard]] static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
  [[nodiscard]] static Color GetGlobalColor(int id);
  static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
  static void SetGlobalFloat(int id, float value);
  [[nodiscard]] static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  [[nodiscard]] static float GetGlobalFloat(int id);
  static void SetGlobalVector(std::string_view name, const Vector4& value) {
    SetGlobalVector(PropertyToID(name), value);
  }
  static void SetGlobalVector(int id, const Vector4& value);
  [[nodiscard]] static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
  [[nodiscard]] static Vector4 GetGlobalVector(int id);

  // Compiles nothing headless.
  static void WarmupAllShaders() {}
};

}  // namespace engine
