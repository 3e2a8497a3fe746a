/*
 * Exercises the process-wide state of Platform: its defaults, the filter and record kept by
 * OpenURL, and the hand-over of a URL to xdg-open. Because that state is static, the shared
 * fixture resets it around each test, and its log capture lets tests compare exact lines. The
 * opener tests replace PATH with a folder of their own and call WaitForOpeners before they look at
 * the output file, since the opener runs as a separate process.
 */
#include "engine/services/platform.h"

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::Platform;
using engine::RuntimePlatform;

// Resetting on both sides means that a test neither inherits settings nor leaves them behind. As a
// member, log exists before the first Reset and outlives the last.
struct PlatformTest : testing::Test {
  LogCapture log;
  PlatformTest() { Platform::Reset(); }
  ~PlatformTest() override { Platform::Reset(); }
};

TEST_F(PlatformTest, ResetRestoresTheHostDefaults) {
  // These calls move values away from the defaults checked below; a Reset that left one of them
  // alone would otherwise pass.
  Platform::SetDebugBuild(true);
  Platform::SetPlatform(RuntimePlatform::Android);
  Platform::SetInternetReachability(NetworkReachability::NotReachable);
  Platform::SetCursorVisible(false);
  Platform::SetDesktopOpener(true);
  Platform::Quit();
  EXPECT_TRUE(Platform::QuitRequested());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Platform.Quit(): quit requested"));

  Platform::Reset();
  EXPECT_FALSE(Platform::isEditor());
  EXPECT_FALSE(Platform::isDebugBuild());
  EXPECT_EQ(Platform::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Platform::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_TRUE(Platform::CursorVisible());
  EXPECT_FALSE(Platform::QuitRequested());
  EXPECT_TRUE(Platform::RequestedUrls().empty());
}

struct UrlCase {
  const char* url;
  const char* line;  // the exact log line
  bool accepted;
};

void PrintTo(const UrlCase& c, std::ostream* out) { *out << "'" << c.url << "'"; }

constexpr UrlCase kUrlCases[] = {
    {"https://example.com/game?id=1", "Platform.OpenURL(): recorded 'https://example.com/game?id=1'", true},
    {"http://example.com", "Platform.OpenURL(): recorded 'http://example.com'", true},
    {"HTTPS://EXAMPLE.COM", "Platform.OpenURL(): recorded 'HTTPS://EXAMPLE.COM'", true},
    {"market://details?id=com.example.game", "Platform.OpenURL(): recorded 'market://details?id=com.example.game'",
     true},
    {"itms-apps://itunes.apple.com/app/id123", "Platform.OpenURL(): recorded 'itms-apps://itunes.apple.com/app/id123'",
     true},
    {"file:///etc/passwd",
     "Platform.OpenURL(): refused 'file:///etc/passwd': its scheme is not http, https, market or itms-apps", false},
    {"javascript:alert(1)",
     "Platform.OpenURL(): refused 'javascript:alert(1)': its scheme is not http, https, market or itms-apps", false},
    {"httpsx://example.com",
     "Platform.OpenURL(): refused 'httpsx://example.com': its scheme is not http, https, market or itms-apps", false},
    {"--help", "Platform.OpenURL(): refused '--help': its scheme is not http, https, market or itms-apps", false},
    {"", "Platform.OpenURL(): refused '': its scheme is not http, https, market or itms-apps", false},
    {"https://example.com/a b", "Platform.OpenURL(): refused 'https://example.com/a b': it holds a space or a control "
                                "character",
     false},
};

struct PlatformUrlTest : PlatformTest, testing::WithParamInterface<UrlCase> {};

TEST_P(PlatformUrlTest, RecordsEveryUrlAndRefusesOtherSchemes) {
  const UrlCase& c = GetParam();
  EXPECT_EQ(Platform::OpenURL(c.url), c.accepted);
  // A refused URL is recorded too, so acceptance shows only in the return value and the log level.
  EXPECT_EQ(Platform::RequestedUrls(), std::vector<std::string>{c.url});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, c.accepted ? LogLevel::Info : LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, c.line);
}

INSTANTIATE_TEST_SUITE_P(Urls, PlatformUrlTest, testing::ValuesIn(kUrlCases));

// Puts a fake xdg-open, which writes its argument to a file, alone on the PATH.
struct DesktopOpenerTest : PlatformTest {
  engine::test_support::TempFolder folder;
  // Initialised before the constructor body changes PATH. An empty optional marks a variable that
  // was not set, which the destructor must unset again.
  std::optional<std::string> path = std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
  std::filesystem::path output = folder.Path() / "opened.txt";

  DesktopOpenerTest() {
    const auto opener = folder.Path() / "xdg-open";
    // The script writes its argument count, a bar and its first argument. It relies on printf
    // being built into sh, as PATH leads to nothing else. The temporary stream closes at the end
    // of this statement, so the script is complete before it is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << output.string() << "'\n";
    ::chmod(opener.c_str(), 0700);
    ::setenv("PATH", folder.Path().c_str(), 1);
  }
  ~DesktopOpenerTest() override {
    if (path) {
      ::setenv("PATH", path->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }

  // Gives an empty string when the opener wrote no file.
  [[nodiscard]] std::string Opened() const {
    std::ifstream in(output);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(DesktopOpenerTest, HandsTheUrlToXdgOpenAsOneArgumentWithoutAShell) {
  ASSERT_TRUE(Platform::OpenURL("https://example.com/"));
  Platform::WaitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(output)) << "the opener is off by default";

  Platform::SetDesktopOpener(true);
  // Holds characters that a shell would act on, but no space, which OpenURL would refuse. A result
  // starting with "1|" shows that the URL arrived unsplit.
  const std::string url = "https://example.com/?q=a;b&c=$(touch%20x)'`id`";
  ASSERT_TRUE(Platform::OpenURL(url));
  Platform::WaitForOpeners();
  EXPECT_EQ(Opened(), "1|" + url);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Platform.OpenURL(): handed '" + url + "' to xdg-open"));
}

// PATH names a folder that does not exist, so starting the program fails and OpenURL itself can
// answer false.
TEST_F(DesktopOpenerTest, MissingOpenerIsLogged) {
  ::setenv("PATH", (folder.Path() / "nothing-here").c_str(), 1);
  Platform::SetDesktopOpener(true);
  EXPECT_FALSE(Platform::OpenURL("https://example.com/"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Platform.OpenURL(): could not start xdg-open for 'https://example.com/': "
                                            "No such file or directory, opened nothing"));
}

}  // namespace
