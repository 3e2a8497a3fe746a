/*
 * Holds process-wide settings and requests behind static functions, and opens URLs through a child
 * process. The settings sit in one PlatformState that Reset replaces as a whole, while the started
 * process ids are kept apart in Openers. OpenURL records the request, collects finished children,
 * checks the scheme and characters, and only then either logs the URL or passes it to Launch.
 */
#include "engine/services/platform.h"

#include "engine/core/log.h"
#include "engine/core/static_state.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace engine {
namespace {

// Entries must be lower case, since SchemeOf lower-cases what it is compared with. The refusal
// message in OpenURL repeats this list.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "market", "itms-apps"};

struct PlatformState {
  bool debugBuild = false;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> requestedUrls;
  bool desktopOpener = false;
  bool quitRequested = false;
  bool cursorVisible = true;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

// Started openers outlive any Reset(): they are processes of this one, to be collected.
std::vector<pid_t>& Openers() {
  static std::vector<pid_t> openers;
  return openers;
}

void CollectOpeners(bool wait) {
  auto& openers = Openers();
  std::erase_if(openers, [wait](pid_t pid) {
    int status = 0;
    pid_t done = 0;
    do {
      // With WNOHANG, waitpid answers 0 for a child that is still running, which keeps it in the
      // list. A call interrupted by a signal is repeated, as its -1 would otherwise drop a live
      // child.
      done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done != 0;  // ended, or no longer ours to wait for
  });
}

// The scheme as RFC 3986 spells it, lower-cased (schemes compare without case); none when the
// URL does not start with one.
std::optional<std::string> SchemeOf(std::string_view url) {
  // "HTTPS:" gives "https"; "1x:" gives none because the first character must be a letter;
  // "//host:80" gives none because it fails at the slash.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool letter = lower >= 'a' && lower <= 'z';
    const bool fits = letter || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!fits) return std::nullopt;
    scheme.push_back(lower);
  }
  return scheme;
}

bool HoldsSpaceOrControl(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes of non-ASCII UTF-8 text are negative and would pass as <= 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}

bool Launch(const std::string& url) {
  // A writable array, because the argument list takes pointers to non-const char.
  char program[] = "xdg-open";
  std::string argument = url;
  char* arguments[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  const int failure = ::posix_spawnp(&pid, program, nullptr, nullptr, arguments, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted. Zero means that the
  // process was started, not that the page was opened.
  if (failure != 0) {
    Log::Error("Platform.OpenURL(): could not start xdg-open for '{}': {}, opened nothing", url,
               std::strerror(failure));
    return false;
  }
  // Remembered so that CollectOpeners can wait for it; an ended child stays a zombie until then.
  Openers().push_back(pid);
  Log::Info("Platform.OpenURL(): handed '{}' to xdg-open", url);
  return true;
}

}  // namespace

// Also clears the recorded URLs and turns the desktop opener off, so a host that wants it must
// enable it again afterwards.
void Platform::Reset() { State() = PlatformState{}; }

bool Platform::isDebugBuild() { return State().debugBuild; }
void Platform::SetDebugBuild(bool debug) { State().debugBuild = debug; }
RuntimePlatform Platform::platform() { return State().platform; }
void Platform::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
NetworkReachability Platform::internetReachability() { return State().reachability; }
void Platform::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

bool Platform::OpenURL(std::string_view url) {
  PlatformState& state = State();
  // Recorded before the checks, so refused URLs appear in the list as well.
  state.requestedUrls.emplace_back(url);
  CollectOpeners(/*wait=*/false);
  const auto scheme = SchemeOf(url);
  if (!scheme || std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), *scheme) == kOpenableSchemes.end()) {
    Log::Error("Platform.OpenURL(): refused '{}': its scheme is not http, https, market or itms-apps", url);
    return false;
  }
  if (HoldsSpaceOrControl(url)) {
    Log::Error("Platform.OpenURL(): refused '{}': it holds a space or a control character", url);
    return false;
  }
  // With the opener off, an accepted URL still answers true although nothing is started.
  if (!state.desktopOpener) {
    Log::Info("Platform.OpenURL(): recorded '{}'", url);
    return true;
  }
  // Copied into a string because the child's argument needs a terminating zero, which a view does
  // not promise.
  return Launch(std::string(url));
}

const std::vector<std::string>& Platform::RequestedUrls() { return State().requestedUrls; }
void Platform::SetDesktopOpener(bool enabled) { State().desktopOpener = enabled; }
void Platform::WaitForOpeners() { CollectOpeners(/*wait=*/true); }

void Platform::Quit() {
  State().quitRequested = true;
  Log::Info("Platform.Quit(): quit requested");
}

bool Platform::QuitRequested() { return State().quitRequested; }
void Platform::SetCursorVisible(bool visible) { State().cursorVisible = visible; }
bool Platform::CursorVisible() { return State().cursorVisible; }

namespace {
// Each world starts from the default facts and providers; the host sets its own after creating it.
const ResetOnWorld kReset([] { Platform::Reset(); });
}  // namespace

}  // namespace engine
