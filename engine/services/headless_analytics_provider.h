#pragma once

#include "engine/services/providers.h"
#include "engine/storage/file_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Analytics for the headless runner and tests: every event is kept in memory and appended to
// kFileName as one JSON line, {"event":name,"params":{...}}, so a run's events can be read back.
// Appending (rather than rewriting the file per event) keeps a long run cheap; a crash can cut
// only the last line, which ReadEvents skips.
class HeadlessAnalyticsProvider final : public AnalyticsProvider {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // A run starts its own file: one left by an earlier run is deleted.
  explicit HeadlessAnalyticsProvider(FileStore files);

  using AnalyticsProvider::RecordEvent;
  void Initialise() override { initialised_ = true; }
  void RecordEvent(std::string_view name, const AnalyticsParams& params) override;
  void SetGamePhase(std::string_view phase) override { gamePhase_ = phase; }
  void SetUserTrackingLimited(bool limited) override { userTrackingLimited_ = limited; }
  void SetPerformanceReporting(bool enabled) override { performanceReporting_ = enabled; }

  [[nodiscard]] const std::vector<AnalyticsEvent>& Events() const { return events_; }
  [[nodiscard]] bool Initialised() const { return initialised_; }
  [[nodiscard]] const std::string& GamePhase() const { return gamePhase_; }
  [[nodiscard]] bool UserTrackingLimited() const { return userTrackingLimited_; }
  [[nodiscard]] bool PerformanceReporting() const { return performanceReporting_; }

  // The events of the file in that store. A line that is not an event is skipped with a warning,
  // as is a parameter that is not an int, float, string or bool. A missing file holds no events;
  // none when the file cannot be read.
  [[nodiscard]] static std::optional<std::vector<AnalyticsEvent>> ReadEvents(const FileStore& files);

 private:
  FileStore files_;
  std::vector<AnalyticsEvent> events_;
  std::string gamePhase_;
  bool initialised_ = false;
  bool userTrackingLimited_ = false;
  bool performanceReporting_ = false;
};

}  // namespace engine
