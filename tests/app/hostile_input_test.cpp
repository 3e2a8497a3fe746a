// Hostile input through the built program: content, folders and files a player's machine or a
// damaged download could hand the game. Each row is the case, the exit status, the line the run
// writes about it, and what the run must have kept.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "run_coverfire.h"

namespace {

namespace fs = std::filesystem;
using app_testing::RunCoverfire;
using app_testing::RunResult;
using nlohmann::json;

const fs::path kContent = COVERFIRE_SOURCE_CONTENT;

struct HostileCase {
  const char* name;
  // Writes what the case needs into the run's own folder; may be null.
  void (*setup)(const fs::path& folder);
  // "{folder}" stands for the run's own folder.
  std::vector<std::string> arguments;
  int status;
  // Found in the run's standard error or output.
  const char* line;
  // Checks, with EXPECTs, what the run left in its folder; may be null.
  void (*kept)(const fs::path& folder, const RunResult& run);
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A copy of the shipped content at {folder}/content.
fs::path CopyContent(const fs::path& folder) {
  const fs::path copy = folder / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  return copy;
}

// A copy of the content in which one field of the root objects' components of a type is set.
void SetRootField(const fs::path& folder, const char* file, const char* type, const char* field, const json& value) {
  const fs::path path = CopyContent(folder) / file;
  json document = json::parse(ReadText(path));
  bool set = false;
  for (json& object : document["objects"]) {
    for (json& component : object["components"]) {
      if (component.value("type", std::string()) != type) continue;
      component["fields"][field] = value;
      set = true;
    }
  }
  ASSERT_TRUE(set) << file << " has no root object with a " << type;
  WriteText(path, document.dump());
}

// The run went on to its last frame and reported it.
void RanToTheEnd(const fs::path& /*folder*/, const RunResult& run) {
  EXPECT_NE(run.out.find("coverfire: frames="), std::string::npos) << run.out;
}

// The run stopped before it began: no summary, nothing written to the data folder.
void StoppedBeforeTheRun(const fs::path& folder, const RunResult& run) {
  EXPECT_EQ(run.out.find("coverfire: frames="), std::string::npos) << run.out;
  const fs::path data = folder / "data";
  EXPECT_TRUE(!fs::exists(data) || fs::is_empty(data));
}

const std::vector<std::string> kQuick = {"--quiet", "--seed", "1", "--data", "{folder}/data"};

std::vector<std::string> Quick(std::vector<std::string> more) {
  std::vector<std::string> arguments = kQuick;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Frames enough for the level of scene 2 to be loaded, with its enemies.
std::vector<std::string> InTheBriefing() {
  return Quick({"--content", "{folder}/content", "--scene", "2", "--frames", "3"});
}

const std::vector<HostileCase> kCases = {
    // A zero-interval run used to nest one call per spawn (a stack overflow from 30,000 on). The
    // run of a million is pinned by the spawner's own test; here the content path, at a count the
    // world frees quickly at the end of the run (freeing each object searches the object list).
    {"ASpawnerOfFiveThousandAtIntervalZero",
     [](const fs::path& folder) {
       const fs::path content = CopyContent(folder);
       WriteText(content / "resources" / "HostileDot.json", R"({"objects": [{"name": "Dot"}]})");
       const fs::path splash = content / "scenes" / "00_splash.json";
       json scene = json::parse(ReadText(splash));
       scene["objects"].push_back(json::parse(R"({"name": "Spawner", "components": [{"type": "SpawnObject", "fields":
           {"spawnObject": {"template": "HostileDot"}, "spawnOn": "Start", "count": 5000, "interval": 0}}]})"));
       WriteText(splash, scene.dump());
     },
     Quick({"--content", "{folder}/content", "--frames", "2"}), 0, "coverfire: frames=2 ", RanToTheEnd},

    // Links planted at the names a screenshot used to be written through, and at its own name.
    {"ScreenshotLinksAreReplacedNotFollowed",
     [](const fs::path& folder) {
       WriteText(folder / "victim.txt", "keep");
       WriteText(folder / "other.txt", "keep too");
       fs::create_directories(folder / "shots");
       fs::create_symlink(folder / "victim.txt", folder / "shots" / "frame_000002.png.tmp");
       fs::create_symlink(folder / "other.txt", folder / "shots" / "frame_000002.png");
     },
     Quick({"--frames", "2", "--screenshot", "{folder}/shots", "--screenshot-every", "2"}), 0, "coverfire: frames=2 ",
     [](const fs::path& folder, const RunResult&) {
       EXPECT_EQ(ReadText(folder / "victim.txt"), "keep");
       EXPECT_EQ(ReadText(folder / "other.txt"), "keep too");
       const fs::path shot = folder / "shots" / "frame_000002.png";
       EXPECT_FALSE(fs::is_symlink(shot));
       EXPECT_EQ(ReadText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
       for (const auto& entry : fs::directory_iterator(folder / "shots"))
         EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
     }},

    {"AScreenshotFolderThatIsAFile", [](const fs::path& folder) { WriteText(folder / "shots", "not a folder"); },
     Quick({"--frames", "2", "--screenshot", "{folder}/shots"}), 2, "/shots\": it is not a folder",
     [](const fs::path& folder, const RunResult& run) {
       StoppedBeforeTheRun(folder, run);
       EXPECT_EQ(ReadText(folder / "shots"), "not a folder");
     }},

    {"AScreenshotFolderThatCannotBeMade", [](const fs::path& folder) { WriteText(folder / "file", "x"); },
     Quick({"--frames", "2", "--screenshot", "{folder}/file/shots"}), 2, "/file/shots\": it cannot be made a folder",
     StoppedBeforeTheRun},

    // Nobody may make files there, the superuser included.
    {"AScreenshotFolderThatIsNotWritable", nullptr, Quick({"--frames", "2", "--screenshot", "/proc"}), 2,
     "--screenshot \"/proc\": it is not writable", StoppedBeforeTheRun},

    // Content values the game cannot play with: the field keeps its default, and the run says so.
    {"ACharlieWithNegativeMaxHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "maxHealth", -1); },
     InTheBriefing(), 1, "field \"maxHealth\" of \"Health\" expects a number above 0 and at most 1000000, found -1, skipped",
     RanToTheEnd},
    {"ACharlieStartingBelowNoHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "startingHealth", -5); },
     InTheBriefing(), 1, "field \"startingHealth\" of \"Health\" expects a number above 0 and at most 1000000, found -5",
     RanToTheEnd},
    {"ACharlieStartingWithNoHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "startingHealth", 0); },
     InTheBriefing(), 1, "field \"startingHealth\" of \"Health\" expects a number above 0 and at most 1000000, found 0,",
     RanToTheEnd},
    {"ACharlieBulletFasterThanAnyFrame",
     [](const fs::path& folder) {
       SetRootField(folder, "resources/Enemies/DangerBullet.json", "CharlieBullet", "speed", 1e30);
     },
     InTheBriefing(), 1, "field \"speed\" of \"CharlieBullet\" expects a number above 0 and at most 10000, found 1e+30",
     RanToTheEnd},
    {"ACharlieFiringFasterThanAnyFrame",
     [](const fs::path& folder) {
       SetRootField(folder, "resources/Enemies/Charlie.json", "CharlieShooting", "bulletsPerSecond", 1e30);
     },
     InTheBriefing(), 1, "field \"bulletsPerSecond\" of \"CharlieShooting\" expects a number above 0 and at most 1000",
     RanToTheEnd},
    // The chapter sums over this index overflowed 32 bits.
    {"AFirstLevelIndexAtTheBottomOf32Bits",
     [](const fs::path& folder) {
       SetRootField(folder, "scenes/00_splash.json", "PersistantLevelDataManager", "firstLevelSceneIndex",
                    json(-2147483648LL));
     },
     Quick({"--content", "{folder}/content", "--frames", "3"}), 1,
     "field \"firstLevelSceneIndex\" of \"PersistantLevelDataManager\" expects a number from 0 to 10000, found "
     "-2147483648, skipped",
     RanToTheEnd},
};

struct HostileInputTest : testing::TestWithParam<HostileCase> {
  engine::test_support::TempFolder folder;
};

TEST_P(HostileInputTest, IsRefusedOrSurvivedWithItsLineAndKeepsWhatWasGood) {
  const HostileCase& c = GetParam();
  if (c.setup) c.setup(folder.Path());
  std::vector<std::string> arguments = c.arguments;
  for (std::string& argument : arguments)
    for (std::size_t at = argument.find("{folder}"); at != std::string::npos; at = argument.find("{folder}"))
      argument.replace(at, 8, folder.Path().string());
  const RunResult run = RunCoverfire(folder.Path(), arguments);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_TRUE(run.err.find(c.line) != std::string::npos || run.out.find(c.line) != std::string::npos)
      << "no line \"" << c.line << "\" in:\n" << run.err << run.out;
  if (c.kept) c.kept(folder.Path(), run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
