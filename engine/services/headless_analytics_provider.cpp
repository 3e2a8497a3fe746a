/*
 * Keeps analytics events in memory, appends them to a file of JSON lines and reads such a file
 * back. RecordEvent and ReadEvents mirror each other: ToJson and FromJson convert single values,
 * and ParseLine accepts the line shape that RecordEvent produces, so a change to one side needs
 * the same change on the other. The constructor deletes the old file, so events_ and the file both
 * start out empty.
 */
#include "engine/services/headless_analytics_provider.h"

#include "engine/core/log.h"
#include "engine/resources/content_json.h"
#include "engine/storage/json_number.h"

#include <nlohmann/json.hpp>

#include <type_traits>
#include <variant>

namespace engine {
namespace {

using Json = nlohmann::json;

Json ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
          return JsonFloat(v);
        } else {
          return v;
        }
      },
      value);
}

// The JSON spelling decides the type: 3 is read as an int and 3.0 as a float. An integer that
// Int32FromJson does not accept is not tried as a float; it gives no value.
std::optional<AnalyticsValue> FromJson(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) {
    if (const auto number = Int32FromJson(value)) return *number;
  } else if (value.is_number_float()) {
    if (const auto number = FloatFromJson(value)) return *number;
  }
  return std::nullopt;
}

std::optional<AnalyticsEvent> ParseLine(std::string_view line, std::size_t lineNumber) {
  // With exceptions off, broken text such as a line cut short comes back as a discarded value,
  // which is tested below.
  const Json document = Json::parse(line, nullptr, /*allow_exceptions=*/false);
  const auto skip = [&](std::string_view why) {
    Log::Warning("HeadlessAnalyticsProvider.ReadEvents(): skipped line {} of '{}': {}", lineNumber,
                 HeadlessAnalyticsProvider::kFileName, why);
    return std::nullopt;
  };
  if (document.is_discarded()) return skip("it is not valid JSON");
  if (!document.is_object()) return skip("it is not a JSON object");
  const auto name = document.find("event");
  if (name == document.end() || !name->is_string()) return skip("it has no event name");
  const auto params = document.find("params");
  if (params == document.end() || !params->is_object()) return skip("it has no parameter object");

  AnalyticsEvent event{name->get<std::string>(), {}};
  for (const auto& [key, value] : params->items()) {
    // A bad parameter costs only itself; the event and its other parameters are kept.
    if (auto parameter = FromJson(value)) {
      event.params.emplace(key, std::move(*parameter));
    } else {
      Log::Warning("HeadlessAnalyticsProvider.ReadEvents(): skipped the parameter '{}' on line {} of '{}': {} is "
                   "not an int, float, string or bool",
                   key, lineNumber, HeadlessAnalyticsProvider::kFileName, JsonExcerpt(value));
    }
  }
  return event;
}

}  // namespace

HeadlessAnalyticsProvider::HeadlessAnalyticsProvider(FileStore files) : files_(std::move(files)) {
  files_.Delete(kFileName);
}

void HeadlessAnalyticsProvider::RecordEvent(std::string_view name, const AnalyticsParams& params) {
  events_.push_back(AnalyticsEvent{std::string(name), params});
  // Starts as an object, not as null, so an event without parameters is written with {} and passes
  // ParseLine's is_object check.
  Json parameters = Json::object();
  for (const auto& [key, value] : params) parameters[key] = ToJson(value);
  Json line = Json::object();
  line["event"] = std::string(name);
  line["params"] = std::move(parameters);
  // Names come from game code and are UTF-8; replacing only keeps dump from throwing on a stray byte.
  files_.AppendText(kFileName, line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

std::optional<std::vector<AnalyticsEvent>> HeadlessAnalyticsProvider::ReadEvents(const FileStore& files) {
  std::vector<AnalyticsEvent> events;
  // Asked first, so that an empty answer from ReadLines can be taken as a failed read and not as a
  // missing file.
  if (!files.Exists(kFileName)) return events;
  const auto lines = files.ReadLines(kFileName);
  if (!lines) return std::nullopt;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    // Line numbers in the warnings count from 1.
    if (auto event = ParseLine((*lines)[i], i + 1)) events.push_back(std::move(*event));
  }
  return events;
}

}  // namespace engine
