/*
 * Exercises FileStore on a real folder made for each test: round trips, refused names, writes cut
 * short, links, read limits and the default root. Tests act through the store and then often look
 * at the disk directly, since the store leaves temporary files out of its listings and does not
 * follow links. Tables drive the cases that differ only in their input. The captured log is part
 * of the contract: failures name the operation, the path and the outcome, while successes stay
 * silent. The default-root tests change the environment and a static setting, so their fixture
 * puts both back.
 */
#include "engine/storage/file_store.h"

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>

namespace {

using engine::FileStore;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

// The store's root is a folder inside the test's own, so a name that escaped would land in the
// test folder where it can be seen.
struct FileStoreTest : testing::Test {
  // The order matters: files takes its root from folder, so folder must be built first and
  // destroyed last. The data folder is not made here, and some tests rely on a root that does not
  // exist yet.
  engine::test_support::TempFolder folder;
  FileStore files{folder.Path() / "data"};
  LogCapture log;

  [[nodiscard]] std::string PathOf(std::string_view name) const { return (files.Root() / name).string(); }

  // Lists what lies beside data in the test folder. An empty result means that a name such as ../x
  // left nothing behind.
  [[nodiscard]] std::vector<std::string> EntriesOutsideRoot() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      if (entry.path().filename() != "data") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Every entry of a folder, hidden ones included, with the content of files.
  [[nodiscard]] std::map<std::string, std::string> RawEntries(const fs::path& path) const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(path)) {
      std::ifstream in(entry.path(), std::ios::binary);
      entries[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return entries;
  }
};

TEST_F(FileStoreTest, BytesAndTextRoundTripAndFoldersAreMade) {
  // Zero, CR and LF bytes and a zero at the end would be changed by text translation or cut by a C
  // string.
  const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0D, 0x0A, 0x7F, 0x00};
  ASSERT_TRUE(files.WriteBytes("saves/slot1/level.dat", bytes));
  ASSERT_TRUE(files.WriteText("notes.txt", "first\r\nsecond"));

  EXPECT_EQ(files.ReadBytes("saves/slot1/level.dat"), bytes);
  EXPECT_EQ(files.ReadText("notes.txt"), "first\r\nsecond");
  EXPECT_TRUE(files.Exists("saves/slot1/level.dat"));
  EXPECT_FALSE(files.Exists("saves/slot1")) << "a folder is not a file";

  ASSERT_TRUE(files.WriteText("notes.txt", "replaced"));
  EXPECT_EQ(files.ReadText("notes.txt"), "replaced");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileStoreTest, AppendAddsToTheEnd) {
  // The first append has to make both the folder and the file, and the second must keep what is
  // there.
  ASSERT_TRUE(files.AppendText("run/events.log", "one\n"));
  ASSERT_TRUE(files.AppendText("run/events.log", "two\n"));
  EXPECT_EQ(files.ReadText("run/events.log"), "one\ntwo\n");
}

TEST_F(FileStoreTest, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(files.WriteText("profile.json", "old"));

  // Makes a write stop after its temporary file is complete and before the rename that puts it in
  // place.
  files.SetCrashBeforeRenameForTesting(true);
  EXPECT_FALSE(files.WriteText("profile.json", "new"));
  files.SetCrashBeforeRenameForTesting(false);

  EXPECT_EQ(files.ReadText("profile.json"), "old");
  // The new content was complete in the temporary file beside it: only the rename was missing.
  const auto raw = RawEntries(files.Root());
  ASSERT_EQ(raw.size(), 2u);
  EXPECT_EQ(raw.at("profile.json"), "old");
  // With exactly two entries in the map, the one that is not profile.json is the temporary file,
  // so its name need not be known.
  const auto temporary = raw.begin()->first == "profile.json" ? std::next(raw.begin()) : raw.begin();
  EXPECT_EQ(temporary->second, "new");
  EXPECT_EQ(files.ListDirectory(), std::vector<std::string>{"profile.json"}) << "listings hide unfinished writes";

  // The leftover of the cut write must not stand in the way of the next one.
  ASSERT_TRUE(files.WriteText("profile.json", "newer"));
  EXPECT_EQ(files.ReadText("profile.json"), "newer");
}

TEST_F(FileStoreTest, StrayTemporaryFileOfAnEarlierRunDisturbsNothing) {
  ASSERT_TRUE(files.WriteText("profile.json", "old"));
  // Follows the pattern of the store's own temporary files: a dot, the target's name, .tmp- and
  // six letters or digits. Its half-written content must not be taken for the profile.
  std::ofstream(files.Root() / ".profile.json.tmp-Ab12Cd") << "{\"cut";

  EXPECT_EQ(files.ReadText("profile.json"), "old");
  EXPECT_EQ(files.ListDirectory(), std::vector<std::string>{"profile.json"});
  ASSERT_TRUE(files.WriteText("profile.json", "new"));
  EXPECT_EQ(files.ReadText("profile.json"), "new");
}

struct NameCase {
  const char* name;
  const char* refusal;  // null for a name the store accepts
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << "'" << c.name << "'"; }

// Two dots count only as a whole part of the name: a..b and ..hidden are ordinary names, while
// a/.. is refused although it would lead back to the root and no further. Empty parts and single
// dots are accepted.
constexpr NameCase kNameCases[] = {
    {"../x", "it leaves the data folder"},
    {"/etc/passwd", "it is absolute"},
    {"a/../../b", "it leaves the data folder"},
    {"..", "it leaves the data folder"},
    {"a/..", "it leaves the data folder"},
    {"", "it is empty"},
    {"saves/slot1.dat", nullptr},
    {"a..b", nullptr},
    {"..hidden", nullptr},
    {"./x", nullptr},
    {"a//b", nullptr},
};

struct FileStoreNameTest : FileStoreTest, testing::WithParamInterface<NameCase> {};

TEST_P(FileStoreNameTest, OnlyNamesInsideTheRootAreUsed) {
  const NameCase& c = GetParam();
  // The static check has to agree with what the operations below do with the same name.
  EXPECT_EQ(FileStore::IsSafeName(c.name), c.refusal == nullptr);

  const bool written = files.WriteText(c.name, "content");
  const auto read = files.ReadText(c.name);
  if (c.refusal == nullptr) {
    EXPECT_TRUE(written);
    EXPECT_EQ(read, "content");
    EXPECT_TRUE(log.Lines().empty());
  } else {
    EXPECT_FALSE(written);
    EXPECT_EQ(read, std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("FileStore.WriteText(): refused the name '{}' ({}), "
                                                          "kept the old file",
                                                          c.name, c.refusal)));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             fmt::format("FileStore.ReadText(): refused the name '{}' ({}), read nothing", c.name,
                                         c.refusal)));
  }
  // Checked for accepted names as well, since these too must land inside the root.
  EXPECT_TRUE(EntriesOutsideRoot().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, FileStoreNameTest, testing::ValuesIn(kNameCases));

TEST_F(FileStoreTest, EveryOperationRefusesAnEscapingName) {
  ASSERT_TRUE(files.WriteText("inside.txt", "kept"));
  const std::vector<std::uint8_t> bytes = {1, 2};
  const std::string_view bad = "../outside";

  EXPECT_FALSE(files.Exists(bad));
  EXPECT_FALSE(files.ReadBytes(bad));
  EXPECT_FALSE(files.ReadText(bad));
  EXPECT_FALSE(files.ReadLines(bad));
  EXPECT_FALSE(files.WriteBytes(bad, bytes));
  EXPECT_FALSE(files.WriteText(bad, "x"));
  EXPECT_FALSE(files.AppendText(bad, "x"));
  EXPECT_FALSE(files.Delete(bad));
  EXPECT_FALSE(files.Rename("inside.txt", bad));
  EXPECT_FALSE(files.Rename(bad, "inside.txt"));
  EXPECT_FALSE(files.CreateDirectory(bad));
  EXPECT_FALSE(files.LastWriteTime(bad));
  EXPECT_FALSE(files.ListDirectory(bad));

  // One error for each of the thirteen calls above, Rename being tried with the bad name as source
  // and as target. Exists and LastWriteTime are silent about a missing file, but not about a
  // refused name.
  EXPECT_EQ(log.Count(LogLevel::Error), 13u);
  EXPECT_TRUE(EntriesOutsideRoot().empty());
  EXPECT_EQ(files.ReadText("inside.txt"), "kept");
}

struct LinesCase {
  const char* label;
  std::string_view text;
  std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.label; }

// CR LF is one line end, and any other pair is two. In "a\n\n\r\n\rb" the first LF ends a, then
// LF, CR LF and CR each end an empty line, and b remains: five lines. A terminator at the end of
// the text opens no further line, so "a\n\n" gives a and one empty line.
const LinesCase kLinesCases[] = {
    {"empty file", "", {}},
    {"LF", "a\nb\n", {"a", "b"}},
    {"CR", "a\rb\r", {"a", "b"}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"mixed", "one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
    {"last line without terminator", "a\nb", {"a", "b"}},
    {"lone terminator", "\n", {""}},
    {"empty lines kept", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
    {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"only the last terminator is dropped", "a\n\n", {"a", ""}},
};

struct FileStoreLinesTest : FileStoreTest, testing::WithParamInterface<LinesCase> {};

TEST_P(FileStoreLinesTest, SplitsAtEveryKindOfLineEnd) {
  ASSERT_TRUE(files.WriteText("lines.txt", GetParam().text));
  // A failed read would give an empty optional, which differs even from an empty list, so the
  // empty file cannot pass by failing.
  EXPECT_EQ(files.ReadLines("lines.txt"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, FileStoreLinesTest, testing::ValuesIn(kLinesCases));

TEST_F(FileStoreTest, MissingThingsAnswerQuietlyExceptAReadOfThem) {
  EXPECT_FALSE(files.Exists("absent.txt"));
  EXPECT_EQ(files.LastWriteTime("absent.txt"), std::nullopt);
  // Deleting what is not there counts as done.
  EXPECT_TRUE(files.Delete("absent.txt"));
  // A missing folder lists as empty, unlike a refused name, for which ListDirectory gives no list
  // at all.
  EXPECT_EQ(files.ListDirectory(), std::vector<std::string>{}) << "the root is not made yet";
  EXPECT_EQ(files.ListDirectory("saves"), std::vector<std::string>{});
  // Has to come before the read below, which does log an error for a missing file.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(files.ReadText("absent.txt"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FileStore.ReadText(): could not open '" + PathOf("absent.txt") +
                                                "': No such file or directory, read nothing"));
}

TEST_F(FileStoreTest, FailuresOfTheSystemNameThePathAndTheReason) {
  ASSERT_TRUE(files.WriteText("saves/slot.dat", "x"));

  // A folder at the name is reported as "could not read", while the missing file of the previous
  // test is "could not open".
  EXPECT_EQ(files.ReadBytes("saves"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FileStore.ReadBytes(): could not read '" + PathOf("saves") +
                                                "': Is a directory, read nothing"));

  // slot.dat is a file and so cannot become the folder that inner needs. Only the start of the
  // message is compared, which leaves the system's reason open.
  EXPECT_FALSE(files.WriteText("saves/slot.dat/inner", "y"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "FileStore.WriteText(): could not create the folder '" +
                                                         PathOf("saves/slot.dat") + "': "));

  EXPECT_FALSE(files.Delete("saves"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FileStore.Delete(): could not delete '" + PathOf("saves") +
                                                "': Is a directory, kept it"));
  // Neither the failed write below this file nor the failed delete of its folder may harm it.
  EXPECT_EQ(files.ReadText("saves/slot.dat"), "x");
}

TEST_F(FileStoreTest, DeleteAndRenameMoveWholeFiles) {
  ASSERT_TRUE(files.WriteText("a.txt", "A"));
  ASSERT_TRUE(files.WriteText("b.txt", "B"));
  // The folder kept does not exist yet, so Rename has to make it on the way.
  ASSERT_TRUE(files.Rename("a.txt", "kept/b.txt"));
  ASSERT_TRUE(files.Rename("b.txt", "kept/b.txt")) << "renaming replaces the file already there";
  EXPECT_EQ(files.ReadText("kept/b.txt"), "B");
  EXPECT_FALSE(files.Exists("a.txt"));

  ASSERT_TRUE(files.Delete("kept/b.txt"));
  EXPECT_FALSE(files.Exists("kept/b.txt"));
}

TEST_F(FileStoreTest, ListingIsSortedAndHoldsFilesAndFolders) {
  // Written with b before a, so that a listing in order of creation would fail.
  ASSERT_TRUE(files.WriteText("b.txt", ""));
  ASSERT_TRUE(files.WriteText("a.txt", ""));
  ASSERT_TRUE(files.WriteText("c/d.txt", ""));
  // Makes both levels in one call. Listings go one level deep, so inner appears only when empty
  // itself is listed.
  ASSERT_TRUE(files.CreateDirectory("empty/inner"));

  EXPECT_EQ(files.ListDirectory(), (std::vector<std::string>{"a.txt", "b.txt", "c", "empty"}));
  EXPECT_EQ(files.ListDirectory("c"), std::vector<std::string>{"d.txt"});
  EXPECT_EQ(files.ListDirectory("empty"), std::vector<std::string>{"inner"});
}

TEST_F(FileStoreTest, LastWriteTimeIsInUtc) {
  ASSERT_TRUE(files.WriteText("stamp.txt", "x"));
  // 2001-09-09 01:46:40 UTC, half a second in.
  const timespec times[2] = {{1'000'000'000, 500'000'000}, {1'000'000'000, 500'000'000}};
  // The array holds the access time and then the modification time; the second is the one read
  // back below.
  ASSERT_EQ(::utimensat(AT_FDCWD, PathOf("stamp.txt").c_str(), times, 0), 0);

  // 1,000,000,000 seconds and a half are 1,000,000,000,500 milliseconds since the epoch. The half
  // second shows that the fraction is kept, and an offset for a local time zone would break the
  // equality.
  const auto expected = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'000'000'000'500));
  EXPECT_EQ(files.LastWriteTime("stamp.txt"), expected);
}

// One thing to put at the path and the refusal expected from it. reason is what ReadRegularFile
// answers, and the store's log carries the same text unless storeReason is set.
struct ReadRefusalCase {
  const char* label;
  std::function<void(const fs::path& path)> make;  // puts something at the path
  std::size_t maxBytes;
  engine::ReadFault fault;
  const char* reason;
  const char* storeReason = nullptr;  // when the store, which follows no link, says otherwise
};

void PrintTo(const ReadRefusalCase& c, std::ostream* out) { *out << c.label; }

struct FileStoreReadRefusalTest : FileStoreTest, testing::WithParamInterface<ReadRefusalCase> {};

// None of these may block, or read more than the limit into memory.
TEST_P(FileStoreReadRefusalTest, ReadsOnlyRegularFilesWithinTheLimit) {
  ASSERT_TRUE(files.CreateDirectory("saves"));
  GetParam().make(files.Root() / "saves" / "slot.dat");
  // Starts at a value that no case expects, so a call that left it untouched would fail the check.
  engine::ReadFault fault = engine::ReadFault::None;
  EXPECT_EQ(files.ReadBytes("saves/slot.dat", GetParam().maxBytes, &fault), std::nullopt);
  EXPECT_EQ(fault, GetParam().fault);
  // A case with storeReason also changes the verb: the store refuses a link when opening it, and
  // the other things are reported as failed reads.
  const std::string expected =
      GetParam().storeReason
          ? fmt::format("FileStore.ReadBytes(): could not open '{}': {}, read nothing", PathOf("saves/slot.dat"),
                        GetParam().storeReason)
          : fmt::format("FileStore.ReadBytes(): could not read '{}': {}, read nothing", PathOf("saves/slot.dat"),
                        GetParam().reason);
  EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << (log.Lines().empty() ? "" : log.Lines().back().text);

  // Reads the same path without the store. Here a link is followed, so the refusal of /dev/zero
  // has to come from the kind of its target.
  const engine::FileReadResult direct = engine::ReadRegularFile(files.Root() / "saves" / "slot.dat", GetParam().maxBytes);
  EXPECT_EQ(direct.data, std::nullopt);
  EXPECT_EQ(direct.fault, GetParam().fault);
  EXPECT_EQ(direct.reason, GetParam().reason);
}

// Each case would hurt a plain read: opening a pipe that has no writer blocks, /dev/zero has no
// end, and the sparse file would fill 3 GiB of memory. The file of 11 bytes against a limit of 10
// tests the boundary from above.
const ReadRefusalCase kReadRefusals[] = {
    {"named pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     FileStore::kDefaultReadLimit, engine::ReadFault::NotAFile, "it is not a regular file"},
    {"link to an endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
     FileStore::kDefaultReadLimit, engine::ReadFault::NotAFile, "it is not a regular file",
     "it is a link, which is not followed"},
    {"folder", [](const fs::path& path) { fs::create_directory(path); }, FileStore::kDefaultReadLimit,
     engine::ReadFault::NotAFile, "Is a directory"},
    {"one byte over the limit", [](const fs::path& path) { std::ofstream(path) << std::string(11, 'x'); }, 10,
     engine::ReadFault::TooLarge, "it is larger than the limit of 10 bytes"},
    {"sparse file far over the default limit",
     [](const fs::path& path) {
       // The stream is closed before the file is resized. Growing it to 3 * 2^30 bytes, far over
       // the limit of 64 * 1024 * 1024 = 67108864, leaves a hole that takes hardly any disk space.
       // The 64-bit type is needed because the shifted value does not fit in an int.
       std::ofstream(path) << "x";
       fs::resize_file(path, std::uintmax_t{3} << 30);
     },
     FileStore::kDefaultReadLimit, engine::ReadFault::TooLarge, "it is larger than the limit of 67108864 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Things, FileStoreReadRefusalTest, testing::ValuesIn(kReadRefusals));

TEST_F(FileStoreTest, AFileAtTheLimitIsRead) {
  ASSERT_TRUE(files.WriteText("exact.txt", std::string(10, 'x')));
  // Starts at Failed, so a successful read has to set None itself.
  engine::ReadFault fault = engine::ReadFault::Failed;
  EXPECT_EQ(files.ReadText("exact.txt", 10, &fault), std::string(10, 'x'));
  EXPECT_EQ(fault, engine::ReadFault::None);
  // The limit is inclusive: 10 bytes pass with a limit of 10 and are too large for 9.
  EXPECT_EQ(files.ReadLines("exact.txt", 9, &fault), std::nullopt);
  EXPECT_EQ(fault, engine::ReadFault::TooLarge);

  EXPECT_EQ(files.ReadText("absent.txt", 10, &fault), std::nullopt);
  EXPECT_EQ(fault, engine::ReadFault::Missing);
}

TEST_F(FileStoreTest, IsTakenByAnythingAtTheName) {
  ASSERT_TRUE(files.WriteText("file.txt", "x"));
  ASSERT_TRUE(files.CreateDirectory("folder"));
  // The target does not exist, so a check that follows links would call this name free although an
  // entry occupies it.
  fs::create_symlink("/nonexistent/target", files.Root() / "dangling");
  EXPECT_TRUE(files.IsTaken("file.txt"));
  EXPECT_TRUE(files.IsTaken("folder"));
  EXPECT_TRUE(files.IsTaken("dangling"));
  EXPECT_FALSE(files.IsTaken("absent.txt"));
  // Nothing can lie below a plain file, so the name is free and no error is logged.
  EXPECT_FALSE(files.IsTaken("file.txt/inner"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileStoreTest, TemporaryFilesOfCutWritesAreRemovedAtStartFromTheRootAlone) {
  ASSERT_TRUE(files.WriteText("profile.json", "old"));
  ASSERT_TRUE(files.WriteText("saves/slot1.dat", "old slot"));
  files.SetCrashBeforeRenameForTesting(true);
  // Each cut write leaves a temporary file of its own, so the root gains three of them and saves
  // gains one.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(files.WriteText("profile.json", "new"));
  EXPECT_FALSE(files.WriteText("saves/slot1.dat", "new slot"));
  files.SetCrashBeforeRenameForTesting(false);
  // Names that only look like temporary ones are the player's own files, and so is anything of
  // that name that is not a plain file, or that lies in a folder the game does not write.
  const std::vector<std::string> lookalikes = {"profile.json.tmp-Ab12Cd", ".tmp-Ab12Cd", ".profile.json.tmp-Ab12",
                                               ".profile.json.tmp-Ab_2Cd"};
  // In order, these names lack the leading dot, lack a target name, end in four characters instead
  // of six, and hold an underscore among the six.
  for (const std::string& name : lookalikes) std::ofstream(files.Root() / name) << "mine";
  const fs::path outside = folder.Path() / "outside.txt";
  std::ofstream(outside) << "outside";
  // This link and the folder after it match the pattern in full, so only their kind can spare
  // them.
  fs::create_symlink(outside, files.Root() / ".link.tmp-Ab12Cd");
  fs::create_directory(files.Root() / ".folder.tmp-Ab12Cd");
  fs::create_directories(files.Root() / "music");
  std::ofstream(files.Root() / "music" / ".track.ogg.tmp-Ab12Cd") << "mine";
  // Counts raw directory entries, including the temporary files that ListDirectory leaves out.
  const auto count = [](const fs::path& path) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
  };
  // Three ordinary entries (profile.json, saves and music), three temporary files, four
  // lookalikes, and the link and folder with matching names: 12 in all.
  ASSERT_EQ(count(files.Root()), 3u + 3u + 4u + 2u);
  ASSERT_EQ(count(files.Root() / "saves"), 2u);

  // A second store on the same root plays the part of the next start, with no memory of the writes
  // that were cut.
  FileStore restarted(files.Root());
  EXPECT_EQ(restarted.RemoveAbandonedTemporaryFiles(), 3u);

  // Only the group of three temporary files is gone, leaving 9 of the 12 entries.
  EXPECT_EQ(count(files.Root()), 3u + 4u + 2u);
  EXPECT_EQ(count(files.Root() / "saves"), 2u) << "only the root is swept";
  EXPECT_EQ(count(files.Root() / "music"), 1u);
  for (const std::string& name : lookalikes) EXPECT_EQ(restarted.ReadText(name), "mine") << name;
  EXPECT_TRUE(fs::is_symlink(files.Root() / ".link.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::is_directory(files.Root() / ".folder.tmp-Ab12Cd"));
  EXPECT_EQ(restarted.ReadText("profile.json"), "old");
  EXPECT_EQ(restarted.ReadText("saves/slot1.dat"), "old slot");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "FileStore.RemoveAbandonedTemporaryFiles(): removed 3 temporary file(s) "
                                           "of writes cut short under '" +
                                               files.Root().string() + "'"));
  // A repeated sweep finds nothing more, and a root that does not exist counts as zero.
  EXPECT_EQ(restarted.RemoveAbandonedTemporaryFiles(), 0u);
  EXPECT_EQ(FileStore(folder.Path() / "absent").RemoveAbandonedTemporaryFiles(), 0u);
}

TEST_F(FileStoreTest, ADamagedFileIsKeptAsideWithoutReplacingAnEarlierOne) {
  for (const std::string_view text : {"first", "second", "third"}) {
    ASSERT_TRUE(files.WriteText("unlocked.save", text));
    // Moves the file away, so the next round writes a new one. The first copy gets .damaged and
    // later ones are numbered from 2, so no copy is called .damaged.1.
    EXPECT_TRUE(files.KeepAside("unlocked.save").has_value());
  }
  EXPECT_EQ(files.ReadText("unlocked.save.damaged"), "first");
  EXPECT_EQ(files.ReadText("unlocked.save.damaged.2"), "second");
  EXPECT_EQ(files.ReadText("unlocked.save.damaged.3"), "third");
  EXPECT_FALSE(files.IsTaken("unlocked.save"));

  // The third round already moved the file away. The failure is logged under Rename, which shows
  // that KeepAside goes through it.
  EXPECT_EQ(files.KeepAside("unlocked.save"), std::nullopt);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "FileStore.Rename(): could not rename '" +
                                                         PathOf("unlocked.save") + "' to '"));
}

// Links below the root are never followed: a link planted in the data folder can neither be read
// through nor lead a write outside it.
struct LinkCase {
  const char* label;
  // Reduces every answer to a bool, so that one table can hold reads, which give optionals, as
  // well as writes.
  std::function<bool(FileStore& files)> operation;  // answers what the store answered
  const char* logged;                               // after "FileStore."; {path} is the root
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.label; }

// preferences.json is a link to a file and linked is a link to a folder, both pointing outside the
// root. For a folder link the message names the part at fault, linked, even when more parts follow
// it, as in linked/new/file.txt.
const LinkCase kLinkCases[] = {
    {"read through a linked file", [](FileStore& f) { return f.ReadText("preferences.json").has_value(); },
     "ReadText(): could not open '{path}/preferences.json': it is a link, which is not followed, read nothing"},
    {"read in a linked folder", [](FileStore& f) { return f.ReadBytes("linked/secret.txt").has_value(); },
     "ReadBytes(): refused '{path}/linked/secret.txt': 'linked' is a link, which is not followed, read nothing"},
    {"write into a linked folder", [](FileStore& f) { return f.WriteText("linked/secret.txt", "overwritten"); },
     "WriteText(): refused '{path}/linked/secret.txt': 'linked' is a link, which is not followed, kept the old file"},
    {"write into a folder below a linked one",
     [](FileStore& f) { return f.WriteText("linked/new/file.txt", "planted"); },
     "WriteText(): refused '{path}/linked/new/file.txt': 'linked' is a link, which is not followed, kept the old "
     "file"},
    {"append through a linked file", [](FileStore& f) { return f.AppendText("preferences.json", "more"); },
     "AppendText(): could not open '{path}/preferences.json': it is a link, which is not followed, appended nothing"},
    {"delete in a linked folder", [](FileStore& f) { return f.Delete("linked/secret.txt"); },
     "Delete(): refused '{path}/linked/secret.txt': 'linked' is a link, which is not followed, kept it"},
    {"rename into a linked folder",
     [](FileStore& f) { return f.WriteText("mine.txt", "mine") && f.Rename("mine.txt", "linked/secret.txt"); },
     "Rename(): refused '{path}/linked/secret.txt': 'linked' is a link, which is not followed, renamed nothing"},
    {"make a folder in a linked folder", [](FileStore& f) { return f.CreateDirectory("linked/inner"); },
     "CreateDirectory(): refused '{path}/linked/inner': 'linked' is a link, which is not followed, created nothing"},
    {"list a linked folder", [](FileStore& f) { return f.ListDirectory("linked").has_value(); },
     "ListDirectory(): refused '{path}/linked': 'linked' is a link, which is not followed, listed nothing"},
};

struct FileStoreLinkTest : FileStoreTest, testing::WithParamInterface<LinkCase> {};

TEST_P(FileStoreLinkTest, IsRefusedAndLeavesWhatIsOutsideAlone) {
  const fs::path outside = folder.Path() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "secret";
  // Makes the root itself, which does not exist yet and which the two links need.
  ASSERT_TRUE(files.CreateDirectory("."));
  fs::create_symlink(outside / "secret.txt", files.Root() / "preferences.json");
  fs::create_symlink(outside, files.Root() / "linked");

  EXPECT_FALSE(GetParam().operation(files));
  std::string logged = std::string("FileStore.") + GetParam().logged;
  // Every text in the table holds {path}, which is 6 characters long. A text without it would make
  // replace throw, as find would return npos.
  logged.replace(logged.find("{path}"), 6, files.Root().string());
  // The line also tells why the answer was false: in the rename case a failed first write would
  // give false too, but not this message.
  EXPECT_TRUE(log.Contains(LogLevel::Error, logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back().text);
  // Compares names as well as contents, so a new file or folder outside would fail the test just
  // like a changed secret.txt.
  EXPECT_EQ(RawEntries(outside), (std::map<std::string, std::string>{{"secret.txt", "secret"}}));
}

INSTANTIATE_TEST_SUITE_P(Operations, FileStoreLinkTest, testing::ValuesIn(kLinkCases));

TEST_F(FileStoreTest, AWriteAtALinkReplacesTheLinkAndNotWhatItPointsTo) {
  const fs::path outside = folder.Path() / "outside.txt";
  std::ofstream(outside) << "outside";
  ASSERT_TRUE(files.CreateDirectory("."));
  fs::create_symlink(outside, files.Root() / "preferences.json");
  EXPECT_FALSE(files.Exists("preferences.json")) << "a link is no file of the store";
  EXPECT_TRUE(files.IsTaken("preferences.json"));

  // The content goes to a temporary file that is renamed over the name. A rename replaces a link
  // at its target instead of following it, so the link goes and the file outside stays as it was.
  ASSERT_TRUE(files.WriteText("preferences.json", "{}"));
  EXPECT_FALSE(fs::is_symlink(files.Root() / "preferences.json"));
  EXPECT_EQ(files.ReadText("preferences.json"), "{}");
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
  EXPECT_TRUE(log.Lines().empty());
}

// Restores the variables the default root is made from.
struct DefaultRootTest : testing::Test {
  // Both variables are read while the fixture is built, before a test body changes them.
  std::optional<std::string> xdg = Read("XDG_DATA_HOME");
  std::optional<std::string> home = Read("HOME");

  ~DefaultRootTest() override {
    Restore("XDG_DATA_HOME", xdg);
    Restore("HOME", home);
    // The default root is static, so one left set would also apply to stores made without a path
    // in later tests.
    FileStore::SetDefaultDataRoot({});
  }

  static std::optional<std::string> Read(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    // A variable that was not set has to be removed again, since an empty value is not the same as
    // none.
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
};

TEST_F(DefaultRootTest, FollowsTheXdgRulesUntilTheHostSetsOne) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(FileStore::DefaultDataRoot(), fs::path("/data/xdg/coverfire"));

  ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
  // A relative XDG_DATA_HOME is ignored as if it were not set, and the root falls back to
  // .local/share under HOME.
  EXPECT_EQ(FileStore::DefaultDataRoot(), fs::path("/home/player/.local/share/coverfire"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileStore::DefaultDataRoot(), fs::path("/home/player/.local/share/coverfire"));

  // A root set by the host wins over the environment and is used as it stands, with no coverfire
  // folder added.
  FileStore::SetDefaultDataRoot("/run/coverfire-data");
  EXPECT_EQ(FileStore::DefaultDataRoot(), fs::path("/run/coverfire-data"));
  EXPECT_EQ(FileStore().Root(), fs::path("/run/coverfire-data"));

  // An empty path withdraws the host's choice. XDG_DATA_HOME is still unset here, so HOME decides
  // again.
  FileStore::SetDefaultDataRoot({});
  EXPECT_EQ(FileStore::DefaultDataRoot(), fs::path("/home/player/.local/share/coverfire"));
}

}  // namespace
