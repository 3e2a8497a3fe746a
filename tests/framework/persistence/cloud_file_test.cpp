/*
 * Checks a file manager that keeps saves in two folders, one local and one for the cloud. Tests
 * plant and inspect single copies through two plain FileStores on the same folders and act through
 * a CloudFileManager, so the effect on each copy can be seen separately. Writes go to both folders
 * unless the local one is read-only; reading bytes takes the newer copy, and reading lines prefers
 * the local one. The static CloudFile calls forward to a current manager, which Initialise
 * replaces and a new engine::World resets. Refused or failed operations come back as false or
 * nullopt, and the failures tested here also leave a log line.
 */
#include "framework/persistence/cloud_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/storage/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::CloudFile;
using Bytes = std::vector<std::uint8_t>;

// The braces pick the iterator range constructor, because the two iterators cannot be read as a
// list of bytes.
Bytes Of(std::string_view text) { return {text.begin(), text.end()}; }

// A local folder and a cloud folder, each with its own store to plant and inspect copies.
struct CloudFileTest : testing::Test {
  // The folders are declared before the stores because members are initialised in this order and
  // the stores take their paths.
  engine::test_support::TempFolder localFolder;
  engine::test_support::TempFolder cloudFolder;
  engine::FileStore local{localFolder.Path()};
  engine::FileStore cloud{cloudFolder.Path()};
  engine::LogCapture log;

  // Opens a new manager on the fixture's folders, so it works on the same files that the two
  // stores plant and inspect.
  CloudFile::CloudFileManager Manager(bool localReadOnly = false, bool caseInsesitive = false) const {
    return CloudFile::CloudFileManager(localFolder.Path(), cloudFolder.Path(), localReadOnly, caseInsesitive);
  }

  // Gives both copies of the file their write times, in seconds from now.
  void Age(const std::string& name, int localSeconds, int cloudSeconds) const {
    // Two files written one after the other can get times too close to tell apart, so the times
    // are set explicitly. Both derive from one reading of the clock, which makes equal offsets an
    // exact tie. Both copies must exist already, since setting the time of an absent file throws.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(localFolder.Path() / name, now + std::chrono::seconds(localSeconds));
    fs::last_write_time(cloudFolder.Path() / name, now + std::chrono::seconds(cloudSeconds));
  }
};

TEST_F(CloudFileTest, AWriteGoesToBothFoldersAndAReadFindsIt) {
  auto files = Manager();
  EXPECT_TRUE(files.writeAllBytes("store.save", Of("payload")));
  EXPECT_EQ(local.ReadBytes("store.save"), Of("payload"));
  EXPECT_EQ(cloud.ReadBytes("store.save"), Of("payload"));
  EXPECT_TRUE(files.exists("store.save"));
  EXPECT_EQ(files.readAllBytes("store.save"), Of("payload"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CloudFileTest, TheNewerCopyIsReadAndATieGoesToTheCloud) {
  auto files = Manager();
  ASSERT_TRUE(local.WriteBytes("scores.save", Of("local")));
  ASSERT_TRUE(cloud.WriteBytes("scores.save", Of("cloud")));
  // The local copy is ten seconds newer here, then ten seconds older, and finally equal. Only a
  // strictly newer local copy beats the cloud.
  Age("scores.save", 0, -10);
  EXPECT_EQ(files.readAllBytes("scores.save"), Of("local"));
  Age("scores.save", -10, 0);
  EXPECT_EQ(files.readAllBytes("scores.save"), Of("cloud"));
  Age("scores.save", 0, 0);
  EXPECT_EQ(files.readAllBytes("scores.save"), Of("cloud"));
}

TEST_F(CloudFileTest, WithOneCopyThatCopyIsRead) {
  auto files = Manager();
  ASSERT_TRUE(local.WriteBytes("only-local", Of("l")));
  ASSERT_TRUE(cloud.WriteBytes("only-cloud", Of("c")));
  EXPECT_EQ(files.readAllBytes("only-local"), Of("l"));
  EXPECT_EQ(files.readAllBytes("only-cloud"), Of("c"));
  // An absent file gives nullopt, which a caller can tell from an empty file.
  EXPECT_EQ(files.readAllBytes("missing"), std::nullopt);
  EXPECT_FALSE(files.exists("missing"));
  EXPECT_TRUE(files.exists("only-local"));
  EXPECT_FALSE(files.exists("only-local", true)) << "ignoring the base path looks at the cloud copy alone";
}

TEST_F(CloudFileTest, LinesComeFromTheLocalCopyWhenBothExist) {
  auto files = Manager();
  ASSERT_TRUE(local.WriteText("review.txt", "local\r\nsecond"));
  ASSERT_TRUE(cloud.WriteText("review.txt", "cloud"));
  // The cloud copy is made 1000 seconds newer, so readAllBytes() would choose it. Lines still come
  // from the local copy, because this read does not compare times.
  Age("review.txt", -1000, 0);
  // The Windows line ending is removed whole, with no carriage return left on "local".
  EXPECT_EQ(files.readAllLines("review.txt"), (std::vector<std::string>{"local", "second"}));
  // Deleted through the plain store, so the cloud copy stays and the read falls back to it.
  ASSERT_TRUE(local.Delete("review.txt"));
  EXPECT_EQ(files.readAllLines("review.txt"), std::vector<std::string>{"cloud"});
}

TEST_F(CloudFileTest, AReadOnlyLocalFolderIsNeverWritten) {
  auto files = Manager(true);
  // Leaving out the local copy is no failure: the result is true because the cloud copy was
  // written.
  EXPECT_TRUE(files.writeAllText("notes.txt", "text"));
  EXPECT_FALSE(local.Exists("notes.txt"));
  EXPECT_EQ(cloud.ReadText("notes.txt"), "text");
}

TEST_F(CloudFileTest, ACaseInsensitiveManagerWritesAndFindsLowerCaseNames) {
  auto files = Manager(false, true);
  // Names are lowered when writing as well as when looking up, so any spelling reaches the same
  // file. The plain stores check the name that really stands on disk.
  EXPECT_TRUE(files.writeAllBytes("Player.SAVE", Of("x")));
  EXPECT_TRUE(cloud.Exists("player.save"));
  EXPECT_TRUE(local.Exists("player.save"));
  EXPECT_TRUE(files.exists("PLAYER.save"));
  EXPECT_EQ(files.readAllBytes("PLAYER.save"), Of("x"));
  EXPECT_TRUE(files.deleteFile("Player.Save"));
  EXPECT_FALSE(cloud.Exists("player.save"));
  EXPECT_FALSE(local.Exists("player.save"));
}

TEST_F(CloudFileTest, DeleteRemovesBothCopies) {
  auto files = Manager();
  ASSERT_TRUE(files.writeAllBytes("a.save", Of("a")));
  EXPECT_TRUE(files.deleteFile("a.save"));
  EXPECT_FALSE(files.exists("a.save"));
  EXPECT_TRUE(files.deleteFile("a.save")) << "nothing left to delete is no failure";
}

TEST_F(CloudFileTest, ListingGivesTheCloudFilesThenTheLocalOnes) {
  auto files = Manager();
  // The cloud holds "b" and the local folder "a", so the expected order comes from the folders and
  // not from sorting the names. The directory must not be listed, and entries are full paths,
  // which tells the two folders apart.
  ASSERT_TRUE(cloud.WriteText("b", ""));
  ASSERT_TRUE(local.WriteText("a", ""));
  ASSERT_TRUE(cloud.CreateDirectory("folder"));
  EXPECT_EQ(files.listAllFiles(),
            (std::vector<std::string>{(cloudFolder.Path() / "b").string(), (localFolder.Path() / "a").string()}));
}

TEST_F(CloudFileTest, WithOneFolderAWriteWritesOneFile) {
  // The added "." makes the two paths differ as text while naming the same folder. The manager has
  // to notice this, or the one file would be listed twice. The listing shows the path as the cloud
  // folder was given.
  CloudFile::CloudFileManager files(localFolder.Path(), localFolder.Path() / ".", false, false);
  EXPECT_TRUE(files.writeAllBytes("one.save", Of("1")));
  EXPECT_EQ(files.listAllFiles(), std::vector<std::string>{(localFolder.Path() / "." / "one.save").string()});
  EXPECT_EQ(files.readAllBytes("one.save"), Of("1"));
}

TEST_F(CloudFileTest, AFailedWriteIsReportedAndLeavesTheCloudCopy) {
  auto files = Manager();
  ASSERT_TRUE(cloud.WriteBytes("blocked", Of("old")));
  // A directory of the same name makes the local write fail. The cloud copy must then keep its old
  // content, so that a failed save does not replace the last good one there.
  ASSERT_TRUE(local.CreateDirectory("blocked"));
  EXPECT_FALSE(files.writeAllBytes("blocked", Of("new")));
  EXPECT_EQ(cloud.ReadBytes("blocked"), Of("old"));
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u) << "the store logs the failure";
}

TEST_F(CloudFileTest, ANameLeavingTheFoldersIsRefused) {
  auto files = Manager();
  EXPECT_FALSE(files.writeAllBytes("../escape.save", Of("x")));
  // Both parent folders are checked, since the name could have led out of either one.
  EXPECT_FALSE(fs::exists(localFolder.Path().parent_path() / "escape.save"));
  EXPECT_FALSE(fs::exists(cloudFolder.Path().parent_path() / "escape.save"));
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

TEST(CloudFileFacadeTest, EachWorldStartsOnTheDataFolder) {
  engine::test_support::TempFolder data;
  // The default root applies to the whole process, so it is cleared again at the end. The inner
  // block ends both Worlds before that happens.
  engine::FileStore::SetDefaultDataRoot(data.Path());
  {
    engine::World world;
    // Everything set here differs from the defaults: both folders and both flags. The second World
    // must undo all four.
    CloudFile::Initialise(data.Path() / "elsewhere", data.Path() / "cloud", true, true);
    engine::World next;
    // The facade hands out a base type, so the cast is needed to read the settings. It gives null
    // for another kind of manager, which the assertion catches before any use.
    const auto* manager = dynamic_cast<const CloudFile::CloudFileManager*>(&CloudFile::fileManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->basePath(), data.Path());
    EXPECT_EQ(manager->cloudPath(), data.Path());
    EXPECT_FALSE(manager->localReadOnly());
    EXPECT_FALSE(manager->caseInsesitive());
    EXPECT_TRUE(CloudFile::writeAllBytes("statistics.save", Of("s")));
    EXPECT_EQ(CloudFile::readAllBytes("statistics.save"), Of("s"));
    EXPECT_TRUE(CloudFile::deleteFile("statistics.save"));
    EXPECT_FALSE(CloudFile::exists("statistics.save"));
  }
  engine::FileStore::SetDefaultDataRoot({});
}

TEST(CloudFileFacadeTest, TheWinRtStoreHoldsNothing) {
  // This manager stores nothing and says so in its results: false from the writes, nullopt from
  // the reads. Its deleteFile() returns false, whereas CloudFileManager counts an absent file as
  // deleted.
  CloudFile::WinRTFileManager files;
  EXPECT_FALSE(files.writeAllBytes("x", Of("x")));
  EXPECT_FALSE(files.writeAllText("x", "x"));
  EXPECT_FALSE(files.exists("x"));
  EXPECT_FALSE(files.exists("x", true));
  EXPECT_FALSE(files.deleteFile("x"));
  EXPECT_EQ(files.readAllBytes("x"), std::nullopt);
  EXPECT_EQ(files.readAllLines("x"), std::nullopt);
  EXPECT_EQ(files.listAllFiles(), std::nullopt);
}

}  // namespace

namespace {

// A save far larger than any the game writes (a sparse file, so the disk holds little of it) is
// refused, and so is a pipe in a save's place: neither may be read whole or block the read.
TEST_F(CloudFileTest, ASaveBeyondTheLimitOrThatIsNoFileIsRefused) {
  auto files = Manager();
  const std::size_t limit = CloudFile::CloudFileManager::kMaxSaveFileBytes;
  ASSERT_TRUE(local.WriteBytes("huge.save", Of("x")));
  // One byte over the limit, 16777217, is the smallest size to be refused.
  fs::resize_file(localFolder.Path() / "huge.save", limit + 1);
  // Exactly the limit is still accepted, as the size check further down confirms, so the boundary
  // itself belongs to the allowed range.
  ASSERT_TRUE(cloud.WriteBytes("whole.save", Bytes(limit, 'y')));
  // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so a
  // read that did not rule out pipes would hang the test.
  ASSERT_EQ(::mkfifo((cloudFolder.Path() / "pipe.save").c_str(), 0600), 0);

  EXPECT_EQ(files.readAllBytes("huge.save"), std::nullopt);
  EXPECT_EQ(files.readAllLines("huge.save"), std::nullopt);
  EXPECT_EQ(files.readAllBytes("pipe.save"), std::nullopt);
  EXPECT_EQ(files.readAllBytes("whole.save")->size(), limit);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "huge.save': it is larger than the limit of 16777216 bytes"));
}

}  // namespace

namespace {

// A pipe or a link in a save's place counts as a file, so that the read refuses it with a log line
// instead of the save passing as absent.
TEST_F(CloudFileTest, APipeOrALinkInASavesPlaceIsReportedByTheRead) {
  auto files = Manager();
  engine::test_support::TempFolder outsideFolder;
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // link is made.
  std::ofstream(outsideFolder.Path() / "real.save") << "outside";
  ASSERT_EQ(::mkfifo((cloudFolder.Path() / "pipe.save").c_str(), 0600), 0);
  fs::create_symlink(outsideFolder.Path() / "real.save", cloudFolder.Path() / "link.save");
  // A directory, unlike a pipe or a link, does not count as a file, so exists() says no.
  ASSERT_TRUE(cloud.CreateDirectory("folder.save"));

  EXPECT_TRUE(files.exists("pipe.save"));
  EXPECT_TRUE(files.exists("link.save"));
  EXPECT_FALSE(files.exists("folder.save"));
  EXPECT_EQ(files.readAllBytes("pipe.save"), std::nullopt);
  EXPECT_EQ(files.readAllBytes("link.save"), std::nullopt);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "pipe.save': it is not a regular file, read nothing"));
  EXPECT_TRUE(
      log.ContainsSubstring(engine::LogLevel::Error, "link.save': it is a link, which is not followed, read nothing"));

  EXPECT_TRUE(files.deleteFile("link.save"));
  // is_symlink looks at the link itself, while exists would follow it to its target. This check
  // therefore shows that the link is gone, whatever became of the file behind it.
  EXPECT_FALSE(fs::is_symlink(cloudFolder.Path() / "link.save"));
  EXPECT_TRUE(fs::exists(outsideFolder.Path() / "real.save")) << "deleting a link leaves what it points to";
}

// A file found damaged at its load is kept aside, every copy of it, before the first write over it.
TEST_F(CloudFileTest, AFileMarkedDamagedIsKeptAsideBeforeTheFirstWriteOverIt) {
  engine::World world;
  CloudFile::Initialise(localFolder.Path(), cloudFolder.Path(), false, false);
  ASSERT_TRUE(CloudFile::writeAllBytes("unlocked.save", Of("damaged")));
  // Occupies the usual name for a kept copy in the local folder alone. There the damaged file has
  // to go to ".damaged.2", while the cloud folder still has ".damaged" free.
  ASSERT_TRUE(local.WriteBytes("unlocked.save.damaged", Of("earlier")));
  // Marking by itself copies nothing; the copies are made by the next write to this name.
  CloudFile::markDamaged("unlocked.save");

  ASSERT_TRUE(CloudFile::writeAllBytes("unlocked.save", Of("good")));
  // The first write used up the mark. If it did not, this one would set the good content aside as
  // though it were damaged.
  ASSERT_TRUE(CloudFile::writeAllBytes("unlocked.save", Of("better")));

  EXPECT_EQ(cloud.ReadBytes("unlocked.save.damaged"), Of("damaged"));
  EXPECT_EQ(local.ReadBytes("unlocked.save.damaged"), Of("earlier"));
  EXPECT_EQ(local.ReadBytes("unlocked.save.damaged.2"), Of("damaged"));
  EXPECT_FALSE(cloud.IsTaken("unlocked.save.damaged.2")) << "only the first write keeps a copy";
  EXPECT_EQ(CloudFile::readAllBytes("unlocked.save"), Of("better"));
  // One warning is expected for each kept copy, with the full path it went to, so both folders are
  // checked.
  for (const fs::path& kept : {cloudFolder.Path() / "unlocked.save.damaged", localFolder.Path() / "unlocked.save.damaged.2"}) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "CloudFile.writeAllBytes(): 'unlocked.save' was damaged when it was loaded; kept it aside "
                             "as '" + kept.string() + "' before writing over it"));
  }

  // Marked again but not written, so the mark is still pending when the next World begins.
  CloudFile::markDamaged("unlocked.save");
  engine::World next;
  // A new World goes back to the default data folder, so the manager must be set up again for the
  // write to reach these folders.
  CloudFile::Initialise(localFolder.Path(), cloudFolder.Path(), false, false);
  ASSERT_TRUE(CloudFile::writeAllBytes("unlocked.save", Of("next run")));
  // The name ".damaged" is taken by now, so a mark that had survived would have put its copy under
  // ".damaged.2".
  EXPECT_FALSE(cloud.IsTaken("unlocked.save.damaged.2")) << "the marks end with their World";
}

}  // namespace
