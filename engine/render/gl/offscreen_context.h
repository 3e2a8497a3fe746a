#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A GL 3.3 core context with no window and no display (EGL's surfaceless platform, which Mesa's
// software renderer serves without a GPU), drawing into a framebuffer of its own. The EGL display
// and context are made once and kept for the process (tearing the driver down and up again per use
// costs time and leaks inside it), then torn down at exit; each instance owns its framebuffer.
class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Makes the context current with a framebuffer of that size bound. False, logged, when no context
  // can be had.
  bool Create(int width, int height);
  [[nodiscard]] bool valid() const { return valid_; }
  // A new size for the framebuffer (kept when the same); it stays bound.
  void Resize(int width, int height);
  void Bind() const;
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }

 private:
  void MakeFramebuffer();
  void DropFramebuffer();

  bool valid_ = false;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// The bound framebuffer's pixels as RGBA, top row first (the order image files use).
void ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
