#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/desktop_host.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class GlRenderer;
class OffscreenContext;
class SdlAudioOutput;
class SdlInputBridge;

// The desktop host: an SDL window with a GL context (or, without a window, an offscreen context),
// the world drawn into it after every frame, the window's events passed to the engine's input, its
// sound played on the default device (silent without one), and PNG screenshots of the frames asked
// for. The window follows the screen's size and its resizes set the screen's; closing it ends the
// run. Without a display a window is refused, unless SDL's offscreen video was asked for by name.
class DesktopWindow final : public DesktopHost {
 public:
  DesktopWindow();
  ~DesktopWindow() override;

  DesktopOpen Open(World& world, const DesktopOptions& options) override;
  bool PollEvents() override;
  void FrameDone(std::uint64_t frame) override;
  [[nodiscard]] std::uint64_t failedScreenshots() const override { return failedScreenshots_; }

  // The pixels of the frame drawn last, RGBA, top row first.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  DesktopOpen OpenWindow();
  void Handle(const SDL_Event& event);
  void Close();

  World* world_ = nullptr;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<OffscreenContext> offscreen_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SdlInputBridge> input_;
  std::unique_ptr<SdlAudioOutput> audio_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t failedScreenshots_ = 0;
  std::uint64_t lastPresent_ = 0;  // SDL performance counter at the last shown frame
  bool closed_ = false;
};

}  // namespace engine
