#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Holds one live copy of every shared particle template, parked out of sight and found by the
// template's name, so that small frequent effects borrow a system instead of owning one.
class SharedParticleManager final : public engine::Behaviour {
 public:
  // Scene data: shared templates besides those of the resource folder "SharedParticles".
  std::vector<engine::Ref<engine::GameObject>> particleObjects;

  // The copies have been made.
  bool instantiated = false;

  // The most recently created manager, or null.
  [[nodiscard]] static SharedParticleManager* GetInstance();
  [[nodiscard]] static bool InstanceExists() { return GetInstance() != nullptr; }

  // The shared copy registered under the template's name, or null (logged).
  [[nodiscard]] static engine::GameObject* GetSharedEffect(std::string_view name);

  // Makes the copies, once per manager: the folder's templates, then particleObjects.
  void InstantiateParticles(std::string_view folder);
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using ChildMap = std::unordered_map<std::string, engine::Ref<engine::GameObject>, NameHash, std::equal_to<>>;
  // The live copies by their template's name.
  [[nodiscard]] const ChildMap& childMap() const { return childMap_; }

  void Awake() override;

 private:
  ChildMap childMap_;
};

void RegisterSharedParticleManagerClass();

}  // namespace game
