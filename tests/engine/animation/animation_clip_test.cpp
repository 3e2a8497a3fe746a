/*
 * Parses clips from JSON text with AnimationClip::FromJson, edits others through SetCurve and
 * AddEvent, and reads the results back. One large clip covers the accepted forms, and a table of
 * broken ones pairs a single defect per row with the warning it gives and the entries that stay.
 * Entries are dropped one at a time with a warning, while text that is no JSON object yields a
 * null clip and an error. Log checks need a LogCapture that exists before the call they examine,
 * so it is declared ahead of that call.
 */
#include "engine/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::AnimationEventParameter;
using engine::LogCapture;
using engine::LogLevel;
using engine::WrapMode;

// The order here matters to the checks below: the second curve lists its later key first, and the
// event at 1.5 s comes before those at 0.5 s, so sorting shows. Keys appear as objects and as
// arrays, and a four-number array adds both tangents to time and value. The last key is at 1 s and
// the last event at 1.5 s, so a length of 2 can come only from the "length" entry.
constexpr const char* kFullClip = R"({
  "name": "Blink", "length": 2.0, "frameRate": 30, "wrapMode": "PingPong", "legacy": false,
  "localBounds": {"center": [0, 1, 0], "size": [2, 2, 2]},
  "curves": [
    {"path": "Body", "type": "MeshRenderer", "property": "enabled", "interpolation": "constant",
     "keys": [[0, 1], [0.5, 0]]},
    {"property": "localPosition.x", "keys": [[1, 10], [0, 0]]},
    {"path": "Gun", "type": "Transform", "property": "localScale.y", "interpolation": "hermite",
     "keys": [{"time": 0, "value": 0, "outTangent": 2}, [1, 2, 2, 2]], "postWrapMode": "Loop"}
  ],
  "events": [
    {"time": 1.5, "functionName": "Done", "messageOptions": "DontRequireReceiver"},
    {"time": 0.5, "functionName": "PrepareShot", "intParameter": 3},
    {"time": 0.5, "functionName": "Scale", "floatParameter": 0.25},
    {"time": 0.75, "functionName": "Say", "stringParameter": "hi"}
  ]
})";

TEST(AnimationClipTest, ReadsEveryPartOfTheContentFormat) {
  engine::World world;
  const auto clip = AnimationClip::FromJson(kFullClip);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Blink");
  EXPECT_EQ(clip->length(), 2.0f) << "the written length wins over the last key";
  EXPECT_EQ(clip->frameRate, 30.0f);
  EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
  EXPECT_FALSE(clip->legacy);
  EXPECT_EQ(clip->localBounds.center, engine::Vector3(0, 1, 0));
  EXPECT_EQ(clip->localBounds.size, engine::Vector3(2, 2, 2));

  // The size is asserted because the indexing below would run past the end if a curve had been
  // dropped. Curves stay in written order.
  ASSERT_EQ(clip->curves().size(), 3u);
  const auto& enabled = clip->curves()[0];
  EXPECT_EQ(enabled.path, "Body");
  EXPECT_EQ(enabled.type, "MeshRenderer");
  // The key at 0.5 takes over exactly at its own time: 0.49 still reads the 1 of the key at 0, and
  // 0.5 already reads 0.
  EXPECT_EQ(enabled.curve.Evaluate(0.49f), 1.0f) << "constant keys hold until the next";
  EXPECT_EQ(enabled.curve.Evaluate(0.5f), 0.0f);
  const auto& x = clip->curves()[1];
  EXPECT_EQ(x.type, "Transform") << "the type defaults to Transform";
  EXPECT_EQ(x.path, "");
  // Sorted, the keys run from (0, 0) to (1, 10), so a quarter of the way gives 2.5.
  EXPECT_FLOAT_EQ(x.curve.Evaluate(0.25f), 2.5f) << "linear by default, keys sorted";
  const auto& scale = clip->curves()[2];
  EXPECT_FLOAT_EQ(scale.curve.Evaluate(0.5f), 1.0f) << "hermite with slope 2 at both ends is the line 2t";
  EXPECT_EQ(scale.curve.PostWrapMode(), WrapMode::Loop);

  ASSERT_EQ(clip->events().size(), 4u);
  // "Done" is written first but has the latest time, 1.5, so it moves to index 3. The two events
  // at 0.5 keep their written order, which puts "PrepareShot" before "Scale".
  EXPECT_EQ(clip->events()[0].functionName, "PrepareShot") << "events in time order, ties as written";
  // EventArgument and EventMethod take the index into the sorted events(), not the position in the
  // JSON. The argument's type follows the parameter entry that was written, and an event without
  // one, like index 3, gives a None value.
  EXPECT_EQ(clip->EventArgument(0), engine::Value(3));
  EXPECT_EQ(clip->events()[1].functionName, "Scale");
  EXPECT_EQ(clip->EventArgument(1), engine::Value(0.25f));
  EXPECT_EQ(clip->events()[2].parameter, AnimationEventParameter::String);
  EXPECT_EQ(clip->EventArgument(2), engine::Value("hi"));
  EXPECT_EQ(clip->events()[3].messageOptions, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(clip->EventArgument(3).IsNone());
  EXPECT_EQ(clip->EventMethod(3), engine::Name("Done"));
}

// Without a "length" the latest time of all keys and events counts. In the first clip the key at
// 1.5 beats the event at 1; the second has no curves, so its event at 3 decides alone.
TEST(AnimationClipTest, LengthDefaultsToTheLastKeyOrEvent) {
  const auto byKey = AnimationClip::FromJson(R"({"name": "A", "curves": [{"property": "localScale.z",
      "keys": [[0, 1], [1.5, 2]]}], "events": [{"time": 1, "functionName": "F"}]})");
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byKey->length(), 1.5f);
  const auto byEvent = AnimationClip::FromJson(R"({"name": "B", "events": [{"time": 3, "functionName": "F"}]})");
  ASSERT_NE(byEvent, nullptr);
  EXPECT_EQ(byEvent->length(), 3.0f);
}

TEST(AnimationClipTest, TextThatIsNoObjectMakesNoClip) {
  LogCapture log;
  EXPECT_EQ(AnimationClip::FromJson("[1, 2]"), nullptr);
  EXPECT_EQ(AnimationClip::FromJson("{\"name\": "), nullptr);
  // One error per rejected text: the first is valid JSON but an array, the second breaks off
  // before its value.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimationClip.FromJson(): the text is not a JSON object; no clip was made"));
}

// One broken clip and what must come of it. The counts are the entries that remain after parsing,
// so a row that leaves them at 0 expects its bad entry to be gone.
struct BadEntryCase {
  const char* name;
  const char* json;  // a clip named "C" with one bad part
  const char* line;  // the warning it gives
  std::size_t curves = 0;
  std::size_t events = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadEntryCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const BadEntryCase& c, std::ostream* os) { *os << c.name; }

// The index in a message is the entry's position in its JSON array, 0 in these rows. A defect does
// not always cost the entry: "SomeBadKeys" loses [1, "a"] and {} but keeps its curve with the key
// [0, 1], and "NegativeLength" keeps its event, whose time 1 becomes the length. "UnknownWrapMode"
// and "NoName" concern the clip itself, which is still made. The names double as test names, so
// they must be unique and made of letters, digits or underscores.
const BadEntryCase kBadEntries[] = {
    {"CurveWithoutProperty", R"({"name": "C", "curves": [{"keys": [[0, 1]]}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has no \"property\"; skipped"},
    {"CurveWithoutKeys", R"({"name": "C", "curves": [{"property": "localPosition.x"}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has no \"keys\" array; skipped"},
    {"CurveWithOnlyBadKeys", R"({"name": "C", "curves": [{"property": "localPosition.x", "keys": [[0], "x"]}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has no usable key; skipped"},
    {"SomeBadKeys", R"({"name": "C", "curves": [{"property": "localPosition.x", "keys": [[0, 1], [1, "a"], {}]}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has 2 keys that are not a time and a value; they were skipped", 1},
    {"UnknownInterpolation",
     R"({"name": "C", "curves": [{"property": "localPosition.x", "interpolation": "cubic", "keys": [[0, 1]]}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has an \"interpolation\" other than \"linear\", \"constant\" or "
     "\"hermite\"; skipped"},
    {"UnknownPostWrap",
     R"({"name": "C", "curves": [{"property": "localPosition.x", "postWrapMode": 3, "keys": [[0, 1]]}]})",
     "AnimationClip.FromJson(): clip \"C\" curve 0 has an unknown \"postWrapMode\"; skipped"},
    {"EventWithoutFunction", R"({"name": "C", "events": [{"time": 1}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 has no \"functionName\"; skipped"},
    {"EventAtNegativeTime", R"({"name": "C", "events": [{"time": -1, "functionName": "F"}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 has no \"time\" of 0 or more; skipped"},
    {"EventWithTwoParameters",
     R"({"name": "C", "events": [{"time": 1, "functionName": "F", "intParameter": 1, "floatParameter": 2}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 has more than one parameter; skipped"},
    {"EventWithFractionalInt", R"({"name": "C", "events": [{"time": 1, "functionName": "F", "intParameter": 1.5}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 has an \"intParameter\" that is not a 32-bit integer; skipped"},
    {"EventWithUnknownObject",
     R"({"name": "C", "events": [{"time": 1, "functionName": "F", "objectReferenceParameter": "Nobody"}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 names an \"objectReferenceParameter\" that was not found; skipped"},
    {"EventWithBadOptions",
     R"({"name": "C", "events": [{"time": 1, "functionName": "F", "messageOptions": "Maybe"}]})",
     "AnimationClip.FromJson(): clip \"C\" event 0 has a \"messageOptions\" other than \"RequireReceiver\" or "
     "\"DontRequireReceiver\"; skipped"},
    {"UnknownWrapMode", R"({"name": "C", "wrapMode": "Sometimes"})",
     "AnimationClip.FromJson(): clip \"C\" has an unknown \"wrapMode\"; kept Default"},
    {"NegativeLength", R"({"name": "C", "length": -2, "events": [{"time": 1, "functionName": "F"}]})",
     "AnimationClip.FromJson(): clip \"C\" has a \"length\" that is not a number of 0 or more; kept 1 (its last key "
     "or event)",
     0, 1},
    {"NoName", R"({"curves": []})", "AnimationClip.FromJson(): the clip has no \"name\"; it is named \"\""},
};

class AnimationClipBadEntryTest : public testing::TestWithParam<BadEntryCase> {};

// A bad part must not cost the whole clip, so the pointer is checked first and the counts of what
// is left afterwards.
TEST_P(AnimationClipBadEntryTest, IsLoggedAndSkippedKeepingTheRest) {
  const BadEntryCase& c = GetParam();
  LogCapture log;
  const auto clip = AnimationClip::FromJson(c.json);
  ASSERT_NE(clip, nullptr);
  // On failure the first captured line is printed. The empty() check is needed because indexing an
  // empty list of lines is undefined.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line)) << (log.Lines().empty() ? "no line" : log.Lines()[0].text);
  EXPECT_EQ(clip->curves().size(), c.curves);
  EXPECT_EQ(clip->events().size(), c.events);
}

INSTANTIATE_TEST_SUITE_P(Entries, AnimationClipBadEntryTest, testing::ValuesIn(kBadEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// FromJson knows objects only by name, so the caller passes a function that turns a name into an
// object. The row "EventWithUnknownObject" above passes none, and its event is skipped.
TEST(AnimationClipTest, ObjectParametersComeThroughTheResolver) {
  engine::World world;
  // The target has to exist before the clip is parsed, because the name is looked up while
  // FromJson runs.
  engine::GameObject* target = world.CreateGameObject("Target");
  const auto clip = AnimationClip::FromJson(
      R"({"name": "C", "events": [{"time": 1, "functionName": "Aim", "objectReferenceParameter": "Target"}]})",
      [&](std::string_view name) -> engine::Object* { return world.Find(name); });
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->EventArgument(0).AsObject(), target);
}

// Path, type and property together identify a binding. A second SetCurve with the same three
// overwrites the curve instead of adding one.
TEST(AnimationClipTest, SetCurveReplacesTheSameBindingAndAnEmptyCurveRemovesIt) {
  AnimationClip clip("C");
  clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
  // Taken between the two calls, so the later comparison sees just the replacement. Only
  // inequality is checked; the numbers themselves carry no promise.
  const auto revision = clip.revision();
  clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 5, 2, 5));
  ASSERT_EQ(clip.curves().size(), 1u);
  // The new curve is flat at 5, while the replaced one would read 0.5 here.
  EXPECT_EQ(clip.curves()[0].curve.Evaluate(0.5f), 5.0f);
  EXPECT_EQ(clip.length(), 2.0f) << "extended to the new curve's last key";
  EXPECT_NE(clip.revision(), revision) << "animations must re-bind";
  // A default-constructed curve has no keys, and SetCurve takes that as a request to remove the
  // binding.
  clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve());
  EXPECT_TRUE(clip.empty());
  EXPECT_EQ(clip.length(), 2.0f) << "removing a curve keeps the length";
}

// Property names of a Transform are checked when the curve is set, so a wrong one is reported
// there and leaves the clip empty.
TEST(AnimationClipTest, ATransformPropertyThatIsNoChannelIsRefused) {
  AnimationClip clip("C");
  LogCapture log;
  clip.SetCurve("", "Transform", "localPosition.w", AnimationCurve::Linear(0, 0, 1, 1));
  clip.SetCurve("", "Transform", "position.x", AnimationCurve::Linear(0, 0, 1, 1));
  EXPECT_TRUE(clip.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "AnimationClip.SetCurve(): \"localPosition.w\" is no Transform property; clip \"C\" ignored "
                           "the curve"));
  // One error for each refused call; the text of the first is checked above.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(AnimationClipTest, AddEventKeepsTimeOrderAndRefusesNamelessEvents) {
  AnimationClip clip("C");
  clip.AddEvent(AnimationEvent{.time = 0.5f, .functionName = "B"});
  clip.AddEvent(AnimationEvent{.time = 0.25f, .functionName = "A"});
  clip.AddEvent(AnimationEvent{.time = 0.5f, .functionName = "C"});
  LogCapture log;
  // Each of these two breaks one condition: the first has a finite time but an empty function
  // name, the second a name but a NaN time. NaN compares false with every number, so it has no
  // place in a sorted list.
  clip.AddEvent(AnimationEvent{.time = 0.1f});
  clip.AddEvent(AnimationEvent{.time = std::nanf(""), .functionName = "D"});
  ASSERT_EQ(clip.events().size(), 3u);
  EXPECT_EQ(clip.events()[0].functionName, "A");
  EXPECT_EQ(clip.events()[1].functionName, "B");
  EXPECT_EQ(clip.events()[2].functionName, "C");
  // The method name must move along with its event, so it is read at the last index after an
  // insertion has shifted the list.
  EXPECT_EQ(clip.EventMethod(2), engine::Name("C"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "AnimationClip.AddEvent(): an event needs a finite time and a function name; clip \"C\" "
                           "skipped it"));
}

}  // namespace
