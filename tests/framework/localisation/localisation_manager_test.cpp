/*
 * Exercises LocalisationManager through its static calls: key lookup, bracket expansion, value
 * insertion, plurals, matching by ending, and language changes. The string tables are state shared
 * between these calls, and creating an engine::World puts them back to the default tables, so the
 * World in the fixture keeps one test's edits out of the next. Tests fill the tables either key by
 * key with ChangeString or as a whole by passing a TableLanguage to ChangeLanguage, then compare
 * the returned text. The last test follows a text from its key into a mesh through
 * LocalisedTextMesh.
 */
#include "framework/localisation/localisation_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "framework/game_types.h"
#include "framework/localisation/language_default.h"
#include "framework/localisation/language_english_us.h"
#include "framework/localisation/localised_text_mesh.h"

namespace {

using game::LocalisationManager;
using LM = LocalisationManager;

// A language made of the given table.
class TableLanguage final : public game::Language {
 public:
  // Takes the table by value and moves it in, so the language owns its strings and the caller's
  // vector may go away. "Test" is the name CurrentLanguage() reports, and "TST_" is the prefix
  // that debug strings carry.
  explicit TableLanguage(std::vector<game::LanguageString> strings)
      : Language("TST_", "Test"), strings_(std::move(strings)) {}
  // The span only views strings_, so it holds for as long as this object lives. Nothing changes
  // the vector after construction.
  [[nodiscard]] std::span<const game::LanguageString> Strings() const override { return strings_; }

 private:
  std::vector<game::LanguageString> strings_;
};

struct LocalisationTest : testing::Test {
  // Members are built before this body runs, so the World already exists when the game types are
  // registered.
  LocalisationTest() { game::RegisterGameTypes(); }
  engine::World world;
  engine::LogCapture log;
};

TEST_F(LocalisationTest, TheDefaultLanguageIsLoadedAtTheFirstUse) {
  EXPECT_EQ(LM::CurrentLanguage().languageName, "Default");
  // A plural entry holds three forms, and the middle one is the singular that a value of 1 takes.
  // In this entry the outer two read alike, so the plural cases further down cannot tell which of
  // them was picked.
  EXPECT_EQ(LM::pluralsMap().at("PLURAL_MISSION"),
            (std::vector<std::string>{"[INSERT] missions", "[INSERT] mission", "[INSERT] missions"}));
  EXPECT_TRUE(LM::stringMap().empty());
}

TEST_F(LocalisationTest, AKeyNoLanguageDefinesIsItsOwnText) {
  // An undefined key comes back unchanged, without an error, which lets callers pass literal text
  // such as "Tap to start" where a key is expected. Defining ID_A afterwards changes what the
  // lookup gives.
  EXPECT_EQ(LM::GetLocalisedString(""), "");
  EXPECT_EQ(LM::GetLocalisedString("Tap to start"), "Tap to start");
  LM::ChangeString("ID_A", "now");
  EXPECT_EQ(LM::GetLocalisedString("ID_A"), "now");
}

struct ExpandCase {
  const char* text;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const ExpandCase& c) { return os << '"' << c.text << '"'; }

// An undefined ID_ key loses its brackets, while bracketed words that form no key keep theirs, as
// does a bracket that is never closed. The level case shows the default depth of three:
// "[ID_LEVEL1]" becomes "1 [ID_LEVEL2]", then "1 2 [ID_LEVEL3]", then "1 2 3 [ID_LEVEL4]", and
// there it stops although ID_LEVEL4 is defined.
constexpr ExpandCase kExpansions[] = {
    {"Go [ID_A]!", "Go now!"},
    {"Go [ID_UNDEFINED]!", "Go ID_UNDEFINED!"},
    {"[ID_A] and [ID_A]", "now and now"},
    {"[not a key] [ID_A]", "[not a key] now"},
    {"[ID_LEVEL1]", "1 2 3 [ID_LEVEL4]"},
    {"[ID_OPEN", "[ID_OPEN"},
};

struct ExpansionTest : LocalisationTest, testing::WithParamInterface<ExpandCase> {
  // The base fixture is built first, so these strings go into the tables of this test's own World.
  // Creating another World after this point would drop them.
  ExpansionTest() {
    LM::ChangeString("ID_A", "now");
    LM::ChangeString("ID_LEVEL1", "1 [ID_LEVEL2]");
    LM::ChangeString("ID_LEVEL2", "2 [ID_LEVEL3]");
    LM::ChangeString("ID_LEVEL3", "3 [ID_LEVEL4]");
    LM::ChangeString("ID_LEVEL4", "4");
  }
};

TEST_P(ExpansionTest, BracketedKeysAreExpandedThreeLevelsDeep) {
  EXPECT_EQ(LM::GetLocalisedString(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ExpansionTest, testing::ValuesIn(kExpansions));

TEST_F(LocalisationTest, AGivenDepthLimitsTheExpansion) {
  LM::ChangeString("ID_X", "x[ID_Y]");
  LM::ChangeString("ID_Y", "y");
  // The depth counts rounds of bracket expansion, not the lookup of the key itself: with 0, ID_X
  // is still replaced by its text, but the [ID_Y] inside stays.
  EXPECT_EQ(LM::GetLocalisedString(1, "ID_X"), "xy");
  EXPECT_EQ(LM::GetLocalisedString(0, "ID_X"), "x[ID_Y]");
  // The lookup gives "[ID_SELF].", and three rounds of expansion add one dot apiece, which makes
  // the four dots expected. Without a depth limit this key would never finish.
  LM::ChangeString("ID_SELF", "[ID_SELF].");
  EXPECT_EQ(LM::GetLocalisedString("ID_SELF"), "[ID_SELF]....") << "a key that names itself stops at the depth";
}

struct InsertCase {
  const char* text;
  std::vector<std::string> values;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const InsertCase& c) {
  return os << '"' << c.text << "\" with " << c.values.size() << " values";
}

// Values are used in order, and when they run out the last one repeats: with "x" and "y", three
// placeholders give x, y, y. Surplus values are ignored, and an empty list removes the
// placeholders. The last case shows that inserted text is not searched again, so a value that
// reads "[INSERT]" survives.
const InsertCase kInserts[] = {
    {"A[INSERT]B[INSERT]C", {"x", "y"}, "AxByC"}, {"A[INSERT]B[INSERT]C", {"x", "y", "z"}, "AxByC"},
    {"A[INSERT]B[INSERT]C", {"x"}, "AxBxC"},      {"A[INSERT]B[INSERT]C[INSERT]", {"x", "y"}, "AxByCy"},
    {"A[INSERT]B[INSERT]C", {}, "ABC"},           {"no placeholder", {"x", "y"}, "no placeholder"},
    {"[INSERT][INSERT]", {"1", "2"}, "12"},       {"[INSERT]", {"[INSERT]"}, "[INSERT]"},
};

struct InsertTest : LocalisationTest, testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, EachPlaceholderTakesTheValueOfItsPosition) {
  EXPECT_EQ(LM::InsertValueString(GetParam().text, GetParam().values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, InsertTest, testing::ValuesIn(kInserts));

TEST_F(LocalisationTest, CustomPlaceholders) {
  // Tags and values are paired by position: "#" takes "1" and "%" takes "2".
  EXPECT_EQ(LM::InsertValueString("a#b%c", {"#", "%"}, {"1", "2"}), "a1b2c");
  EXPECT_EQ(LM::InsertValueString("a#b[INSERT]c", {"#"}, {"1"}), "a#bc") << "one value removes the default tag";
  // One custom tag follows the rule of the default placeholder: a single value fills both places,
  // while two values are taken in turn.
  EXPECT_EQ(LM::InsertValueStringCustomTag("{n} of {n}", "{n}", {"3"}), "3 of 3");
  EXPECT_EQ(LM::InsertValueStringCustomTag("{n} of {n}", "{n}", {"3", "5"}), "3 of 5");
  EXPECT_EQ(LM::InsertValueStringCustomTag("{n}[INSERT]", "{n}", {}), "{n}");
  EXPECT_EQ(LM::InsertValueStringCustomTag("text", "", {"x"}), "text") << "an empty tag marks nothing";
  LM::ChangeString("ID_LIVES", "[INSERT] lives");
  // The key is looked up first and the placeholders in its text are filled afterwards.
  EXPECT_EQ(LM::GetLocalisedString("ID_LIVES", std::vector<std::string>{"4"}), "4 lives");
}

// An empty format asks for the shortest form of the number, so 7.0 prints as "7" and 0.5 as "0.5".
struct PluralCase {
  float value;
  const char* pluralID;
  bool includeValue;
  const char* format;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const PluralCase& c) {
  return os << c.pluralID << " of " << c.value << " format \"" << c.format << '"';
}

const PluralCase kPlurals[] = {
    {1.0f, "PLURAL_MISSION", true, "", "1 mission"},
    {0.0f, "PLURAL_MISSION", true, "", "0 missions"},
    {2.0f, "PLURAL_MISSION", true, "", "2 missions"},
    {7.0f, "PLURAL_MISSION", true, "", "7 missions"},
    {0.5f, "PLURAL_MISSION", true, "", "0.5 mission"},
    {-1.5f, "PLURAL_MISSION", true, "", "-1.5 mission"},
    {1.0f, "PLURAL_MISSION", false, "", " mission"},
    {2.5f, "PLURAL_MISSION", true, "0.0", "2.5 missions"},
    {2.0f, "PLURAL_MISSION", true, "0.00", "2.00 missions"},
    {1.0f, "PLURAL_MISSION", true, "0", "1 mission"},
    {3.0f, "PLURAL_UNKNOWN", true, "", "3PLURAL_UNKNOWN"},
    {3.14f, "coins", true, "0.0", "3.1coins"},
    {std::numeric_limits<float>::quiet_NaN(), "PLURAL_MISSION", false, "", " missions"},
    {std::numeric_limits<float>::infinity(), "PLURAL_MISSION", false, "", " missions"},
    {3e9f, "PLURAL_MISSION", false, "", " missions"},
};

struct PluralTest : LocalisationTest, testing::WithParamInterface<PluralCase> {};

TEST_P(PluralTest, TheFormFollowsTheValueRoundedUp) {
  const PluralCase& c = GetParam();
  EXPECT_EQ(LM::GetPluralString(c.value, c.pluralID, c.includeValue, c.format), c.expected);
  // An unsupported number format is logged as a warning, so an empty log shows that the formats in
  // the table, the empty one included, are accepted.
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, PluralTest, testing::ValuesIn(kPlurals));

TEST_F(LocalisationTest, AnUnsupportedNumberFormatIsLoggedAndTheShortestFormUsed) {
  EXPECT_EQ(LM::GetPluralString(2.5f, "PLURAL_MISSION", true, "#,##0.0"), "2.5 missions");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "LocalisationManager.GetPluralString(): the number format \"#,##0.0\" is not supported, "
                           "used the shortest form"));
}

// A SPECIAL_ entry is one flat list split at "|", read as pairs of an ending and its text. DEFAULT
// marks the text for values that match no ending. The closing "odd" has no partner on purpose, for
// the test that expects it to be dropped.
const std::array<game::LanguageString, 3> kPlaces{{
    {"SPECIAL_PLACE",
     "1|[INSERT]st|2|[INSERT]nd|3|[INSERT]rd|11|[INSERT]th|12|[INSERT]th|13|[INSERT]th|DEFAULT|"
     "[INSERT]th|odd"},
    {"SPECIAL_NODEFAULT", "a|A|1|ONE"},
    {"ID_PLACE_TITLE", "Place"},
}};

struct SpecialCase {
  std::int32_t place;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const SpecialCase& c) { return os << c.place; }

// 112 ends in both "2" and "12", and the longer ending wins, so it is "112th" and not "112nd". 101
// has no longer match than "1" and becomes "101st". 0 and 4 fall to DEFAULT, and -3 is matched on
// its last digit.
constexpr SpecialCase kPlaceCases[] = {
    {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"}, {12, "12th"},
    {21, "21st"}, {22, "22nd"}, {112, "112th"}, {101, "101st"}, {0, "0th"},   {-3, "-3rd"},
};

struct PlaceTest : LocalisationTest, testing::WithParamInterface<SpecialCase> {
  // The round brackets matter: std::vector with braces around two iterators would deduce a vector
  // holding the iterators instead of copying the strings between them.
  PlaceTest() { LM::ChangeLanguage(std::make_shared<TableLanguage>(std::vector(kPlaces.begin(), kPlaces.end()))); }
};

TEST_P(PlaceTest, TheLongestMatchingEndingGivesTheOrdinal) {
  EXPECT_EQ(LM::GetPlaceString(GetParam().place), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest, testing::ValuesIn(kPlaceCases));

TEST_F(LocalisationTest, SpecialTablesWithoutAMatch) {
  EXPECT_EQ(LM::GetPlaceString(2), "SPECIAL_PLACE") << "the shipped tables have no places";
  LM::ChangeLanguage(std::make_shared<TableLanguage>(std::vector(kPlaces.begin(), kPlaces.end())));
  // "ba" itself is no entry, but its ending "a" is, and the matched text replaces the whole value.
  EXPECT_EQ(LM::GetSpecialString("SPECIAL_NODEFAULT", "ba"), "A");
  EXPECT_EQ(LM::GetSpecialString("SPECIAL_NODEFAULT", "xyz"), "xyz") << "no default: the value itself";
  EXPECT_EQ(LM::GetSpecialString("SPECIAL_NODEFAULT", ""), "");
  EXPECT_EQ(LM::GetSpecialString("SPECIAL_NONE", "1"), "SPECIAL_NONE");
  EXPECT_EQ(LM::specialMap().at("SPECIAL_PLACE").count("odd"), 0u) << "an odd last piece is dropped";
}

TEST_F(LocalisationTest, ADuplicateSpecialMatchIsLoggedAndTheFirstKept) {
  // Both pairs use the ending "1". The later one must not overwrite the earlier, and the error is
  // logged while the language is being loaded, not at the lookup.
  const std::vector<game::LanguageString> table{{"SPECIAL_DUP", "1|first|1|second"}};
  LM::ChangeLanguage(std::make_shared<TableLanguage>(table));
  EXPECT_EQ(LM::GetSpecialString("SPECIAL_DUP", "1"), "first");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error,
                   "LocalisationManager.ChangeLanguage(): the match \"1\" stands twice in SPECIAL_DUP, kept the "
                   "first"));
}

TEST_F(LocalisationTest, ALanguageAddsToTheTablesAndRelocalisesEveryPlural) {
  // This first use loads the default language before the listener is added, so the counter sees
  // just the two explicit changes below.
  EXPECT_EQ(LM::CurrentLanguage().languageName, "Default");
  int changes = 0;
  LM::onLanguageChanged().Add([&] { ++changes; });
  // PLURAL_COIN refers to ID_COIN, which stands after it in the table, so the result must not
  // depend on the order of the entries. For 3 the form "[ID_COIN]s" becomes "[INSERT] coins" and
  // then "3 coins".
  const std::vector<game::LanguageString> table{
      {"PLURAL_COIN", "[ID_COIN]s|[ID_COIN]|[ID_COIN]s"}, {"ID_COIN", "[INSERT] coin"}, {"ID_TITLE", "Armory"}};
  LM::ChangeLanguage(std::make_shared<TableLanguage>(table));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LM::CurrentLanguage().languageName, "Test");
  EXPECT_EQ(LM::GetPluralString(3.0f, "PLURAL_COIN", true, ""), "3 coins");
  EXPECT_EQ(LM::GetPluralString(1.0f, "PLURAL_MISSION", true, ""), "1 mission") << "earlier keys stay";

  LM::ChangeLanguage(std::make_shared<game::LanguageEnglishUS>());
  EXPECT_EQ(LM::GetLocalisedString("ID_TITLE"), "Armory") << "a key the new language lacks keeps its text";
  EXPECT_EQ(changes, 2);
}

TEST_F(LocalisationTest, DebugStringsPrefixPlainTexts) {
  // The flag matters while a language is loaded: the prefix becomes part of the stored text, so it
  // is still there after the flag is off. The result joins the language's prefix, the key and the
  // text. The flag is static, so it is set back here.
  LM::debugStrings = true;
  LM::ChangeLanguage(std::make_shared<TableLanguage>(std::vector<game::LanguageString>{{"ID_TITLE", "Armory"}}));
  LM::debugStrings = false;
  EXPECT_EQ(LM::GetLocalisedString("ID_TITLE"), "TST_ID_TITLE_Armory");
}

TEST_F(LocalisationTest, EachWorldStartsFromTheDefaultTables) {
  LM::ChangeString("ID_A", "now");
  // The fixture's World is still alive at this point. Creating another one is enough to discard
  // ID_A, and the lookup then returns the key itself.
  engine::World next;
  EXPECT_EQ(LM::GetLocalisedString("ID_A"), "ID_A");
}

TEST_F(LocalisationTest, ATextMeshShowsTheTextOfItsKey) {
  LM::ChangeString("ID_TITLE", "Armory");
  engine::GameObject* own = world.CreateGameObject("Title");
  auto* text = own->AddComponent<engine::TextMesh>();
  auto* localised = own->AddComponent<game::LocalisedTextMesh>();
  localised->stringID = "ID_TITLE";
  // No textMesh was assigned, so Translate() finds the TextMesh on its own object.
  localised->Translate();
  EXPECT_EQ(text->text, "Armory");

  auto* other = world.CreateGameObject("Other")->AddComponent<engine::TextMesh>();
  // An assigned mesh takes precedence over the one on the same object, which therefore still reads
  // "Armory" afterwards.
  localised->textMesh = other;
  localised->stringID = "Plain words";
  localised->Translate();
  EXPECT_EQ(other->text, "Plain words");
  EXPECT_EQ(text->text, "Armory");

  auto* bare = world.CreateGameObject("Bare")->AddComponent<game::LocalisedTextMesh>();
  bare->stringID = "ID_TITLE";
  // With neither an assigned mesh nor one on the object, Translate() must return without writing
  // and leave the reference empty.
  bare->Translate();
  EXPECT_FALSE(bare->textMesh);
}

}  // namespace
