/*
 * Checks SceneFile in both directions: Read builds objects in a World from JSON text, and Write
 * turns objects back into JSON. The fixture supplies a world with test types, tags, layers and one
 * template, and most tests read the level text below and inspect the objects it yields. References
 * may point at objects further down the text, so they can be resolved only once the objects exist.
 * A bad value costs one log line, repeated in the result's problems, and leaves the rest of the
 * file intact. The last part runs a table of such mistakes, each beside a healthy object.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneFile;
using engine::World;
using scene_test::HookEvents;
using scene_test::Marker;
using scene_test::Probe;

constexpr const char* kGruntTemplate = R"({"kind": "Template", "objects": [
  {"name": "Grunt", "tag": "Enemy",
   "components": [{"type": "Probe", "fields": {"count": 1, "label": "grunt", "target": "Grunt/Gun",
                                               "peer": {"ref": "Grunt/Gun", "component": "Probe"}}}],
   "children": [{"name": "Gun", "components": [{"type": "Probe", "fields": {"speed": 2.5}}]}]}]})";

// A hierarchy with references of every form, most of them forward, and two template instances.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Level",
   "components": [
     {"type": "Probe", "fields": {
        "target": "Level/Spawn/Point",
        "peer": {"ref": "Level/Spawn", "component": "Probe", "index": 1},
        "anchor": {"ref": "Level/Spawn", "component": "Transform"},
        "list": ["Level/Spawn", {"ref": "GruntA"}, null, {"template": "Enemies/Grunt"}],
        "link": {"target": {"ref": "GruntA/Gun"}, "weight": 0.5, "peers": [{"ref": "GruntA", "component": "Probe"}]},
        "links": [{"target": "Level"}, {"weight": 2}]}},
     {"type": "Marker", "enabled": false, "fields": {"id": 3}}],
   "children": [
     {"name": "Spawn", "layer": "Hero", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "Probe", "fields": {"count": 10}}, {"type": "Probe", "fields": {"count": 11}}],
      "children": [{"name": "Point", "active": false, "layer": 8, "rotation": [0, 0, 0.7071068, 0.7071068],
                    "components": [{"type": "HookRecorder"}]}]}]},
  {"instance": "Enemies/Grunt", "name": "GruntA", "position": [5, 0, 0],
   "overrides": {"": {"Probe": {"count": 5, "bogus": 1}},
                 "Gun": {"GameObject": {"active": false}, "Transform": {"position": [0, 2, 0]}, "Probe": {"speed": 4}}}},
  {"instance": "Enemies/Grunt", "children": [{"name": "Extra", "components": [{"type": "HookRecorder"}]}]}]})";

struct SceneFileTest : testing::Test {
  SceneFileTest() {
    // The template goes to disk before any test reads a level, which makes "Enemies/Grunt" a valid
    // resource path.
    content.Write("resources/Enemies/Grunt.json", kGruntTemplate);
    Prepare(world);
  }

  // Tags, layer names and the resources folder belong to a world, so a test that makes a second
  // World has to pass it through here before reading into it. Otherwise names such as "Hero" or
  // "Enemies/Grunt" would not resolve there.
  void Prepare(World& w) const {
    scene_test::RegisterSceneTestTypes();
    scene_test::DefineTestTagsAndLayers(w);
    engine::Resources::SetFolder(w, content.Path() / "resources");
  }

  // The path is relative to the parent and leaves out its name: "Spawn/Point" here is
  // "Level/Spawn/Point" in a file. A null parent or a missing child gives null.
  [[nodiscard]] static GameObject* Child(const GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

  scene_test::ContentFolder content;
  World world;
  LogCapture log;
};

TEST_F(SceneFileTest, ReadsTheHierarchyWithItsPosesAndFlags) {
  // Hook events are shared between tests, so leftovers of an earlier read would satisfy the checks
  // at the end.
  HookEvents().Clear();
  const auto read = SceneFile::Read(world, kLevel, "level.json");
  ASSERT_EQ(read.roots.size(), 3u);
  const GameObject* level = read.roots[0];
  EXPECT_EQ(level->name(), "Level");
  GameObject* spawn = Child(level, "Spawn");
  GameObject* point = Child(level, "Spawn/Point");
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(point, nullptr);
  // The file gives this layer by name, and "Hero" is layer 9 in the test world; Point gives its
  // layer as the number 8.
  EXPECT_EQ(spawn->layer(), 9);
  EXPECT_EQ(point->layer(), 8);
  EXPECT_EQ(spawn->transform()->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(spawn->transform()->localScale(), engine::Vector3(2, 2, 2));
  // Three numbers are Euler angles in degrees. Point has four, a quaternion in the order x, y, z,
  // w: 0.7071068 is the sine and cosine of 45 degrees, which makes a turn of 90 about z.
  EXPECT_EQ(spawn->transform()->localRotation(), engine::EulerToQuaternion({0, 90, 0}));
  EXPECT_NEAR(point->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_FALSE(point->activeSelf());
  EXPECT_TRUE(spawn->activeInHierarchy());
  EXPECT_FALSE(level->GetComponent<Marker>()->enabled());
  EXPECT_EQ(level->GetComponent<Marker>()->id, 3);
  // Hooks ran once the file was read, but not for the inactive object.
  EXPECT_TRUE(HookEvents().Has("Extra Awake"));
  EXPECT_TRUE(HookEvents().Has("Extra OnEnable"));
  // Point carries a HookRecorder as well, so the missing event comes from its "active": false and
  // not from a missing component.
  EXPECT_FALSE(HookEvents().Has("Point Awake"));
}

TEST_F(SceneFileTest, ResolvesObjectComponentArrayAndRecordReferencesForward) {
  const auto read = SceneFile::Read(world, kLevel, "level.json");
  ASSERT_EQ(read.roots.size(), 3u);
  const GameObject* level = read.roots[0];
  const GameObject* gruntA = read.roots[1];
  const GameObject* spawn = Child(level, "Spawn");
  const Probe* probe = level->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  ASSERT_EQ(gruntA->name(), "GruntA");

  EXPECT_EQ(probe->target, Child(level, "Spawn/Point"));
  // The index counts components of the named type from 0, so 1 picks the second Probe on Spawn,
  // the one with count 11.
  EXPECT_EQ(probe->peer, spawn->GetComponents<Probe>()[1]);
  EXPECT_EQ(probe->peer->count, 11);
  EXPECT_EQ(probe->anchor, spawn->transform());
  ASSERT_EQ(probe->list.size(), 4u);
  EXPECT_EQ(probe->list[0], spawn);
  EXPECT_EQ(probe->list[1], gruntA);
  // A null entry keeps its place as an unset reference, so the list has four elements and the
  // template stays at position 3.
  EXPECT_FALSE(probe->list[2].IsSet());
  ASSERT_NE(probe->list[3].Get(), nullptr);
  EXPECT_TRUE(probe->list[3]->isAsset()) << "a template reference names the template's root";
  EXPECT_EQ(probe->list[3].Get(), engine::Resources::Load("Enemies/Grunt"));
  // An instance is addressed by the name it was given, GruntA, followed by the template's own
  // child names.
  EXPECT_EQ(probe->link.target, Child(gruntA, "Gun"));
  EXPECT_FLOAT_EQ(probe->link.weight, 0.5f);
  ASSERT_EQ(probe->link.peers.size(), 1u);
  EXPECT_EQ(probe->link.peers[0], gruntA->GetComponent<Probe>());
  ASSERT_EQ(probe->links.size(), 2u);
  // A plain string is the short form of an object with "ref".
  EXPECT_EQ(probe->links[0].target, level);
  EXPECT_FLOAT_EQ(probe->links[1].weight, 2.0f);
}

TEST_F(SceneFileTest, ARangedFieldTakesTheEndsOfItsRangeAndKeepsItsValueForOneOutside) {
  const auto read = SceneFile::Read(world, R"({"objects": [
    {"name": "Ends", "components": [{"type": "Probe", "fields": {"hitPoints": 100, "level": 0}}]},
    {"name": "Inside", "components": [{"type": "Probe", "fields": {"hitPoints": 0.25, "level": 10}}]},
    {"name": "Outside", "components": [{"type": "Probe", "fields": {"hitPoints": -1, "level": 12}}]}]})",
                                    "ranges.json");
  ASSERT_EQ(read.roots.size(), 3u);
  const Probe* ends = read.roots[0]->GetComponent<Probe>();
  const Probe* inside = read.roots[1]->GetComponent<Probe>();
  const Probe* outside = read.roots[2]->GetComponent<Probe>();
  // The range of hitPoints leaves out 0 and includes 100, while level includes both 0 and 10.
  EXPECT_EQ(ends->hitPoints, 100.0f);
  EXPECT_EQ(ends->level, 0);
  EXPECT_EQ(inside->hitPoints, 0.25f);
  EXPECT_EQ(inside->level, 10);
  // Out-of-range values are refused and not clamped: a clamped level of 12 would read as 10, but
  // the default 3 stays.
  EXPECT_EQ(outside->hitPoints, 1.0f) << "the default is kept";
  EXPECT_EQ(outside->level, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(SceneFileTest, InstancesCopyTheTemplateWithTheirOverridesAndAnUnknownFieldIsLogged) {
  const auto read = SceneFile::Read(world, kLevel, "level.json");
  ASSERT_EQ(read.roots.size(), 3u);
  const GameObject* gruntA = read.roots[1];
  const GameObject* grunt = read.roots[2];
  EXPECT_EQ(grunt->name(), "Grunt") << "an instance keeps the template's name";
  EXPECT_FALSE(gruntA->isAsset());
  EXPECT_EQ(gruntA->tag(), "Enemy");
  EXPECT_EQ(gruntA->transform()->localPosition(), engine::Vector3(5, 0, 0));

  const Probe* probeA = gruntA->GetComponent<Probe>();
  GameObject* gunA = Child(gruntA, "Gun");
  ASSERT_NE(gunA, nullptr);
  // Override keys are paths below the instance, with the empty key for its root. Fields the
  // override does not name keep the template's value, as the label does.
  EXPECT_EQ(probeA->count, 5);
  EXPECT_EQ(probeA->label, "grunt");
  EXPECT_EQ(probeA->target, gunA) << "references inside the template point to the copy";
  EXPECT_EQ(probeA->peer, gunA->GetComponent<Probe>());
  EXPECT_FALSE(gunA->activeSelf());
  EXPECT_EQ(gunA->transform()->localPosition(), engine::Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(gunA->GetComponent<Probe>()->speed, 4.0f);

  EXPECT_EQ(grunt->GetComponent<Probe>()->count, 1);
  EXPECT_FLOAT_EQ(Child(grunt, "Gun")->GetComponent<Probe>()->speed, 2.5f);
  // Children listed on an instance are added to what the template brings.
  EXPECT_NE(Child(grunt, "Extra"), nullptr);

  std::vector<Probe*> live;
  world.FindObjectsOfType(live, true);
  // One Probe on Level, two on Spawn and two on each of the two grunts make 7. GruntA's gun is
  // inactive, so the search has to include inactive objects to reach that number.
  EXPECT_EQ(live.size(), 7u) << "the template's own objects are assets, not scene objects";

  const std::string expected = "SceneFile.Read(): level.json: GruntA: unknown field \"bogus\" of \"Probe\", skipped";
  // The result carries the same text as the log. The message names the instance, GruntA, and not
  // the template.
  EXPECT_EQ(read.problems, std::vector<std::string>{expected});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, expected));
}

TEST_F(SceneFileTest, ReadsValuesOfEveryKind) {
  const auto read = SceneFile::Read(world, R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {
      "flag": true, "count": -4, "small": 255, "speed": 1.5, "precise": 0.1, "label": "h\u00e9llo",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 90, 0], "tint": "#FF800080",
      "mask": ["Hero", 8, "Default"], "mode": "Run", "numbers": [3, 1, 2]}}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {
      "turn": [0, 0, 1, 0], "tint": [0.5, 0.25, 1], "mask": 6, "mode": 1}}]}]})",
                                    "values.json");
  ASSERT_EQ(read.roots.size(), 2u);
  EXPECT_TRUE(read.problems.empty());
  const Probe& a = *read.roots[0]->GetComponent<Probe>();
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.count, -4);
  // 255 is the largest value this field takes; 300 is refused in the table of problems below.
  EXPECT_EQ(a.small, 255);
  EXPECT_FLOAT_EQ(a.speed, 1.5f);
  EXPECT_DOUBLE_EQ(a.precise, 0.1);
  // The JSON escape becomes the two UTF-8 bytes C3 A9. The hex escape ends before the l, which is
  // no hex digit.
  EXPECT_EQ(a.label, "h\xc3\xa9llo");
  EXPECT_EQ(a.v2, engine::Vector2(1, 2));
  EXPECT_EQ(a.v3, engine::Vector3(1, 2, 3));
  EXPECT_EQ(a.v4, engine::Vector4(1, 2, 3, 4));
  EXPECT_EQ(a.turn, engine::EulerToQuaternion({0, 90, 0}));
  // The digits are read in pairs as red, green, blue and alpha: FF is 1, 80 is 128 of 255, 00 is
  // 0.
  EXPECT_EQ(a.tint, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
  // A list holds layers, by name or number, and sets one bit for each: 512 for Hero, 256 for layer
  // 8 and 1 for Default, 769 together. A bare number, like the 6 on B, is the finished mask.
  EXPECT_EQ(a.mask.value, (1 << 9) | (1 << 8) | 1);
  EXPECT_EQ(a.mode, scene_test::ProbeMode::Run);
  EXPECT_EQ(a.numbers, (std::vector<int>{3, 1, 2}));
  const Probe& b = *read.roots[1]->GetComponent<Probe>();
  // The file puts w last and the constructor takes it first, so [0, 0, 1, 0] is z = 1 and w = 0.
  EXPECT_EQ(b.turn, engine::Quaternion(0, 0, 0, 1)) << "[x, y, z, w]";
  // Three numbers leave out alpha, which becomes 1.
  EXPECT_EQ(b.tint, (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
  EXPECT_EQ(b.mask.value, 6);
  EXPECT_EQ(b.mode, scene_test::ProbeMode::Walk);
}

// An optional text tells absent (null in the file) from empty; reading, writing and copying keep
// the difference, and a value of another kind leaves the field as it was.
TEST_F(SceneFileTest, OptionalTextsTellNullFromEmpty) {
  const auto read = SceneFile::Read(world, R"({"objects": [
    {"name": "Absent", "components": [{"type": "Probe", "fields": {"note": null}}]},
    {"name": "Empty", "components": [{"type": "Probe", "fields": {"note": ""}}]},
    {"name": "Named", "components": [{"type": "Probe", "fields": {"note": "Bonus"}}]},
    {"name": "Unset", "components": [{"type": "Probe"}]},
    {"name": "Wrong", "components": [{"type": "Probe", "fields": {"note": 5}}]}]})",
                                    "notes.json");
  ASSERT_EQ(read.roots.size(), 5u);
  // Unset and Wrong both show the field's default, an empty text. Only an explicit null gives an
  // absent one, so a refused value cannot be mistaken for null.
  const std::vector<std::optional<std::string>> expected = {std::nullopt, "", "Bonus", "", ""};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(read.roots[i]->GetComponent<Probe>()->note, expected[i]) << read.roots[i]->name();
  EXPECT_EQ(read.problems, std::vector<std::string>{
                               "SceneFile.Read(): notes.json: Wrong: field \"note\" of \"Probe\" expects a string or null, found 5, skipped"});

  // The null has to be written out: if the field were left out, reading it back would give the
  // empty default instead.
  const nlohmann::json written = SceneFile::Write(read.roots);
  EXPECT_TRUE(written["objects"][0]["components"][0]["fields"]["note"].is_null());
  EXPECT_EQ(written["objects"][1]["components"][0]["fields"]["note"], "");
  World again;
  Prepare(again);
  const auto reread = SceneFile::Read(again, SceneFile::ToText(written), "written.json");
  EXPECT_EQ(reread.roots[0]->GetComponent<Probe>()->note, std::nullopt);
  EXPECT_EQ(reread.roots[2]->GetComponent<Probe>()->note, "Bonus");

  // Copying does not go through JSON text here, so it needs its own check that an absent text
  // stays absent.
  GameObject* copy = world.Instantiate(*read.roots[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->note, std::nullopt);
}

// Bits of a bool list have no address of their own, so they take their own path through reading,
// writing and copying.
TEST_F(SceneFileTest, BoolListsAreReadWrittenAndCopied) {
  const auto read = SceneFile::Read(world, R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {"switches": [true, false, true, true]}}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {"switches": [true, 1, false]}}]},
    {"name": "C", "components": [{"type": "Probe", "fields": {"switches": []}}]}]})",
                                    "bits.json");
  ASSERT_EQ(read.roots.size(), 3u);
  const Probe& a = *read.roots[0]->GetComponent<Probe>();
  EXPECT_EQ(a.switches, (std::vector<bool>{true, false, true, true}));
  const Probe& b = *read.roots[1]->GetComponent<Probe>();
  // The refused entry keeps its slot, so the entries after it do not shift: [true, 1, false] has
  // three bits, the middle one false.
  EXPECT_EQ(b.switches, (std::vector<bool>{true, false, false})) << "a wrong entry reads as false, the rest load";
  EXPECT_EQ(read.problems, std::vector<std::string>{
                               "SceneFile.Read(): bits.json: B: field \"switches[1]\" of \"Probe\" expects a bool, found 1, skipped"});
  EXPECT_TRUE(read.roots[2]->GetComponent<Probe>()->switches.empty());

  const nlohmann::json written = SceneFile::Write(read.roots);
  EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["switches"], nlohmann::json::parse("[true, false, true, true]"));
  // An empty list is written as an empty array, neither left out nor null.
  EXPECT_EQ(written["objects"][2]["components"][0]["fields"]["switches"], nlohmann::json::array());

  GameObject* copy = world.Instantiate(*read.roots[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->switches, a.switches);
}

TEST_F(SceneFileTest, WritingThenReadingGivesTheSameObjects) {
  const auto read = SceneFile::Read(world, kLevel, "level.json");
  // The unknown field "bogus" was skipped while reading and never reached an object, so it is not
  // written, and the second read reports no problem.
  const nlohmann::json first = SceneFile::Write(read.roots);
  // The writer warns about references it cannot name; this level must have none, or the comparison
  // would cover damaged data.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  const nlohmann::json& level = first["objects"][0];
  // A reference to an asset stays a template reference. Written as a scene path it would find
  // nothing when read back.
  EXPECT_EQ(level["components"][0]["fields"]["list"][3], nlohmann::json({{"template", "Enemies/Grunt"}}));
  EXPECT_EQ(level["components"][0]["fields"]["peer"],
            nlohmann::json({{"ref", "Level/Spawn"}, {"component", "Probe"}, {"index", 1}}));
  EXPECT_EQ(first["objects"][1]["components"][0]["fields"]["count"], 5) << "instances are written out in full";

  nlohmann::json second;
  {
    // The second world gets its own resources folder through Prepare, because the written text
    // still refers to a template.
    World again;
    Prepare(again);
    const auto reread = SceneFile::Read(again, SceneFile::ToText(first), "written.json");
    EXPECT_TRUE(reread.problems.empty());
    // The result is plain JSON and holds nothing of the world, which ends with this block.
    second = SceneFile::Write(reread.roots);
  }
  // Comparing the two written texts covers each field the writer handles without listing them one
  // by one.
  EXPECT_EQ(SceneFile::ToText(first), SceneFile::ToText(second));
}

TEST_F(SceneFileTest, WritingReportsReferencesThatCannotBeNamed) {
  GameObject* a = world.CreateGameObject("A");
  GameObject* outside = world.CreateGameObject("Outside");
  GameObject* first = world.CreateGameObject("Twin");
  // The two twins share a name and soon a parent, so "A/Twin" is the path of both.
  GameObject* second = world.CreateGameObject("Twin");
  first->transform()->SetParent(a->transform());
  second->transform()->SetParent(a->transform());
  auto* probe = a->AddComponent<Probe>();
  probe->target = outside;
  probe->list = {first, second};

  GameObject* roots[] = {a};
  const nlohmann::json written = SceneFile::Write(roots);
  const nlohmann::json& fields = written["objects"][0]["components"][0]["fields"];
  EXPECT_TRUE(fields["target"].is_null());
  // The second twin is written under the shared path although it reads back as the first one. That
  // earns a warning, while the first twin, which the path does find, earns none.
  EXPECT_EQ(fields["list"][1], nlohmann::json({{"ref", "A/Twin"}}));
  const std::vector<std::string> expected = {
      "SceneFile.Write(): A: field \"target\" of \"Probe\" refers to \"Outside\", which is outside the written "
      "objects; written as null",
      "SceneFile.Write(): A: field \"list[1]\" of \"Probe\" refers to \"A/Twin\", a path that reads back as another "
      "object"};
  // The sizes must match first, since the loop indexes the log by the expected lines.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
  }
}

TEST_F(SceneFileTest, TextThatIsNotASceneBuildsNothing) {
  struct Case {
    const char* text;
    const char* line;
  };
  // The first text is 13 bytes long, so its error is at byte 14, one past the end. The other two
  // are valid JSON of the wrong shape and share one message.
  const Case cases[] = {
      {R"({"objects": [})", "SceneFile.Read(): bad.json: not JSON (at byte 14); nothing was built"},
      {R"([1, 2])", "SceneFile.Read(): bad.json: the file holds no \"objects\" list; nothing was built"},
      {R"({"objects": {"name": "A"}})", "SceneFile.Read(): bad.json: the file holds no \"objects\" list; nothing was built"},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so each has to start from an empty log to find exactly one
    // line.
    log.Clear();
    const auto read = SceneFile::Read(world, c.text, "bad.json");
    EXPECT_FALSE(read.parsed) << c.text;
    EXPECT_TRUE(read.roots.empty()) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].text, c.line);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  }
  // None of the three reads left an object behind in the shared world.
  EXPECT_TRUE(world.objects().empty());
}

// One object with a problem, next to an object that must load whatever happens to the first.
struct ProblemCase {
  // Becomes part of the gtest name, so it has to be unique and made of letters and digits.
  const char* name;
  // The JSON of one entry of the "objects" list, not of a whole file.
  std::string object;
  // The message without its prefix, which the test puts in front.
  std::string line;
};

// Obj gets a Marker besides its Probe, so that a reference can find a component of the wrong type
// on it. The argument must be a complete JSON object, braces included.
std::string ProbeObject(const std::string& fields) {
  return R"({"name": "Obj", "components": [{"type": "Marker"}, {"type": "Probe", "fields": )" + fields + "}]}";
}

// Each row must cause exactly one line. 1e300 is a valid double but too large for a float, so it
// counts as not finite. Index 3 fails because Obj has a single Probe. An entry that is no object
// has no name and is reported by position, as #0. An instance without a name of its own is
// reported as Grunt, after its template. The colour row needs the raw string delimiter x, because
// its message contains a closing bracket followed by a quote, which would end a plain raw string.
const std::vector<ProblemCase> kProblems = {
    {"BoolFromNumber", ProbeObject(R"({"flag": 1})"), R"(Obj: field "flag" of "Probe" expects a bool, found 1, skipped)"},
    {"IntFromString", ProbeObject(R"({"count": "x"})"),
     R"(Obj: field "count" of "Probe" expects an integer, found "x", skipped)"},
    {"IntFromFraction", ProbeObject(R"({"count": 1.5})"),
     R"(Obj: field "count" of "Probe" expects an integer, found 1.5, skipped)"},
    {"IntOutOfRange", ProbeObject(R"({"small": 300})"),
     R"(Obj: field "small" of "Probe" expects an integer from 0 to 255, found 300, skipped)"},
    {"FloatFromString", ProbeObject(R"({"speed": "fast"})"),
     R"(Obj: field "speed" of "Probe" expects a number, found "fast", skipped)"},
    {"FloatBeyondRange", ProbeObject(R"({"speed": 1e300})"),
     R"(Obj: field "speed" of "Probe" expects a finite number, found 1e+300, skipped)"},
    {"HitPointsOfNone", ProbeObject(R"({"hitPoints": 0})"),
     R"(Obj: field "hitPoints" of "Probe" expects a number above 0 and at most 100, found 0, skipped)"},
    {"HitPointsBelowNone", ProbeObject(R"({"hitPoints": -5})"),
     R"(Obj: field "hitPoints" of "Probe" expects a number above 0 and at most 100, found -5, skipped)"},
    {"HitPointsFarBeyondTheRange", ProbeObject(R"({"hitPoints": 1e30})"),
     R"(Obj: field "hitPoints" of "Probe" expects a number above 0 and at most 100, found 1e+30, skipped)"},
    {"IntegerAtTheBottomOf32Bits", ProbeObject(R"({"level": -2147483648})"),
     R"(Obj: field "level" of "Probe" expects a number from 0 to 10, found -2147483648, skipped)"},
    {"OverrideOutsideTheRange", R"({"instance": "Enemies/Grunt", "overrides": {"": {"Probe": {"level": 11}}}})",
     R"(Grunt: field "level" of "Probe" expects a number from 0 to 10, found 11, skipped)"},
    {"ShortVector", ProbeObject(R"({"v3": [1, 2]})"),
     R"(Obj: field "v3" of "Probe" expects a 3-vector [x, y, z], found [1,2], skipped)"},
    {"BadColour", ProbeObject(R"({"tint": "#12345"})"),
     R"x(Obj: field "tint" of "Probe" expects a colour [r, g, b(, a)] or "#RRGGBB(AA)", found "#12345", skipped)x"},
    {"UnknownLayerInMask", ProbeObject(R"({"mask": ["Hero", "Nope"]})"),
     R"(Obj: field "mask" of "Probe" names "Nope", which is no layer, skipped)"},
    {"UnknownEnumName", ProbeObject(R"({"mode": "Sideways"})"),
     R"(Obj: field "mode" of "Probe" expects a value name of "ProbeMode", found "Sideways", skipped)"},
    {"UndefinedEnumNumber", ProbeObject(R"({"mode": 7})"),
     R"(Obj: field "mode" of "Probe" expects a value name of "ProbeMode", found 7, skipped)"},
    {"MissingObject", ProbeObject(R"({"target": "Obj/Missing"})"),
     R"(Obj: field "target" of "Probe" refers to "Obj/Missing", which is not in the file, skipped)"},
    {"ComponentOfAnotherType", ProbeObject(R"({"peer": {"ref": "Obj", "component": "Marker"}})"),
     R"(Obj: field "peer" of "Probe" expects a reference to a "Probe", found a "Marker", skipped)"},
    {"ComponentIndexBeyondCount", ProbeObject(R"({"peer": {"ref": "Obj", "component": "Probe", "index": 3}})"),
     R"(Obj: field "peer" of "Probe" refers to "Obj", which has no "Probe" number 3, skipped)"},
    {"ProbeForATransformField", ProbeObject(R"({"anchor": {"ref": "Obj", "component": "Probe"}})"),
     R"(Obj: field "anchor" of "Probe" expects a reference to a "Transform", found a "Probe", skipped)"},
    {"MissingTemplate", ProbeObject(R"({"target": {"template": "Nothing"}})"),
     R"(Obj: field "target" of "Probe" refers to the template "Nothing", which does not exist, skipped)"},
    {"TwoPlacesInOneReference", ProbeObject(R"({"target": {"ref": "Obj", "template": "Enemies/Grunt"}})"),
     R"(Obj: field "target" of "Probe" gives both "ref" and "template", skipped)"},
    {"BadArrayElement", ProbeObject(R"({"list": ["Obj", 5]})"),
     R"(Obj: field "list[1]" of "Probe" expects a reference, found 5, skipped)"},
    {"BadRecordField", ProbeObject(R"({"link": {"weight": "heavy"}})"),
     R"(Obj: field "link.weight" of "Probe" expects a number, found "heavy", skipped)"},
    {"UnknownRecordField", ProbeObject(R"({"link": {"nope": 1}})"), R"(Obj: unknown field "link.nope" of "Probe", skipped)"},
    {"UnknownComponentType", R"({"name": "Obj", "components": [{"type": "Nope"}]})",
     R"(Obj: unknown component type "Nope", skipped)"},
    {"RecordAsComponent", R"({"name": "Obj", "components": [{"type": "ProbeLink"}]})",
     R"(Obj: "ProbeLink" is not a component type that can be added, skipped)"},
    {"TransformAsComponent", R"({"name": "Obj", "components": [{"type": "Transform"}]})",
     R"(Obj: "Transform" is not a component type that can be added, skipped)"},
    {"EnabledNotABool", R"({"name": "Obj", "components": [{"type": "Probe", "enabled": "yes"}]})",
     R"(Obj: "enabled" of "Probe" expects a bool, found "yes", skipped)"},
    {"UndefinedTag", R"({"name": "Obj", "tag": "Boss"})", R"(Obj: the tag "Boss" is not defined, kept "Untagged")"},
    {"UnknownLayerName", R"({"name": "Obj", "layer": "Water2"})", R"(Obj: no layer is named "Water2", kept layer 0)"},
    {"LayerOutOfRange", R"({"name": "Obj", "layer": 40})",
     R"(Obj: the layer 40 is neither a layer name nor a number from 0 to 31, kept layer 0)"},
    {"BadPosition", R"({"name": "Obj", "position": [0, "up", 0]})",
     R"(Obj: "position" expects a 3-vector [x, y, z], found [0,"up",0], skipped)"},
    {"UnknownObjectKey", R"({"name": "Obj", "colour": 1})", R"(Obj: unknown key "colour", skipped)"},
    {"NotAnObjectEntry", "5", R"(#0: 5 is not an object entry, skipped)"},
    {"UnknownTemplate", R"({"instance": "Ghost", "name": "G"})", R"(G: no template named "Ghost", skipped)"},
    {"OverrideOfAMissingChild", R"({"instance": "Enemies/Grunt", "overrides": {"Barrel": {"Probe": {"count": 1}}}})",
     R"(Grunt: the override "Barrel" names no object of the instance, skipped)"},
    {"OverrideOfAMissingComponent", R"({"instance": "Enemies/Grunt", "overrides": {"Gun": {"Marker": {"id": 1}}}})",
     R"(Grunt/Gun: the instance has no component "Marker" here, skipped)"},
};

// Each row runs in a new fixture, so the world is empty and Enemies/Grunt is available to the rows
// that use it.
struct SceneFileProblemTest : SceneFileTest, testing::WithParamInterface<ProblemCase> {};

TEST_P(SceneFileProblemTest, IsLoggedAndSkippedWhileTheRestLoads) {
  // Other follows the faulty entry, so the reader has to get past the problem to reach it. Its
  // target names itself, which shows that references are still resolved after an error.
  const std::string text = R"({"objects": [)" + GetParam().object +
                           R"(, {"name": "Other", "components": [{"type": "Probe", "fields": {"count": 7, "target": "Other"}}]}]})";
  const auto read = SceneFile::Read(world, text, "case.json");
  // One mistake must not set off further messages. On failure the last line is printed; the empty
  // check is there because back() needs at least one line.
  ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines().back().text);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "SceneFile.Read(): case.json: " + GetParam().line);
  // Looked up by name, since a refused entry builds no object and would shift the positions in the
  // roots.
  GameObject* other = world.Find("Other");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetComponent<Probe>()->count, 7);
  EXPECT_EQ(other->GetComponent<Probe>()->target, other);
}

// Names each run after its row instead of its position, so a failure shows which mistake it was.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileProblemTest, testing::ValuesIn(kProblems),
                         [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

}  // namespace
