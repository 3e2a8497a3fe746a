#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class World;

struct DesktopOptions {
  // A window on the display (the desktop build); else drawing happens offscreen, for screenshots.
  bool window = false;
  std::string title = "coverfire";
  // Seconds a frame is held on screen in a window (the run's own frame time).
  double frameTime = 1.0 / 60.0;
  // A PNG of every screenshotEvery-th frame goes here; empty or 0: none.
  std::filesystem::path screenshotFolder;
  std::uint64_t screenshotEvery = 0;
};

enum class DesktopOpen {
  Opened,
  Failed,
  // A window asked for where there is no display to show it on: the run is refused.
  NoDisplay,
};

// What the desktop part gives the runner: a window or an offscreen target, the frame drawn after
// each step, the window's events passed on to the engine's input, screenshots. It lives in the
// desktop module (libcoverfire_desktop.so) so that a headless run loads nothing of SDL or GL; the
// runner opens the module and asks it for a host through kCreateDesktopHostSymbol.
class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  // Opens the window or the offscreen target at the screen's size; what went wrong is logged.
  virtual DesktopOpen Open(World& world, const DesktopOptions& options) = 0;
  // Before a frame: hands the window's pending events to the engine. False once the player closed
  // the window.
  virtual bool PollEvents() = 0;
  // After frame `frame`: draws it, writes its screenshot when one is due, shows it in the window.
  virtual void FrameDone(std::uint64_t frame) = 0;
  // Frames whose screenshot could not be written.
  [[nodiscard]] virtual std::uint64_t failedScreenshots() const = 0;
};

// The module's entry point: a new host, owned by the caller.
using CreateDesktopHostFunction = DesktopHost* (*)();
inline constexpr const char* kCreateDesktopHostSymbol = "CoverfireCreateDesktopHost";

}  // namespace engine
