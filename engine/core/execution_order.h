#pragma once

#include <string_view>

namespace engine {

class ClassInfo;

// Execution priorities by class name: lower runs first in every hook kind (first frame, physics
// step, update, late update, contacts, visibility, application); ties go in creation order.
// The game fills the table once at start-up; classes not in it run at 0. A class can also be
// marked to be created first among the objects of a load or instantiation.
class ExecutionOrder {
 public:
  static void Set(std::string_view className, int priority);
  [[nodiscard]] static int Get(std::string_view className);
  // The priority of a class or, when it has none, of its nearest base that has one.
  [[nodiscard]] static int Get(const ClassInfo& cls);
  static void SetCreatedFirst(std::string_view className);
  [[nodiscard]] static bool IsCreatedFirst(const ClassInfo& cls);
  static void Clear();
};

}  // namespace engine
