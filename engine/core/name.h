#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// An interned string: message, method and field names are compared and hashed as integers.
// Interning is process-wide and never reset (a name means the same thing in every world).
class Name {
 public:
  Name() = default;
  Name(std::string_view text);  // NOLINT(google-explicit-constructor): names are written as literals
  Name(const char* text) : Name(std::string_view(text)) {}
  Name(const std::string& text) : Name(std::string_view(text)) {}

  [[nodiscard]] const std::string& str() const;
  [[nodiscard]] std::uint32_t id() const { return id_; }
  [[nodiscard]] bool empty() const { return id_ == 0; }

  friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }
  friend bool operator!=(Name a, Name b) { return a.id_ != b.id_; }
  friend bool operator<(Name a, Name b) { return a.id_ < b.id_; }

 private:
  std::uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace engine

template <>
struct std::hash<engine::Name> {
  std::size_t operator()(engine::Name n) const noexcept { return n.id(); }
};
