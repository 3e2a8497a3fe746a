/*
 * Fixed analytics names, kept as compile-time text views on a component without state.
 */
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

// The names of the analytics events and parameters the game's scenes were set up with. Nothing
// in the game reads them.
class AnalyticsConstants final : public engine::Behaviour {
 public:
  // Each view points to a string literal, which lives as long as the program, so a copy of a view
  // stays valid.
  static constexpr std::string_view clickEventName = "Click";
  // The trailing space belongs to the prefix: followed by "4" it gives "Mission 4".
  static constexpr std::string_view gameEventNamePrefix = "Mission ";
  static constexpr std::string_view rateRemind = "Rate Remind";
  static constexpr std::string_view rateNever = "Rate Never";
  static constexpr std::string_view rateNow = "Rate Now";
  // The value has an underscore where others, such as "Rate Remind", have a space, so the texts
  // can't be derived from one pattern.
  static constexpr std::string_view storeEventName = "Store_Event";
  static constexpr std::string_view successName = "Success_Event";
  static constexpr std::string_view attemptName = "Attempt_Event";
  static constexpr std::string_view failureName = "Failure_Event";
  static constexpr std::string_view successPurchaseDetail = "Success: Purchase";
  static constexpr std::string_view attemptPurchaseDetail = "Attempt: Purchase";
  static constexpr std::string_view failurePurchaseDetail = "Failure: Purchase";
  // The numbers don't match: parameter 1 is "bgo_custom3" and parameter 2 is "bgo_custom4".
  static constexpr std::string_view customParameter1Name = "bgo_custom3";
  static constexpr std::string_view customParameter2Name = "bgo_custom4";
  static constexpr std::string_view weaponParameterName = "bgo_custom5";
  static constexpr std::string_view helmetParameterName = "bgo_custom6";
  static constexpr std::string_view kevlarParameterName = "bgo_custom7";
  static constexpr std::string_view itemCostTypeParameterName = "bgo_costcur";
  static constexpr std::string_view sectionParameterName = "bgo_section";
  // The item category goes under "bgo_campaign", so search for the constant, not for the word
  // category.
  static constexpr std::string_view itemCategoryParameterName = "bgo_campaign";
  static constexpr std::string_view sectionOnMission = "In Game";
  static constexpr std::string_view sectionInMenu = "In Menu";
  static constexpr std::string_view currencyTypePaid = "Paid";
  // In-game currency is written as "Achieve", next to "Paid" above.
  static constexpr std::string_view currencyTypeInGame = "Achieve";
  static constexpr std::string_view gameStartEventName = "Game_Start";
  static constexpr std::string_view gameCompleteEventName = "Game_Complete";
  static constexpr std::string_view gameGenericEventName = "Game_Event";
  static constexpr std::string_view authenticationEventName = "Auth_Event";
  static constexpr std::string_view authenticationFailedEventName = "Auth_Failed";
  // The constant says mini goal, the text says objective.
  static constexpr std::string_view miniGoalComplete = "Objective Complete";
  static constexpr std::string_view achievementComplete = "Achievement Complete";
};

void RegisterAnalyticsConstantsClass();

}  // namespace game
