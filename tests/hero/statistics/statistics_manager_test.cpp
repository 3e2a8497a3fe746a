/*
 * Saves and loads statistics through real files in a temporary folder and checks both the bytes
 * and the counters. The manager writes its counters as tagged entries behind a CRC; loading checks
 * the CRC, skips a file whose CRC it already holds, and then replaces or merges the counts. Tests
 * build counters, then the manager, and plant a file before the load under test. Damaged files,
 * misconfigured counters and the events that trigger saving and loading are covered as well.
 */
#include "hero/statistics/statistics_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "hero/counters/stat_counter.h"
#include "hero/hero_fixture.h"
#include "tests/engine/storage/temp_folder.h"

namespace {

using game::CloudFile;
using game::StatCounter;
using game::StatisticsManager;
using StatID = StatisticsManager::StatID;
using Bytes = std::vector<std::uint8_t>;

// Tag-stream pieces written out by hand: a string is its one-byte length and its bytes.
Bytes Str(std::string_view text) {
  // The length has to fit the one byte in front, so text over 255 characters would get a wrapped
  // length. An empty text gives a single zero byte.
  Bytes out(text.size() + 1);
  out[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), out.begin() + 1);
  return out;
}
Bytes Int(std::int32_t value) {
  // Going through unsigned keeps the shifts well defined for negative values. The lowest byte
  // comes first: 120 becomes 78 00 00 00.
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// One counter as the stream holds it: tag, id name, value. For BodyCount that is 11 + 10 + 4 = 25
// bytes.
Bytes Entry(std::string_view id, std::int32_t value) { return Cat({Str("ID_COUNTER"), Str(id), Int(value)}); }
// The payload framed by its CRC, as the container stores it.
Bytes Framed(const Bytes& payload) { return game::CRCCheckManager::CRCData(payload, nullptr); }

struct StatisticsManagerTest : hero_testing::HeroFixture {
  // The folder member is already constructed when this body runs, so CloudFile gets a valid path,
  // and each test starts with its own empty folder.
  StatisticsManagerTest() { CloudFile::Initialise(folder.Path(), folder.Path(), false, false); }

  StatCounter* Counter(const std::string& name, StatID id, std::int32_t count) {
    engine::GameObject* o = Make(name, [](engine::GameObject& g) { g.AddComponent<StatCounter>(); });
    auto* counter = o->GetComponent<StatCounter>();
    counter->statID = id;
    counter->statName = name;
    // Keeps the count given here from being reset by a level load during the test.
    counter->resetOnLevelLoad = false;
    counter->SetCount(count);
    return counter;
  }

  // A manager saving `counters` in order, started by one frame.
  StatisticsManager* Manager(const std::vector<StatCounter*>& counters) {
    engine::GameObject* o = Make("Statistics", [&counters](engine::GameObject& g) {
      auto* manager = g.AddComponent<StatisticsManager>();
      for (StatCounter* c : counters) manager->stats.emplace_back(c);
    });
    // The manager's Start runs in this frame. Tests that plant a file afterwards therefore control
    // when it is first read.
    Frame();
    return o->GetComponent<StatisticsManager>();
  }

  // A fatal assertion in a helper leaves only the helper: the test goes on after a failed write,
  // though it is marked as failed.
  void Plant(const Bytes& bytes) { ASSERT_TRUE(CloudFile::writeAllBytes("statistics.save", bytes)); }
  // A missing file reads as empty bytes, so this cannot tell a missing file from an empty one.
  [[nodiscard]] static Bytes File() { return CloudFile::readAllBytes("statistics.save").value_or(Bytes{}); }

  engine::test_support::TempFolder folder;
};

TEST_F(StatisticsManagerTest, TheFileIsTheCrcThenOneEntryPerCounterThenTheEndTag) {
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, 120);
  StatCounter* xp = Counter("XP", StatID::RankXP, 3);
  // An infinite counter keeps its own count of 3 in memory, while the file gets the largest 32-bit
  // value in its place.
  xp->SetInfinity(true);
  StatisticsManager* manager = Manager({bodies, xp});
  manager->Save("", "", false);

  const Bytes expected = Cat({
      {0xBF, 0x97, 0xD5, 0xD8, 0x00, 0x00, 0x00, 0x00},  // CRC-32 of what follows, unsigned 64-bit
      {0x0A, 'I', 'D', '_', 'C', 'O', 'U', 'N', 'T', 'E', 'R'},
      {0x09, 'B', 'o', 'd', 'y', 'C', 'o', 'u', 'n', 't'},
      {0x78, 0x00, 0x00, 0x00},  // 120
      {0x0A, 'I', 'D', '_', 'C', 'O', 'U', 'N', 'T', 'E', 'R'},
      {0x06, 'R', 'a', 'n', 'k', 'X', 'P'},
      {0xFF, 0xFF, 0xFF, 0x7F},  // an infinite counter saves 2^31 - 1
      {0x14, 'I', 'D', '_', 'S', 'T', 'A', 'T', 'S', '_', 'M', 'A', 'N', 'A', 'G', 'E', 'R', '_', 'E', 'N', 'D'},
  });
  EXPECT_EQ(File(), expected);
  // The same number as the first four bytes of the file, read lowest byte first: BF 97 D5 D8 is
  // 0xD8D597BF. Saving records it, which is what lets a later load recognise the file.
  EXPECT_EQ(manager->loadedCRC, 0xD8D597BFu);
  EXPECT_EQ(xp->count, 3) << "saving changes no counter";
}

struct LoadCase {
  const char* name;
  bool merge;
  std::int32_t bodiesBefore, xpBefore;
  std::int32_t bodiesAfter, xpAfter;
};
// Makes the test framework print the case name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.name; }

struct StatisticsLoadTest : StatisticsManagerTest, testing::WithParamInterface<LoadCase> {};

// The file holds BodyCount 100 and RankXP 3600.
TEST_P(StatisticsLoadTest, APlainLoadReplacesAndAMergeKeepsTheLarger) {
  const LoadCase& c = GetParam();
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, c.bodiesBefore);
  StatCounter* xp = Counter("XP", StatID::RankXP, c.xpBefore);
  StatisticsManager* manager = Manager({bodies, xp});
  const Bytes payload = Cat({Entry("BodyCount", 100), Entry("RankXP", 3600), Str("ID_STATS_MANAGER_END")});
  Plant(Framed(payload));
  if (c.merge) {
    manager->LoadMerge("", "", false);
  } else {
    manager->Load("", "", false);
  }
  // With 150 before and 100 in the file, a plain load gives 100 and a merge gives 150, the larger
  // of the two.
  EXPECT_EQ(bodies->Count(), c.bodiesAfter);
  EXPECT_EQ(xp->Count(), c.xpAfter);
  // The CRC is taken over by a merge as well, even when a counter kept its own larger value.
  EXPECT_EQ(manager->loadedCRC, game::CRCCheckManager::GenerateCRCULong(payload));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

constexpr LoadCase kLoadCases[] = {
    {"PlainLoadLowersAndRaises", false, 150, 3400, 100, 3600},
    {"MergeNeverLowers", true, 150, 3400, 150, 3600},
    {"MergeRaisesBoth", true, 0, 0, 100, 3600},
};
INSTANTIATE_TEST_SUITE_P(Cases, StatisticsLoadTest, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsManagerTest, AFileThisManagerJustSavedIsNotReadAgain) {
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, 7);
  StatisticsManager* manager = Manager({bodies});
  manager->Save("", "", false);
  // Moves the counter away from the saved 7, so a load that did read the file would show by
  // putting 7 back.
  bodies->SetCount(9);
  // Needed for the message checked below, which is logged when debugSave is on.
  manager->debugSave = true;
  manager->Load("", "", false);
  EXPECT_EQ(bodies->Count(), 9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "StatisticsManager.Load(): Hack crc check match. Data already loaded."));
}

// Damaged files: nothing changes and the damage is logged; what was read before a stream fault
// stays, and so does the file's CRC once its check passed, so that the same file is not read again.
// A file whose data were not all taken in is kept aside before the next save writes over it.
struct DamageCase {
  const char* name;
  Bytes file;
  std::int32_t bodiesAfter, xpAfter;
  engine::LogLevel level;
  // Null means the load must log no error and no warning; level is then not used.
  const char* logged;
  bool keptAside;
  bool crcTaken;  // loadedCRC is the file's stored CRC afterwards, else still 0
};
std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// Called to generate the parameters before any test body runs, so it can use nothing from the
// fixture.
std::vector<DamageCase> DamageCases() {
  const Bytes payload = Cat({Entry("BodyCount", 100), Entry("RankXP", 3600), Str("ID_STATS_MANAGER_END")});
  const Bytes good = Framed(payload);
  Bytes changed = good;
  // Offset 12 lies past the 8 CRC bytes and the tag's length byte, on the C of ID_COUNTER.
  // Flipping its lowest bit turns it into B, and the stored CRC no longer matches the payload.
  changed[12] ^= 0x01;
  return {
      {"OneChangedByte", changed, 5, 6, engine::LogLevel::Warning,
       "StatisticsManager.Load(): CRC invalid for stats data. statistics.save", true, false},
      {"ShorterThanItsCrc", Bytes{1, 2, 3}, 5, 6, engine::LogLevel::Warning,
       "StatisticsManager.Load(): CRC invalid for stats data.", true, false},
      // 0 is also the CRC of nothing loaded yet: the check comes first.
      {"ACrcFieldOfZero", Cat({Bytes(8, 0), payload}), 5, 6, engine::LogLevel::Warning,
       "StatisticsManager.Load(): CRC invalid for stats data.", true, false},
      {"Empty", Bytes{}, 5, 6, engine::LogLevel::Warning,
       "StatisticsManager.Load(): No stats data to load. statistics.save is empty", false, false},
      {"NoEndTag", Framed(Cat({Entry("BodyCount", 100), Entry("RankXP", 3600)})), 100, 3600, engine::LogLevel::Error,
       "StatisticsManager.Load(): Something went wrong reading stats data! ", true, true},
      {"AnEntryCutShort", Framed(Cat({Entry("BodyCount", 100), Str("ID_COUNTER"), Str("RankXP"), Bytes{1, 2}})), 100, 6,
       engine::LogLevel::Error, "StatisticsManager.Load(): Something went wrong reading stats data! ", true, true},
      // The name of an id of another version is skipped with its count; the entries after it are read.
      {"AnUnknownIdName", Framed(Cat({Entry("BodyCount", 100), Entry("Medals", 4), Entry("RankXP", 3600),
                                      Str("ID_STATS_MANAGER_END")})),
       100, 3600, engine::LogLevel::Error, nullptr, false, true},
      // Unknown tags are skipped: the next string is the next tag.
      {"AnUnknownTag", Framed(Cat({Str("ID_OTHER"), Entry("RankXP", 3600), Str("ID_STATS_MANAGER_END")})), 5, 3600,
       engine::LogLevel::Error, nullptr, false, true},
  };
}

struct StatisticsDamageTest : StatisticsManagerTest, testing::WithParamInterface<DamageCase> {};

TEST_P(StatisticsDamageTest, KeepsWhatWasGoodAndLogs) {
  const DamageCase& c = GetParam();
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, 5);
  StatCounter* xp = Counter("XP", StatID::RankXP, 6);
  StatisticsManager* manager = Manager({bodies, xp});
  // Planted after the manager has started, so the Load below is what reads it, with loadedCRC
  // still 0.
  Plant(c.file);
  manager->Load("", "", false);
  EXPECT_EQ(bodies->Count(), c.bodiesAfter);
  EXPECT_EQ(xp->Count(), c.xpAfter);
  if (c.logged) {
    EXPECT_TRUE(log.ContainsSubstring(c.level, c.logged)) << "debugSave is off";
  } else {
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
  }
  EXPECT_EQ(File(), c.file) << "a load never writes";
  std::uint64_t stored = 0;
  // Puts the stored CRC together from its 8 bytes, lowest first. The size check covers planted
  // files shorter than that, such as the one of 3 bytes.
  for (std::size_t i = 0; i < 8 && i < c.file.size(); ++i) stored |= std::uint64_t{c.file[i]} << (8 * i);
  EXPECT_EQ(manager->loadedCRC, c.crcTaken ? stored : 0u);

  manager->Save("", "", false);
  // The second save shows that the copy is made once: by then the file is a good one, so no
  // further copy may appear.
  manager->Save("", "", false);
  const std::optional<Bytes> aside = CloudFile::readAllBytes("statistics.save.damaged");
  // An empty optional stands for no copy at all, which differs from a copy with no bytes in it.
  EXPECT_EQ(aside, c.keptAside ? std::optional<Bytes>(c.file) : std::nullopt);
  EXPECT_EQ(log.ContainsSubstring(engine::LogLevel::Warning,
                                  "CloudFile.writeAllBytes(): 'statistics.save' was damaged when it was loaded; kept "
                                  "it aside as '" +
                                      (folder.Path() / "statistics.save.damaged").string() + "' before writing over it"),
            c.keptAside);
  EXPECT_FALSE(CloudFile::exists("statistics.save.damaged.2")) << "only the first save after the load keeps a copy";
  EXPECT_EQ(File(), Framed(manager->WritePayload())) << "the save writes the counters";
}

INSTANTIATE_TEST_SUITE_P(Cases, StatisticsDamageTest, testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsManagerTest, AFailedWriteIsLoggedAndChangesNoCounter) {
  // A plain file now holds the name the save path needs as a folder, so the write below has to
  // fail.
  ASSERT_TRUE(CloudFile::writeAllBytes("blocked", Str("a file where a folder should be")));
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, 7);
  StatisticsManager* manager = Manager({bodies});
  manager->saveFileName = "blocked/statistics.save";
  manager->Save("", "", false);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "StatisticsManager.Save(): Error saving stats. "));
  EXPECT_EQ(bodies->Count(), 7);
  // The failed save must also leave the file that stood in its way unchanged.
  EXPECT_EQ(CloudFile::readAllBytes("blocked"), std::optional<Bytes>(Str("a file where a folder should be")));
}

TEST_F(StatisticsManagerTest, MisconfiguredCountersAreReportedWrittenButNeverRestored) {
  // Covers both mistakes at once: a counter without an id, and two counters with the same id.
  // Start reports them but leaves them in the list.
  StatCounter* unset = Counter("Unset", StatID::None, 1);
  StatCounter* first = Counter("First", StatID::BodyCount, 2);
  StatCounter* second = Counter("Second", StatID::BodyCount, 3);
  StatisticsManager* manager = Manager({unset, first, second});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "StatisticsManager.Start(): int stat id not set. Cannot use stat counter on game object: "
                           "Unset stat name: Unset"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "StatisticsManager.Start(): Two int stats share the same ID: BodyCount gameObject1: First "
                           "gameObject2: Second"));
  // Writing does not filter: the unset id goes out under the name None, and the shared id appears
  // twice, in list order.
  EXPECT_EQ(manager->WritePayload(),
            Cat({Entry("None", 1), Entry("BodyCount", 2), Entry("BodyCount", 3), Str("ID_STATS_MANAGER_END")}));

  Plant(Framed(Cat({Entry("None", 10), Entry("BodyCount", 20), Entry("BodyCount", 15), Str("ID_STATS_MANAGER_END")})));
  manager->Load("", "", false);
  // The entry for None holds 10, but the counter keeps its 1: an unset id is not matched on
  // loading.
  EXPECT_EQ(unset->Count(), 1);
  EXPECT_EQ(first->Count(), 15) << "both entries go to the first counter, the later winning";
  EXPECT_EQ(second->Count(), 3);
}

TEST_F(StatisticsManagerTest, LoadsAtStartAndSavesAtLevelEndAndRankIncrease) {
  // Planted before the manager exists, because here the load at start is what is being tested.
  Plant(Framed(Cat({Entry("BodyCount", 120), Entry("RankXP", 3400), Str("ID_STATS_MANAGER_END")})));
  // Has to exist before the statistics manager, which registers for its events on waking and is
  // loaded in the course of that.
  Make("SaveGameManager", [](engine::GameObject& g) { g.AddComponent<game::SaveGameManager>(); });
  StatCounter* bodies = Counter("Bodies", StatID::BodyCount, 0);
  StatCounter* xp = Counter("XP", StatID::RankXP, 0);
  StatisticsManager* manager = Manager({bodies, xp});
  EXPECT_EQ(StatisticsManager::GetInstance(), manager);
  EXPECT_EQ(bodies->Count(), 120) << "the awake registration loads at once";
  EXPECT_EQ(xp->Count(), 3400);

  // A different count before each event shows that the event wrote the file, not an earlier save.
  bodies->SetCount(121);
  game::SaveGameManager::Trigger(game::SaveGameManager::onLevelEndedEvent(), false);
  EXPECT_EQ(File(), Framed(Cat({Entry("BodyCount", 121), Entry("RankXP", 3400), Str("ID_STATS_MANAGER_END")})));
  xp->SetCount(3500);
  game::SaveGameManager::Trigger(game::SaveGameManager::onRankIncreasedEvent(), false);
  EXPECT_EQ(File(), Framed(Cat({Entry("BodyCount", 121), Entry("RankXP", 3500), Str("ID_STATS_MANAGER_END")})));

  // A copy from cloud sync arrives under the file's name and is merged.
  Plant(Framed(Cat({Entry("BodyCount", 100), Entry("RankXP", 3600), Str("ID_STATS_MANAGER_END")})));
  // The event is looked up by file name, so the manager must have registered under the same name
  // it saves to.
  game::SaveGameManager::onCloudSyncDocumentEvent().at("statistics.save").Invoke("", "", true);
  // The merge keeps the larger of each pair: 121 over the file's 100, and the file's 3600 over
  // 3500.
  EXPECT_EQ(bodies->Count(), 121);
  EXPECT_EQ(xp->Count(), 3600);

  world.Destroy(manager->gameObject());
  Frame();
  // A value no earlier save has written: if the destroyed manager still answered the event, the
  // file would now hold RankXP 1.
  xp->SetCount(1);
  game::SaveGameManager::Trigger(game::SaveGameManager::onLevelEndedEvent(), false);
  EXPECT_NE(File(), Framed(Cat({Entry("BodyCount", 121), Entry("RankXP", 1), Str("ID_STATS_MANAGER_END")})))
      << "a destroyed manager no longer saves";
  EXPECT_FALSE(StatisticsManager::InstanceExists());
}

}  // namespace
