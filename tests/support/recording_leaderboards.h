/*
 * Stands in for a real leaderboard provider and turns the requests it receives into lines of text,
 * so that a test can compare a whole sequence, order included, with one list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/providers.h"

namespace testing_support {

// A leaderboard provider that is available and keeps what it was asked, in order.
struct RecordingLeaderboards final : engine::LeaderboardProvider {
  std::vector<std::string> calls;
  // The id is copied into the entry, which therefore stays valid after the view's text is gone. A
  // score of 150 for "chapter_000" becomes "report chapter_000 150".
  void ReportScore(std::int64_t score, std::string_view id) override {
    calls.push_back("report " + std::string(id) + " " + std::to_string(score));
  }
  // The two view requests leave no entry, so a test can't detect them through `calls`.
  void ViewLeaderboards() override {}
  void ViewLeaderboard(std::string_view) override {}
  [[nodiscard]] bool Available() const override { return true; }
  void OnEnable() override { calls.emplace_back("enable"); }
  void OnDisable() override { calls.emplace_back("disable"); }
  void SaveScoreReports() override { calls.emplace_back("save"); }
  void RetrieveOnlineScores(std::string_view id) override { calls.push_back("retrieve " + std::string(id)); }
  void RetrieveOnlineScoresForPlayer() override { calls.emplace_back("retrieve player"); }
};

}  // namespace testing_support
