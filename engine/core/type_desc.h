/*
 * Describes C++ types at run time, so that code holding only a void* and a TypeDesc can copy,
 * read, write and walk a field. TypeOf<T>() builds the description on its first call through
 * MakeDesc, which picks the kind and the callbacks from T at compile time. Links to element types,
 * classes and enum tables are functions called when needed, so they can be resolved after the
 * description is made. A pointer passed to a callback must point to a live object of the described
 * type.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

class ClassInfo;
class EnumInfo;
class Object;

enum class TypeKind : std::uint8_t {
  Bool, Int, Float, Double, String, Vector2, Vector3, Vector4, Quaternion, Color, LayerMask,
  OptionalString,  // std::optional<std::string>: absent (a none value, null in a scene file) or a string
  Enum,
  ObjectRef,  // Ref<T> to a game object, component or asset; `target` names T
  Array,      // std::vector<element>
  Record,     // a plain serialisable record; `record` lists its fields
};

// How the class table sees one C++ type: what kind of value it holds and the operations that
// scene files, cloning and reference remapping need. One description per type, made on first use.
struct TypeDesc {
  TypeKind kind = TypeKind::Int;
  const char* cppName = "";
  std::size_t size = 0;

  // Assigns rather than constructs, so dst must already hold an object of the type.
  void (*copy)(void* dst, const void* src) = nullptr;
  // Scalars, enums and references read and write as boxed values; `set` answers false when the
  // value's kind does not fit (the field keeps its value).
  Value (*get)(const void* p) = nullptr;
  // MakeDesc leaves get and set null for arrays and records, which are walked through the members
  // below instead.
  bool (*set)(void* p, const Value& v) = nullptr;

  // ObjectRef: the referenced class (resolved lazily, the class may register later).
  const ClassInfo* (*target)() = nullptr;
  // Enum: its table.
  const EnumInfo* (*enumInfo)() = nullptr;
  // Record: its class (fields), or null for an unregistered record type.
  const ClassInfo* (*record)() = nullptr;

  // Array
  const TypeDesc* (*element)() = nullptr;
  std::size_t (*arraySize)(const void* p) = nullptr;
  void (*arrayResize)(void* p, std::size_t n) = nullptr;
  // Points into the vector, so a later resize can leave the pointer dangling.
  void* (*arrayAt)(void* p, std::size_t i) = nullptr;
  // Elements that have no address of their own (the bits of std::vector<bool>), where arrayAt is
  // null: read and written one by one as boxed values.
  Value (*arrayGet)(const void* p, std::size_t i) = nullptr;
  bool (*arraySet)(void* p, std::size_t i, const Value& v) = nullptr;

  // These four answer null when the link does not apply to this kind, so a caller can test the
  // result alone.
  [[nodiscard]] const ClassInfo* Target() const { return target ? target() : nullptr; }
  [[nodiscard]] const EnumInfo* Enum() const { return enumInfo ? enumInfo() : nullptr; }
  [[nodiscard]] const ClassInfo* RecordClass() const { return record ? record() : nullptr; }
  [[nodiscard]] const TypeDesc* Element() const { return element ? element() : nullptr; }
};

template <typename T>
const TypeDesc& TypeOf();

template <typename T>
const ClassInfo* ClassOfOrNull();

namespace detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

// Class types that are boxed whole as one Value. MakeDesc fills in get and set for a class type
// only if it is listed here.
template <typename T>
inline constexpr bool kIsValueClass =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
    std::is_same_v<T, LayerMask>;

// A plain record: a class the table describes by its fields.
template <typename T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !kIsValueClass<T> && !IsRef<T>::value &&
                                  !IsVector<T>::value;

template <typename T>
void CopyAs(void* dst, const void* src) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// The key is the address of a TypeKey<T>::key. Going through these functions lets the templates
// below work without the full definitions of ClassInfo and EnumInfo.
const EnumInfo* EnumInfoFor(const void* key);
const ClassInfo* ClassInfoFor(const void* key);
bool SetObjectRef(ObjectId* slot, const Value& v, const ClassInfo* target);
Value GetEnumValue(const EnumInfo* info, std::int32_t value);
bool SetEnumValue(std::int32_t* out, const EnumInfo* info, const Value& v);

// One key per type, used to find the table a type registered.
template <typename T>
struct TypeKey {
  // Only the address matters: each T has its own object, the same one in every source file.
  static constexpr char key = 0;
};

// Fills in the description for T, leaving the members that do not fit its kind null. The set
// callbacks check the value before they write, so the field is untouched when they answer false.
template <typename T>
TypeDesc MakeDesc() {
  TypeDesc d;
  d.cppName = typeid(T).name();
  d.size = sizeof(T);
  d.copy = &CopyAs<T>;
  // bool is tested first because it also counts as integral and would otherwise be described as
  // Int.
  if constexpr (std::is_same_v<T, bool>) {
    d.kind = TypeKind::Bool;
    d.get = [](const void* p) { return Value(*static_cast<const bool*>(p)); };
    d.set = [](void* p, const Value& v) {
      if (v.kind() != Value::Kind::Bool) return false;
      *static_cast<bool*>(p) = v.AsBool();
      return true;
    };
  } else if constexpr (std::is_integral_v<T>) {
    d.kind = TypeKind::Int;
    d.get = [](const void* p) { return Value(static_cast<std::int64_t>(*static_cast<const T*>(p))); };
    d.set = [](void* p, const Value& v) {
      // A Float value is refused even when whole, so 3.0 does not fit an integer field, while the
      // floating-point branch below takes an Int 3 as 3.0.
      if (v.kind() != Value::Kind::Int) return false;
      *static_cast<T*>(p) = static_cast<T>(v.AsInt());
      return true;
    };
  } else if constexpr (std::is_floating_point_v<T>) {
    d.kind = std::is_same_v<T, float> ? TypeKind::Float : TypeKind::Double;
    d.get = [](const void* p) { return Value(*static_cast<const T*>(p)); };
    d.set = [](void* p, const Value& v) {
      const auto k = v.kind();
      if (k != Value::Kind::Float && k != Value::Kind::Double && k != Value::Kind::Int) return false;
      *static_cast<T*>(p) = static_cast<T>(v.ToNumber());
      return true;
    };
  } else if constexpr (std::is_enum_v<T>) {
    // Values pass through std::int32_t, so a wider enum would lose bits.
    static_assert(sizeof(T) <= sizeof(std::int32_t), "reflected enums are 32-bit");
    d.kind = TypeKind::Enum;
    d.enumInfo = [] { return EnumInfoFor(&TypeKey<T>::key); };
    d.get = [](const void* p) {
      return GetEnumValue(EnumInfoFor(&TypeKey<T>::key), static_cast<std::int32_t>(*static_cast<const T*>(p)));
    };
    d.set = [](void* p, const Value& v) {
      // The result goes to a local first, so a refused value never reaches the field; the
      // reference branch does the same with its id.
      std::int32_t out = 0;
      if (!SetEnumValue(&out, EnumInfoFor(&TypeKey<T>::key), v)) return false;
      *static_cast<T*>(p) = static_cast<T>(out);
      return true;
    };
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    d.kind = TypeKind::ObjectRef;
    d.target = [] { return ClassOfOrNull<Target>(); };
    d.get = [](const void* p) { return Value(static_cast<const T*>(p)->id()); };
    d.set = [](void* p, const Value& v) {
      ObjectId id;
      if (!SetObjectRef(&id, v, ClassOfOrNull<Target>())) return false;
      *static_cast<T*>(p) = T::FromId(id);
      return true;
    };
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    d.kind = TypeKind::Array;
    // Deferred until called, so describing a vector of vectors does not build the inner
    // description before someone asks for it.
    d.element = [] { return &TypeOf<E>(); };
    d.arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
    // New elements are value-initialised and surplus ones are dropped from the end: {1, 2, 3}
    // resized to 5 becomes {1, 2, 3, 0, 0}.
    d.arrayResize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
    // Indexing a std::vector<bool> yields a proxy, not a bool&, so there is no address to hand
    // out. For other element types arrayGet and arraySet stay null instead.
    if constexpr (std::is_same_v<E, bool>) {
      d.arrayGet = [](const void* p, std::size_t i) { return Value(static_cast<bool>((*static_cast<const T*>(p))[i])); };
      d.arraySet = [](void* p, std::size_t i, const Value& v) {
        if (v.kind() != Value::Kind::Bool) return false;
        (*static_cast<T*>(p))[i] = v.AsBool();
        return true;
      };
    } else {
      d.arrayAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    }
  } else {
    if constexpr (std::is_same_v<T, std::string>) {
      d.kind = TypeKind::String;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      d.kind = TypeKind::OptionalString;
    } else if constexpr (std::is_same_v<T, Vector2>) {
      d.kind = TypeKind::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      d.kind = TypeKind::Vector3;
    } else if constexpr (std::is_same_v<T, Vector4>) {
      d.kind = TypeKind::Vector4;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
      d.kind = TypeKind::Quaternion;
    } else if constexpr (std::is_same_v<T, Color>) {
      d.kind = TypeKind::Color;
    } else if constexpr (std::is_same_v<T, LayerMask>) {
      d.kind = TypeKind::LayerMask;
    } else {
      // Raw pointers and unions fail to compile here instead of being taken for records.
      static_assert(std::is_class_v<T>, "unsupported reflected type");
      d.kind = TypeKind::Record;
      d.record = [] { return ClassInfoFor(&TypeKey<T>::key); };
    }
  }
  if constexpr (kIsValueClass<T>) {
    using K = Value::Kind;
    d.get = [](const void* p) {
      if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        const auto& text = *static_cast<const T*>(p);
        // An absent optional becomes a none value, while a present but empty one stays a string,
        // so the two remain distinct when written back.
        return text ? Value(*text) : Value();
      } else {
        return Value(*static_cast<const T*>(p));
      }
    };
    d.set = [](void* p, const Value& v) {
      if constexpr (std::is_same_v<T, std::string>) {
        if (v.kind() != K::String) return false;
        *static_cast<T*>(p) = v.AsString();
      } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // Only the optional string accepts none; a plain std::string field refuses it and keeps
        // its text.
        if (v.kind() == K::None) {
          static_cast<T*>(p)->reset();
          return true;
        }
        if (v.kind() != K::String) return false;
        *static_cast<T*>(p) = v.AsString();
      } else if constexpr (std::is_same_v<T, Vector2>) {
        if (v.kind() != K::Vector2) return false;
        *static_cast<T*>(p) = v.AsVector2();
      } else if constexpr (std::is_same_v<T, Vector3>) {
        if (v.kind() != K::Vector3) return false;
        *static_cast<T*>(p) = v.AsVector3();
      } else if constexpr (std::is_same_v<T, Vector4>) {
        if (v.kind() != K::Vector4) return false;
        *static_cast<T*>(p) = v.AsVector4();
      } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (v.kind() != K::Quaternion) return false;
        *static_cast<T*>(p) = v.AsQuaternion();
      } else if constexpr (std::is_same_v<T, Color>) {
        if (v.kind() != K::Color) return false;
        *static_cast<T*>(p) = v.AsColor();
      } else {
        // LayerMask is the one value class left for this branch. It also accepts a plain integer
        // as the bit pattern: 5 sets bits 0 and 2.
        if (v.kind() == K::Int) {
          static_cast<LayerMask*>(p)->value = static_cast<std::int32_t>(v.AsInt());
          return true;
        }
        if (v.kind() != K::LayerMask) return false;
        *static_cast<T*>(p) = v.AsLayerMask();
      }
      return true;
    };
  }
  return d;
}

}  // namespace detail

template <typename T>
const TypeDesc& TypeOf() {
  // Built once and kept until the program ends, so the reference can be stored. TypeOf<int>() and
  // TypeOf<const int>() have equal contents but are separate objects, so their addresses differ.
  static const TypeDesc desc = detail::MakeDesc<std::remove_cv_t<T>>();
  return desc;
}

// Pairs the record's address with its description, which together are enough to reach the fields
// without knowing T.
template <typename T>
Value Value::Lend(T& record) {
  return Value(RecordPointer{&record, &TypeOf<T>()});
}

// Takes the same path as an enum field's get, so both box an enumerator in the same way.
template <typename E>
  requires std::is_enum_v<E>
Value Value::FromEnum(E e) {
  return detail::GetEnumValue(detail::EnumInfoFor(&detail::TypeKey<E>::key), static_cast<std::int32_t>(e));
}

}  // namespace engine
