/*
 * Provides GL drawing without a window, through one EGL context for the whole process that all
 * OffscreenContext objects share. Create obtains that context, makes it current and builds a
 * framebuffer of the object's own; Resize replaces the framebuffer, and ReadFramebuffer copies out
 * the pixels of whichever one is bound. The shared context outlives the objects and is ended by a
 * handler run at process exit.
 */
#include "engine/render/gl/offscreen_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_driver.h"

namespace engine {

namespace {

// Set together once the context exists, and reset together at exit; a failed attempt leaves both
// empty.
EGLDisplay sharedDisplay = EGL_NO_DISPLAY;
EGLContext sharedContext = EGL_NO_CONTEXT;

// Ends the driver at exit, before the leak check that follows: its worker threads are joined then,
// so none runs while the checker stops the process to scan it.
void ReleaseSharedContext() {
  if (sharedContext == EGL_NO_CONTEXT) return;
  // Has to come before eglTerminate, after which the driver's libraries may be unloaded.
  KeepLoadedLibrariesMapped();
  // A context that is still current is only marked for destruction, so it is released first.
  eglMakeCurrent(sharedDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(sharedDisplay, sharedContext);
  eglTerminate(sharedDisplay);
  eglReleaseThread();
  sharedContext = EGL_NO_CONTEXT;
  sharedDisplay = EGL_NO_DISPLAY;
}

// The process's one surfaceless context, made on first use; null when none could be had.
EGLContext SharedContext(EGLDisplay& displayOut) {
  // Only the first call tries. After a failure later calls return no context at once, without
  // logging again.
  static bool tried = false;
  displayOut = sharedDisplay;
  if (tried) return sharedContext;
  tried = true;
  if (!epoxy_has_egl()) {
    Log::Error("OffscreenContext.Create(): no EGL library could be loaded; nothing is drawn");
    return EGL_NO_CONTEXT;
  }
  // Comes before the EGL calls that can load a driver, so a process whose setup fails further down
  // is marked as well.
  MarkDriverStarted();
  EGLDisplay d = EGL_NO_DISPLAY;
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // Falls back to the default display when the surfaceless platform is not offered or gives none.
  if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0;
  EGLint minor = 0;
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
    Log::Error("OffscreenContext.Create(): EGL has no display to draw with (error 0x{:x}); nothing is drawn",
               eglGetError());
    return EGL_NO_CONTEXT;
  }
  // EGL creates OpenGL ES contexts unless told otherwise; this selects desktop GL for the
  // eglCreateContext below.
  eglBindAPI(EGL_OPENGL_API);
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(d, configAttributes, &config, 1, &configs);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  // No matching config is not treated as a failure: the context is then requested without one,
  // which suits drawing only to framebuffer objects.
  EGLContext c = eglCreateContext(d, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (c == EGL_NO_CONTEXT) {
    Log::Error("OffscreenContext.Create(): no GL 3.3 context without a surface (error 0x{:x}); nothing is drawn",
               eglGetError());
    eglTerminate(d);
    return EGL_NO_CONTEXT;
  }
  sharedDisplay = displayOut = d;
  sharedContext = c;
  // Registered only on success, and so at most once, as this point is reached a single time.
  std::atexit(ReleaseSharedContext);
  return sharedContext;
}

}  // namespace

// Frees only this object's framebuffer; the context stays for the others.
OffscreenContext::~OffscreenContext() {
  if (valid_) DropFramebuffer();
}

// On an object that is already valid this is just a resize. Sizes below 1 are raised to 1, so the
// framebuffer never has an empty side.
bool OffscreenContext::Create(int width, int height) {
  if (valid_) {
    Resize(width, height);
    return true;
  }
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = SharedContext(display);
  if (context == EGL_NO_CONTEXT) return false;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    Log::Error("OffscreenContext.Create(): the context cannot be made current without a surface (error 0x{:x})",
               eglGetError());
    return false;
  }
  valid_ = true;
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  MakeFramebuffer();
  return true;
}

void OffscreenContext::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // An unchanged size returns early and keeps the picture; any other size discards it and leaves
  // the new framebuffer bound.
  if (!valid_ || (width == width_ && height == height_)) return;
  DropFramebuffer();
  width_ = width;
  height_ = height;
  MakeFramebuffer();
}

void OffscreenContext::Bind() const {
  if (framebuffer_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenContext::MakeFramebuffer() {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth and stencil share one buffer, attached at the combined point below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("OffscreenContext.Create(): the {} x {} framebuffer is incomplete", width_, height_);
}

void OffscreenContext::DropFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zero marks the names as gone, so Bind does nothing until a new framebuffer is made.
  framebuffer_ = colour_ = depth_ = 0;
}

// Fills rgba with the bound framebuffer's pixels, top row first and four bytes each. A width or
// height of zero or less gives an empty result.
void ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba) {
  const std::size_t row = static_cast<std::size_t>(std::max(0, width)) * 4;
  rgba.resize(row * static_cast<std::size_t>(std::max(0, height)));
  if (rgba.empty()) return;
  // Rows follow each other without padding, as the buffer size and the row arithmetic assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first.
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays
  // in place.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
}

}  // namespace engine
