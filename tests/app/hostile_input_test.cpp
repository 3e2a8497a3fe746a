// Hostile input through the built program: content, folders, files and settings that a player's
// machine, a planted file or a damaged download could hand the game. Each row is the case, how the
// run ends, the line that tells of it and what the run kept.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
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

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A tag-stream string: its one-byte length, then its bytes.
std::string Str(std::string_view text) { return std::string(1, static_cast<char>(text.size())) + std::string(text); }

// Sixteen bytes whose first eight are not the CRC-32 of the other eight.
constexpr std::string_view kDamagedSave("\x01\x02\x03\x04\x00\x00\x00\x00 damaged", 16);

// A statistics file of 21 kills whose CRC field is 0, the CRC of nothing loaded yet.
std::string StatsWithCrcZero() {
  return std::string(8, '\0') + Str("ID_COUNTER") + Str("BodyCount") + std::string("\x15\x00\x00\x00", 4) +
         Str("ID_STATS_MANAGER_END");
}

struct HostileCase {
  const char* name;
  // Writes into the test's folder; the data folder is {dir}/data. May be empty.
  std::function<void(const fs::path& dir)> setup;
  // "{dir}" and "{data}" stand for the folders.
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  int status;
  const char* logged;  // in the program's standard error or output, with the same stand-ins
  // Asserts what the run kept; may be empty.
  std::function<void(const fs::path& dir, const RunResult& run)> kept;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string text, const fs::path& dir) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{dir}", dir.string()},
                                    std::pair<std::string, std::string>{"{data}", (dir / "data").string()}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), value);
  }
  return text;
}

// A copy of the shipped content at {dir}/content.
fs::path CopyContent(const fs::path& folder) {
  const fs::path copy = folder / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  return copy;
}

// A copy of the content in which one field of the root objects' components of a type is set.
void SetRootField(const fs::path& folder, const char* file, const char* type, const char* field, const json& value) {
  const fs::path path = CopyContent(folder) / file;
  json document = json::parse(Contents(path));
  bool set = false;
  for (json& object : document["objects"]) {
    for (json& component : object["components"]) {
      if (component.value("type", std::string()) != type) continue;
      component["fields"][field] = value;
      set = true;
    }
  }
  ASSERT_TRUE(set) << file << " has no root object with a " << type;
  Put(path, document.dump());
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

const std::vector<std::string> kQuick = {"--quiet", "--seed", "1", "--data", "{data}"};

std::vector<std::string> Quick(std::vector<std::string> more) {
  std::vector<std::string> arguments = kQuick;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Frames enough for the level of scene 2 to be loaded, with its enemies.
std::vector<std::string> InTheBriefing() {
  return Quick({"--content", "{dir}/content", "--scene", "2", "--frames", "3"});
}

// The first campaign level played by its script to the level end, which writes the saves.
std::vector<std::string> PlayToTheLevelEnd() {
  return {"--frames", "1500", "--quiet", "--seed", "7", "--data", "{data}", "--scene", "2",
          "--input", (kContent / "input" / "scene2_playthrough.json").string()};
}

const std::vector<HostileCase> kCases = {
    // A zero-interval run used to nest one call per spawn (a stack overflow from 30,000 on). The
    // run of a million is pinned by the spawner's own test; here the content path, at a count the
    // world frees quickly at the end of the run (freeing each object searches the object list).
    {"ASpawnerOfFiveThousandAtIntervalZero",
     [](const fs::path& folder) {
       const fs::path content = CopyContent(folder);
       Put(content / "resources" / "HostileDot.json", R"({"objects": [{"name": "Dot"}]})");
       const fs::path splash = content / "scenes" / "00_splash.json";
       json scene = json::parse(Contents(splash));
       scene["objects"].push_back(json::parse(R"({"name": "Spawner", "components": [{"type": "SpawnObject", "fields":
           {"spawnObject": {"template": "HostileDot"}, "spawnOn": "Start", "count": 5000, "interval": 0}}]})"));
       Put(splash, scene.dump());
     },
     Quick({"--content", "{dir}/content", "--frames", "2"}), {}, 0, "coverfire: frames=2 ", RanToTheEnd},

    // Links planted at the names a screenshot used to be written through, and at its own name.
    {"ScreenshotLinksAreReplacedNotFollowed",
     [](const fs::path& folder) {
       Put(folder / "victim.txt", "keep");
       Put(folder / "other.txt", "keep too");
       fs::create_directories(folder / "shots");
       fs::create_symlink(folder / "victim.txt", folder / "shots" / "frame_000002.png.tmp");
       fs::create_symlink(folder / "other.txt", folder / "shots" / "frame_000002.png");
     },
     Quick({"--frames", "2", "--screenshot", "{dir}/shots", "--screenshot-every", "2"}), {}, 0, "coverfire: frames=2 ",
     [](const fs::path& folder, const RunResult&) {
       EXPECT_EQ(Contents(folder / "victim.txt"), "keep");
       EXPECT_EQ(Contents(folder / "other.txt"), "keep too");
       const fs::path shot = folder / "shots" / "frame_000002.png";
       EXPECT_FALSE(fs::is_symlink(shot));
       EXPECT_EQ(Contents(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
       for (const auto& entry : fs::directory_iterator(folder / "shots"))
         EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
     }},

    {"AScreenshotFolderThatIsAFile", [](const fs::path& folder) { Put(folder / "shots", "not a folder"); },
     Quick({"--frames", "2", "--screenshot", "{dir}/shots"}), {}, 2, "/shots\": it is not a folder",
     [](const fs::path& folder, const RunResult& run) {
       StoppedBeforeTheRun(folder, run);
       EXPECT_EQ(Contents(folder / "shots"), "not a folder");
     }},

    {"AScreenshotFolderThatCannotBeMade", [](const fs::path& folder) { Put(folder / "file", "x"); },
     Quick({"--frames", "2", "--screenshot", "{dir}/file/shots"}), {}, 2, "/file/shots\": it cannot be made a folder",
     StoppedBeforeTheRun},

    // Nobody may make files there, the superuser included.
    {"AScreenshotFolderThatIsNotWritable", nullptr, Quick({"--frames", "2", "--screenshot", "/proc"}), {}, 2,
     "--screenshot \"/proc\": it is not writable", StoppedBeforeTheRun},

    // Content values the game cannot play with: the field keeps its default, and the run says so.
    {"ACharlieWithNegativeMaxHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "maxHealth", -1); },
     InTheBriefing(), {}, 1, "field \"maxHealth\" of \"Health\" expects a number above 0 and at most 1000000, found -1, skipped",
     RanToTheEnd},
    {"ACharlieStartingBelowNoHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "startingHealth", -5); },
     InTheBriefing(), {}, 1, "field \"startingHealth\" of \"Health\" expects a number above 0 and at most 1000000, found -5",
     RanToTheEnd},
    {"ACharlieStartingWithNoHealth",
     [](const fs::path& folder) { SetRootField(folder, "resources/Enemies/Charlie.json", "Health", "startingHealth", 0); },
     InTheBriefing(), {}, 1, "field \"startingHealth\" of \"Health\" expects a number above 0 and at most 1000000, found 0,",
     RanToTheEnd},
    {"ACharlieBulletFasterThanAnyFrame",
     [](const fs::path& folder) {
       SetRootField(folder, "resources/Enemies/DangerBullet.json", "CharlieBullet", "speed", 1e30);
     },
     InTheBriefing(), {}, 1, "field \"speed\" of \"CharlieBullet\" expects a number above 0 and at most 10000, found 1e+30",
     RanToTheEnd},
    {"ACharlieFiringFasterThanAnyFrame",
     [](const fs::path& folder) {
       SetRootField(folder, "resources/Enemies/Charlie.json", "CharlieShooting", "bulletsPerSecond", 1e30);
     },
     InTheBriefing(), {}, 1, "field \"bulletsPerSecond\" of \"CharlieShooting\" expects a number above 0 and at most 1000",
     RanToTheEnd},
    // The chapter sums over this index overflowed 32 bits.
    {"AFirstLevelIndexAtTheBottomOf32Bits",
     [](const fs::path& folder) {
       SetRootField(folder, "scenes/00_splash.json", "PersistantLevelDataManager", "firstLevelSceneIndex",
                    json(-2147483648LL));
     },
     Quick({"--content", "{dir}/content", "--frames", "3"}), {}, 1,
     "field \"firstLevelSceneIndex\" of \"PersistantLevelDataManager\" expects a number from 0 to 10000, found "
     "-2147483648, skipped",
     RanToTheEnd},
    {"a damaged unlocks save is kept aside before the level end writes over it",
     [](const fs::path& dir) { Put(dir / "data" / "unlocked.save", kDamagedSave); }, PlayToTheLevelEnd(), {}, 0,
     "CloudFile.writeAllBytes(): 'unlocked.save' was damaged when it was loaded; kept it aside as "
     "'{data}/unlocked.save.damaged' before writing over it",
     [](const fs::path& dir, const RunResult&) {
       EXPECT_EQ(Contents(dir / "data" / "unlocked.save.damaged"), kDamagedSave);
       EXPECT_NE(Contents(dir / "data" / "unlocked.save"), kDamagedSave) << "the level end saved";
     }},
    {"a statistics file whose CRC field is 0 is reported and kept aside",
     [](const fs::path& dir) { Put(dir / "data" / "statistics.save", StatsWithCrcZero()); }, PlayToTheLevelEnd(), {}, 0,
     "StatisticsManager.Load(): CRC invalid for stats data. statistics.save",
     [](const fs::path& dir, const RunResult&) {
       EXPECT_EQ(Contents(dir / "data" / "statistics.save.damaged"), StatsWithCrcZero());
       EXPECT_TRUE(fs::is_regular_file(dir / "data" / "statistics.save"));
     }},
    {"a save that links outside the data folder is neither read nor written through",
     [](const fs::path& dir) {
       Put(dir / "outside" / "unlocked.save", "outside");
       fs::create_directories(dir / "data");
       fs::create_symlink(dir / "outside" / "unlocked.save", dir / "data" / "unlocked.save");
     },
     PlayToTheLevelEnd(), {}, 1,
     "FileStore.ReadBytes(): could not open '{data}/unlocked.save': it is a link, which is not followed, read "
     "nothing",
     [](const fs::path& dir, const RunResult&) {
       EXPECT_EQ(Contents(dir / "outside" / "unlocked.save"), "outside");
       EXPECT_FALSE(fs::is_symlink(dir / "data" / "unlocked.save")) << "the level end replaced the link";
       EXPECT_TRUE(fs::is_regular_file(dir / "data" / "unlocked.save"));
     }},
    {"preferences that link outside the data folder are not read and the file outside is kept",
     [](const fs::path& dir) {
       Put(dir / "outside" / "preferences.json", R"({"planted": 1})");
       fs::create_directories(dir / "data");
       fs::create_symlink(dir / "outside" / "preferences.json", dir / "data" / "preferences.json");
     },
     Quick({"--frames", "3"}), {}, 1,
     "FileStore.ReadText(): could not open '{data}/preferences.json': it is a link, which is not followed, read "
     "nothing",
     [](const fs::path& dir, const RunResult&) { EXPECT_EQ(Contents(dir / "outside" / "preferences.json"), R"({"planted": 1})"); }},
    {"a default data folder below a file stops the run at once",
     [](const fs::path& dir) { Put(dir / "xdg", "a file"); }, {"--frames", "3", "--quiet"}, {"XDG_DATA_HOME={dir}/xdg"},
     2, "coverfire: the default data folder \"{dir}/xdg/coverfire\": it cannot be made a folder: ",
     [](const fs::path& dir, const RunResult&) { EXPECT_EQ(Contents(dir / "xdg"), "a file"); }},
    {"an unwritable default data folder stops the run at once", [](const fs::path&) {}, {"--frames", "3", "--quiet"},
     {"XDG_DATA_HOME=/proc"}, 2, "coverfire: the default data folder \"/proc/coverfire\": it cannot be made a folder: ",
     nullptr},
    {"an empty save is reported",
     [](const fs::path& dir) { Put(dir / "data" / "unlocked.save", ""); }, Quick({"--frames", "3"}), {}, 0,
     "PersistantLevelDataManager.LoadUnlocked(): unlocked.save is empty, read nothing",
     [](const fs::path& dir, const RunResult&) { EXPECT_TRUE(fs::is_regular_file(dir / "data" / "unlocked.save")); }},
    {"a pipe in a save's place is reported without waiting on it",
     [](const fs::path& dir) {
       fs::create_directories(dir / "data");
       ASSERT_EQ(::mkfifo((dir / "data" / "statistics.save").c_str(), 0600), 0);
     },
     Quick({"--frames", "3"}), {}, 1, "FileStore.ReadBytes(): could not read '{data}/statistics.save': it is not a regular file, read nothing",
     [](const fs::path& dir, const RunResult&) { EXPECT_TRUE(fs::is_fifo(dir / "data" / "statistics.save")); }},
    {"a save that links to a pipe is reported without waiting on it",
     [](const fs::path& dir) {
       fs::create_directories(dir / "data");
       ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
       fs::create_symlink(dir / "pipe", dir / "data" / "unlocked.save");
     },
     Quick({"--frames", "3"}), {}, 1,
     "FileStore.ReadBytes(): could not open '{data}/unlocked.save': it is a link, which is not followed, read nothing",
     [](const fs::path& dir, const RunResult&) { EXPECT_TRUE(fs::is_fifo(dir / "pipe")); }},
};

struct HostileInputTest : testing::TestWithParam<HostileCase> {
  engine::test_support::TempFolder folder;
};

TEST_P(HostileInputTest, EndsAsExpectedSaysWhyAndKeepsWhatWasGood) {
  const HostileCase& c = GetParam();
  if (c.setup) c.setup(folder.Path());
  std::vector<std::string> arguments = c.arguments;
  for (std::string& argument : arguments) argument = Expand(argument, folder.Path());
  std::vector<std::string> environment = c.environment;
  for (std::string& variable : environment) variable = Expand(variable, folder.Path());

  const RunResult run = RunCoverfire(folder.Path(), arguments, app_testing::Output::File, environment);
  EXPECT_EQ(run.status, c.status) << run.err;
  const std::string line = Expand(c.logged, folder.Path());
  EXPECT_TRUE(run.err.find(line) != std::string::npos || run.out.find(line) != std::string::npos)
      << "no line \"" << line << "\" in:\n" << run.err << run.out;
  if (c.kept) c.kept(folder.Path(), run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                           std::string name;
                           for (const char c : std::string_view(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             if (c == ' ') name += '_';
                           }
                           return name;
                         });

}  // namespace
