#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform : std::uint8_t { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android };

enum class NetworkReachability : std::uint8_t {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// Facts about the running application that the host sets at start-up (they are run-time settings,
// not the compiler's build type), and the outside actions the game may ask for. Reset() restores
// the defaults; the world calls it when it is created.
class Platform {
 public:
  static void Reset();

  [[nodiscard]] static bool isEditor() { return false; }
  [[nodiscard]] static bool isDebugBuild();
  static void SetDebugBuild(bool debug);
  [[nodiscard]] static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  [[nodiscard]] static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // Records the URL and logs it. Only the schemes http, https, market and itms-apps are accepted
  // (a URL holding spaces or control characters is refused too); others are refused with an
  // error and answer false. With the desktop opener on, an accepted URL is handed to xdg-open
  // (started directly, no shell).
  static bool OpenURL(std::string_view url);
  // Every URL asked for since the last Reset(), refused ones included.
  [[nodiscard]] static const std::vector<std::string>& RequestedUrls();
  static void SetDesktopOpener(bool enabled);
  // Waits for the xdg-open processes started so far to end; the host calls it before exiting.
  // Finished ones are also collected, without waiting, at every OpenURL().
  static void WaitForOpeners();

  // Records the request; the host ends the run when it sees it.
  static void Quit();
  [[nodiscard]] static bool QuitRequested();

  static void SetCursorVisible(bool visible);
  [[nodiscard]] static bool CursorVisible();
};

}  // namespace engine
