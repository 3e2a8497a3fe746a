/*
 * Turns listeners described by text and typed values into method calls. The first Fire resolves
 * each listener's target object and component and converts its parameters into engine values;
 * later firings reuse these and go straight to the call through the target's class table. Three
 * pieces of state steer the reuse: initialised for the whole invoker, parametersDirty for a
 * listener's arguments and method_ for its interned method name. Code that changes targets, tags
 * or type names after the first firing has to call ReinitialiseInvokers, whereas new parameters
 * and method names are picked up by the next call.
 */
#include "framework/invoker/invoker.h"

#include <array>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/name.h"
#include "engine/core/world.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

using engine::Log;
using engine::Value;
using ParameterType = Invoker::Parameter::ParameterType;

// Enum and object reference are left out because ParametersSupported admits them by a test of
// their own.
constexpr std::array kSupportedValueTypes{
    engine::TypeKind::Bool,    engine::TypeKind::Int,     engine::TypeKind::String,
    engine::TypeKind::Float,   engine::TypeKind::Vector2, engine::TypeKind::Vector3,
    engine::TypeKind::Vector4, engine::TypeKind::Color,   engine::TypeKind::LayerMask,
};

const char* ParameterWord(std::size_t count) { return count == 1 ? "parameter" : "parameters"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parameter

void Invoker::Parameter::SetBoolParameter(bool value) {
  // The other value members keep what they held; paramType alone decides which one is passed. A
  // setter cannot reach the listener that owns the parameter, so a change made in place after the
  // arguments were prepared stays unseen until parametersDirty is set.
  boolParam = value;
  paramType = ParameterType::Bool;
}

void Invoker::Parameter::SetIntParameter(std::int32_t value) {
  // Shares its storage with the enum value, so setting an integer overwrites an enum choice made
  // earlier, though enumTypeName remains.
  intParam = value;
  paramType = ParameterType::Int;
}

void Invoker::Parameter::SetFloatParameter(float value) {
  floatParam = value;
  paramType = ParameterType::Float;
}

void Invoker::Parameter::SetStringParameter(std::string value) {
  stringParam = std::move(value);
  paramType = ParameterType::String;
}

void Invoker::Parameter::SetVector2Parameter(const engine::Vector2& value) {
  vector2Param = value;
  paramType = ParameterType::Vector2;
}

void Invoker::Parameter::SetVector4Parameter(const engine::Vector4& value) {
  vector4Param = value;
  paramType = ParameterType::Vector4;
}

void Invoker::Parameter::SetObjectReferenceParameter(const engine::Object* value) {
  objectReferenceParam = engine::Ref<engine::Object>(value);
  paramType = ParameterType::Object;
}

void Invoker::Parameter::SetEnumParameter(engine::EnumValue enumValue) {
  // The type is kept by name and looked up again on reading. A value without a type leaves the
  // name empty, which GetEnumParameter can then only resolve through a fallback type.
  paramType = ParameterType::Enum;
  enumTypeName = enumValue.type ? enumValue.type->name() : std::string();
  intParam = enumValue.value;
}

bool Invoker::Parameter::IsEnumParameterSet(engine::EnumValue enumValue) const {
  // The test for a type comes first so that a typeless value never matches, not even a parameter
  // whose enumTypeName is empty.
  return paramType == ParameterType::Enum && enumValue.type && enumTypeName == enumValue.type->name() &&
         intParam == enumValue.value;
}

Value Invoker::Parameter::GetEnumParameter(std::string_view debugName) const {
  return GetEnumParameter(debugName, nullptr);
}

Value Invoker::Parameter::GetEnumParameter(std::string_view debugName, const engine::EnumInfo* fallBackType) const {
  // The fallback serves only an empty name. A name that ClassDB does not know gives null here even
  // when a fallback was passed, and ends in the error below.
  const engine::EnumInfo* type = enumTypeName.empty() ? fallBackType : engine::ClassDB::FindEnum(enumTypeName);
  if (!type) {
    Log::Error("Enum type not properly serialised on invoker {}", debugName);
    return Value();
  }
  // For an enum declaring 2 and then 5, a stored 5 is passed as it is, while a stored 3 becomes 2.
  const std::int32_t value = type->IsDefined(intParam) ? intParam : type->First();
  return Value(engine::EnumValue{type, value});
}

// ---------------------------------------------------------------------------------------------
// Listener

void Invoker::Listener::SetParameters(std::vector<Parameter> parameters) {
  // Only marks the arguments as stale; they are rebuilt by the next InitialiseParameters, which
  // Fire calls itself if need be.
  internal_parameters = std::move(parameters);
  parametersDirty = true;
}

std::string Invoker::Listener::InitialiseListener(std::string_view invokerName) {
  // A live target wins over the tag, so the tag is looked up only when the target was never set or
  // has been destroyed. Having neither is no error here; Fire mentions it when debugging is on.
  if (Live(listener) || listenerTag.empty()) return "";
  engine::TagStatus status = engine::TagStatus::NotFound;
  engine::GameObject* found = CachedUniqueTagObjectMap::GetObject(listenerTag, &status);
  if (status == engine::TagStatus::UndefinedTag)
    return "Invoker " + std::string(invokerName) + ": No tag exists called " + listenerTag + ".";
  // Stored before the null test, so a tag without an object also clears a reference to a destroyed
  // target.
  listener = engine::Ref<engine::GameObject>(found);
  if (!found) return "Invoker " + std::string(invokerName) + ": No object is tagged with the tag " + listenerTag + ".";
  return "";
}

void Invoker::Listener::InitialiseSubListener(std::string_view invokerName) {
  const std::string error = InitialiseListener(invokerName);
  if (!error.empty()) Log::Error(error);
  const engine::GameObject* target = Live(listener);
  // Without a type name a component assigned directly to subListener is kept. With one, the old
  // reference is dropped before the search, so a failed search leaves no stale component to call.
  if (!target || subListenerTypeName.empty()) return;
  subListener.Reset();
  for (const auto& component : target->components()) {
    // The class name must be equal, so a component of a derived class is not found under its
    // base's name. With several components of the class, the first in the object's order receives
    // the call.
    if (!component->IsDestroyed() && component->GetClass().name() == subListenerTypeName) {
      subListener = engine::Ref<engine::Component>(component.get());
      break;
    }
  }
}

void Invoker::Listener::InitialiseParameters(std::string_view invokerName) {
  // Fresh arguments are left alone, so ReinitialiseInvokers does not rebuild them unless the
  // parameters were replaced.
  if (!parametersDirty) return;
  internalInvokeParameters.clear();
  for (const Parameter& p : internal_parameters) {
    switch (p.paramType) {
      case ParameterType::None:
        // An empty value still goes in to hold the place. Int 3, None, Bool true gives three
        // arguments; skipping the middle one would pass true as the second.
        Log::Error("Invoker {}: ParamertType == None. This means a parameter was not set.", invokerName);
        internalInvokeParameters.emplace_back();
        break;
      case ParameterType::Bool: internalInvokeParameters.emplace_back(p.boolParam); break;
      case ParameterType::Int: internalInvokeParameters.emplace_back(static_cast<int>(p.intParam)); break;
      case ParameterType::Float: internalInvokeParameters.emplace_back(p.floatParam); break;
      case ParameterType::String: internalInvokeParameters.emplace_back(p.stringParam); break;
      case ParameterType::Vector2: internalInvokeParameters.emplace_back(p.vector2Param); break;
      case ParameterType::Vector4: internalInvokeParameters.emplace_back(p.vector4Param); break;
      // Passes the object's id and not a pointer, since the prepared arguments may be reused long
      // after they were built.
      case ParameterType::Object: internalInvokeParameters.emplace_back(p.objectReferenceParam.id()); break;
      // Yields an empty value when the enum type cannot be found, which likewise keeps the later
      // arguments in position.
      case ParameterType::Enum: internalInvokeParameters.push_back(p.GetEnumParameter(invokerName)); break;
    }
  }
  // Cleared only after all parameters are converted, and even if some were reported, so their
  // errors appear once per write and not on every firing.
  parametersDirty = false;
}

// The object is tested as well as the component. Both Fire methods rely on this when they read
// listener->name() for the log without a test of their own.
engine::Component* Invoker::Listener::LiveTarget() const {
  if (!Live(listener)) return nullptr;
  return Live(subListener);
}

void Invoker::Listener::Fire(std::string_view invokerName, bool debugEvent) {
  engine::Component* target = LiveTarget();
  if (!target) {
    if (debugEvent) Log::Warning("Invoker {}: contains a null event listener.", invokerName);
    return;
  }
  // Covers parameters written after the invoker was initialised, and listeners added since then.
  if (parametersDirty) InitialiseParameters(invokerName);
  if (debugEvent) {
    const std::size_t count = internalInvokeParameters.size();
    Log::Info("Invoker {}: Invoking {} on {}'s Component {} with {} {}.", invokerName, methodName,
              listener->name(), target->GetClass().name(), count, ParameterWord(count));
  }
  Call(invokerName, *target, internalInvokeParameters, true);
}

// Leaves the prepared arguments and their stale mark untouched, so a later Fire without arguments
// behaves as before. A missing target is still reported when debugEvent is set.
void Invoker::Listener::Fire(std::string_view invokerName, bool debugEvent,
                             std::span<const Value> invokeParameters) {
  engine::Component* target = LiveTarget();
  if (!target) {
    if (debugEvent) Log::Warning("Invoker {}: contains a null event listener.", invokerName);
    return;
  }
  if (debugEvent) {
    const std::size_t count = invokeParameters.size();
    Log::Info("Invoker {}: Invoking {} on {}'s Component {} with {} {}.", invokerName, methodName,
              listener->name(), target->GetClass().name(), count, ParameterWord(count));
  }
  Call(invokerName, *target, invokeParameters, false);
}

void Invoker::Listener::Call(std::string_view invokerName, engine::Component& target,
                             std::span<const Value> args, bool logFailure) {
  // methodNameSimple is a public field that can change without notice, so the text is compared at
  // each call and interned again only when it differs.
  if (method_.str() != methodNameSimple) method_ = engine::Name(methodNameSimple);
  const engine::ClassInfo& cls = target.GetClass();
  const engine::CallStatus status = cls.Call(&target, method_, args);
  // After a successful call only locals are read. The method may have added listeners to the
  // invoker, which can move this listener to other memory.
  if (status == engine::CallStatus::Ok || !logFailure) return;
  // Tells a wrong name from wrong arguments, because the first is mended in the method name and
  // the second in the parameter list.
  if (status == engine::CallStatus::NoSuchMethod) {
    Log::Error("Invoker {}: Could not invoke {} on {}'s Component {}: it has no method of that name.", invokerName,
               methodNameSimple, target.gameObject()->name(), cls.name());
  } else {
    Log::Error("Invoker {}: Could not invoke {} on {}'s Component {}: no form of it takes these {} {}.", invokerName,
               methodNameSimple, target.gameObject()->name(), cls.name(), args.size(), ParameterWord(args.size()));
  }
}

// ---------------------------------------------------------------------------------------------
// Invoker

Invoker::Invoker(std::string newName, bool readOnly) : name(std::move(newName)), readOnlyName(readOnly) {}

void Invoker::InitialiseInvokers() {
  // Set whatever the outcome below, so a listener whose target was not found is not searched for
  // again by Fire. If the tagged object appears later, ReinitialiseInvokers has to be called.
  initialised = true;
  for (Listener& l : listeners) {
    l.InitialiseSubListener(name);
    l.InitialiseParameters(name);
  }
}

// Looks up components again by type name and lost targets by tag; a target that is still live is
// kept even if its tag text has changed.
void Invoker::ReinitialiseInvokers() {
  initialised = false;
  InitialiseInvokers();
}

// Goes through the virtual overload, so a subclass that overrides only the form with the flag also
// changes this one.
void Invoker::Fire() { Fire(false); }

void Invoker::Fire(bool forceDebugEvent) {
  // Resolution happens once for the whole invoker. A listener added afterwards needs its listener
  // and subListener already set, or it is skipped as having no target; the loop reads the size
  // each round, so one added during a firing runs in that same firing.
  if (!initialised) InitialiseInvokers();
  const bool debug = forceDebugEvent || debugInvoker;
  // By index: a listener's method may add listeners to this invoker.
  for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i].Fire(name, debug);
}

std::span<const engine::TypeKind> Invoker::supportedValueTypes() { return kSupportedValueTypes; }

bool Invoker::ParametersSupported(std::span<const engine::TypeDesc* const> parameters) {
  // Stops at the first type refused: Int, Enum, ObjectRef passes, while Int followed by a null
  // type fails.
  for (const engine::TypeDesc* type : parameters) {
    if (!type) return false;
    if (type->kind == engine::TypeKind::Enum || type->kind == engine::TypeKind::ObjectRef) continue;
    bool supported = false;
    for (engine::TypeKind kind : kSupportedValueTypes) supported = supported || kind == type->kind;
    if (!supported) return false;
  }
  return true;
}

void RegisterInvokerTypes() {
  using engine::ClassDB;
  ClassDB::Enum<ParameterType>("Invoker.Parameter.ParameterType",
                               {{"None", ParameterType::None},
                                {"Bool", ParameterType::Bool},
                                {"Int", ParameterType::Int},
                                {"Float", ParameterType::Float},
                                {"String", ParameterType::String},
                                {"Vector2", ParameterType::Vector2},
                                {"Vector4", ParameterType::Vector4},
                                {"Object", ParameterType::Object},
                                {"Enum", ParameterType::Enum}});
  ClassDB::Record<Invoker::Parameter>("Invoker.Parameter")
      .Field("paramType", &Invoker::Parameter::paramType)
      .Field("boolParam", &Invoker::Parameter::boolParam)
      .Field("intParam", &Invoker::Parameter::intParam)
      .Field("floatParam", &Invoker::Parameter::floatParam)
      .Field("stringParam", &Invoker::Parameter::stringParam)
      .Field("vector2Param", &Invoker::Parameter::vector2Param)
      .Field("vector4Param", &Invoker::Parameter::vector4Param)
      .Field("objectReferenceParam", &Invoker::Parameter::objectReferenceParam)
      .Field("enumTypeName", &Invoker::Parameter::enumTypeName)
      .Field("objectReferenceParamTypeName", &Invoker::Parameter::objectReferenceParamTypeName)
      .Field("objectReferenceParamTypeSet", &Invoker::Parameter::objectReferenceParamTypeSet);
  // The resolved component, prepared arguments and stale mark are not registered. A new listener
  // starts with parametersDirty true, so its arguments are built from the registered parameters
  // before its first call.
  ClassDB::Record<Invoker::Listener>("Invoker.Listener")
      .Field("listener", &Invoker::Listener::listener)
      .Field("listenerTag", &Invoker::Listener::listenerTag)
      .Field("subListenerTypeName", &Invoker::Listener::subListenerTypeName)
      .Field("methodName", &Invoker::Listener::methodName)
      .Field("methodNameSimple", &Invoker::Listener::methodNameSimple)
      .Field("internal_parameters", &Invoker::Listener::internal_parameters);
  // initialised is left out, so an invoker filled from these fields starts unresolved and looks up
  // its targets when first fired.
  ClassDB::Record<Invoker>("Invoker")
      .Field("name", &Invoker::name)
      .Field("listeners", &Invoker::listeners)
      .Field("debugInvoker", &Invoker::debugInvoker);
}

}  // namespace game
