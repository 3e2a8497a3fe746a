#include "engine/resources/content_json.h"

#include <fmt/format.h>

namespace engine {

std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string* error) {
  // The parser reports where the text went wrong only by its exception; it stays inside here.
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    if (error) {
      const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e);
      *error = parse ? fmt::format("not JSON (at byte {})", parse->byte) : "not JSON";
    }
    return std::nullopt;
  }
}

}  // namespace engine
