/*
 * Keeps a list of integer counters in step with a checksummed file. Start maps each counter by its
 * id and then hooks the save events, through which Save writes the counters and Load or LoadMerge
 * reads them back. Both reads share AttemptLoadMerge and find counters only through the map, so
 * the map has to exist first. Saving and loading also share loadedCRC, which lets a read recognise
 * contents that the counters already reflect.
 */
#include "hero/statistics/statistics_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"

namespace game {
namespace {

engine::Ref<StatisticsManager> instance;
// A static lasts as long as the process, so this hook clears it rather than leave the manager of
// an earlier world reachable.
const engine::ResetOnWorld reset([] { instance = nullptr; });

// Used for log text only. The name is empty when the enum has not been registered yet.
std::string_view IdName(StatisticsManager::StatID id) {
  const engine::EnumInfo* info = engine::TypeOf<StatisticsManager::StatID>().Enum();
  return info ? info->NameOf(static_cast<std::int32_t>(id)) : std::string_view();
}

}  // namespace

StatisticsManager* StatisticsManager::GetInstance() { return instance.Get(); }

bool StatisticsManager::InstanceExists() { return Live(instance) != nullptr; }

void StatisticsManager::Start() {
  instance = this;
  // Done before the handlers are registered, because a load drops entries that have no counter in
  // the map.
  MapCounters();
  // A repeated Start rebuilds the map above but must not add the same handlers twice, or each
  // event would save or load twice.
  if (registered_) return;
  registered_ = true;
  // Cloud documents are keyed by file name, so only a sync of this file triggers the merge.
  SaveGameManager::RegistrationHelper(SaveGameManager::onCloudSyncDocumentEvent(), saveFileName, this,
                                      [this](const std::string& p, const std::string& d, bool a) { LoadMerge(p, d, a); });
  SaveGameManager::RegistrationHelper(SaveGameManager::onAwakeEvent(), this, &StatisticsManager::Load);
  SaveGameManager::RegistrationHelper(SaveGameManager::onLevelEndedEvent(), this, &StatisticsManager::Save);
  SaveGameManager::RegistrationHelper(SaveGameManager::onRankIncreasedEvent(), this, &StatisticsManager::Save);
}

void StatisticsManager::OnDestroy() {
  if (!registered_) return;
  // The handler is found again by saveFileName, so the name must not change between Start and
  // here, or the handler would stay registered after the object is gone.
  auto& documents = SaveGameManager::onCloudSyncDocumentEvent();
  if (auto it = documents.find(saveFileName); it != documents.end()) it->second.RemoveAll(this);
  SaveGameManager::onAwakeEvent().RemoveAll(this);
  SaveGameManager::onLevelEndedEvent().RemoveAll(this);
  SaveGameManager::onRankIncreasedEvent().RemoveAll(this);
}

void StatisticsManager::MapCounters() {
  // Without clearing, a second run would find the old entries and report each counter as a
  // duplicate of itself.
  intStatMap.clear();
  for (const engine::Ref<StatCounter>& ref : stats) {
    StatCounter* counter = Live(ref);
    if (!counter) continue;
    if (counter->statID == StatID::None) {
      engine::Log::Error("StatisticsManager.Start(): int stat id not set. Cannot use stat counter on game object: {} "
                         "stat name: {}",
                         counter->gameObject()->name(), counter->statName);
      continue;
    }
    // The first counter in the list keeps the id. A later one with the same id is only reported,
    // and loads do not reach it.
    auto [it, added] = intStatMap.try_emplace(counter->statID, counter);
    if (!added) {
      const StatCounter* first = Live(it->second);
      engine::Log::Error("StatisticsManager.Start(): Two int stats share the same ID: {} gameObject1: {} gameObject2: {}",
                         IdName(counter->statID), first ? first->gameObject()->name() : std::string(),
                         counter->gameObject()->name());
    }
  }
}

// The order of the writes is the file format, and AttemptLoadMerge reads in the same order. A
// BodyCount counter at 12 gives ID_COUNTER, BodyCount, 12. The end tag is written even when there
// are no counters, since the reader takes a file without it as broken off.
std::vector<std::uint8_t> StatisticsManager::WritePayload() const {
  TagStreamWriter writer;
  for (const engine::Ref<StatCounter>& ref : stats) {
    const StatCounter* counter = Live(ref);
    if (!counter) continue;
    writer.WriteString(ID_COUNTER);
    writer.WriteEnum(counter->statID);
    writer.WriteInt32(counter->Count());
  }
  writer.WriteString(ID_STATS_MANAGER_END);
  return writer.TakeBytes();
}

void StatisticsManager::Save(const std::string& /*playerID*/, const std::string& /*deviceID*/, bool /*authenticated*/) {
  const std::vector<std::uint8_t> payload = WritePayload();
  // Also stores the new checksum in loadedCRC, so a later load of this same file is recognised and
  // skipped.
  const std::vector<std::uint8_t> file = CRCCheckManager::CRCData(payload, &loadedCRC);
  if (debugSave) engine::Log::Info("StatisticsManager.Save(): Saving stats to {}", saveFileName);
  // The file facade writes through a temporary file, so a failure leaves the previous file whole.
  if (!CloudFile::writeAllBytes(saveFileName, file))
    engine::Log::Error("StatisticsManager.Save(): Error saving stats. Could not write {}", saveFileName);
}

// Takes the counts in the file as they are, even when they are lower than the current ones.
void StatisticsManager::Load(const std::string& playerID, const std::string& deviceID, bool authenticated) {
  AttemptLoadMerge(playerID, deviceID, authenticated, false);
}

void StatisticsManager::LoadMerge(const std::string& playerID, const std::string& deviceID, bool authenticated) {
  AttemptLoadMerge(playerID, deviceID, authenticated, true);
}

// Missing, unreadable, empty and damaged files all return before a counter is touched. Past those
// checks, entries are applied one at a time as they are read, so a file that breaks off halfway
// has already set the counters before the break.
void StatisticsManager::AttemptLoadMerge(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                         bool /*authenticated*/, bool mergeLoad) {
  if (debugSave) engine::Log::Info("StatisticsManager.Load(): Attempting stats load.");
  if (!CloudFile::exists(saveFileName)) {
    if (debugSave) engine::Log::Info("StatisticsManager.Load(): No stats data to load.");
    return;
  }
  if (debugSave) engine::Log::Info("StatisticsManager.Load(): Loading data...");
  const std::optional<CloudFile::Bytes> bytes = CloudFile::readAllBytes(saveFileName);
  if (!bytes) {
    engine::Log::Error("StatisticsManager.Load(): Something went wrong reading stats data! Could not read {}",
                       saveFileName);
    return;
  }
  if (bytes->empty()) {
    // Never written so by the game: logged always, and replaced at the next save.
    engine::Log::Warning("StatisticsManager.Load(): No stats data to load. {} is empty", saveFileName);
    return;
  }
  // A file too short for its CRC is damaged like one whose CRC fails. The match with the loaded
  // CRC counts only for a file that passes its check, so a damaged file whose stored CRC happens
  // to match (0 before anything is loaded) is not taken as already loaded.
  TagStreamReader reader(*bytes);
  std::uint64_t storedCRC = 0;
  // The size test comes first, so the checksum is not looked for in a file too short to hold one.
  if (bytes->size() < CRCCheckManager::kCrcSize || !CRCCheckManager::CheckCRCValid(reader, *bytes, &storedCRC)) {
    // Logged always: a damaged file must not pass unnoticed; kept aside before the next save.
    engine::Log::Warning("StatisticsManager.Load(): CRC invalid for stats data. {}", saveFileName);
    CloudFile::markDamaged(saveFileName);
    return;
  }
  // Leaving here keeps counts gained since that load or save. If the file says 40 and the counter
  // has since reached 45, a plain load would set it back to 40.
  if (storedCRC == loadedCRC) {
    if (debugSave) engine::Log::Info("StatisticsManager.Load(): Hack crc check match. Data already loaded.");
    return;
  }
  loadedCRC = storedCRC;
  const engine::EnumInfo* ids = engine::TypeOf<StatID>().Enum();
  std::string tag;
  while (reader.ReadString(&tag)) {
    if (tag == ID_COUNTER) {
      std::string name;
      std::int32_t value = 0;
      // Name and value are both read before either is judged, so skipping an entry leaves the
      // reader at the next tag.
      if (!reader.ReadString(&name) || !reader.ReadInt32(&value)) break;
      // An id this build does not know (a later one, say) is skipped; the entries after it are read.
      std::int32_t id = 0;
      if (ids == nullptr || !TagStreamReader::ParseEnumName(*ids, name, &id)) continue;
      const auto it = intStatMap.find(static_cast<StatID>(id));
      StatCounter* counter = it == intStatMap.end() ? nullptr : Live(it->second);
      if (!counter) continue;
      // With 120 in the file and 150 in the counter, a merge keeps 150 and a plain load sets 120.
      if (mergeLoad) value = std::max(value, counter->Count());
      counter->SetCount(value);
    } else if (tag == ID_STATS_MANAGER_END) {
      if (debugSave) engine::Log::Info("StatisticsManager.Load(): Data Read Successfully!");
      return;
    }
  }
  engine::Log::Error("StatisticsManager.Load(): Something went wrong reading stats data! {}", reader.error());
  // The entries after the break would be lost to the next save.
  CloudFile::markDamaged(saveFileName);
}

void StatisticsManager::DeleteSaveData(const std::string& /*playerID*/, const std::string& /*deviceID*/,
                                       bool /*authenticated*/) {
  // Only the file goes. The counters keep their values, and the next Save writes the file again.
  CloudFile::deleteFile(saveFileName);
}

void RegisterStatisticsManagerTypes() {
  using StatID = StatisticsManager::StatID;
  // These names are what the file stores, so renaming one makes its entries in existing files
  // unknown, and they would be skipped.
  engine::ClassDB::Enum<StatID>("StatisticsManager.StatID", {{"None", StatID::None},
                                                             {"BodyCount", StatID::BodyCount},
                                                             {"RankXP", StatID::RankXP},
                                                             {"TotalShots", StatID::TotalShots},
                                                             {"TotalHits", StatID::TotalHits}});
}

// The counter map and loadedCRC are not registered as fields, since both are rebuilt while
// running.
void RegisterStatisticsManagerClass() {
  using S = StatisticsManager;
  engine::ClassDB::Class<S, engine::Behaviour>("StatisticsManager")
      .Field("stats", &S::stats)
      .Field("debugSave", &S::debugSave)
      .Field("saveFileName", &S::saveFileName)
      .Method("Save", &S::Save)
      .Method("Load", &S::Load)
      .Method("LoadMerge", &S::LoadMerge)
      .Method("DeleteSaveData", &S::DeleteSaveData);
}

}  // namespace game
