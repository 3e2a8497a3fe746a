// Feeds arbitrary bytes to both level save file readers of the level table, inside a fresh World
// with a small table. The first byte picks the file (bit 0: scores or unlocks), a merge or a plain
// load (bit 1) and whether the rest is the whole file or a payload that gets a valid CRC in front
// (bit 2), so that most inputs reach the tag loop. Beyond surviving, the target checks that the
// table keeps its shape and that what it then writes reads back into the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "fuzz/fuzz_temp_folder.h"
#include "fuzz/save_file_input.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"

namespace {

constexpr int kScenes = 4;
constexpr const char* kFile = "fuzz.save";

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::filesystem::path& Folder() { return fuzz_support::TempFolder("coverfire-level-save-fuzz-"); }

game::PersistantLevelDataManager* MakeTable(engine::World& world) {
  world.SetDefinedTags({"Untagged", "SceneTransferData"});
  world.BeginBuild();
  engine::GameObject* holder = world.CreateGameObject("SceneTransferData");
  holder->SetTag("SceneTransferData");
  auto* table = holder->AddComponent<game::PersistantLevelDataManager>();
  for (int i = 0; i < kScenes; ++i) {
    engine::GameObject* child = world.CreateGameObject("Level0" + std::to_string(i));
    child->transform()->SetParent(holder->transform());
    child->AddComponent<game::LevelData>()->levelID = "level_" + std::to_string(i);
  }
  world.EndBuild();
  return table;
}

bool Load(game::PersistantLevelDataManager& table, bool scores, bool merge) {
  return scores ? table.LoadScores(kFile, table.loadedScoresCRC, merge)
                : table.LoadUnlocked(kFile, table.loadedUnlockedCRC, merge);
}

std::vector<std::uint8_t> Written(game::PersistantLevelDataManager& table, bool scores) {
  return game::CRCCheckManager::CRCData(scores ? table.ScoresPayload() : table.UnlockedPayload(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz_support::RegisterGameTypesOnce();
  const std::uint8_t mode = data[0];
  const bool scores = (mode & 1) != 0;
  const bool merge = (mode & 2) != 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::vector<std::uint8_t> file = fuzz_support::SaveFileFrom(rest, (mode & 4) != 0);

  engine::World world;
  game::CloudFile::Initialise(Folder(), Folder(), false, false);
  game::PersistantLevelDataManager* table = MakeTable(world);
  Check(game::CloudFile::writeAllBytes(kFile, file));
  Load(*table, scores, merge);
  Check(table->scores.size() == kScenes && table->levelData.size() == kScenes);
  for (int i = 0; i < kScenes; ++i) {
    Check(table->scores[i].sceneIndex == i && table->levelData[i]->sceneIndex == i);
    Check(table->scores[i].levelID == "level_" + std::to_string(i));
  }

  // Whatever was read, the table's own file reads back into itself unchanged.
  const std::vector<std::uint8_t> first = Written(*table, scores);
  Check(game::CloudFile::writeAllBytes(kFile, first));
  table->loadedScoresCRC = table->loadedUnlockedCRC = 0;
  Check(Load(*table, scores, false));
  Check(Written(*table, scores) == first);
  return 0;
}
