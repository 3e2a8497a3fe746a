#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/live.h"
#include "levels/persistant_level_data_manager.h"

// What the level record texts share: writing a text, finding the table, and listening for a
// loaded level save file until the display is destroyed.
namespace game::level_record_text {

inline void Write(const engine::Ref<engine::TextMesh>& mesh, std::string text) {
  if (engine::TextMesh* target = Live(mesh)) target->text = std::move(text);
}

inline engine::Ref<PersistantLevelDataManager> Table() {
  return engine::Ref<PersistantLevelDataManager>(PersistantLevelDataManager::GetInstance());
}

inline std::string Fraction(std::int32_t earned, std::int32_t available) {
  return fmt::format("{}/{}", earned, available);
}

template <typename T>
void Listen(T* display) {
  PersistantLevelDataManager::onLevelDataLoaded().Add(display, &T::Refresh);
}

template <typename T>
void StopListening(T* display) {
  PersistantLevelDataManager::onLevelDataLoaded().Remove(display, &T::Refresh);
}

}  // namespace game::level_record_text
