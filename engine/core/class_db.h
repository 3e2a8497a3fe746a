#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/core/name.h"
#include "engine/core/object.h"
#include "engine/core/type_desc.h"
#include "engine/core/value.h"

namespace engine {

class Component;
class GameObject;
template <typename T>
class ClassBuilder;

// Outcome of a call by name; calls never throw.
enum class CallStatus : std::uint8_t { Ok, NoSuchMethod, WrongArguments };

class EnumInfo {
 public:
  struct Entry {
    std::string name;
    std::int32_t value = 0;
  };
  EnumInfo(std::string name, std::vector<Entry> entries) : name_(std::move(name)), entries_(std::move(entries)) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] bool IsDefined(std::int32_t value) const;
  // The declared name of a value, or "" when the type has no such value.
  [[nodiscard]] std::string_view NameOf(std::int32_t value) const;
  [[nodiscard]] bool Parse(std::string_view name, std::int32_t* out) const;
  // The first declared value (0 for an empty enum).
  [[nodiscard]] std::int32_t First() const { return entries_.empty() ? 0 : entries_.front().value; }

 private:
  std::string name_;
  std::vector<Entry> entries_;
};

// The values content may give a number field: scene files outside it are logged and skipped, so
// the field keeps the value it had (its default, or its template's).
struct FieldRange {
  double min = 0.0;
  double max = 0.0;
  // True when `min` itself is refused: "above 0", for a count of health or a speed.
  bool aboveMin = false;

  [[nodiscard]] static constexpr FieldRange Between(double low, double high) { return {low, high, false}; }
  [[nodiscard]] static constexpr FieldRange Above(double low, double high) { return {low, high, true}; }
  [[nodiscard]] constexpr bool Holds(double value) const {
    return (aboveMin ? value > min : value >= min) && value <= max;
  }
};

struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  // Address of the field inside an instance of the class that declared it.
  std::function<void*(void* self)> access;
  // Set for number fields whose content values are checked.
  std::optional<FieldRange> range;
};

struct MethodInfo {
  Name name;
  // One description per parameter; null accepts any value (a parameter of type Value).
  std::vector<const TypeDesc*> params;
  bool isPrivate = false;  // callable on its own class only, not through a derived class
  // Converts the arguments and calls; false when they do not fit.
  std::function<bool(void* self, std::span<const Value> args)> invoke;
};

// One reflected C++ type: a component, a game object, an asset or a plain record. Holds the
// fields scene files may set and the methods messages, delayed calls and invokers may call.
class ClassInfo {
 public:
  enum class Category : std::uint8_t { Record, GameObject, Component, Asset };

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Category category() const { return category_; }
  [[nodiscard]] const ClassInfo* base() const { return baseFn_ ? baseFn_() : nullptr; }
  [[nodiscard]] bool IsA(const ClassInfo& other) const;
  [[nodiscard]] bool IsAbstract() const { return !create_ && !createRecord_; }
  // The hooks a behaviour class overrides; every hook for a class whose type the table never saw.
  [[nodiscard]] HookSet hooks() const { return hooks_; }

  // Fields declared by this class alone, in registration order.
  [[nodiscard]] const std::vector<FieldInfo>& ownFields() const { return fields_; }
  // Visits every field of an instance, base classes first. `self` points to an instance of this class.
  void ForEachField(void* self, const std::function<void(const FieldInfo&, void* field)>& visit) const;
  void ForEachField(Object* object, const std::function<void(const FieldInfo&, void* field)>& visit) const {
    ForEachField(SelfOf(object), visit);
  }
  // Finds a field by name through the bases, with the address of that field in `self`.
  [[nodiscard]] const FieldInfo* FindField(std::string_view name, void* self, void** fieldOut) const;
  // The address of an object of this class as its own type (for field access).
  [[nodiscard]] void* SelfOf(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }
  // As SelfOf, for an object whose class is known to be this class or one derived from it: the
  // table mirrors the C++ bases (each registration checks its base), so a plain downcast serves.
  [[nodiscard]] void* SelfOfInstance(Object* object) const;

  [[nodiscard]] std::unique_ptr<Object> CreateObject() const { return create_ ? create_() : nullptr; }
  // Records: a default instance, owned by the caller and freed with DestroyRecord.
  [[nodiscard]] void* CreateRecord() const { return createRecord_ ? createRecord_() : nullptr; }
  void DestroyRecord(void* record) const {
    if (destroyRecord_) destroyRecord_(record);
  }

  // A method this class can call by a name, with the class that declared it.
  struct Overload {
    const MethodInfo* method = nullptr;
    const ClassInfo* declaring = nullptr;
  };
  // Every method of that name callable on this class, most derived class first, each class's in
  // registration order. Resolved once per class and name, and again after any registration.
  [[nodiscard]] std::span<const Overload> Overloads(Name name) const;
  // The best method of that name for the arguments, searching the bases; null if none fits.
  // `status` tells a missing name from arguments that fit no overload.
  [[nodiscard]] const MethodInfo* FindMethod(Name name, std::span<const Value> args, CallStatus* status,
                                             const ClassInfo** declaring = nullptr) const;
  [[nodiscard]] bool HasMethod(Name name) const;
  // Calls a method of `object` (an instance of this class) by name.
  CallStatus Call(Object* object, Name name, std::span<const Value> args) const;
  CallStatus CallRecord(void* self, Name name, std::span<const Value> args) const;

  // Converts between this class's view of an object and its base's (single inheritance: usually
  // the same address).
  [[nodiscard]] void* ToBase(void* self) const { return toBase_ ? toBase_(self) : self; }

 private:
  friend class ClassDB;
  template <typename T>
  friend class ClassBuilder;

  std::string name_;
  Category category_ = Category::Record;
  const ClassInfo* (*baseFn_)() = nullptr;
  std::vector<FieldInfo> fields_;
  std::unordered_map<Name, std::vector<MethodInfo>> methods_;
  std::unique_ptr<Object> (*create_)() = nullptr;
  void* (*createRecord_)() = nullptr;
  void (*destroyRecord_)(void*) = nullptr;
  void* (*fromObject_)(Object*) = nullptr;
  void* (*downcast_)(Object*) = nullptr;
  void* (*toBase_)(void*) = nullptr;
  const void* key_ = nullptr;
  bool bare_ = false;  // made by Ensure; a later registration of the type takes it over
  HookSet hooks_ = HookSet::All();
  mutable std::unordered_map<Name, std::vector<Overload>> overloads_;
  mutable std::uint64_t overloadsEpoch_ = 0;  // the registration count the resolved names hold for
  // The name resolved last: a class is usually sent the same name many times running.
  mutable Name lastName_;
  mutable const std::vector<Overload>* lastOverloads_ = nullptr;
};

namespace detail {

template <typename P>
struct ArgHolder {
  using D = std::remove_cvref_t<P>;

  // Which description the class table shows for this parameter (null accepts any value).
  static const TypeDesc* Desc() {
    if constexpr (std::is_same_v<D, Value>) {
      return nullptr;
    } else if constexpr (std::is_pointer_v<D>) {
      using T = std::remove_cv_t<std::remove_pointer_t<D>>;
      if constexpr (std::is_base_of_v<Object, T>) {
        return &TypeOf<Ref<T>>();
      } else {
        return &TypeOf<T>();
      }
    } else {
      return &TypeOf<D>();
    }
  }

  bool Load(const Value& v) {
    if constexpr (std::is_same_v<D, Value>) {
      value = &v;
      return true;
    } else if constexpr (std::is_pointer_v<D>) {
      using T = std::remove_cv_t<std::remove_pointer_t<D>>;
      if constexpr (std::is_base_of_v<Object, T>) {
        if (v.IsNone()) {
          value = nullptr;
          return true;
        }
        if (v.kind() != Value::Kind::Object) return false;
        Object* o = v.AsObject();
        value = o ? dynamic_cast<T*>(o) : nullptr;
        return o == nullptr || value != nullptr;
      } else {
        if (v.kind() != Value::Kind::Record || v.AsRecord().type != &TypeOf<T>()) return false;
        value = static_cast<T*>(v.AsRecord().data);
        return true;
      }
    } else if constexpr (kIsRecord<D>) {
      if (v.kind() != Value::Kind::Record || v.AsRecord().type != &TypeOf<D>()) return false;
      value = static_cast<D*>(v.AsRecord().data);
      return true;
    } else {
      return TypeOf<D>().set(&value, v);
    }
  }

  decltype(auto) Get() {
    if constexpr (std::is_same_v<D, Value>) {
      return *value;
    } else if constexpr (std::is_pointer_v<D>) {
      return value;
    } else if constexpr (kIsRecord<D>) {
      return static_cast<P>(*value);
    } else {
      return static_cast<D&>(value);
    }
  }

  using Storage = std::conditional_t<std::is_same_v<D, Value>, const Value*,
                                     std::conditional_t<std::is_pointer_v<D>, D,
                                                        std::conditional_t<kIsRecord<D>, D*, D>>>;
  Storage value{};
};

template <typename T, typename F, typename... P, std::size_t... I>
bool CallWith(F fn, T* self, std::span<const Value> args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(P)) return false;
  std::tuple<ArgHolder<P>...> holders;
  const bool fits = (std::get<I>(holders).Load(args[I]) && ... && true);
  if (!fits) return false;
  (self->*fn)(std::get<I>(holders).Get()...);
  return true;
}

template <typename T, typename R, typename... P>
MethodInfo MakeMethod(Name name, R (T::*fn)(P...)) {
  MethodInfo m;
  m.name = name;
  m.params = {ArgHolder<P>::Desc()...};
  m.invoke = [fn](void* self, std::span<const Value> args) {
    return CallWith<T, decltype(fn), P...>(fn, static_cast<T*>(self), args, std::index_sequence_for<P...>{});
  };
  return m;
}

template <typename T, typename R, typename... P>
MethodInfo MakeMethod(Name name, R (T::*fn)(P...) const) {
  MethodInfo m;
  m.name = name;
  m.params = {ArgHolder<P>::Desc()...};
  m.invoke = [fn](void* self, std::span<const Value> args) {
    return CallWith<T, decltype(fn), P...>(fn, static_cast<T*>(self), args, std::index_sequence_for<P...>{});
  };
  return m;
}

}  // namespace detail

// The class table. Each class registers once, in one static function of its own source, called
// from its folder's registration list. Registration checks itself: a second class under a name,
// a field registered twice or a method overload with the same parameters is logged and skipped.
class ClassDB {
 public:
  template <typename T, typename Base = void>
  static ClassBuilder<T> Class(std::string_view name);
  template <typename T>
  static ClassBuilder<T> Record(std::string_view name);
  template <typename E>
  static void Enum(std::string_view name, std::initializer_list<std::pair<const char*, E>> values);

  [[nodiscard]] static const ClassInfo* Find(std::string_view name);
  [[nodiscard]] static const EnumInfo* FindEnum(std::string_view name);
  template <typename T>
  [[nodiscard]] static const ClassInfo* Of() {
    return ClassOfOrNull<T>();
  }
  // The class of T, registering a bare entry (no fields or methods) if T never registered.
  template <typename T>
  static const ClassInfo& Ensure();

  // Internal: used by the builders.
  static ClassInfo* Add(std::string_view name, ClassInfo::Category category, const void* key);
  static void AddEnum(std::string_view name, std::vector<EnumInfo::Entry> entries, const void* key);
  static std::string Demangle(const char* mangled);
  static void MarkBare(const ClassInfo* info);
};

template <typename T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo* info) : info_(info) {}

  // A field of T or of one of its bases.
  template <typename M, typename C>
  ClassBuilder& Field(std::string_view name, M C::*member) {
    return AddField(name, member, std::nullopt);
  }
  // A number field whose scene-file values must lie in `range`.
  template <typename M, typename C>
  ClassBuilder& Field(std::string_view name, M C::*member, FieldRange range) {
    static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>, "a range is for number fields");
    return AddField(name, member, range);
  }

  template <typename F>
  ClassBuilder& Method(Name name, F fn) {
    return AddMethod(detail::MakeMethod(name, fn), false);
  }
  // A method a derived class cannot call by name.
  template <typename F>
  ClassBuilder& PrivateMethod(Name name, F fn) {
    return AddMethod(detail::MakeMethod(name, fn), true);
  }

  [[nodiscard]] const ClassInfo* info() const { return info_; }

 private:
  template <typename M, typename C>
  ClassBuilder& AddField(std::string_view name, M C::*member, std::optional<FieldRange> range) {
    static_assert(std::is_base_of_v<C, T>);
    if (!info_) return *this;
    if (FindOwnField(name)) {
      LogDuplicate("field", name);
      return *this;
    }
    info_->fields_.push_back(FieldInfo{std::string(name), &TypeOf<M>(),
                                       [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); },
                                       range});
    return *this;
  }
  ClassBuilder& AddMethod(MethodInfo m, bool isPrivate);
  [[nodiscard]] bool FindOwnField(std::string_view name) const {
    for (const auto& f : info_->fields_)
      if (f.name == name) return true;
    return false;
  }
  void LogDuplicate(const char* what, std::string_view name) const;
  ClassInfo* info_;
};

namespace detail {
void LogDuplicateMember(const std::string& cls, const char* what, std::string_view name);
bool SameParams(const MethodInfo& a, const MethodInfo& b);
// Counts registrations, so names resolved before one are resolved again.
void NoteRegistration();
}  // namespace detail

template <typename T>
ClassBuilder<T>& ClassBuilder<T>::AddMethod(MethodInfo m, bool isPrivate) {
  if (!info_) return *this;
  auto& overloads = info_->methods_[m.name];
  for (const auto& other : overloads) {
    if (detail::SameParams(other, m)) {
      LogDuplicate("method", m.name.str());
      return *this;
    }
  }
  m.isPrivate = isPrivate;
  overloads.push_back(std::move(m));
  detail::NoteRegistration();
  return *this;
}

template <typename T>
void ClassBuilder<T>::LogDuplicate(const char* what, std::string_view name) const {
  detail::LogDuplicateMember(info_->name_, what, name);
}

template <typename T>
const ClassInfo* ClassOfOrNull() {
  return detail::ClassInfoFor(&detail::TypeKey<std::remove_cv_t<T>>::key);
}

template <typename T, typename Base>
ClassBuilder<T> ClassDB::Class(std::string_view name) {
  ClassInfo::Category category = ClassInfo::Category::Record;
  if constexpr (std::is_base_of_v<Component, T>) {
    category = ClassInfo::Category::Component;
  } else if constexpr (std::is_base_of_v<GameObject, T>) {
    category = ClassInfo::Category::GameObject;
  } else if constexpr (std::is_base_of_v<Object, T>) {
    category = ClassInfo::Category::Asset;
  }
  ClassInfo* info = Add(name, category, &detail::TypeKey<T>::key);
  if (!info) return ClassBuilder<T>(nullptr);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    info->baseFn_ = [] { return ClassOfOrNull<Base>(); };
    info->toBase_ = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
  }
  if constexpr (std::is_base_of_v<class Behaviour, T>) info->hooks_ = HooksDeclaredBy<T>();
  if constexpr (std::is_base_of_v<Object, T>) {
    info->fromObject_ = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (requires(Object* o) { static_cast<T*>(o); }) {
      info->downcast_ = [](Object* o) -> void* { return static_cast<T*>(o); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->create_ = [] { return std::unique_ptr<Object>(new T()); };
    }
  } else {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->createRecord_ = []() -> void* { return new T(); };
      info->destroyRecord_ = [](void* p) { delete static_cast<T*>(p); };
    }
  }
  return ClassBuilder<T>(info);
}

template <typename T>
ClassBuilder<T> ClassDB::Record(std::string_view name) {
  static_assert(!std::is_base_of_v<Object, T>, "records are plain types");
  return Class<T>(name);
}

template <typename E>
void ClassDB::Enum(std::string_view name, std::initializer_list<std::pair<const char*, E>> values) {
  std::vector<EnumInfo::Entry> entries;
  for (const auto& [n, v] : values) entries.push_back({n, static_cast<std::int32_t>(v)});
  AddEnum(name, std::move(entries), &detail::TypeKey<E>::key);
}

template <typename T>
const ClassInfo& ClassDB::Ensure() {
  if (const ClassInfo* c = ClassOfOrNull<T>()) return *c;
  // The short name, or the full one when another class has the short name.
  std::string name = Demangle(typeid(T).name());
  if (auto colon = name.rfind("::"); colon != std::string::npos && !Find(name.substr(colon + 2))) {
    name = name.substr(colon + 2);
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    using Base = std::conditional_t<std::is_base_of_v<class Behaviour, T>, class Behaviour, Component>;
    if constexpr (std::is_same_v<T, Base>) {
      Class<T>(name);
    } else {
      Class<T, Base>(name);
    }
  } else {
    Class<T>(name);
  }
  MarkBare(ClassOfOrNull<T>());
  return *ClassOfOrNull<T>();
}

}  // namespace engine
