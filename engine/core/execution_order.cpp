/*
 * Keeps one process-wide table, by class name, of hook priorities and of classes to be created
 * first. Lookups by ClassInfo climb from the class through its bases, so an entry also covers
 * derived classes.
 */
#include "engine/core/execution_order.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/class_db.h"

namespace engine {
namespace {

struct Table {
  std::map<std::string, int, std::less<>> priorities;
  std::set<std::string, std::less<>> createdFirst;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void ExecutionOrder::Set(std::string_view className, int priority) {
  TheTable().priorities[std::string(className)] = priority;
}

// Looks at this exact name only, without climbing to bases.
int ExecutionOrder::Get(std::string_view className) {
  const auto& p = TheTable().priorities;
  auto it = p.find(className);
  return it == p.end() ? 0 : it->second;
}

int ExecutionOrder::Get(const ClassInfo& cls) {
  const auto& p = TheTable().priorities;
  // The nearest entry wins: with a base at -50 and its child at 10, a grandchild without an entry
  // gets 10. An explicit 0 also ends the climb.
  for (const ClassInfo* c = &cls; c; c = c->base()) {
    if (auto it = p.find(c->name()); it != p.end()) return it->second;
  }
  return 0;
}

void ExecutionOrder::SetCreatedFirst(std::string_view className) {
  TheTable().createdFirst.insert(std::string(className));
}

bool ExecutionOrder::IsCreatedFirst(const ClassInfo& cls) {
  const auto& s = TheTable().createdFirst;
  for (const ClassInfo* c = &cls; c; c = c->base()) {
    if (s.count(c->name())) return true;
  }
  return false;
}

void ExecutionOrder::Clear() {
  TheTable().priorities.clear();
  TheTable().createdFirst.clear();
}

}  // namespace engine
