// Hostile files and settings through the built program: each row says what a player or a planted
// file sets up, how the run ends, the line that tells of it and what the run kept.
#include <gtest/gtest.h>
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
  // Writes into the test's folder; the data folder is {dir}/data.
  std::function<void(const fs::path& dir)> setup;
  // "{dir}" and "{data}" stand for the folders.
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  int status;
  const char* logged;  // in the program's standard error, with the same stand-ins
  // Asserts what the run kept.
  std::function<void(const fs::path& dir)> kept;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::string Expand(std::string text, const fs::path& dir) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{dir}", dir.string()},
                                    std::pair<std::string, std::string>{"{data}", (dir / "data").string()}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), value);
  }
  return text;
}

// A short run that loads the saves at start.
std::vector<std::string> Quick() { return {"--frames", "3", "--quiet", "--seed", "1", "--data", "{data}"}; }

// The first campaign level played by its script to the level end, which writes the saves.
std::vector<std::string> PlayToTheLevelEnd() {
  return {"--frames", "1500", "--quiet", "--seed", "7", "--data", "{data}", "--scene", "2",
          "--input", (kContent / "input" / "scene2_playthrough.json").string()};
}

const HostileCase kCases[] = {
    {"a damaged unlocks save is kept aside before the level end writes over it",
     [](const fs::path& dir) { Put(dir / "data" / "unlocked.save", kDamagedSave); }, PlayToTheLevelEnd(), {}, 0,
     "CloudFile.writeAllBytes(): 'unlocked.save' was damaged when it was loaded; kept it aside as "
     "'{data}/unlocked.save.damaged' before writing over it",
     [](const fs::path& dir) {
       EXPECT_EQ(Contents(dir / "data" / "unlocked.save.damaged"), kDamagedSave);
       EXPECT_NE(Contents(dir / "data" / "unlocked.save"), kDamagedSave) << "the level end saved";
     }},
    {"a statistics file whose CRC field is 0 is reported and kept aside",
     [](const fs::path& dir) { Put(dir / "data" / "statistics.save", StatsWithCrcZero()); }, PlayToTheLevelEnd(), {}, 0,
     "StatisticsManager.Load(): CRC invalid for stats data. statistics.save",
     [](const fs::path& dir) {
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
     [](const fs::path& dir) {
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
     Quick(), {}, 1,
     "FileStore.ReadText(): could not open '{data}/preferences.json': it is a link, which is not followed, read "
     "nothing",
     [](const fs::path& dir) { EXPECT_EQ(Contents(dir / "outside" / "preferences.json"), R"({"planted": 1})"); }},
    {"a default data folder below a file stops the run at once",
     [](const fs::path& dir) { Put(dir / "xdg", "a file"); }, {"--frames", "3", "--quiet"}, {"XDG_DATA_HOME={dir}/xdg"},
     2, "coverfire: the default data folder \"{dir}/xdg/coverfire\": it cannot be made a folder: ",
     [](const fs::path& dir) { EXPECT_EQ(Contents(dir / "xdg"), "a file"); }},
    {"an unwritable default data folder stops the run at once", [](const fs::path&) {}, {"--frames", "3", "--quiet"},
     {"XDG_DATA_HOME=/proc"}, 2, "coverfire: the default data folder \"/proc/coverfire\": it cannot be made a folder: ",
     [](const fs::path&) {}},
    {"an empty save is reported",
     [](const fs::path& dir) { Put(dir / "data" / "unlocked.save", ""); }, Quick(), {}, 0,
     "PersistantLevelDataManager.LoadUnlocked(): unlocked.save is empty, read nothing",
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_regular_file(dir / "data" / "unlocked.save")); }},
    {"a pipe in a save's place is reported without waiting on it",
     [](const fs::path& dir) {
       fs::create_directories(dir / "data");
       ASSERT_EQ(::mkfifo((dir / "data" / "statistics.save").c_str(), 0600), 0);
     },
     Quick(), {}, 1, "FileStore.ReadBytes(): could not read '{data}/statistics.save': it is not a regular file, read nothing",
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_fifo(dir / "data" / "statistics.save")); }},
    {"a save that links to a pipe is reported without waiting on it",
     [](const fs::path& dir) {
       fs::create_directories(dir / "data");
       ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
       fs::create_symlink(dir / "pipe", dir / "data" / "unlocked.save");
     },
     Quick(), {}, 1,
     "FileStore.ReadBytes(): could not open '{data}/unlocked.save': it is a link, which is not followed, read nothing",
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_fifo(dir / "pipe")); }},
};

struct HostileInputTest : testing::TestWithParam<HostileCase> {
  engine::test_support::TempFolder folder;
};

TEST_P(HostileInputTest, EndsAsExpectedSaysWhyAndKeepsWhatWasThere) {
  const HostileCase& c = GetParam();
  c.setup(folder.Path());
  std::vector<std::string> arguments = c.arguments;
  for (std::string& argument : arguments) argument = Expand(argument, folder.Path());
  std::vector<std::string> environment = c.environment;
  for (std::string& variable : environment) variable = Expand(variable, folder.Path());

  const RunResult run = RunCoverfire(folder.Path(), arguments, app_testing::Output::File, environment);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.err.find(Expand(c.logged, folder.Path())), std::string::npos) << run.err;
  c.kept(folder.Path());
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
