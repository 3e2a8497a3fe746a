/*
 * Checks that an Invoker calls methods by name on other objects, with arguments stored as
 * parameters. Receiver notes each call that reaches it, and the fixture's helpers build listeners
 * aimed at it directly or by tag. The usual path is to fill the listeners, call Fire, which
 * resolves targets and prepares arguments the first time, and then read the receiver's calls and
 * the captured log. Several tests turn on what is kept between fires: resolved targets, failed
 * lookups and prepared arguments. The last part covers enum parameters, the rule for offered
 * methods, and the component form across scene loads.
 */
#include "framework/invoker/invoker.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/invoker/invoker_component.h"
#include "framework/startup/initialisation_controller.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Value;
using engine::Vector2;
using engine::Vector4;
using game::Invoker;
using ParameterType = Invoker::Parameter::ParameterType;

// The values are written out because the tests store them as plain ints: 2 must mean Fog, and 7
// must match none of them.
enum class Weather : int { Sun = 0, Rain = 1, Fog = 2, Snow = 3 };

// Records what reached it by name.
class Receiver : public Behaviour {
 public:
  // Names in the order of arrival, so one comparison checks both that a method ran and that no
  // other did.
  std::vector<std::string> calls;
  // The argument of the latest call, boxed so that one field serves every signature. Ping leaves
  // it alone.
  Value last;

  void Ping() { calls.push_back("Ping"); }
  void TakeBool(bool v) { Took("TakeBool", v); }
  void TakeInt(int v) { Took("TakeInt", v); }
  void TakeFloat(float v) { Took("TakeFloat", v); }
  void TakeString(std::string v) { Took("TakeString", v); }
  void TakeVector2(Vector2 v) { Took("TakeVector2", v); }
  void TakeVector4(Vector4 v) { Took("TakeVector4", v); }
  void TakeObject(GameObject* v) { Took("TakeObject", v); }
  // Boxed together with its enum type, so it compares equal only to a value made the same way.
  void TakeWeather(Weather v) { Took("TakeWeather", Value::FromEnum(v)); }
  // Folds both arguments into one float, as only one value is kept.
  void TakePair(int a, float b) { Took("TakePair", static_cast<float>(a) + b); }

 private:
  void Took(const char* name, Value v) {
    calls.emplace_back(name);
    last = std::move(v);
  }
};

// A second component type on the same objects, to check the lookup by type name.
class Bystander : public Behaviour {
 public:
  // Has to stay 0 when a listener names the receiver's type, although this class offers a Ping as
  // well.
  int pings = 0;
  void Ping() { ++pings; }
};

void RegisterReceivers() {
  // Every fixture constructor calls this, but the class registry outlives the single test, so the
  // registration is done once per process.
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ClassDB;
  ClassDB::Enum<Weather>("InvokerTest.Weather",
                         {{"Sun", Weather::Sun}, {"Rain", Weather::Rain}, {"Fog", Weather::Fog}, {"Snow", Weather::Snow}});
  // The registered names are the ones that listeners and the expected log lines use, and not the
  // C++ class names.
  ClassDB::Class<Receiver, Behaviour>("InvokerTestReceiver")
      .Method("Ping", &Receiver::Ping)
      .Method("TakeBool", &Receiver::TakeBool)
      .Method("TakeInt", &Receiver::TakeInt)
      .Method("TakeFloat", &Receiver::TakeFloat)
      .Method("TakeString", &Receiver::TakeString)
      .Method("TakeVector2", &Receiver::TakeVector2)
      .Method("TakeVector4", &Receiver::TakeVector4)
      .Method("TakeObject", &Receiver::TakeObject)
      .Method("TakeWeather", &Receiver::TakeWeather)
      .Method("TakePair", &Receiver::TakePair);
  ClassDB::Class<Bystander, Behaviour>("InvokerTestBystander").Method("Ping", &Bystander::Ping);
}

struct InvokerTest : testing::Test {
  InvokerTest() {
    game::RegisterGameTypes();
    RegisterReceivers();
    // Nowhere is left out on purpose, so that one test can tell an undefined tag from a defined
    // tag that no object carries.
    world.SetDefinedTags({"Untagged", "Door", "Light"});
  }

  // Creates an object with both component types and returns its Receiver; the object is reached
  // through gameObject(). Without a tag argument the object keeps its default tag.
  Receiver* Target(const char* name, const char* tag = nullptr) {
    GameObject* g = world.CreateGameObject(name);
    if (tag) g->SetTag(tag);
    // Added before the Receiver, so a lookup that just took the first component with a Ping would
    // hit this one and fail the test.
    g->AddComponent<Bystander>();
    return g->AddComponent<Receiver>();
  }

  // A listener with a component type and a method but no target yet. To and ToTag build on it and
  // add the object or the tag.
  static Invoker::Listener Calling(const char* method, std::vector<Invoker::Parameter> parameters = {}) {
    Invoker::Listener l;
    l.subListenerTypeName = "InvokerTestReceiver";
    l.methodName = method;
    l.methodNameSimple = method;
    // Goes through the setter, because writing the parameters this way is what makes prepared
    // arguments be built anew.
    l.SetParameters(std::move(parameters));
    return l;
  }
  static Invoker::Listener To(Receiver* r, const char* method, std::vector<Invoker::Parameter> parameters = {}) {
    Invoker::Listener l = Calling(method, std::move(parameters));
    l.listener = engine::Ref<GameObject>(r->gameObject());
    return l;
  }
  // Leaves the object reference null, so the target has to be found by its tag.
  static Invoker::Listener ToTag(const char* tag, const char* method) {
    Invoker::Listener l = Calling(method);
    l.listenerTag = tag;
    return l;
  }

  engine::World world;
};

TEST_F(InvokerTest, ListenersAreCalledInOrderOnTheNamedComponentType) {
  Receiver* a = Target("A");
  Receiver* b = Target("B");
  Invoker invoker("Opened", false);
  invoker.listeners = {To(b, "Ping"), To(a, "Ping")};
  invoker.Fire();
  EXPECT_EQ(a->calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(b->calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(a->gameObject()->GetComponent<Bystander>()->pings, 0) << "only the named component type";
  // Nothing initialised the invoker by hand, so the first Fire must have done it.
  EXPECT_TRUE(invoker.initialised);
}

TEST_F(InvokerTest, ADirectTargetWinsOverTheTag) {
  Receiver* direct = Target("Direct");
  Receiver* tagged = Target("Tagged", "Door");
  Invoker invoker;
  Invoker::Listener l = To(direct, "Ping");
  // Both a direct object and a matching tag are set; the tagged object exists, so only the order
  // of preference keeps it from being called.
  l.listenerTag = "Door";
  invoker.listeners = {l};
  invoker.Fire();
  EXPECT_EQ(direct->calls.size(), 1u);
  EXPECT_TRUE(tagged->calls.empty());
}

TEST_F(InvokerTest, ATaggedTargetIsResolvedOnFirstFire) {
  Receiver* door = Target("Door", "Door");
  Invoker invoker;
  invoker.listeners = {ToTag("Door", "Ping")};
  invoker.Fire();
  EXPECT_EQ(door->calls.size(), 1u);
  // The found object is written back into the listener, so later fires need no search.
  EXPECT_EQ(invoker.listeners[0].listener.Get(), door->gameObject());
}

TEST_F(InvokerTest, AMissingTaggedTargetStaysInertUntilInitialisedAgain) {
  Invoker invoker("Lights", false);
  invoker.listeners = {ToTag("Light", "Ping")};
  LogCapture log;
  // The first Fire finds no object with the tag and logs it. That failed result is kept, which is
  // why creating the lamp below is not enough.
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoker Lights: No object is tagged with the tag Light."));

  Receiver* light = Target("Lamp", "Light");
  invoker.Fire();
  EXPECT_TRUE(light->calls.empty()) << "not looked up again by Fire";
  // Drops the kept result and looks the tag up again; the next Fire then reaches the lamp once.
  invoker.ReinitialiseInvokers();
  invoker.Fire();
  EXPECT_EQ(light->calls.size(), 1u);
}

TEST_F(InvokerTest, AnUndefinedTagIsReported) {
  Invoker invoker("Lights", false);
  invoker.listeners = {ToTag("Nowhere", "Ping")};
  LogCapture log;
  // The tag isn't defined at all, so the message differs from the one for a defined tag without an
  // object.
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoker Lights: No tag exists called Nowhere."));
}

TEST_F(InvokerTest, ADestroyedTargetIsSkippedWithTheDebugWarning) {
  Receiver* a = Target("A");
  Receiver* b = Target("B");
  Invoker invoker("Opened", false);
  invoker.listeners = {To(a, "Ping"), To(b, "Ping")};
  // Resolves both targets while they are alive, so the second Fire meets a target that vanished
  // after it was resolved.
  invoker.Fire();
  world.Destroy(a->gameObject());
  LogCapture log;
  // The argument turns on debug output for this call only. B is called here a second time although
  // A before it is gone.
  invoker.Fire(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invoker Opened: contains a null event listener."));
  EXPECT_EQ(b->calls.size(), 2u);
  log.Clear();
  invoker.Fire();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the warning is a debug line";
}

TEST_F(InvokerTest, AMethodThatDoesNotExistIsLoggedAndTheNextListenerStillRuns) {
  Receiver* a = Target("A");
  Invoker invoker("Opened", false);
  // Two different failures come before a good call: no method of that name, and a method that
  // exists but takes one argument while none is given. Each has its own message.
  invoker.listeners = {To(a, "Vanish"), To(a, "TakeInt", {}), To(a, "Ping")};
  LogCapture log;
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Invoker Opened: Could not invoke Vanish on A's Component InvokerTestReceiver: it has no "
                           "method of that name."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Invoker Opened: Could not invoke TakeInt on A's Component InvokerTestReceiver: no form of "
                           "it takes these 0 parameters."));
  EXPECT_EQ(a->calls, std::vector<std::string>{"Ping"});
}

// Sets only the kind and leaves the value and the enum type name unset, to build incomplete
// parameters. The typed setters need no such call, as they set the kind themselves.
Invoker::Parameter Param(ParameterType type) {
  Invoker::Parameter p;
  p.SetParameterType(type);
  return p;
}

struct ArgumentCase {
  const char* name;
  const char* method;
  Invoker::Parameter parameter;
  // Not looked at when weather is set.
  Value expected;
  // Enum values are boxed with their type, which registers after the cases are made.
  std::optional<Weather> weather = std::nullopt;
  friend std::ostream& operator<<(std::ostream& os, const ArgumentCase& c) { return os << c.name; }
};

std::vector<ArgumentCase> ArgumentCases() {
  std::vector<ArgumentCase> cases;
  Invoker::Parameter p;
  p.SetBoolParameter(true);
  cases.push_back({"Bool", "TakeBool", p, Value(true)});
  // Starts from a blank parameter each time, so no value of the previous kind is left in it.
  p = {};
  p.SetIntParameter(-7);
  cases.push_back({"Int", "TakeInt", p, Value(-7)});
  p = {};
  p.SetFloatParameter(2.5f);
  cases.push_back({"Float", "TakeFloat", p, Value(2.5f)});
  p = {};
  // An int parameter aimed at a float method: 3 must arrive as 3.0f.
  p.SetIntParameter(3);
  cases.push_back({"IntToAFloatMethod", "TakeFloat", p, Value(3.0f)});
  p = {};
  p.SetStringParameter("open sesame");
  cases.push_back({"String", "TakeString", p, Value("open sesame")});
  p = {};
  p.SetVector2Parameter(Vector2(1, 2));
  cases.push_back({"Vector2", "TakeVector2", p, Value(Vector2(1, 2))});
  p = {};
  p.SetVector4Parameter(Vector4(1, 2, 3, 4));
  cases.push_back({"Vector4", "TakeVector4", p, Value(Vector4(1, 2, 3, 4))});
  p = {};
  p.SetObjectReferenceParameter(nullptr);
  // The cast gives the null pointer an object type, so the expected value is an absent object.
  cases.push_back({"NoObject", "TakeObject", p, Value(static_cast<const engine::Object*>(nullptr))});
  p = Param(ParameterType::Enum);
  p.enumTypeName = "InvokerTest.Weather";
  p.intParam = 2;
  cases.push_back({"Enum", "TakeWeather", p, Value(), Weather::Fog});
  // The parameter isn't reset here, because the enum type name from the case before is still
  // needed. No Weather has the value 7, so Sun, the first one, is expected.
  p.intParam = 7;
  cases.push_back({"EnumOutOfRangeGivesTheFirstValue", "TakeWeather", p, Value(), Weather::Sun});
  return cases;
}

struct InvokerArgumentTest : InvokerTest, testing::WithParamInterface<ArgumentCase> {};

TEST_P(InvokerArgumentTest, EachKindOfArgumentReachesTheMethod) {
  const ArgumentCase& c = GetParam();
  // Made inside the test body, when the fixture has already registered the types.
  Receiver* r = Target("R");
  Invoker invoker;
  invoker.listeners = {To(r, c.method, {c.parameter})};
  LogCapture log;
  invoker.Fire();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  ASSERT_EQ(r->calls, std::vector<std::string>{c.method});
  // Enum cases box their expected value only now, since its type has to be registered first.
  EXPECT_EQ(r->last, c.weather ? Value::FromEnum(*c.weather) : c.expected);
}

// The cases are built when gtest collects the tests, before a fixture exists. Their names become
// test names and have to be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, InvokerArgumentTest, testing::ValuesIn(ArgumentCases()),
                         [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

TEST_F(InvokerTest, AnObjectArgumentNamesItsObject) {
  Receiver* r = Target("R");
  GameObject* crate = world.CreateGameObject("Crate");
  Invoker::Parameter p;
  p.SetObjectReferenceParameter(crate);
  Invoker invoker;
  invoker.listeners = {To(r, "TakeObject", {p})};
  invoker.Fire();
  EXPECT_EQ(r->last.AsObject(), crate);
}

TEST_F(InvokerTest, AnUnsetParameterKindIsLoggedAndLeavesAnEmptyArgument) {
  Receiver* r = Target("R");
  Invoker invoker("Broken", false);
  invoker.listeners = {To(r, "TakeObject", {Param(ParameterType::None)})};
  LogCapture log;
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invoker Broken: ParamertType == None. This means a parameter was not set."));
  // The error does not stop the call: the method runs with an empty argument, which reaches
  // TakeObject as a null pointer.
  EXPECT_EQ(r->calls, std::vector<std::string>{"TakeObject"}) << "an empty argument is no object";
}

TEST_F(InvokerTest, AnEnumWithoutItsTypeIsLogged) {
  Receiver* r = Target("R");
  Invoker invoker("Weather", false);
  Invoker::Parameter p = Param(ParameterType::Enum);
  // Unlike an unset kind, an unknown enum type prevents the call: TakeWeather is missing from the
  // calls, and the Ping after it still runs.
  p.enumTypeName = "NoSuchEnum";
  invoker.listeners = {To(r, "TakeWeather", {p}), To(r, "Ping")};
  LogCapture log;
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Enum type not properly serialised on invoker Weather"));
  EXPECT_EQ(r->calls, std::vector<std::string>{"Ping"});
}

TEST_F(InvokerTest, ArgumentsAreKeptUntilTheParametersAreWrittenAgain) {
  Receiver* r = Target("R");
  Invoker::Parameter p;
  p.SetIntParameter(5);
  Invoker invoker;
  invoker.listeners = {To(r, "TakeInt", {p})};
  invoker.Fire();
  ASSERT_EQ(r->last, Value(5));

  // Writes past the setter, so the argument 5 prepared by the first Fire stays in use although the
  // parameter now says 9.
  invoker.listeners[0].internal_parameters[0].SetIntParameter(9);
  invoker.Fire();
  EXPECT_EQ(r->last, Value(5)) << "a changed value alone is not seen";

  std::vector<Invoker::Parameter> changed = invoker.listeners[0].parameters();
  // Hands back the same values; the write itself is what discards the prepared argument, so 9 gets
  // through.
  invoker.listeners[0].SetParameters(changed);
  invoker.Fire();
  EXPECT_EQ(r->last, Value(9));
}

struct DebugLineCase {
  const char* method;
  int arguments;
  // Spelled out for each count because the singular has no s.
  const char* ending;
  friend std::ostream& operator<<(std::ostream& os, const DebugLineCase& c) { return os << c.arguments; }
};

constexpr DebugLineCase kDebugLineCases[] = {
    {"Ping", 0, "with 0 parameters."},
    {"TakeInt", 1, "with 1 parameter."},
    {"TakePair", 2, "with 2 parameters."},
};

struct InvokerDebugLineTest : InvokerTest, testing::WithParamInterface<DebugLineCase> {};

TEST_P(InvokerDebugLineTest, TheDebugLineCountsTheArguments) {
  const DebugLineCase& c = GetParam();
  Receiver* r = Target("Switch");
  std::vector<Invoker::Parameter> parameters;
  for (int i = 0; i < c.arguments; ++i) {
    Invoker::Parameter p;
    // An int first and a float after it, which fits TakeInt with one argument and TakePair with
    // two.
    if (i == 0) p.SetIntParameter(1);
    else p.SetFloatParameter(0.5f);
    parameters.push_back(p);
  }
  Invoker invoker("Pressed", false);
  // Debug output switched on in the invoker itself, so a plain Fire() logs the call.
  invoker.debugInvoker = true;
  invoker.listeners = {To(r, c.method, parameters)};
  LogCapture log;
  invoker.Fire();
  EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Invoker Pressed: Invoking ") + c.method +
                                               " on Switch's Component InvokerTestReceiver " + c.ending));
  EXPECT_EQ(r->calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Counts, InvokerDebugLineTest, testing::ValuesIn(kDebugLineCases));

TEST_F(InvokerTest, AComponentTypeTheTargetLacksLeavesTheListenerInert) {
  GameObject* plain = world.CreateGameObject("Plain");
  Invoker invoker("Opened", false);
  Invoker::Listener l = Calling("Ping");
  // The object is alive but has no Receiver; the warning is the same as for a missing object.
  l.listener = engine::Ref<GameObject>(plain);
  invoker.listeners = {l};
  LogCapture log;
  invoker.Fire(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invoker Opened: contains a null event listener."));
}

TEST_F(InvokerTest, CallerArgumentsReplaceThePreparedOnesAndFailuresAreQuiet) {
  Receiver* r = Target("R");
  Invoker::Listener l = To(r, "TakeInt");
  // The listener is fired without an Invoker around it, so the step that Fire on an Invoker does
  // on first use has to be made by hand.
  l.InitialiseSubListener("Direct");
  const Value args[] = {Value(42)};
  // The listener holds no parameters of its own, so TakeInt can be called only because 42 is
  // passed in here.
  l.Fire("Direct", false, args);
  EXPECT_EQ(r->last, Value(42));
  LogCapture log;
  const Value wrong[] = {Value("text")};
  // A text can't go to an int method. With arguments from the caller the failed call leaves no
  // error in the log.
  l.Fire("Direct", false, wrong);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(InvokerTest, EnumParametersRememberTheirTypeAndValue) {
  Invoker::Parameter p;
  // Stores the registered type name next to the number, so the enum can be rebuilt later; Rain is
  // stored as 1.
  p.SetEnumParameter(Weather::Rain);
  EXPECT_EQ(p.parameterType(), ParameterType::Enum);
  EXPECT_EQ(p.enumTypeName, "InvokerTest.Weather");
  EXPECT_EQ(p.intParam, 1);
  EXPECT_TRUE(p.IsEnumParameterSet(Value::FromEnum(Weather::Rain).AsEnum()));
  EXPECT_FALSE(p.IsEnumParameterSet(Value::FromEnum(Weather::Fog).AsEnum()));

  Invoker::Parameter untyped = Param(ParameterType::Enum);
  untyped.intParam = 3;
  const engine::EnumInfo* weather = engine::ClassDB::FindEnum("InvokerTest.Weather");
  // The parameter has no type name, so the type passed in is used and 3 becomes Snow. Without it
  // the result is an empty value and a logged error.
  EXPECT_EQ(untyped.GetEnumParameter("X", weather), Value::FromEnum(Weather::Snow)) << "the fallback type";
  LogCapture log;
  EXPECT_TRUE(untyped.GetEnumParameter("X").IsNone());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Enum type not properly serialised on invoker X"));
}

TEST_F(InvokerTest, TheEditorRuleOffersMethodsOfSupportedParameters) {
  using engine::TypeOf;
  const engine::TypeDesc* values[] = {&TypeOf<bool>(), &TypeOf<int>(), &TypeOf<engine::Vector3>(),
                                      &TypeOf<engine::Color>(), &TypeOf<engine::LayerMask>()};
  const engine::TypeDesc* enumAndObject[] = {&TypeOf<Weather>(), &TypeOf<engine::Ref<GameObject>>()};
  // One unsupported type is enough to rule a method out, although the int beside it is supported.
  const engine::TypeDesc* quaternion[] = {&TypeOf<int>(), &TypeOf<engine::Quaternion>()};
  // A null description means a parameter that takes any value, which isn't offered.
  const engine::TypeDesc* anyValue[] = {nullptr};
  EXPECT_TRUE(Invoker::ParametersSupported(std::span<const engine::TypeDesc* const>()));
  EXPECT_TRUE(Invoker::ParametersSupported(values));
  EXPECT_TRUE(Invoker::ParametersSupported(enumAndObject));
  EXPECT_FALSE(Invoker::ParametersSupported(quaternion));
  EXPECT_FALSE(Invoker::ParametersSupported(anyValue));
  EXPECT_EQ(Invoker::supportedValueTypes().size(), 9u);
}

// The component form resolves its listeners at every post-load phase 1 of its life.
TEST_F(InvokerTest, AnInvokerComponentFindsItsTaggedTargetsAgainAfterEachLoad) {
  // Builds the same content for both scenes, so each load brings a new door with the same tag.
  auto level = [](engine::World& w, const engine::Scene&) {
    w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    GameObject* door = w.CreateGameObject("Door");
    door->SetTag("Door");
    door->AddComponent<Receiver>();
  };
  world.LoadFirstScene({"One", "", 1, engine::LoadSceneMode::Single, level});
  GameObject* holder = world.CreateGameObject("Events");
  // Keeps the component and its listener alive when the second scene replaces the first; only the
  // door is exchanged.
  world.DontDestroyOnLoad(holder);
  auto* events = holder->AddComponent<game::InvokerComponent>();
  events->invoker.listeners = {ToTag("Door", "Ping")};
  world.Step(0.1f);
  events->Fire();
  Receiver* first = world.FindWithTag("Door")->GetComponent<Receiver>();
  EXPECT_EQ(first->calls.size(), 1u);

  world.RequestSceneLoad({"Two", "", 2, engine::LoadSceneMode::Single, level});
  // The load is only requested above; these steps carry it out and let the component resolve its
  // listener again before it fires.
  world.Step(0.1f);
  world.Step(0.1f);
  Receiver* second = world.FindWithTag("Door")->GetComponent<Receiver>();
  ASSERT_NE(second, first);
  LogCapture log;
  events->FireDebug(true);
  // The call reached the new door, so the reference resolved in the first scene was replaced and
  // not kept.
  EXPECT_EQ(second->calls.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Invoker Invoker: Invoking Ping on Door's Component InvokerTestReceiver with 0 parameters."));
}

TEST_F(InvokerTest, AnInvokerMadeInCodeStartsWithTheDefaults) {
  const Invoker plain;
  EXPECT_EQ(plain.name, "Invoker");
  EXPECT_TRUE(plain.listeners.empty());
  // One check for three flags: it passes only if all of them are false.
  EXPECT_FALSE(plain.debugInvoker || plain.readOnlyName || plain.initialised);
  const Invoker named("Named", true);
  EXPECT_EQ(named.name, "Named");
  EXPECT_TRUE(named.readOnlyName);
}

}  // namespace
