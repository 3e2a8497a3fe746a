#pragma once

#include <string>
#include <vector>

namespace testing_support {

// An ordered record of what happened, for asserting hook and call order.
struct EventLog {
  std::vector<std::string> entries;
  void Add(std::string e) { entries.push_back(std::move(e)); }
  void Clear() { entries.clear(); }
  [[nodiscard]] bool Has(const std::string& e) const {
    for (const auto& x : entries)
      if (x == e) return true;
    return false;
  }
  [[nodiscard]] int CountOf(const std::string& e) const {
    int n = 0;
    for (const auto& x : entries) n += x == e ? 1 : 0;
    return n;
  }
};

}  // namespace testing_support
