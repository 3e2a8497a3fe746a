/*
 * Feeds made-up command lines to the option parser inside the test process and checks what comes
 * back: an optional exit status, the text written to stderr and the filled options. One helper
 * does the call and the capture for all the tests. A table of bad arguments expects status 2 and a
 * matching message, while the plain tests expect good values to give no status and the data
 * folder, named or default, to be made on disk.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using coverfire::Options;
using coverfire::ParseOptions;

struct Parsed {
  // Empty when the arguments are accepted, 2 when they are refused.
  std::optional<int> status;
  std::string errors;
  Options options;
};

// Taken by value because argv points into these strings, which must be writable and outlive the
// call. The program name goes in before any pointer is taken, since an insert can move the
// strings.
Parsed Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "coverfire");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  Parsed parsed;
  testing::internal::CaptureStderr();
  parsed.status = ParseOptions(static_cast<int>(argv.size()), argv.data(), parsed.options);
  parsed.errors = testing::internal::GetCapturedStderr();
  return parsed;
}

struct BadOptionCase {
  const char* label;
  std::vector<std::string> arguments;  // "{dir}" stands for a fresh folder, "{file}" for a file in it
  const char* message;                 // part of what is written to stderr
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadOptionCase. A failing case then prints its label.
void PrintTo(const BadOptionCase& c, std::ostream* out) { *out << c.label; }

struct BadOptionTest : testing::TestWithParam<BadOptionCase> {
  // GoogleTest builds a new fixture for each case, so no case sees files left by another.
  engine::test_support::TempFolder folder;
};

TEST_P(BadOptionTest, ExitsWithStatusTwoAndSaysWhy) {
  const fs::path file = folder.Path() / "plain.txt";
  std::ofstream(file) << "x";
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{dir}", folder.Path().string()},
                                      std::pair<std::string, std::string>{"{file}", file.string()}}) {
      // Replaces the first occurrence of each mark, so "{file}/saves" becomes a path below
      // plain.txt, where no folder can be made.
      if (const auto at = argument.find(mark); at != std::string::npos) argument.replace(at, mark.size(), value);
    }
  }
  const Parsed parsed = Parse(arguments);
  EXPECT_EQ(parsed.status, 2);
  EXPECT_NE(parsed.errors.find(GetParam().message), std::string::npos) << parsed.errors;
  EXPECT_NE(parsed.errors.find("Run coverfire --help for the options."), std::string::npos);
}

// The frame cap case works out as 1000000 / 0.0001 = 10000000000 frames, ten times the cap.
// Messages for temporary paths start at the closing quote, as the path differs from run to run.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadOptionTest,
    testing::Values(
        BadOptionCase{"seconds nan", {"--seconds", "nan"}, "--seconds: nan is not a finite number"},
        BadOptionCase{"seconds minus nan", {"--seconds", "-nan"}, "--seconds: -nan is not a finite number"},
        BadOptionCase{"seconds inf", {"--seconds", "inf"}, "--seconds: inf is not a finite number"},
        BadOptionCase{"frame time nan", {"--frame-time", "NaN"}, "--frame-time: NaN is not a finite number"},
        BadOptionCase{"frame time infinity", {"--frame-time", "-infinity"}, "-infinity is not a finite number"},
        BadOptionCase{"seconds beyond the frame cap",
                      {"--seconds", "1e6", "--frame-time", "0.0001"},
                      "--seconds 1000000 at --frame-time 0.0001 needs 10000000000 frames, more than the 1000000000 "
                      "a run may have"},
        BadOptionCase{"frames beyond the cap", {"--frames", "1000000001"}, "--frames"},
        BadOptionCase{"data is a file", {"--data", "{file}"}, "\": it is not a folder"},
        BadOptionCase{"data is a device", {"--data", "/dev/null"}, "--data \"/dev/null\": it is not a folder"},
        BadOptionCase{"data below a file", {"--data", "{file}/saves"}, "/saves\": it cannot be made a folder: "},
        BadOptionCase{"data is empty", {"--data", ""}, "--data \"\": it names no folder"}));

TEST(OptionsTest, GoodValuesAreKeptAndAMissingDataFolderIsMade) {
  engine::test_support::TempFolder folder;
  const fs::path data = folder.Path() / "new" / "data";
  const Parsed parsed = Parse({"--seconds", "1e4", "--frame-time", "0.001", "--data", data.string()});
  EXPECT_EQ(parsed.status, std::nullopt) << parsed.errors;
  EXPECT_EQ(parsed.options.seconds, 1e4);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::is_empty(data)) << "the write probe is removed";

  // 100000 / 0.0001 is exactly 1000000000 frames, so the cap is inclusive and rounding in the
  // division must not push the count over it. The data folder already exists this time.
  const Parsed exact = Parse({"--seconds", "1e5", "--frame-time", "0.0001", "--data", data.string()});
  EXPECT_EQ(exact.status, std::nullopt) << "exactly the cap of frames: " << exact.errors;
}

// Without --data the default folder is checked as --data would be.
TEST(OptionsTest, ABrokenDefaultDataFolderStopsTheRunBeforeItStarts) {
  engine::test_support::TempFolder folder;
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. The optional keeps an unset
  // variable apart from an empty one.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  const fs::path file = folder.Path() / "xdg";
  std::ofstream(file) << "x";
  const struct {
    fs::path xdg;
    std::string message;
  } cases[] = {
      {file, "the default data folder \"" + (file / "coverfire").string() + "\": it cannot be made a folder: "},
      {"/proc", "the default data folder \"/proc/coverfire\": it cannot be made a folder: "},
  };
  for (const auto& c : cases) {
    ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
    const Parsed parsed = Parse({"--frames", "2"});
    EXPECT_EQ(parsed.status, 2) << c.xdg;
    EXPECT_NE(parsed.errors.find(c.message), std::string::npos) << parsed.errors;
    EXPECT_NE(parsed.errors.find("(name another with --data)"), std::string::npos) << parsed.errors;
  }
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  const Parsed good = Parse({"--frames", "2"});
  EXPECT_EQ(good.status, std::nullopt) << good.errors;
  EXPECT_TRUE(fs::is_directory(folder.Path() / "coverfire")) << "a missing default folder is made";
  // The environment belongs to the whole process, so later tests would see the change. The checks
  // above are EXPECTs, which don't return early, so a failed one still reaches this.
  if (saved) {
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
