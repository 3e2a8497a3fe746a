#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class StatCounter;

// Makes chosen integer counters permanent: writes them by id into the statistics file at every
// level end and rank increase, reads them back once at start, and merges a copy from cloud sync
// by keeping the larger value of each counter. The file is the save container (CRC-32 prefix)
// around a tag stream of "ID_COUNTER", id name, count entries and an end tag. An entry whose id
// name this build does not know is skipped and the entries after it are read. A file that fails
// its check, or whose entries break off, is kept aside before the next save writes over it.
class StatisticsManager final : public engine::Behaviour {
 public:
  // Written to the file by value name.
  enum class StatID : std::int32_t { None = 0, BodyCount = 1, RankXP = 2, TotalShots = 3, TotalHits = 4 };

  static constexpr const char* ID_COUNTER = "ID_COUNTER";
  static constexpr const char* ID_STATS_MANAGER_END = "ID_STATS_MANAGER_END";

  // Scene data.
  std::vector<engine::Ref<StatCounter>> stats;  // in file order
  bool debugSave = false;
  std::string saveFileName = "statistics.save";

  // State.
  std::map<StatID, engine::Ref<StatCounter>> intStatMap;  // built in the first frame
  std::uint64_t loadedCRC = 0;  // of the payload last loaded or saved

  // The manager of the running game (the newest started); reads null once it is gone.
  [[nodiscard]] static StatisticsManager* GetInstance();
  [[nodiscard]] static bool InstanceExists();

  // Save-event handlers; the arguments are not used.
  void Save(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void Load(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void LoadMerge(const std::string& playerID, const std::string& deviceID, bool authenticated);
  void AttemptLoadMerge(const std::string& playerID, const std::string& deviceID, bool authenticated,
                        bool mergeLoad);
  void DeleteSaveData(const std::string& playerID, const std::string& deviceID, bool authenticated);

  // The payload (without its CRC prefix) that Save writes.
  [[nodiscard]] std::vector<std::uint8_t> WritePayload() const;

  void Start() override;
  void OnDestroy() override;

 private:
  void MapCounters();
  bool registered_ = false;
};

void RegisterStatisticsManagerTypes();
void RegisterStatisticsManagerClass();

}  // namespace game
