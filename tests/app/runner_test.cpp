// Runs the built program, as a player's shell or a CI job would, for what only a whole run shows:
// its exit status, and what it leaves in the data folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "run_coverfire.h"

namespace {

namespace fs = std::filesystem;
using app_testing::Output;
using app_testing::RunCoverfire;
using app_testing::RunResult;

struct RunnerTest : testing::Test {
  engine::test_support::TempFolder folder;
  fs::path data = folder.Path() / "data";

  [[nodiscard]] std::vector<std::string> Quick(std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments = {"--frames", "2", "--quiet", "--seed", "1", "--data", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
};

TEST_F(RunnerTest, ASummaryThatCannotBeWrittenFailsTheRun) {
  const RunResult written = RunCoverfire(folder.Path(), Quick());
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.out.find("coverfire: frames=2 "), std::string::npos) << written.out;

  for (const Output output : {Output::Full, Output::Closed}) {
    const RunResult lost = RunCoverfire(folder.Path(), Quick(), output);
    EXPECT_NE(lost.status, 0) << lost.err;
    EXPECT_NE(lost.err.find("coverfire: could not write the summary: "), std::string::npos) << lost.err;
  }
  // A closed standard output must not lead the summary into a file the run opened.
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text.find("coverfire: frames="), std::string::npos) << entry.path();
  }
}

struct BadRunCase {
  const char* label;
  std::vector<std::string> arguments;  // "{pipe}" stands for a named pipe in the test's folder
  const char* message;
};

void PrintTo(const BadRunCase& c, std::ostream* out) { *out << c.label; }

struct BadRunTest : RunnerTest, testing::WithParamInterface<BadRunCase> {};

// Each of these ran forever, waited forever or ran out of memory before.
TEST_P(BadRunTest, StopsAtOnceWithStatusTwo) {
  const fs::path pipe = folder.Path() / "input.pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::vector<std::string> arguments = Quick();
  for (std::string argument : GetParam().arguments) {
    if (argument == "{pipe}") argument = pipe.string();
    arguments.push_back(argument);
  }
  const RunResult run = RunCoverfire(folder.Path(), arguments);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("coverfire: frames="), std::string::npos) << "no run took place";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadRunTest,
    testing::Values(BadRunCase{"seconds nan", {"--seconds", "nan"}, "--seconds: nan is not a finite number"},
                    BadRunCase{"frame time nan with seconds",
                               {"--frame-time", "nan", "--seconds", "1"},
                               "--frame-time: nan is not a finite number"},
                    BadRunCase{"input from an endless device",
                               {"--input", "/dev/zero"},
                               "ScriptedInput.LoadFile(): cannot read \"/dev/zero\": it is not a regular file"},
                    BadRunCase{"input from a named pipe", {"--input", "{pipe}"}, "it is not a regular file"}));

// Only in the data folder itself, where the game writes: a folder inside it is the player's.
TEST_F(RunnerTest, TemporaryFilesOfAnEarlierRunsCutWritesAreRemoved) {
  fs::create_directories(data / "saves");
  std::ofstream(data / ".preferences.json.tmp-Ab12Cd") << "{\"cut";
  std::ofstream(data / "saves" / ".slot1.dat.tmp-Zz99Yy") << "mine";
  std::ofstream(data / "saves" / "slot1.dat") << "kept";

  const RunResult run = RunCoverfire(folder.Path(), Quick());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(fs::exists(data / ".preferences.json.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(data / "saves" / ".slot1.dat.tmp-Zz99Yy"));
  EXPECT_TRUE(fs::exists(data / "saves" / "slot1.dat"));
}

// A copy of the shipped content whose only scenes are the start-up scene and a small one at build
// index 1, whatever scenes the shipped content holds.
fs::path ContentWithSceneOne(const fs::path& folder) {
  const fs::path content = folder / "content";
  fs::copy(COVERFIRE_SOURCE_CONTENT, content, fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(content / "scenes")) {
    if (entry.path().filename().string().rfind("00_", 0) != 0) fs::remove_all(entry.path());
  }
  std::ofstream(content / "scenes" / "01_start_screen.json")
      << R"({"objects": [{"name": "StartScreenMarker", "position": [0, 0, 0]}]})";
  return content;
}

TEST_F(RunnerTest, SceneOptionGoesThereAfterTheStartUpSceneAtTheEndOfTheFirstFrame) {
  const fs::path content = ContentWithSceneOne(folder.Path());
  const RunResult run =
      RunCoverfire(folder.Path(), {"--frames", "3", "--seed", "1", "--data", data.string(), "--content",
                                   content.string(), "--scene", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto splash = run.err.find("coverfire: scene \"Splash\" (index 0) loaded at frame 0");
  const auto target = run.err.find("coverfire: scene \"StartScreen\" (index 1) loaded at frame 1");
  ASSERT_NE(splash, std::string::npos) << run.err;
  ASSERT_NE(target, std::string::npos) << run.err;
  EXPECT_LT(splash, target);
  // The fields of the game played follow the run's own, in this order.
  EXPECT_NE(run.out.find(" scenes=2 scene=\"StartScreen\" errors=0 warnings=0 levels=0 score=0 kills=0 coins=0 "
                         "deaths=0\n"),
            std::string::npos)
      << run.out;

  const RunResult help = RunCoverfire(folder.Path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--scene"), std::string::npos) << help.out;
}

// Index 0 is the start-up scene itself: the run stays there and makes its persistent set once.
TEST_F(RunnerTest, SceneOptionOfTheStartUpSceneIsAPlainRun) {
  const RunResult run = RunCoverfire(folder.Path(), Quick({"--scene", "0"}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" scenes=1 scene=\"Splash\" errors=0 warnings=0 "), std::string::npos) << run.out << run.err;
}

TEST_F(RunnerTest, SceneOptionRefusesAnIndexWithoutASceneFile) {
  const fs::path content = ContentWithSceneOne(folder.Path());
  struct Case {
    const char* index;
    const char* message;
  };
  for (const Case& c : {Case{"2", "--scene 2: the content has no scene file at that build index"},
                        Case{"9999", "--scene 9999: the content has no scene file at that build index"},
                        Case{"-1", "--scene"}, Case{"one", "--scene"}}) {
    const RunResult run = RunCoverfire(folder.Path(), Quick({"--content", content.string(), "--scene", c.index}));
    EXPECT_EQ(run.status, 2) << c.index << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.index << ": " << run.err;
    EXPECT_EQ(run.out.find("coverfire: frames="), std::string::npos) << c.index << ": no run took place";
  }
}

}  // namespace
