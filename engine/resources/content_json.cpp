/*
 * Parses content text under a nesting limit and writes short excerpts of JSON values for log
 * lines. ParseContentJson feeds the library's parser events to DepthLimitedBuilder, which builds
 * the document and remembers why it stopped. JsonExcerpt walks a value with its own stack and
 * stops once it has enough text.
 */
#include "engine/resources/content_json.h"

#include <fmt/format.h>

#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// The library's own document builder, with a count of open arrays and objects that stops the
// parse once it passes the limit.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

 public:
  explicit DepthLimitedBuilder(json& root) : Base(root, /*allow_exceptions=*/false) {}

  // The depth is checked before the base class adds the container; a false result makes the parser
  // stop at once.
  bool start_object(std::size_t elements) { return Open() && Base::start_object(elements); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t elements) { return Open() && Base::start_array(elements); }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  // Hides the base method, which the parser finds by name rather than by a virtual call. Only the
  // position is kept, and false ends the parse.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& /*error*/) {
    errorByte_ = position;
    return false;
  }

  [[nodiscard]] std::string Reason() const {
    // Tested first because a stop for depth never reaches parse_error and so has no byte position.
    if (tooDeep_) return fmt::format("nested deeper than {} levels", kMaxContentJsonDepth);
    return errorByte_ ? fmt::format("not JSON (at byte {})", *errorByte_) : "not JSON";
  }

 private:
  bool Open() {
    // Level 512 still passes and level 513 is refused.
    if (++depth_ <= kMaxContentJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }

  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::optional<std::size_t> errorByte_;
};

// A JSON string of the text, cut a little past `maxChars`: the cut end is never shown.
std::string QuotedPrefix(std::string_view text, std::size_t maxChars) {
  // One byte past the limit is enough to make the excerpt too long, so JsonExcerpt cuts it and
  // adds the dots.
  if (text.size() > maxChars + 1) text = text.substr(0, maxChars + 1);
  // The cut may split a UTF-8 character, on which a strict dump would throw; replacement keeps the
  // log line coming.
  return json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ScalarText(const json& value, std::size_t maxChars) {
  if (value.is_string()) return QuotedPrefix(value.get_ref<const std::string&>(), maxChars);
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::optional<json> ParseContentJson(std::string_view text, std::string* error) {
  json document;
  DepthLimitedBuilder builder(document);
  const bool parsed =
      json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, /*strict=*/true,
                      /*ignore_comments=*/true);
  if (parsed && !builder.is_errored()) return document;
  if (error) *error = builder.Reason();
  return std::nullopt;
}

std::string JsonExcerpt(const json& value, std::size_t maxChars) {
  struct Open {
    const json* node;
    json::const_iterator next;
    bool first;
  };
  std::string out;
  std::vector<Open> open;
  const auto write = [&](const json& item) {
    if (!item.is_structured()) {
      out += ScalarText(item, maxChars);
    } else if (item.empty()) {
      out += item.is_object() ? "{}" : "[]";
    } else {
      out += item.is_object() ? '{' : '[';
      open.push_back({&item, item.cbegin(), true});
    }
  };
  write(value);
  // The length is tested between items, so a huge array costs only about as many steps as the
  // excerpt shows.
  while (!open.empty() && out.size() <= maxChars) {
    Open& top = open.back();
    if (top.next == top.node->cend()) {
      out += top.node->is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (!top.first) out += ',';
    top.first = false;
    if (top.node->is_object()) {
      out += QuotedPrefix(top.next.key(), maxChars);
      out += ':';
    }
    const json& item = *top.next;
    ++top.next;  // before write(), which may grow `open` and move `top`
    write(item);
  }
  if (out.size() > maxChars) {
    // With 40, a longer text keeps 37 bytes plus the dots; below 3 none of the value is kept.
    const std::size_t keep = maxChars >= 3 ? maxChars - 3 : 0;
    out.resize(keep);
    out += "...";
  }
  return out;
}

}  // namespace engine
