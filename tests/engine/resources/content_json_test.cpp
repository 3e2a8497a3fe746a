/*
 * Checks how content text is parsed and how bad values are quoted in log lines. Parsing must
 * refuse broken text and nesting beyond a fixed depth, and an excerpt must stay short however deep
 * or wide the value is. A second table then hands a far too deep document to the readers of
 * scenes, clips, fonts, input scripts and other content, and expects each to refuse it with its
 * own log line. A shared helper builds the nested text for both tables.
 */
#include "engine/resources/content_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/render/font.h"
#include "engine/resources/resources.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::JsonExcerpt;
using engine::kMaxContentJsonDepth;
using engine::LogCapture;
using engine::LogLevel;
using engine::ParseContentJson;
using engine::World;
using nlohmann::json;

// Arrays nested `depth` deep around a 1, or objects {"a": ...} when `objects` is set.
std::string Nested(std::size_t depth, bool objects = false) {
  // A depth of 2 gives [[1]] or {"a": {"a": 1}}. An object level takes seven characters, six to
  // open and one to close, so eight per level is room enough.
  std::string text;
  text.reserve(depth * 8);
  for (std::size_t i = 0; i < depth; ++i) text += objects ? "{\"a\": " : "[";
  text += "1";
  for (std::size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
  return text;
}

struct ParseCase {
  const char* label;
  std::string text;
  const char* error;  // null when the text parses
};

// GoogleTest finds this overload by argument type and prints the label instead of the whole text,
// which can run to hundreds of thousands of characters.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }

struct ContentJsonParseTest : testing::TestWithParam<ParseCase> {};

// A row without an error must yield a document; any other row must yield none, along with exactly
// the given message.
TEST_P(ContentJsonParseTest, RefusesBrokenTextAndNestingBeyondTheLimit) {
  std::string error;
  const auto document = ParseContentJson(GetParam().text, &error);
  if (GetParam().error == nullptr) {
    EXPECT_TRUE(document.has_value()) << error;
  } else {
    EXPECT_FALSE(document.has_value());
    EXPECT_EQ(error, GetParam().error);
  }
}

// Byte positions count from one: {"a": [1, has nine bytes, so the missing rest is reported at byte
// 10. The first 100000 characters of the deep array are opening brackets alone, and the depth has
// to be reported there, not the missing end. The labels contain spaces, so they serve as printed
// values and not as test names.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentJsonParseTest,
    testing::Values(ParseCase{"comments", "// a scene\n{\"a\": /* none */ 1}", nullptr},
                    ParseCase{"arrays at the limit", Nested(kMaxContentJsonDepth), nullptr},
                    ParseCase{"objects at the limit", Nested(kMaxContentJsonDepth, true), nullptr},
                    ParseCase{"arrays one beyond", Nested(kMaxContentJsonDepth + 1), "nested deeper than 512 levels"},
                    ParseCase{"objects one beyond", Nested(kMaxContentJsonDepth + 1, true),
                              "nested deeper than 512 levels"},
                    ParseCase{"arrays 100000 deep", Nested(100000), "nested deeper than 512 levels"},
                    ParseCase{"objects 100000 deep", Nested(100000, true), "nested deeper than 512 levels"},
                    ParseCase{"deep and cut short", Nested(100000).substr(0, 100000), "nested deeper than 512 levels"},
                    ParseCase{"cut short", "{\"a\": [1,", "not JSON (at byte 10)"},
                    ParseCase{"trailing text", "{} x", "not JSON (at byte 4)"},
                    ParseCase{"empty", "", "not JSON (at byte 1)"}));

// The default length is 40 with the dots included: one quote, 36 letters and three dots. Object
// keys come out sorted, which is why "a" precedes "b" although the text has them the other way
// round. A byte that is not valid UTF-8 is shown as the replacement character.
TEST(ContentJsonExcerptTest, ShowsCompactJsonCutToItsLength) {
  const struct {
    json value;
    std::string excerpt;
  } cases[] = {
      {json(12), "12"},
      {json("tag"), "\"tag\""},
      {json::array(), "[]"},
      {json::object(), "{}"},
      {json::parse(R"({"b": [1, {"c": null}], "a": "x"})"), R"({"a":"x","b":[1,{"c":null}]})"},
      {json(std::string(100000, 'x')), "\"" + std::string(36, 'x') + "..."},
      {json::parse(R"({"a long key that runs past the end of the excerpt": 1})"),
       R"({"a long key that runs past the end o...)"},
      {json(std::string("bad \xff byte")), "\"bad \xef\xbf\xbd byte\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonExcerpt(c.value), c.excerpt) << c.excerpt;
  // With a length of 5, two characters are left beside the three dots.
  EXPECT_EQ(JsonExcerpt(json::parse("[1, 2, 3]"), 5), "[1...");
}

TEST(ContentJsonExcerptTest, WalksDeepAndWideValuesWithoutRecursion) {
  json deep = json::array();
  json* inner = &deep;
  // Each array receives a single element, so the pointer to the innermost one stays valid while
  // the chain grows. The value is built directly because the parser would refuse this depth.
  for (int i = 0; i < 200000; ++i) inner = &inner->emplace_back(json::array());
  EXPECT_EQ(JsonExcerpt(deep), std::string(37, '[') + "...");

  json wide = json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  // The bracket, the numbers 0 to 14 and their commas fill 36 characters, so the cut falls inside
  // 15, after its first digit.
  EXPECT_EQ(JsonExcerpt(wide), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1...");
}

// Every reader of content text, handed a document whose bad value is nested far too deep. Each
// refuses the text with its own log line instead of walking the value.
struct DeepReaderCase {
  const char* reader;
  // Gets the nested value as text and splices it into an otherwise well-formed document of its own
  // format.
  std::function<void(World&, const std::string& deepValue)> read;
  const char* line;
};

void PrintTo(const DeepReaderCase& c, std::ostream* out) { *out << c.reader; }

struct DeepContentReaderTest : testing::TestWithParam<DeepReaderCase> {};

TEST_P(DeepContentReaderTest, RefusesTheTextWithALogLine) {
  // Arrays and objects both run, each with a new world and log, so a line from the first round
  // cannot satisfy the second.
  for (const bool objects : {false, true}) {
    World world;
    LogCapture log;
    GetParam().read(world, Nested(100000, objects));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().line)) << testing::PrintToString(scene_test::Texts(log));
  }
}

// The expected lines differ in detail: some readers name the depth limit, while the audio clip,
// font and animation clip readers just say that the text is no JSON object.
const DeepReaderCase kDeepReaders[] = {
    {"scene",
     [](World& world, const std::string& deep) {
       engine::SceneFile::Read(world, R"({"objects": [{"name": )" + deep + "}]}", "deep.json");
     },
     "SceneFile.Read(): deep.json: nested deeper than 512 levels; nothing was built"},
    {"template",
     [](World& world, const std::string& deep) {
       // Templates are read from disk, so this row needs a real file. The folder object lives no
       // longer than this call, and the load therefore happens inside it.
       scene_test::ContentFolder content;
       content.Write("resources/Deep.json", R"({"objects": [{"name": )" + deep + "}]}");
       engine::Resources::SetFolder(world, content.Path() / "resources");
       EXPECT_EQ(engine::Resources::Load("Deep"), nullptr);
     },
     "Resources.Load(): \"Deep\": nested deeper than 512 levels; nothing was loaded"},
    {"tags and layers",
     [](World& world, const std::string& deep) {
       engine::ContentLoader::LoadTagsAndLayers(world, R"({"layers": [], "tags": [)" + deep + "]}",
                                                "tags_layers.json");
     },
     "ContentLoader.LoadTagsAndLayers(): tags_layers.json: nested deeper than 512 levels; no tag or layer was set"},
    {"build list",
     [](World&, const std::string& deep) {
       (void)engine::BuildList::Read(R"({"scenes": [{"index": 0, "name": )" + deep + "}]}", "build_list.json");
     },
     "BuildList.Read(): build_list.json: nested deeper than 512 levels; the build list is empty"},
    {"audio clip",
     [](World& world, const std::string& deep) {
       EXPECT_EQ(engine::AudioClip::FromJson(world, R"({"name": "Hiss", "channels": )" + deep + "}"), nullptr);
     },
     "AudioClip.FromJson(): the text is not a JSON object; no clip was made"},
    {"scripted input",
     [](World&, const std::string& deep) {
       engine::ScriptedInput script;
       // The return value is checked as well as the log, since a caller learns of the refusal from
       // it.
       EXPECT_FALSE(script.LoadJson(R"({"events": [{"frame": 1, "down": true, "key": )" + deep + "}]}"));
     },
     "ScriptedInput.LoadJson(): the text is nested deeper than 512 levels; no events were loaded"},
    {"font",
     [](World&, const std::string& deep) { (void)engine::Font::FromJson(R"({"name": "Deep", "size": )" + deep + "}"); },
     "Font.FromJson(): the content is not a JSON object, used the fallback font"},
    {"animation clip",
     [](World&, const std::string& deep) {
       EXPECT_EQ(engine::AnimationClip::FromJson(R"({"name": "Deep", "length": )" + deep + "}"), nullptr);
     },
     "AnimationClip.FromJson(): the text is not a JSON object; no clip was made"},
};

// A length beyond the float range is no time, whatever a narrowing conversion would make of it.
TEST(AudioClipLengthTest, ALengthBeyondTheFloatRangeIsRefused) {
  World world;
  LogCapture log;
  // 1e300 is a valid double but far above the largest float, about 3.4e38, so it turns into
  // infinity, which is how the log line shows it. The clip is still made, with length 0.
  engine::AudioClip* clip = engine::AudioClip::FromJson(world, R"({"name": "Hiss", "length": 1e300})");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length(), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, R"(AudioClip.FromJson(): the clip "Hiss" has the length inf, which is no time; 0 is used)"));
}

INSTANTIATE_TEST_SUITE_P(Readers, DeepContentReaderTest, testing::ValuesIn(kDeepReaders));

TEST(ContentJsonExcerptTest, ABadValueWithinTheLimitIsQuotedShort) {
  World world;
  LogCapture log;
  // The 500 levels sit inside the outer object and the tag list, 502 in total and below the limit
  // of 512. The text therefore parses, and it is the check of the single tag that rejects the
  // value.
  engine::ContentLoader::LoadTagsAndLayers(world, R"({"layers": [], "tags": ["Player", )" + Nested(500) + "]}",
                                           "tags_layers.json");
  // The quoted value is 37 brackets and three dots, the same 40 characters as any other long
  // excerpt.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ContentLoader.LoadTagsAndLayers(): tags_layers.json: the tag " +
                                                std::string(37, '[') + "... is not a name, skipped"));
}

}  // namespace
