#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class LoadSceneMode : std::uint8_t { Single, Additive };

// A loaded scene as game code sees it: a small value naming one of the world's scenes.
struct Scene {
  int handle = 0;  // 0 is no scene
  int buildIndex = -1;
  std::string name;
  std::string path;

  [[nodiscard]] bool IsValid() const { return handle != 0; }
  friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

// Progress of a scene load; routines can wait on it. Loads complete in the frame that asked.
class AsyncOperation {
 public:
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] float progress() const { return done_ ? 1.0f : 0.0f; }
  // Background-loading priority; loads here finish in their frame, so it orders nothing.
  int priority = 0;
  bool allowSceneActivation = true;

  void MarkDone() { done_ = true; }

 private:
  bool done_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
