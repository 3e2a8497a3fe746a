#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Remembers, by template name, which tutorial popups the player has seen, so that each shows once
// per player across levels and restarts. Lives on the persistent "SceneTransferData" object and
// keeps its list in the preference "SHOW_ONCE" as `ID_POPUPS_SHOWN,<n>,<name 1>,...,<name n>,`.
class PersistentShowOncePopupData final : public engine::Behaviour {
 public:
  static constexpr std::string_view ID_POPUPS_SHOWN = "ID_POPUPS_SHOWN";
  static constexpr char separator[1] = {','};
  static constexpr std::string_view kLoadFailed =
      "PersistantShowOncePopupData.LoadPopupsData() Failed to load show once popup data. Deleting key";

  // Scene data: in a debug build, report every popup as not shown.
  bool alwaysShow = false;

  // State.
  std::vector<std::string> popupsShown;

  // The registry on the persistent data object, or null when there is none.
  [[nodiscard]] static PersistentShowOncePopupData* Find();

  [[nodiscard]] bool HasShownPopup(std::string_view popupName) const;
  // Nothing is written until the next save. A name holding the separator could not be read back
  // as one name, so it is refused with a log line.
  void MarkPopupAsShown(std::string_view popupName);
  // Empties the list and saves it at once (the preference store is not flushed).
  void ResetData();

  // Save-event handlers; their arguments are not read.
  void Save(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void Load(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void DeleteSaveData(const std::string& playerID, const std::string& deviceID, bool authenticated);

  // The saved text of a list, and the walk of a saved text that appends its names to `names`;
  // false when the text is broken (the names read before the fault stay appended).
  [[nodiscard]] static std::string Serialise(const std::vector<std::string>& names);
  [[nodiscard]] static bool Parse(std::string_view text, std::vector<std::string>& names);

  void Start() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

// A settings control's way to clear the registry.
class ResetTutorials final : public engine::Behaviour {
 public:
  engine::Ref<PersistentShowOncePopupData> persistentShowOncePopupData;

  void ResetSaveData();

  void Awake() override;
};

void RegisterPersistentShowOncePopupDataClass();
void RegisterResetTutorialsClass();

}  // namespace game
