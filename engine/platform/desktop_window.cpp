/*
 * Shows the game through SDL and OpenGL: it opens a window or an offscreen context, draws the
 * world after each frame, passes window events to the input bridge and writes the screenshots that
 * are due. Open has to come first, since it sets the world and builds the renderer without which
 * FrameDone returns at once. From then on window_ tells the two modes apart, being null offscreen.
 * Close takes down whatever parts exist and runs from the destructor as well as after a failed
 * context creation.
 */
#include "engine/platform/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/audio/sdl_audio_output.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/sdl_input_bridge.h"
#include "engine/render/gl/gl_driver.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"

namespace engine {

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() { Close(); }

DesktopOpen DesktopWindow::Open(World& world, const DesktopOptions& options) {
  world_ = &world;
  options_ = options;
  if (!options_.screenshotFolder.empty() && options_.screenshotEvery > 0) {
    std::error_code error;
    // Made up front, so that a bad path fails the run at the start and not at the first
    // screenshot. A folder that already exists is no error.
    std::filesystem::create_directories(options_.screenshotFolder, error);
    if (error) {
      Log::Error("DesktopWindow.Open(): the screenshot folder \"{}\" cannot be made: {}",
                 options_.screenshotFolder.string(), error.message());
      return DesktopOpen::Failed;
    }
  }
  if (options_.window) {
    const DesktopOpen opened = OpenWindow();
    if (opened != DesktopOpen::Opened) return opened;
  } else {
    offscreen_ = std::make_unique<OffscreenContext>();
    if (!offscreen_->Create(Screen::width(), Screen::height())) return DesktopOpen::Failed;
  }
  // Comes after either context is made, because GL calls need a current one.
  renderer_ = std::make_unique<GlRenderer>();
  return renderer_->Init() ? DesktopOpen::Opened : DesktopOpen::Failed;
}

DesktopOpen DesktopWindow::OpenWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("DesktopWindow.Open(): SDL has no video: {}", SDL_GetError());
    return DesktopOpen::Failed;
  }
  // With no display SDL falls back to its offscreen video: a window nobody sees, played until the
  // process is killed. It is taken only when asked for by name (SDL takes the named drivers only).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A null or empty hint both mean that nobody named a driver and SDL chose this one itself.
  if (driver && std::strcmp(driver, "offscreen") == 0 && (!asked || asked[0] == '\0')) {
    Log::Error("DesktopWindow.Open(): no display to open the window on (set SDL_VIDEODRIVER=offscreen to play "
               "in an invisible one)");
    SDL_Quit();
    return DesktopOpen::NoDisplay;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  MarkDriverStarted();
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                             Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error("DesktopWindow.Open(): no window: {}", SDL_GetError());
    // window_ is null here, so Close would return before reaching its own SDL_Quit.
    SDL_Quit();
    return DesktopOpen::Failed;
  }
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    Log::Error("DesktopWindow.Open(): no GL 3.3 context for the window: {}", SDL_GetError());
    // With the window made, Close can do the whole clean-up; it skips the context that is missing.
    Close();
    return DesktopOpen::Failed;
  }
  SDL_GL_SetSwapInterval(1);
  int width = 0;
  int height = 0;
  // The drawable is measured in pixels and can exceed the window's size on a high-DPI display: a
  // 1280 by 720 window may have 2560 by 1440 pixels, and the screen takes the latter.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  if (width > 0 && height > 0) Screen::SetResolution(width, height, false);
  lastPresent_ = SDL_GetPerformanceCounter();
  input_ = std::make_unique<SdlInputBridge>(*world_);
  audio_ = std::make_unique<SdlAudioOutput>(*world_);
  audio_->Open();  // without a device the game plays silent, as the output has said
  return DesktopOpen::Opened;
}

void DesktopWindow::Close() {
  if (audio_) audio_->Close();
  audio_.reset();
  input_.reset();
  // Goes ahead of the offscreen context and the window's context, so that GL objects it deletes
  // still have a live one.
  renderer_.reset();
  offscreen_.reset();
  // The window's GL driver ends here, its threads with it, but stays mapped: what its globals hold
  // is not lost at the leak check.
  if (!window_) return;
  KeepLoadedLibrariesMapped();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  SDL_DestroyWindow(window_);
  SDL_Quit();
  // Cleared so that a second Close, such as the destructor's after a failed open, stops at the
  // window check and does not quit SDL twice.
  glContext_ = nullptr;
  window_ = nullptr;
}

bool DesktopWindow::PollEvents() {
  // Only Handle sets closed_, and it is reached only with a window, so an offscreen run gets true
  // here.
  if (!window_) return !closed_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return !closed_;
}

void DesktopWindow::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed_ = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // An empty drawable is ignored and the screen keeps its last size. The event still goes on to
    // the input bridge below.
    if (width > 0 && height > 0) Screen::SetResolution(width, height, false);
  }
  // Mouse, keys, focus and minimise.
  if (input_) input_->Handle(event);
}

void DesktopWindow::FrameDone(std::uint64_t frame) {
  if (!renderer_ || !world_) return;
  // With screenshotEvery at 30, frames 0, 30 and 60 are due. The test for more than 0 stands
  // before the remainder, which would otherwise divide by zero.
  const bool due = !options_.screenshotFolder.empty() && options_.screenshotEvery > 0 &&
                   frame % options_.screenshotEvery == 0;
  const int width = Screen::width();
  const int height = Screen::height();
  if (window_) {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    // Offscreen, a frame no screenshot asks for is not drawn: nobody would see it.
    if (!due) return;
    offscreen_->Resize(width, height);
    offscreen_->Bind();
  }
  renderer_->Render(*world_, width, height);
  if (due) {
    // Read before the swap, after which the back buffer's content is undefined. Frames that are
    // not due leave pixels_ as it was.
    ReadFramebuffer(width, height, pixels_);
    if (!Screenshot::WritePng(options_.screenshotFolder / Screenshot::FileName(frame), width, height, pixels_))
      ++failedScreenshots_;
  }
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // Holds each frame for the run's frame time where the display does not wait for its refresh.
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / static_cast<double>(frequency);
  const double remaining = options_.frameTime - elapsed;
  // With a frame time of 16.7 ms and 10 ms gone, 6.7 ms remain and the delay is cut to 6 whole
  // milliseconds. One wait asks for a second at most, however long the frame time.
  if (remaining > 0.0) SDL_Delay(static_cast<Uint32>(std::min(remaining, 1.0) * 1000.0));
  // Taken after the wait, so the next frame is timed from the end of this one's hold.
  lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace engine

// C linkage keeps the name unmangled, so that it matches the string in kCreateDesktopHostSymbol
// when looked up in the module.
extern "C" engine::DesktopHost* CoverfireCreateDesktopHost() { return new engine::DesktopWindow(); }
