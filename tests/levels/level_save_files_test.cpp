/*
 * Checks how the level table writes, reads, merges and deletes its two files, one with the scores
 * of a player and one with the unlocks. MakeTable creates the table and MakeSaveManager the
 * manager that gives it its file name; whichever comes second sets off the first load, and
 * LevelEnded makes the table save. Expected files are spelled out byte by byte or put together
 * with Payload, which adds a matching CRC in front. The table remembers the CRC of what it last
 * loaded or saved and skips a file that matches it, so a test that wants a real read needs a
 * different file, a cleared CRC or a new table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/preference_store.h"
#include "framework/build_config/build_parameters.h"
#include "framework/build_config/debug_configs.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_writer.h"
#include "levels/level_save_data.h"
#include "levels/persistant_level_data_manager.h"
#include "tests/levels/level_table_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using game::CloudFile;
using game::GameModes;
using game::LevelSaveData;
using game::PersistantLevelDataManager;
using game::SaveGameManager;

// "Player 1" as its save files name it.
constexpr const char* kScoresFile = "97C51E88scores.save";
// Carries no player id, so this name stays the same when the player changes, unlike that of the
// scores file.
constexpr const char* kUnlockedFile = "unlocked.save";

// A string as the files hold it: a one-byte length (every tag here is shorter than 128 bytes),
// then its bytes.
void Str(Bytes& out, const std::string& text) {
  // One byte is enough only below 128. "ID_LEVEL_ID" has 11 characters, so it starts with 0x0b.
  out.push_back(static_cast<std::uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Lowest byte first: 1200 is 0x04B0 and is written as B0 04 00 00.
void Int(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Puts the CRC in front as eight bytes, lowest first, so 0x6dd82096 becomes 96 20 d8 6d 00 00 00
// 00. It takes the CRC as an argument to check the layout apart from the game's own CRCData.
Bytes WithCrc(std::uint64_t crc, const Bytes& payload) {
  Bytes out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Turns each pair of digits into one byte, "0b" into 11. A last digit without a partner is left
// out.
Bytes Hex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

struct LevelSaveFilesTest : level_testing::LevelTableWorld {
  // The members are built before this body runs, so the store already exists when its address is
  // published.
  LevelSaveFilesTest() { engine::PreferenceStore::SetInstance(&preferences); }
  // Runs before the members are destroyed, so the global pointer is cleared while the store still
  // exists.
  ~LevelSaveFilesTest() override { engine::PreferenceStore::SetInstance(nullptr); }

  // The save manager of the first scene: with it the table takes its scores file name and loads.
  void MakeSaveManager() {
    world.BeginBuild();
    world.CreateGameObject("Build")->AddComponent<game::BuildParameters>();
    world.CreateGameObject("SaveGameManager")->AddComponent<SaveGameManager>();
    world.EndBuild();
  }

  // Raises the event that a table answers by writing both files; after the table is destroyed
  // nothing is written.
  static void LevelEnded() { SaveGameManager::Trigger(SaveGameManager::onLevelEndedEvent(), false); }

  // A missing file and an empty one both come back as no bytes; where the difference matters the
  // tests ask CloudFile::exists.
  [[nodiscard]] static Bytes Read(const std::string& name) { return CloudFile::readAllBytes(name).value_or(Bytes{}); }

  // Counts only loads announced after this call. Each call adds another listener, so a second one
  // in the same test would count every load twice. The result is always 0.
  int ListenForLoads() {
    PersistantLevelDataManager::onLevelDataLoaded().Add([this] { ++loads; });
    return 0;
  }

  // Declared before the store, which is built from its path, and so destroyed after it.
  engine::test_support::TempFolder prefsFolder;
  engine::PreferenceStore preferences{engine::FileStore(prefsFolder.Path())};
  int loads = 0;
};

TEST_F(LevelSaveFilesTest, AFreshTableWritesTheseBytesAndReadsThemBackUnchanged) {
  MakeTable(3);
  MakeSaveManager();
  ASSERT_EQ(table->authenticatedFileName, kScoresFile);
  LevelEnded();

  // Unlocks: every record's id and flag; only the two scenes before the first level are set.
  const Bytes unlocked =
      Hex("9620d86d00000000"
          "0b49445f4c4556454c5f4944076c6576656c5f30"
          "0b49445f554e4c4f434b4544"
          "01"
          "0c49445f53434f52455f454e44"
          "0b49445f4c4556454c5f4944076c6576656c5f31"
          "0b49445f554e4c4f434b4544"
          "01"
          "0c49445f53434f52455f454e44"
          "0b49445f4c4556454c5f4944076c6576656c5f32"
          "0b49445f554e4c4f434b4544"
          "00"
          "0c49445f53434f52455f454e44"
          "1149445f4c4556454c5f444154415f454e44");
  EXPECT_EQ(Read(kUnlockedFile), unlocked);

  // Scores: six mode blocks per record, in mode value order, all unset and 0.
  Bytes payload;
  // Three records with six mode blocks each make 18 blocks. Even "None" gets one, and an unset
  // score is written as 0 instead of being left out.
  for (int level = 0; level < 3; ++level) {
    Str(payload, "ID_LEVEL_ID");
    Str(payload, "level_" + std::to_string(level));
    for (const char* mode : {"None", "Story", "Arcade", "Precision", "Survival", "Timebomb"}) {
      Str(payload, "ID_MODE");
      Str(payload, mode);
      Str(payload, "ID_MODE_SCORE_SET");
      payload.push_back(0);
      Str(payload, "ID_MODE_SCORE");
      Int(payload, 0);
      Str(payload, "ID_MODE_END");
    }
    Str(payload, "ID_SCORE_END");
  }
  Str(payload, "ID_LEVEL_DATA_END");
  const Bytes scores = Read(kScoresFile);
  // Has to stop the test on a mismatch: the next line steps 8 bytes into the file, which an empty
  // result does not have.
  ASSERT_EQ(scores.size(), 8 + payload.size());
  EXPECT_EQ(Bytes(scores.begin() + 8, scores.end()), payload);
  EXPECT_EQ(scores, WithCrc(game::CRCCheckManager::GenerateCRCULong(payload), payload));
  EXPECT_EQ(table->loadedScoresCRC, game::CRCCheckManager::GenerateCRCULong(payload));
  // The first bytes of the expected file, 96 20 d8 6d, read lowest first. Saving records the CRC
  // too, not just loading.
  EXPECT_EQ(table->loadedUnlockedCRC, 0x6dd82096u);

  // Reading what was just written reads nothing, but still tells the displays.
  ListenForLoads();
  // The file holds false for this level, so the flag would drop back if the file were read again.
  table->GetLevelSaveData(2)->unlocked = true;
  EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, false));
  EXPECT_TRUE(table->GetLevelSaveData(2)->unlocked) << "the same CRC: nothing read";
  EXPECT_EQ(loads, 1);
}

TEST_F(LevelSaveFilesTest, WhatIsWrittenReadsBackIntoAFreshTable) {
  MakeTable(20);
  MakeSaveManager();
  // Each mode gets its own level and value, so a score that came back under the wrong mode or
  // record would show.
  table->SetHighscore(3, 1200, GameModes::Story);
  table->SetHighscore(4, 80, GameModes::Precision);
  table->SetHighscore(5, 640, GameModes::Arcade);
  table->SetHighscore(6, 90, GameModes::Timebomb);
  table->SetHighscore(7, 300, GameModes::Survival);
  table->UnlockLevel(2);
  table->UnlockLevel(3);
  LevelEnded();
  const Bytes scores = Read(kScoresFile);
  const Bytes unlocked = Read(kUnlockedFile);

  table->ResetLevelData();
  // With the CRCs left over from the save, both loads below would find a match and read nothing
  // into the emptied table.
  table->loadedScoresCRC = table->loadedUnlockedCRC = 0;
  EXPECT_TRUE(table->LoadScores(kScoresFile, table->loadedScoresCRC, false));
  EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, false));
  EXPECT_EQ(table->GetHighscore(3, GameModes::Story), 1200);
  EXPECT_TRUE(table->GetLevelSaveData(3)->GetHighscoreSet(GameModes::Story));
  EXPECT_EQ(table->GetHighscore(4, GameModes::Precision), 80);
  EXPECT_EQ(LevelSaveData::arcadeHighscore(), 640);
  EXPECT_EQ(LevelSaveData::timebombHighscore(), 90);
  EXPECT_EQ(table->GetHighscore(17, GameModes::Survival), 300) << "the chapter's score is in every record";
  // A level opens once the one before it is completed: levels 2 and 3 were, so 4 is open and 5 is
  // not.
  EXPECT_TRUE(table->LevelUnlocked(4));
  EXPECT_FALSE(table->LevelUnlocked(5));

  // Saving what was loaded has to give the same bytes, which would also reveal a lost set flag or
  // a changed order.
  LevelEnded();
  EXPECT_EQ(Read(kScoresFile), scores) << "files this table writes read back unchanged";
  EXPECT_EQ(Read(kUnlockedFile), unlocked);
}

// Builds a scores or unlocks payload by hand.
struct Payload {
  // The writer collects the bytes. Each step returns the payload itself, so a file can be written
  // as one chain in the order of its tags.
  game::TagStreamWriter writer;
  Payload& S(const std::string& text) {
    writer.WriteString(text);
    return *this;
  }
  Payload& B(bool value) {
    writer.WriteBool(value);
    return *this;
  }
  Payload& I(std::int32_t value) {
    writer.WriteInt32(value);
    return *this;
  }
  // Writes a complete block with its end tag; cases that need a broken or unusual block spell the
  // tags out instead.
  Payload& Mode(const std::string& name, bool set, std::int32_t score) {
    return S("ID_MODE").S(name).S("ID_MODE_SCORE_SET").B(set).S("ID_MODE_SCORE").I(score).S("ID_MODE_END");
  }
  // A record with one Story score and the shared Arcade score.
  Payload& Record(const std::string& id, std::int32_t story, std::int32_t arcade = 0) {
    // Both blocks are marked as set. Left at its default, the Arcade score is still written, as a
    // set 0.
    return S("ID_LEVEL_ID").S(id).Mode("Story", true, story).Mode("Arcade", true, arcade).S("ID_SCORE_END");
  }
  // Computes the CRC over exactly what was written, cut short or not, so a faulty payload gets
  // past the CRC check and fails in the reader. No closing tag is added; the caller writes
  // ID_LEVEL_DATA_END or leaves it out.
  [[nodiscard]] Bytes File() const { return game::CRCCheckManager::CRCData(writer.bytes(), nullptr); }
};

struct ReadCase {
  const char* name;
  // Builds the bytes when the test runs, not while the table of cases is being set up.
  std::function<Bytes()> file;
  // Also true when the CRC is wrong and nothing was taken in; only the empty and the missing file
  // give false.
  bool loaded;  // the loader says it found and read the file
  // Tells two outcomes apart: 77 means the load never touched the table, while 0 means it cleared
  // the scores and found none for this level.
  int story3;   // after a plain load; 77 stood there before
  int story4;
  int arcade;
  const char* errorPart;    // "" for none
  const char* warningPart;  // "" for none
  bool keptAside;           // the next save first keeps the file aside: not all of it was taken in
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

// Each row gives the file, the scores expected after a plain load, and the messages expected with
// it.
const ReadCase kReads[] = {
    {"AWholeFile", [] { return Payload().Record("level_3", 30).Record("level_4", 40).S("ID_LEVEL_DATA_END").File(); },
     true, 30, 40, 0, "", "", false},
    {"UnknownTagsBetweenAndInsideRecordsAreSkipped",
     [] {
       // Unknown tags are passed over between records, inside a record and inside a mode block.
       // The empty string here stands inside a record and is skipped as well; in the next case it
       // stands between records and ends the file.
       return Payload()
           .S("SOMETHING_NEW")
           .S("ID_LEVEL_ID")
           .S("level_3")
           .S("ID_EXTRA")
           .S("ID_MODE")
           .S("Story")
           .S("ID_LATER")
           .S("ID_MODE_SCORE")
           .I(31)
           .S("ID_MODE_END")
           .S("")
           .S("ID_SCORE_END")
           .S("ID_OTHER")
           .Record("level_4", 41)
           .S("ID_LEVEL_DATA_END")
           .File();
     },
     true, 31, 41, 0, "", "", false},
    {"AnEmptyStringEndsTheFileCleanly", [] { return Payload().Record("level_3", 30).S("").File(); }, true, 30, 0, 0, "",
     "", false},
    {"ATruncatedStreamKeepsWhatWasRead",
     [] {
       Payload p;
       // Stops right after the ID_MODE_SCORE tag, where four bytes of score should follow. Level 3
       // was complete and keeps its 30, level 4 stays at 0.
       p.Record("level_3", 30).S("ID_LEVEL_ID").S("level_4").S("ID_MODE").S("Story").S("ID_MODE_SCORE");
       return p.File();
     },
     true, 30, 0, 0,
     "PersistantLevelDataManager.LoadScores(): Something went wrong reading level data! 97C51E88scores.save. ", "", true},
    {"AnOversizedStringLengthIsAReadError",
     [] {
       Payload p;
       p.Record("level_3", 30);
       Bytes raw = p.writer.bytes();
       // A length in groups of seven bits, lowest first: four times 0xFF gives 28 set bits and
       // 0x07 adds three more, 2147483647 in all. One byte of text follows, so the reader has to
       // give up instead of trying to take that much.
       for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07}) raw.push_back(b);
       raw.push_back('x');
       return game::CRCCheckManager::CRCData(raw, nullptr);
     },
     true, 30, 0, 0, "Something went wrong reading level data!", "", true},
    {"AnUnknownModeNameConsumesItsBlock",
     [] {
       // "Marathon" is none of the known modes. Its 999 must land nowhere, and its block must be
       // consumed to the end or the Story score of 32 behind it would be missed.
       return Payload()
           .S("ID_LEVEL_ID")
           .S("level_3")
           .Mode("Marathon", true, 999)
           .Mode("Story", true, 32)
           .S("ID_SCORE_END")
           .S("ID_LEVEL_DATA_END")
           .File();
     },
     true, 32, 0, 0, "", "", false},
    {"AnUnknownLevelIdStillSetsTheSharedPair",
     [] {
       // The table has 10 levels, so the Story score of 500 has no record to go to. The Arcade
       // score belongs to no single level and is taken, and it stays 600 because the level_4
       // record brings no Arcade block.
       return Payload()
           .Record("level_99", 500, 600)
           .S("ID_LEVEL_ID")
           .S("level_4")
           .Mode("Story", true, 42)
           .S("ID_SCORE_END")
           .S("ID_LEVEL_DATA_END")
           .File();
     },
     true, 0, 42, 600, "", "", false},
    {"TheLastRecordDecidesTheSharedPairInAPlainLoad",
     [] { return Payload().Record("level_3", 1, 600).Record("level_4", 2, 100).S("ID_LEVEL_DATA_END").File(); }, true,
     1, 2, 100, "", "", false},
    {"ABadCrcReadsNothing",
     [] {
       Bytes file = Payload().Record("level_3", 30).S("ID_LEVEL_DATA_END").File();
       // Flips one bit of the stored CRC. The payload is intact, yet none of it is read and the 77
       // stays.
       file[0] ^= 1;
       return file;
     },
     true, 77, 0, 0, "", "PersistantLevelDataManager.LoadScores(): CRC invalid for level data. 97C51E88scores.save", true},
    {"AFileShorterThanTheCrc",
     [] {
       // Three bytes cannot hold the eight of the CRC, so the CRC check logs an error and the
       // loader its own warning.
       return Bytes{1, 2, 3};
     },
     true, 77, 0, 0, "CRCCheckManager.CheckCRCValid()", "CRC invalid for level data.", true},
    {"AnEmptyFileIsNoFileButIsReported", [] { return Bytes{}; }, false, 77, 0, 0, "",
     "PersistantLevelDataManager.LoadScores(): 97C51E88scores.save is empty, read nothing", false},
    {"NoFile", [] { return Bytes{}; }, false, 77, 0, 0, "", "", false},
};

struct ScoresReaderTest : LevelSaveFilesTest, testing::WithParamInterface<ReadCase> {};

// Loads the case's file over known scores, loads it a second time, then saves. The three steps
// show what is taken in, that an already loaded file is skipped, and whether a damaged file is
// kept before it is overwritten.
TEST_P(ScoresReaderTest, PlainLoad) {
  const ReadCase& c = GetParam();
  MakeTable(10);
  MakeSaveManager();
  table->SetHighscore(3, 77, GameModes::Story);
  const std::string name = table->authenticatedFileName;
  const Bytes file = c.file();
  // NoFile and the empty file build the same bytes, so only the name tells them apart; a renamed
  // NoFile case would write an empty file.
  const bool present = std::string(c.name) != "NoFile";
  if (present) {
    ASSERT_TRUE(CloudFile::writeAllBytes(name, file));
  }
  ListenForLoads();
  // Starts after the table and the manager are made, so just the messages of the load are counted.
  engine::LogCapture log;
  EXPECT_EQ(table->LoadScores(name, table->loadedScoresCRC, false), c.loaded);
  EXPECT_EQ(loads, c.loaded ? 1 : 0) << "the displays hear of every file found";
  EXPECT_EQ(table->GetHighscore(3, GameModes::Story), c.story3);
  EXPECT_EQ(table->GetHighscore(4, GameModes::Story), c.story4);
  EXPECT_EQ(LevelSaveData::arcadeHighscore(), c.arcade);
  // Looks at the first character: an empty part means that no error may be logged at all.
  if (*c.errorPart) {
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, c.errorPart));
  } else {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
  if (*c.warningPart) {
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.warningPart)) << "a damaged file is always reported";
  } else {
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  }
  EXPECT_EQ(CloudFile::readAllBytes(name).value_or(Bytes{}), present ? file : Bytes{})
      << "a load never rewrites the file";

  // Loading the same file again reads nothing, even after a read that failed part-way: a score
  // set since stays.
  table->SetHighscore(3, 1000, GameModes::Story);
  // Drops the first load's messages; otherwise its "Something went wrong" would be taken for a
  // second read.
  log.Clear();
  EXPECT_EQ(table->LoadScores(name, table->loadedScoresCRC, false), c.loaded);
  EXPECT_EQ(table->GetHighscore(3, GameModes::Story), 1000);
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "Something went wrong")) << "not read again";

  // Saving is the step that sets a damaged file aside; the loads above left it where it was.
  table->SaveScores(name);
  // The copy has to equal the damaged file byte for byte. For the other cases there must be no
  // copy, not even an empty one.
  EXPECT_EQ(CloudFile::readAllBytes(name + ".damaged"), c.keptAside ? std::optional<Bytes>(file) : std::nullopt);
  EXPECT_EQ(log.ContainsSubstring(engine::LogLevel::Warning, "CloudFile.writeAllBytes(): '" + name +
                                                                 "' was damaged when it was loaded; kept it aside as '"),
            c.keptAside);
  // The new file is written from the table's own scores, whatever state the old one was in.
  EXPECT_EQ(Read(name), game::CRCCheckManager::CRCData(table->ScoresPayload(), nullptr));
}

INSTANTIATE_TEST_SUITE_P(Files, ScoresReaderTest, testing::ValuesIn(kReads),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(LevelSaveFilesTest, AnUnlocksFileReadsPastUnknownTagsAndKeepsLevelsItLacks) {
  MakeTable(10);
  MakeSaveManager();
  // The file below says nothing about level 6, so this flag shows whether a load clears what it
  // does not mention.
  table->UnlockLevel(6);
  const Bytes file = Payload()
                         .S("ID_LEVEL_ID")
                         .S("level_2")
                         .S("ID_NEW")
                         .S("ID_UNLOCKED")
                         .B(true)
                         .S("ID_SCORE_END")
                         .S("ID_LEVEL_ID")
                         .S("level_3")
                         .S("ID_UNLOCKED")
                         .B(false)
                         .S("ID_SCORE_END")
                         .S("ID_LEVEL_ID")
                         .S("level_77")
                         .S("ID_UNLOCKED")
                         .B(true)
                         .S("ID_SCORE_END")
                         .S("ID_LEVEL_DATA_END")
                         .File();
  ASSERT_TRUE(CloudFile::writeAllBytes(kUnlockedFile, file));
  EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, false));
  EXPECT_TRUE(table->GetLevelSaveData(2)->unlocked);
  EXPECT_FALSE(table->GetLevelSaveData(3)->unlocked);
  EXPECT_TRUE(table->GetLevelSaveData(6)->unlocked) << "a plain unlocks load resets nothing";

  engine::LogCapture log;
  Bytes cut = file;
  // The two closing tags take 13 and 18 bytes with their length bytes, 31 together. Cutting 30
  // leaves a length of 12 with no text behind it, so the reader fails in the middle of a string.
  cut.resize(cut.size() - 30);
  // Drops the old CRC and computes one for the cut payload. With the old one the load would stop
  // at the CRC check and never reach the reading error.
  cut = game::CRCCheckManager::CRCData(Bytes(cut.begin() + 8, cut.end()), nullptr);
  ASSERT_TRUE(CloudFile::writeAllBytes(kUnlockedFile, cut));
  EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, false));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error,
                                    "PersistantLevelDataManager.LoadUnlocked(): Something went wrong reading unlocked "
                                    "data! unlocked.save. "));
}

TEST_F(LevelSaveFilesTest, PlainAndMergeLoads) {
  struct Case {
    bool merge;
    int story2;
    bool story2Set;
    int story3;
    int arcade;
    bool unlocked2;
    bool unlocked5;
  };
  // Memory: level 2 Story 500 set, level 3 Story 100 set, Arcade 50, levels 2 and 5 completed.
  // File: level 2 Story 300 unset, Arcade 400; level 3 Story 900; levels 2 and 5 not completed.
  for (const Case& c : {Case{false, 300, false, 900, 400, false, false}, Case{true, 500, true, 900, 400, true, true}}) {
    SCOPED_TRACE(c.merge ? "merge" : "plain");
    level_testing::LevelTableWorld* self = this;
    // The second pass starts over with a new table. The files get the same bytes as in the first
    // pass, and a table that had already loaded them would skip them.
    if (table) world.DestroyImmediate(holder);
    self->MakeTable(10);
    table->SetHighscore(2, 500, GameModes::Story);
    table->SetHighscore(3, 100, GameModes::Story);
    table->SetHighscore(2, 50, GameModes::Arcade);
    table->UnlockLevel(2);
    table->UnlockLevel(5);
    const Bytes scores = Payload()
                             .S("ID_LEVEL_ID")
                             .S("level_2")
                             .Mode("Story", false, 300)
                             .Mode("Arcade", true, 400)
                             .S("ID_SCORE_END")
                             .Record("level_3", 900, 400)
                             .S("ID_LEVEL_DATA_END")
                             .File();
    const Bytes unlocked = Payload()
                               .S("ID_LEVEL_ID")
                               .S("level_2")
                               .S("ID_UNLOCKED")
                               .B(false)
                               .S("ID_SCORE_END")
                               .S("ID_LEVEL_ID")
                               .S("level_5")
                               .S("ID_UNLOCKED")
                               .B(false)
                               .S("ID_SCORE_END")
                               .S("ID_LEVEL_DATA_END")
                               .File();
    ASSERT_TRUE(CloudFile::writeAllBytes("scores", scores));
    ASSERT_TRUE(CloudFile::writeAllBytes(kUnlockedFile, unlocked));
    EXPECT_TRUE(table->LoadScores("scores", table->loadedScoresCRC, c.merge));
    EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, c.merge));
    // A plain load takes the file's 300 although 500 was higher; a merge keeps the higher of the
    // two, 500 here and 900 for level 3.
    EXPECT_EQ(table->GetHighscore(2, GameModes::Story), c.story2);
    // In a merge a score that is set in memory stays set even if the file has it unset; a plain
    // load takes over the file's flag.
    EXPECT_EQ(table->GetLevelSaveData(2)->GetHighscoreSet(GameModes::Story), c.story2Set);
    EXPECT_EQ(table->GetHighscore(3, GameModes::Story), c.story3);
    EXPECT_EQ(LevelSaveData::arcadeHighscore(), c.arcade);
    // A merge never takes a completed level away: either side having it is enough.
    EXPECT_EQ(table->GetLevelSaveData(2)->unlocked, c.unlocked2);
    EXPECT_EQ(table->GetLevelSaveData(5)->unlocked, c.unlocked5);
  }
}

TEST_F(LevelSaveFilesTest, TheHandlersFollowThePlayerAndTheLevelEnd) {
  MakeTable(5);
  MakeSaveManager();
  auto& documents = SaveGameManager::onCloudSyncDocumentEvent();
  ASSERT_TRUE(documents.contains(kScoresFile));
  EXPECT_EQ(documents[kScoresFile].Count(), 1u);
  EXPECT_EQ(documents[kUnlockedFile].Count(), 1u);

  // The new id comes first, the old one second. Only the scores entry moves, since the unlocks
  // file has the same name for each player.
  table->PlayerIDChanged("ABCD", "97C51E88");
  EXPECT_EQ(table->authenticatedFileName, "ABCDscores.save");
  EXPECT_EQ(documents[kScoresFile].Count(), 0u) << "the old player's entry lets go of the table";
  EXPECT_EQ(documents["ABCDscores.save"].Count(), 1u);

  // The last argument tells whether the player is signed in. Unlocks are saved either way, scores
  // only for a signed-in player.
  table->Save("ABCD", "", false);
  EXPECT_FALSE(CloudFile::exists("ABCDscores.save")) << "no scores file for a player who is not signed in";
  EXPECT_TRUE(CloudFile::exists(kUnlockedFile));
  LevelEnded();
  EXPECT_TRUE(CloudFile::exists("ABCDscores.save"));

  // Both files have to be gone before the table is destroyed, so that a file found at the end
  // could only come from a handler still listening.
  table->DeleteSaveData("ABCD", "", true);
  EXPECT_FALSE(CloudFile::exists("ABCDscores.save"));
  EXPECT_FALSE(CloudFile::exists(kUnlockedFile));

  world.DestroyImmediate(holder);
  LevelEnded();
  EXPECT_FALSE(CloudFile::exists(kUnlockedFile)) << "a destroyed table has let go of every event";
  EXPECT_EQ(documents["ABCDscores.save"].Count(), 0u);
  EXPECT_EQ(documents[kUnlockedFile].Count(), 0u);
}

TEST_F(LevelSaveFilesTest, TheFilesLoadAsTheTableRegistersWithARunningSaveManager) {
  MakeTable(5);
  // Set before a save manager exists. There are no files yet, so the load that MakeSaveManager
  // sets off leaves these values for LevelEnded to write.
  table->SetHighscore(3, 250, GameModes::Story);
  table->UnlockLevel(3);
  MakeSaveManager();
  LevelEnded();
  world.DestroyImmediate(holder);

  // Has to come before MakeTable: with the manager already running, both loads happen while the
  // table is created, one announcement for each file.
  ListenForLoads();
  MakeTable(5);
  EXPECT_EQ(table->GetHighscore(3, GameModes::Story), 250) << "the scores file loads during the table's creation";
  EXPECT_TRUE(table->GetLevelSaveData(3)->unlocked) << "then the unlocks file";
  EXPECT_EQ(loads, 2);
}

}  // namespace

namespace {

TEST_F(LevelSaveFilesTest, TheResetEveryRunBuildDeletesBothFilesAndPlaysOnAFreshTable) {
  // A run of a normal build leaves both files behind.
  MakeTable(5);
  MakeSaveManager();
  table->SetHighscore(3, 250, GameModes::Story);
  LevelEnded();
  ASSERT_TRUE(CloudFile::exists(kScoresFile));
  world.DestroyImmediate(holder);

  // The next table is made in the reset-every-run build: it loads, then deletes and resets.
  game::DebugConfigs::calculatedDebugConfig = game::DebugConfig::TestResetSave;
  // Both settings have to be in place before MakeTable, because the table deletes and resets while
  // it is being created.
  game::DebugConfigs::debugConfigCalculated = true;
  PersistantLevelDataManager* fresh = MakeTable(5);
  EXPECT_FALSE(CloudFile::exists(kScoresFile));
  EXPECT_FALSE(CloudFile::exists(kUnlockedFile));
  EXPECT_EQ(fresh->GetHighscore(3, GameModes::Story), 0);

  fresh->SetHighscore(3, 90, GameModes::Story);
  fresh->UnlockLevel(3);
  // One step is enough to wipe the 90 and the unlock again, so the reset is not limited to the
  // table's creation.
  world.Step(0.1f);
  EXPECT_EQ(fresh->GetHighscore(3, GameModes::Story), 0) << "every frame starts from a fresh table";
  EXPECT_FALSE(fresh->GetLevelSaveData(3)->unlocked);
}

TEST_F(LevelSaveFilesTest, TheDebugFlagTellsWhatTheFilesDo) {
  engine::LogCapture log;
  // The flag is set through the callback because the message looked for next is logged before
  // MakeTable returns.
  MakeTable(5, [](PersistantLevelDataManager& t) { t.debugSave = true; });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "register unlock for onCloudSyncDocumentEvent"));
  MakeSaveManager();
  LevelEnded();
  // Clears the messages of the creation and the save, so the one found below comes from this load.
  log.Clear();
  // The save just recorded this file's CRC, so even a merge load reads nothing; it still returns
  // true, and with the flag set it says why.
  EXPECT_TRUE(table->LoadUnlocked(kUnlockedFile, table->loadedUnlockedCRC, true));
  EXPECT_TRUE(log.ContainsSubstring(
      engine::LogLevel::Info, "PersistantLevelDataManager.LoadUnlocked(): Hack crc check match. Data already loaded."));
}

}  // namespace
