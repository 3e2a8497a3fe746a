#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "progression/achievements/in_game_achievement.h"

namespace game {

// The single achievement service. Gameplay, menus and the store report event ids with static
// calls, which queue; the records under the manager are gathered in its first frame and mapped by
// id and by the event ids that feed them. Every static call does nothing while no manager lives.
class InGameAchievementManager final : public engine::Behaviour {
 public:
  struct AchievementReport {
    enum class Type : std::int32_t { Report = 0, Activate = 1, Reset = 2 };
    std::string id;
    float value = 0.0f;
    Type type = Type::Report;
  };

  // Gathered in the first frame: the records under the manager, ascending by object name.
  std::vector<engine::Ref<InGameAchievement>> achievements;
  std::map<std::string, engine::Ref<InGameAchievement>, std::less<>> achievementsMap;
  std::map<std::string, std::vector<engine::Ref<InGameAchievement>>, std::less<>> achievementsEventIDMap;
  // Set once a load has been tried for an authenticated player; reports wait until then.
  bool validAchievementData = false;
  std::vector<AchievementReport> achievementReports;

  [[nodiscard]] static bool InstanceExists();
  [[nodiscard]] static InGameAchievementManager* GetInstance();
  // Diagnostic logging, off by default.
  [[nodiscard]] static bool debugAchievements();
  static void SetDebugAchievements(bool debug);

  static void ReportAchievement(std::string_view id, float value);
  static void ReportAchievement(std::string_view id, std::int32_t value);
  static void ActivateAchievement(std::string_view id);
  // At once: every record fed by the id that is not complete is reset, and the queued reports of
  // the id are dropped.
  static void ResetAchievement(std::string_view id);
  // At once: every record of that completion type that is not complete is reset.
  static void ResetType(InGameAchievement::CompletionType completionType);
  [[nodiscard]] static InGameAchievement* GetAchievement(std::string_view id);

  void Awake() override;
  void Start() override;

 private:
  void CollectAchievements();
};

void RegisterInGameAchievementManagerClass();

}  // namespace game
