#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper nesting of arrays and objects is refused while parsing: no content file needs it, and
// code that walks a document by recursion must not run out of stack on a hostile one.
inline constexpr std::size_t kMaxContentJsonDepth = 512;

// Content files (scenes, templates, resources, tag and build lists) above this size are not read.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;

// Parses a content file: JSON, where comments are allowed, nested at most kMaxContentJsonDepth
// levels. On failure answers nothing and puts a short reason in `error` ("not JSON (at byte 12)",
// "nested deeper than 512 levels") for the caller's log line.
[[nodiscard]] std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string* error);

// The value as compact JSON for a log line, cut to `maxChars` (its end replaced by "...") when
// longer. Built without recursion and without writing more of the value than it shows.
[[nodiscard]] std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
