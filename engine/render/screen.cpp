/*
 * Keeps the screen's size, full-screen flag and density in one process-wide State; a setter that
 * refuses its input changes nothing.
 */
#include "engine/render/screen.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool fullScreen = true;
  float dpi = Screen::kDefaultDpi;
};

State& S() {
  static State state;
  return state;
}

// Built during static initialisation, not on first access; S() creates the state on demand, so the
// order of the two does not matter.
const ResetOnWorld kReset([] { S() = State{}; });

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  // Checked before any write: 1920 x 0 leaves the width and the full-screen flag alone too.
  if (width < 1 || height < 1) {
    Log::Error("Screen.SetResolution(): {} x {} is no screen size; the resolution stays {} x {}", width, height,
               S().width, S().height);
    return;
  }
  S().width = width;
  S().height = height;
  S().fullScreen = fullscreen;
}

float Screen::dpi() { return S().dpi; }

void Screen::SetDpi(float dpi) {
  // NaN would pass the comparison with 0, so isfinite() is needed to catch it.
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    Log::Error("Screen.SetDpi(): {} is no screen density; it stays {}", dpi, S().dpi);
    return;
  }
  S().dpi = dpi;
}

}  // namespace engine
