/*
 * Checks that a PreferenceStore carries ints, floats and strings from one instance to the next
 * through a JSON file, and how it copes when that file is absent, damaged or cannot be written. A
 * typical test fills a store on the fixture's temporary folder and then opens a second store there
 * or reads the raw text, so that the file is judged and not the memory. The captured log is
 * compared with exact texts in many places, so rewording a message in the store fails here too.
 * The instance pointer is shared by the whole process, and the fixture resets it after each test.
 */
#include "engine/storage/preference_store.h"

#include "engine/core/log.h"
#include "engine/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using engine::FileStore;
using engine::LogLevel;
using engine::PreferenceStore;

struct PreferenceStoreTest : engine::test_support::StoreFolderTest {
  // Runs before the base class destroys the folder and the log, and leaves no pointer to a test's
  // local store behind for the next test.
  ~PreferenceStoreTest() override { PreferenceStore::SetInstance(nullptr); }
};

TEST_F(PreferenceStoreTest, ValuesComeBackInASecondStoreOnTheSameFolder) {
  {
    PreferenceStore first(files);
    first.SetInt("coins", 1250);
    // The lowest int has no positive counterpart in 32 bits, so a reader that parses the digits
    // first and negates them afterwards would overflow here.
    first.SetInt("lowest", std::numeric_limits<std::int32_t>::min());
    first.SetFloat("musicVolume", 0.1f);
    first.SetFloat("wholeFloat", 2.0f);
    // The smallest subnormal and the largest finite float mark both ends of the range; too few
    // written digits or a slightly wrong range check would lose one of them.
    first.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    first.SetFloat("largest", std::numeric_limits<float>::max());
    // The quotes and the newline must be escaped in JSON, and the umlaut takes more than one byte
    // in UTF-8.
    first.SetString("playerName", "Jäger \"One\"\n");
    first.SetString("", "empty key");
    ASSERT_TRUE(first.Save());
  }
  const PreferenceStore second(files);
  EXPECT_EQ(second.GetInt("coins"), 1250);
  EXPECT_EQ(second.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  // Compared exactly, not with a tolerance: the written digits have to give back the same float.
  EXPECT_EQ(second.GetFloat("musicVolume"), 0.1f);
  EXPECT_EQ(second.GetFloat("wholeFloat"), 2.0f) << "a whole float stays a float";
  EXPECT_EQ(second.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(second.GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_EQ(second.GetString("playerName"), "Jäger \"One\"\n");
  EXPECT_EQ(second.GetString(""), "empty key");
  // Loading is not a change, so a store that was merely read has nothing to write.
  EXPECT_FALSE(second.IsDirty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, FloatsAreWrittenInTheirShortForm) {
  PreferenceStore store(files);
  store.SetFloat("musicVolume", 0.1f);
  ASSERT_TRUE(store.Save());
  // Widened to a double, 0.1f would print as 0.10000000149011612. The short text shows that the
  // digits are chosen for a float.
  EXPECT_EQ(files.ReadText(PreferenceStore::kFileName), "{\n  \"musicVolume\": 0.1\n}\n");
}

TEST_F(PreferenceStoreTest, UnsavedValuesAreWrittenWhenTheStoreEnds) {
  {
    // Save() is not called in this block, so the value can reach the file only through the
    // destructor.
    PreferenceStore first(files);
    first.SetInt("level", 7);
    EXPECT_TRUE(first.IsDirty());
  }
  EXPECT_EQ(PreferenceStore(files).GetInt("level"), 7);
}

TEST_F(PreferenceStoreTest, DeleteAllThenSaveLeavesAnEmptyStore) {
  {
    PreferenceStore first(files);
    first.SetInt("coins", 5);
    first.SetString("name", "x");
    ASSERT_TRUE(first.Save());
    // The file was just written with both keys, so the second Save() has to replace its content
    // and not merge into it.
    first.DeleteAll();
    EXPECT_FALSE(first.HasKey("coins"));
    ASSERT_TRUE(first.Save());
  }
  const PreferenceStore second(files);
  EXPECT_FALSE(second.HasKey("coins"));
  EXPECT_FALSE(second.HasKey("name"));
  EXPECT_EQ(second.GetInt("coins", -1), -1);
  // The file stays and holds an empty object. A file without any text would count as damaged, see
  // the case "empty" below.
  EXPECT_EQ(files.ReadText(PreferenceStore::kFileName), "{}\n");
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  PreferenceStore store(files);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  // Saved first, so that the dirty flag checked below speaks for the deletion and not for the two
  // sets.
  ASSERT_TRUE(store.Save());
  store.DeleteKey("a");
  // Deleting an unknown key is allowed and leaves the other entries as they are.
  store.DeleteKey("never set");
  EXPECT_TRUE(store.IsDirty());
  ASSERT_TRUE(store.Flush());

  // Opened while the first store is still alive, so it sees what Flush() wrote and not a write by
  // the destructor.
  const PreferenceStore reread(files);
  EXPECT_FALSE(reread.HasKey("a"));
  EXPECT_EQ(reread.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, AKeyAnswersOnlyForItsOwnKind) {
  PreferenceStore store(files);
  store.SetInt("count", 3);
  store.SetFloat("volume", 0.5f);
  // The text looks like a number on purpose: GetInt("name", -1) must give -1 and not 7.
  store.SetString("name", "7");

  EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f) << "an int is not read as a float";
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_EQ(store.GetInt("volume", -1), -1);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetInt("absent", 9), 9);
  // HasKey() ignores the kind, so it can be true for a key whose getter of another kind returns
  // the fallback.
  EXPECT_TRUE(store.HasKey("count"));

  store.SetFloat("count", 1.5f);
  EXPECT_EQ(store.GetFloat("count"), 1.5f) << "a set replaces the kind";
  // The int 3 is gone; a key does not hold one value per kind side by side.
  EXPECT_EQ(store.GetInt("count", -1), -1);
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  const PreferenceStore store(files);
  EXPECT_FALSE(store.HasKey("coins"));
  // Having no file is the normal state of a first start, so it is not logged, unlike a damaged
  // file.
  EXPECT_TRUE(log.Lines().empty());
}

// One unusable file and the reason the log has to give for it. The label is there for the test
// output.
struct DamagedCase {
  const char* label;
  const char* content;
  const char* why;
};

// GoogleTest finds this function through the argument's namespace; without it a failing case would
// be printed as the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.label; }

// Two reasons are told apart: text that does not parse, and text that parses to something other
// than an object. The case with -1e999- makes sure that a number too big for a double does not
// hide the junk behind it, since in valid JSON such a number costs no more than its own entry.
constexpr DamagedCase kDamagedCases[] = {
    {"cut short", "{\"coins\": 12", "it is not valid JSON"},
    {"empty", "", "it is not valid JSON"},
    {"binary", "\x01\xff\xfe", "it is not valid JSON"},
    {"number beyond a double, then junk", "{\"coins\": -1e999-}", "it is not valid JSON"},
    {"array", "[1, 2]", "it is not a JSON object"},
    {"bare number", "42", "it is not a JSON object"},
};

struct PreferenceStoreDamagedTest : PreferenceStoreTest, testing::WithParamInterface<DamagedCase> {};

TEST_P(PreferenceStoreDamagedTest, StartsFromDefaultsAndKeepsTheFileAside) {
  ASSERT_TRUE(files.WriteText(PreferenceStore::kFileName, GetParam().content));

  PreferenceStore store(files);
  // The case "cut short" has a readable 12 for this key before the break, yet nothing is salvaged
  // from a damaged file and the fallback 0 comes back.
  EXPECT_EQ(store.GetInt("coins", 0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, fmt::format("PreferenceStore.Load(): 'preferences.json' is damaged ({}), "
                                                        "kept it aside as 'preferences.json.damaged' and started "
                                                        "from defaults",
                                                        GetParam().why)));
  EXPECT_EQ(files.ReadText(PreferenceStore::kDamagedFileName), GetParam().content);
  // The file was moved and not copied, so the next store on this folder does not meet the same
  // damage again.
  EXPECT_FALSE(files.Exists(PreferenceStore::kFileName));

  store.SetInt("coins", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(files).GetInt("coins"), 3);
  EXPECT_EQ(files.ReadText(PreferenceStore::kDamagedFileName), GetParam().content) << "the damaged copy stays";
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreDamagedTest, testing::ValuesIn(kDamagedCases));

TEST_F(PreferenceStoreTest, BadEntriesAreSkippedAndGoodOnesKept) {
  // A parser that calls itself once per level could run out of stack on 100000 nested arrays, so
  // this entry tests that depth alone does not stop the load.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The limits are tested from both sides: -2147483648 still fits an int and -2147483649 does not.
  // 1e300 fits a double, whose largest value is about 1.8e308, but not a float. "digits" is a 1
  // with 400 zeros, so 1e400, and is too big even for a double.
  ASSERT_TRUE(files.WriteText(PreferenceStore::kFileName, R"({
    "coins": 40,
    "lowest": -2147483648,
    "volume": 0.75,
    "name": "Ana",
    "flag": true,
    "nothing": null,
    "list": [1],
    "tooBig": 2147483648,
    "tooSmall": -2147483649,
    "huge": 1e300,
    "beyondDouble": -1e999,
    "digits": 1)" + std::string(400, '0') + R"(,
    "listBeyond": [1e999],
    "quoted": "1e999 \" 1e999",
    "deep": )" + deep + R"(,
    "after": 1.5e1
  })"));

  const PreferenceStore store(files);
  EXPECT_EQ(store.GetInt("coins"), 40);
  EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetFloat("volume"), 0.75f);
  EXPECT_EQ(store.GetString("name"), "Ana");
  EXPECT_EQ(store.GetString("quoted"), "1e999 \" 1e999") << "numbers inside texts are texts";
  // This entry stands last, behind the deep array, and so proves that reading went on to the end
  // of the file.
  EXPECT_EQ(store.GetFloat("after"), 15.0f);
  for (const char* skipped :
       {"flag", "nothing", "list", "tooBig", "tooSmall", "huge", "beyondDouble", "digits", "listBeyond", "deep"}) {
    EXPECT_FALSE(store.HasKey(skipped)) << skipped;
  }
  // The lines come in the order of the key names and not of the file, where "flag" stands before
  // "beyondDouble". Numbers beyond a double are quoted as the file spells them, while 1e300 was
  // parsed and is printed as 1e+300. The number inside "listBeyond" gets no line of its own,
  // because the entry is already skipped as an array.
  const std::vector<engine::LogLine> expected = {
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'beyondDouble': -1e999 is beyond the range of a double"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'deep': an array is not an int, float or string"},
      {LogLevel::Warning,
       "PreferenceStore.Load(): skipped 'digits': 1" + std::string(400, '0') + " is beyond the range of a double"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'flag': a boolean is not an int, float or string"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'huge': 1e+300 is beyond the float range"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'list': an array is not an int, float or string"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'listBeyond': an array is not an int, float or string"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'nothing': a null is not an int, float or string"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'tooBig': 2147483648 is beyond the 32-bit range"},
      {LogLevel::Warning, "PreferenceStore.Load(): skipped 'tooSmall': -2147483649 is beyond the 32-bit range"},
  };
  // Has to stop the test on a mismatch, because the loop below would otherwise read past the end
  // of a shorter log.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].level);
    EXPECT_EQ(log.Lines()[i].text, expected[i].text);
  }
  EXPECT_TRUE(files.Exists(PreferenceStore::kFileName)) << "a file with good entries is not damaged";
}

TEST_F(PreferenceStoreTest, EachDamagedFileIsKeptAsideUnderItsOwnNumber) {
  // Valid JSON, so its size alone makes it damaged: the x's fill the limit and the 12 bytes of
  // key, braces and quotes go beyond it.
  const std::string tooLarge = "{\"name\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}";
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"first {", "preferences.json.damaged"},
      {"second {", "preferences.json.damaged.2"},
      {tooLarge, "preferences.json.damaged.3"},
  };
  for (const auto& [content, aside] : damaged) {
    // Written anew in each round, because the store of the round before moved its file away.
    ASSERT_TRUE(files.WriteText(PreferenceStore::kFileName, content));
    PreferenceStore store(files);
    EXPECT_FALSE(store.HasKey("name"));
    // The closing quote belongs to the search text; without it the plain name would also match a
    // numbered one.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "kept it aside as '" + aside + "'")) << aside;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "PreferenceStore.Load(): 'preferences.json' is damaged (it is larger than 4194304 bytes), "
                           "kept it aside as 'preferences.json.damaged.3' and started from defaults"));
  // Checked after all the rounds, so that a later file that overwrote an earlier copy would show.
  for (const auto& [content, aside] : damaged) {
    EXPECT_EQ(files.ReadText(aside, content.size()), content) << aside;
  }
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsLoggedAndLeftAlone) {
  // Writing a file below this name makes preferences.json itself a folder.
  ASSERT_TRUE(files.WriteText("preferences.json/inside.txt", "kept"));
  PreferenceStore store(files);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferenceStore.Load(): 'preferences.json' is not a file (a folder, say), "
                                            "left it alone and started from defaults"));
  store.SetInt("coins", 1);
  // Saving has to fail here rather than clear the folder away to make room for the file.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(files.ReadText("preferences.json/inside.txt"), "kept");
}

TEST_F(PreferenceStoreTest, ValuesAFileCannotHoldAreRefused) {
  PreferenceStore store(files);
  store.SetFloat("volume", 0.5f);
  store.SetString("name", "Ana");

  // JSON has no way to write NaN or infinity. Good values were set beforehand, so a refusal can be
  // told from a set that resets the entry.
  store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("volume", std::numeric_limits<float>::infinity());
  // The byte 0xff does not occur in UTF-8 at all. The pair 0xc0 0xaf in the key below has the
  // shape of a two-byte character but is an overlong form, which UTF-8 forbids, so a check of the
  // bit patterns alone would let it pass.
  store.SetString("name", "bad \xff byte");
  store.SetInt("bad \xc0\xaf key", 1);

  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetString("name"), "Ana");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferenceStore.SetFloat(): refused nan for 'volume', kept the old value"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PreferenceStore.SetFloat(): refused inf for 'volume', kept the old value"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "PreferenceStore.SetString(): refused a text that is not UTF-8 for 'name', kept the old value"));
  // The message does not quote the key, because here the key itself is the text that is not UTF-8.
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "PreferenceStore.SetInt(): refused a key that is not UTF-8, kept the old values"));
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsTheValuesUnsaved) {
  const std::filesystem::path blocked = folder.Path() / "blocked";
  // A plain file where the store expects its folder makes the write fail for every user, whereas a
  // read-only folder would not stop root.
  ASSERT_TRUE(files.WriteText("blocked", "a file where the folder should be"));
  PreferenceStore store{FileStore(blocked)};
  store.SetInt("coins", 1);

  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.IsDirty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "PreferenceStore.Save(): could not write 'preferences.json', kept the values in memory"));
  EXPECT_EQ(store.GetInt("coins"), 1);
}

TEST_F(PreferenceStoreTest, InstanceIsTheWorldsStoreOrOneThatKeepsNothing) {
  // No store is set yet, so Instance() gives one that drops what it is told: the value cannot even
  // be read back from memory, and Save() returns false.
  PreferenceStore::Instance().SetInt("coins", 5);
  EXPECT_FALSE(PreferenceStore::Instance().HasKey("coins"));
  EXPECT_EQ(PreferenceStore::Instance().GetInt("coins", -1), -1);
  EXPECT_FALSE(PreferenceStore::Instance().Save());

  {
    PreferenceStore store(files);
    // The pointer is borrowed. The store is a local of this block and has to withdraw itself as
    // the instance when it is destroyed.
    PreferenceStore::SetInstance(&store);
    PreferenceStore::Instance().SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
  }
  EXPECT_FALSE(PreferenceStore::Instance().HasKey("coins")) << "a destroyed store is no longer the instance";
  // The 5 was written by the destructor, as Save() was not called on this store.
  EXPECT_EQ(PreferenceStore(files).GetInt("coins"), 5);
  EXPECT_FALSE(files.Exists(PreferenceStore::kDamagedFileName));
  // Even the failed Save() at the top is silent, so running without a store does not fill the log.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
