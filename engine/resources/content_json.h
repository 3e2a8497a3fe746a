#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses a content file: JSON, where comments are allowed. On failure answers nothing and puts a
// short reason in `error` ("not JSON (at byte 12)") for the caller's log line.
[[nodiscard]] std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string* error);

}  // namespace engine
