#pragma once

namespace engine {

class GameObject;

// Static batching merges meshes for drawing; headless there is nothing to merge.
class StaticBatchingUtility {
 public:
  static void Combine(GameObject* /*root*/) {}
};

}  // namespace engine
