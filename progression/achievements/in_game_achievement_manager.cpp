/*
 * Keeps the one live achievement manager, queues the reports that gameplay sends by id, and
 * indexes the records found under its object. The static calls look the manager up through a
 * file-level reference that Awake fills. Start then gathers the records and builds two maps, one
 * from an id to its own record and one from an id to the records that listen to it. Reports and
 * activations only join the queue, while resets act on the records at once. Until Start has run
 * the maps are empty, so lookups and resets by id find nothing, although reports can already be
 * queued.
 */
#include "progression/achievements/in_game_achievement_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "framework/pooling/live.h"

namespace game {
namespace {

// The instance and the debug flag sit in one struct so that the reset callback below restores both
// with a single assignment.
struct AchievementStatics {
  engine::Ref<InGameAchievementManager> instance;
  bool debugAchievements = false;
};

AchievementStatics g_statics;
engine::ResetOnWorld reset([] { g_statics = AchievementStatics{}; });

InGameAchievementManager* Manager() { return Live(g_statics.instance); }

// Queues a report; without a manager it is dropped, and said so only while debugging.
void Enqueue(std::string_view id, float value, InGameAchievementManager::AchievementReport::Type type) {
  InGameAchievementManager* manager = Manager();
  if (!manager) {
    if (g_statics.debugAchievements)
      engine::Log::Error("InGameAchievementManager.ReportAchievement(): inGameAchievementManageInstance == null");
    return;
  }
  // The id is copied into a std::string on the next step because the queued report outlives the
  // caller's string_view.
  if (g_statics.debugAchievements) engine::Log::Info("InGameAchievementManager.ReportAchievement(): reporting id: {}", id);
  manager->achievementReports.push_back({std::string(id), value, type});
}

}  // namespace

bool InGameAchievementManager::InstanceExists() { return Manager() != nullptr; }
InGameAchievementManager* InGameAchievementManager::GetInstance() { return Manager(); }
bool InGameAchievementManager::debugAchievements() { return g_statics.debugAchievements; }
// Works without a manager, because the flag lives in the file's statics and not in the instance.
void InGameAchievementManager::SetDebugAchievements(bool debug) { g_statics.debugAchievements = debug; }

void InGameAchievementManager::ReportAchievement(std::string_view id, float value) {
  Enqueue(id, value, AchievementReport::Type::Report);
}

// A float holds whole numbers exactly up to 16,777,216; larger values may be rounded on the way
// into the queue.
void InGameAchievementManager::ReportAchievement(std::string_view id, std::int32_t value) {
  ReportAchievement(id, static_cast<float>(value));
}

void InGameAchievementManager::ActivateAchievement(std::string_view id) {
  Enqueue(id, 0.0f, AchievementReport::Type::Activate);
}

// Uses the event map, so it reaches more than the record that owns the id: if record B lists A as
// a piggyback, resetting A's id resets both A and B. An id with no listeners returns before the
// queue is touched.
void InGameAchievementManager::ResetAchievement(std::string_view id) {
  InGameAchievementManager* manager = Manager();
  if (!manager) return;
  const auto listeners = manager->achievementsEventIDMap.find(id);
  if (listeners == manager->achievementsEventIDMap.end()) return;
  for (const engine::Ref<InGameAchievement>& ref : listeners->second) {
    InGameAchievement* record = Live(ref);
    // Reset(true, false) restores big achievements to their default state, while mini goals lose
    // progress but keep their state.
    if (record && !record->IsComplete()) record->Reset(true, false);
  }
  std::erase_if(manager->achievementReports, [id](const AchievementReport& report) { return report.id == id; });
}

void InGameAchievementManager::ResetType(InGameAchievement::CompletionType completionType) {
  InGameAchievementManager* manager = Manager();
  if (!manager) return;
  for (const engine::Ref<InGameAchievement>& ref : manager->achievements) {
    InGameAchievement* record = Live(ref);
    if (record && !record->IsComplete()) record->Reset(completionType);
  }
}

// Looks only at a record's own id, never at piggyback links, and gives null for an unknown id, a
// dead record or no manager.
InGameAchievement* InGameAchievementManager::GetAchievement(std::string_view id) {
  InGameAchievementManager* manager = Manager();
  if (!manager) return nullptr;
  const auto found = manager->achievementsMap.find(id);
  return found == manager->achievementsMap.end() ? nullptr : Live(found->second);
}

void InGameAchievementManager::Awake() {
  // The first live manager stays the instance; a later one returns here and leaves the reference
  // alone.
  if (Manager()) return;
  g_statics.instance = engine::Ref<InGameAchievementManager>(this);
  achievementReports.reserve(8);
}

void InGameAchievementManager::Start() { CollectAchievements(); }

void InGameAchievementManager::CollectAchievements() {
  std::vector<InGameAchievement*> records;
  gameObject()->GetComponentsInChildren(records);
  // The sort fixes the order of the list and also which record wins a shared id below. Records
  // with equal object names keep the order in which they were gathered.
  std::stable_sort(records.begin(), records.end(), [](const InGameAchievement* a, const InGameAchievement* b) {
    return a->gameObject()->name() < b->gameObject()->name();
  });
  achievements.assign(records.begin(), records.end());
  achievementsMap.clear();
  achievementsEventIDMap.clear();
  for (InGameAchievement* record : records) {
    // On a shared id the first record in name order keeps the map entry, and the later one is
    // logged and left out of this map only.
    if (achievementsMap.contains(record->achievementID)) {
      engine::Log::Error("InGameAchievementManager: Two achievements have the same achievementID {}",
                         record->achievementID);
      continue;
    }
    achievementsMap.emplace(record->achievementID, record);
  }
  // Runs over all records, duplicates included, so both holders of a shared id hear its events. A
  // record with id "b" that piggybacks on "a" ends up in the lists of both "b" and "a".
  for (InGameAchievement* record : records) {
    achievementsEventIDMap[record->achievementID].emplace_back(record);
    for (const engine::Ref<InGameAchievement>& ref : record->piggybackAchievements)
      if (const InGameAchievement* piggyback = Live(ref))
        achievementsEventIDMap[piggyback->achievementID].emplace_back(record);
  }
}

void RegisterInGameAchievementManagerClass() {
  engine::ClassDB::Class<InGameAchievementManager, engine::Behaviour>("InGameAchievementManager")
      .Field("validAchievementData", &InGameAchievementManager::validAchievementData);
}

}  // namespace game
