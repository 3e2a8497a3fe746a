/*
 * Checks how BuildList::Read turns JSON text into a list of scenes that can be looked up by build
 * index or by name. Bad entries are dropped one by one with a log line, while text that is no
 * build list gives an empty list. The second argument is the name that log lines use for the text.
 */
#include "engine/scene/build_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::BuildList;
using engine::LogCapture;
using scene_test::Texts;

TEST(BuildListTest, FindsScenesByIndexAndName) {
  const BuildList list = BuildList::Read(R"({"scenes": [
    {"index": 1, "name": "StartScreen", "file": "scenes/01.json"},
    {"index": 0, "name": "Splash", "file": "scenes/00.json"}]})",
                                         "build_list.json");
  ASSERT_EQ(list.size(), 2);
  // The file lists index 1 first, so position 0 holding Splash shows that entries are sorted after
  // reading.
  EXPECT_EQ(list.entries()[0].name, "Splash") << "in build index order";
  ASSERT_NE(list.Find(1), nullptr);
  EXPECT_EQ(list.Find(1)->file, "scenes/01.json");
  ASSERT_NE(list.Find("Splash"), nullptr);
  EXPECT_EQ(list.Find("Splash")->buildIndex, 0);
  EXPECT_EQ(list.Find(2), nullptr);
  EXPECT_EQ(list.Find("Level"), nullptr);
}

TEST(BuildListTest, BadEntriesAreLoggedAndSkipped) {
  LogCapture log;
  // Entries 0 and 6 survive. A malformed entry is reported by its position in the list, a
  // well-formed one by its build index. The gap check runs over the survivors, 0 and 4, and names
  // just the first missing index, 1, though 2 and 3 are missing too.
  const BuildList list = BuildList::Read(R"({"scenes": [
    {"index": 0, "name": "A", "file": "a.json"},
    {"index": 0, "name": "B", "file": "b.json"},
    {"index": 1, "name": "A", "file": "c.json"},
    {"index": 2, "file": "d.json"},
    {"index": 3, "name": "D", "file": "../d.json"},
    5,
    {"index": 4, "name": "E", "file": "e.json"}]})",
                                         "list.json");
  EXPECT_EQ(list.size(), 2);
  const std::vector<std::string> expected = {
      "BuildList.Read(): list.json: scene 0 \"B\" repeats an index or a name of an earlier entry, skipped",
      "BuildList.Read(): list.json: scene 1 \"A\" repeats an index or a name of an earlier entry, skipped",
      "BuildList.Read(): list.json: scene entry 3 needs an index, a name and a file, skipped",
      "BuildList.Read(): list.json: the file \"../d.json\" of scene 3 is not a name inside the content folder, skipped",
      "BuildList.Read(): list.json: scene entry 5 needs an index, a name and a file, skipped",
      "BuildList.Read(): list.json: no scene has build index 1; the indices should run from 0 without gaps"};
  EXPECT_EQ(Texts(log), expected);
}

TEST(BuildListTest, TextThatIsNoBuildListGivesAnEmptyList) {
  LogCapture log;
  // The text is 12 bytes long, so the parser fails at byte 13, one past its end.
  EXPECT_EQ(BuildList::Read("{\"scenes\": [", "list.json").size(), 0);
  EXPECT_EQ(BuildList::Read("{\"levels\": []}", "list.json").size(), 0);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "BuildList.Read(): list.json: not JSON (at byte 13); the build list is empty",
                            "BuildList.Read(): list.json: the file holds no \"scenes\" list; the build list is empty"}));
}

}  // namespace
