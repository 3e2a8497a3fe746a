#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"
#include "engine/core/type_desc.h"
#include "engine/core/value.h"

namespace engine {
class Component;
class EnumInfo;
class GameObject;
}  // namespace engine

namespace game {

// An event whose receivers are set up in scene data: listeners, each naming a target object
// (directly or by unique tag), a component type on it, a method by name and fixed typed arguments.
// Firing calls each listener's method through the class table. Every failure is logged and the
// next listener still runs.
class Invoker {
 public:
  // One argument of a listener's call.
  class Parameter {
   public:
    enum class ParameterType : std::int32_t {
      None = 0, Bool = 1, Int = 2, Float = 3, String = 4, Vector2 = 5, Vector4 = 6, Object = 7, Enum = 8
    };

    ParameterType paramType = ParameterType::None;
    bool boolParam = false;
    std::int32_t intParam = 0;  // also the value of an Enum argument
    float floatParam = 0.0f;
    std::string stringParam;
    engine::Vector2 vector2Param{0.0f};
    engine::Vector4 vector4Param{0.0f};
    engine::Ref<engine::Object> objectReferenceParam;
    // Full name of the enum type of an Enum argument.
    std::string enumTypeName;
    std::string objectReferenceParamTypeName = "Object";
    bool objectReferenceParamTypeSet = false;

    [[nodiscard]] ParameterType parameterType() const { return paramType; }
    void SetParameterType(ParameterType type) { paramType = type; }
    // Each write stores the value and makes it the argument's kind.
    [[nodiscard]] bool boolParameter() const { return boolParam; }
    void SetBoolParameter(bool value);
    [[nodiscard]] std::int32_t intParameter() const { return intParam; }
    void SetIntParameter(std::int32_t value);
    [[nodiscard]] float floatParameter() const { return floatParam; }
    void SetFloatParameter(float value);
    [[nodiscard]] const std::string& stringParameter() const { return stringParam; }
    void SetStringParameter(std::string value);
    [[nodiscard]] engine::Vector2 vector2Parameter() const { return vector2Param; }
    void SetVector2Parameter(const engine::Vector2& value);
    [[nodiscard]] engine::Vector4 vector4Parameter() const { return vector4Param; }
    void SetVector4Parameter(const engine::Vector4& value);
    [[nodiscard]] engine::Object* objectReferenceParameter() const { return objectReferenceParam.Get(); }
    void SetObjectReferenceParameter(const engine::Object* value);
    [[nodiscard]] const std::string& objectReferenceParameterTypeName() const { return objectReferenceParamTypeName; }
    void SetObjectReferenceParameterTypeName(std::string name) { objectReferenceParamTypeName = std::move(name); }
    [[nodiscard]] bool objectReferenceParameterTypeSet() const { return objectReferenceParamTypeSet; }
    void SetObjectReferenceParameterTypeSet(bool set) { objectReferenceParamTypeSet = set; }

    void SetEnumParameter(engine::EnumValue enumValue);
    template <typename E>
      requires std::is_enum_v<E>
    void SetEnumParameter(E enumValue) {
      SetEnumParameter(engine::Value::FromEnum(enumValue).AsEnum());
    }
    [[nodiscard]] bool IsEnumParameterSet(engine::EnumValue enumValue) const;
    // The value intParam of the enum type named by enumTypeName (else of `fallBackType`), or the
    // type's first declared value when it defines no such value. None, with an error logged, when
    // there is no type.
    [[nodiscard]] engine::Value GetEnumParameter(std::string_view debugName) const;
    [[nodiscard]] engine::Value GetEnumParameter(std::string_view debugName, const engine::EnumInfo* fallBackType) const;
  };

  // One receiver of the event.
  class Listener {
   public:
    // The target, set in the scene or resolved from listenerTag.
    engine::Ref<engine::GameObject> listener;
    std::string listenerTag;
    // The target's component that receives the call; resolved from subListenerTypeName.
    engine::Ref<engine::Component> subListener;
    std::string subListenerTypeName;
    // The method's display name, for log lines.
    std::string methodName;
    // The name it is called by.
    std::string methodNameSimple;
    // Read and written through parameters(); a write marks the prepared arguments stale.
    std::vector<Parameter> internal_parameters;
    // The arguments prepared for the call, reused until parameters are written again.
    std::vector<engine::Value> internalInvokeParameters;
    bool parametersDirty = true;

    [[nodiscard]] const std::vector<Parameter>& parameters() const { return internal_parameters; }
    void SetParameters(std::vector<Parameter> parameters);

    // Resolves the target by its tag when it is not set; answers an error text, or "".
    std::string InitialiseListener(std::string_view invokerName);
    // Resolves the target (logging a failure) and then its component by type name.
    void InitialiseSubListener(std::string_view invokerName);
    // Prepares the arguments when they are stale.
    void InitialiseParameters(std::string_view invokerName);
    void Fire(std::string_view invokerName, bool debugEvent);
    // The same with the caller's arguments; a failing call is not logged.
    void Fire(std::string_view invokerName, bool debugEvent, std::span<const engine::Value> invokeParameters);

   private:
    // The live target component and its object, or null.
    [[nodiscard]] engine::Component* LiveTarget() const;
    void Call(std::string_view invokerName, engine::Component& target, std::span<const engine::Value> args,
              bool logFailure);

    // methodNameSimple interned, made again whenever the text no longer matches.
    engine::Name method_;
  };

  // Scene data.
  std::string name = "Invoker";
  std::vector<Listener> listeners;
  bool debugInvoker = false;

  // Editor-only.
  bool readOnlyName = false;
  bool inspectorFoldout = false;

  // The listeners have been resolved.
  bool initialised = false;

  Invoker() = default;
  Invoker(std::string newName, bool readOnlyName);
  Invoker(const Invoker&) = default;
  Invoker& operator=(const Invoker&) = default;
  Invoker(Invoker&&) = default;
  Invoker& operator=(Invoker&&) = default;
  virtual ~Invoker() = default;

  // Resolves every listener's target and component and prepares its arguments.
  void InitialiseInvokers();
  void ReinitialiseInvokers();
  virtual void Fire();
  // Resolves first when not yet resolved; `forceDebugEvent` logs every call as debugInvoker does.
  virtual void Fire(bool forceDebugEvent);

  // The value kinds a listener's method may take besides enums and object references (the scene
  // editor's rule for which methods it offers).
  [[nodiscard]] static std::span<const engine::TypeKind> supportedValueTypes();
  // True for no parameters, or when each is a supported value kind, an enum or an object reference.
  [[nodiscard]] static bool ParametersSupported(std::span<const engine::TypeDesc* const> parameters);
};

void RegisterInvokerTypes();

}  // namespace game
