#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {

class EnumInfo;
struct TypeDesc;

// A value of one enum type.
struct EnumValue {
  const EnumInfo* type = nullptr;
  std::int32_t value = 0;
  friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

// A plain record lent for the length of one call (a message argument, say); not owned.
struct RecordPointer {
  void* data = nullptr;
  const TypeDesc* type = nullptr;
  friend bool operator==(const RecordPointer&, const RecordPointer&) = default;
};

// A boxed value: message and method arguments, invoker parameters, animation event arguments.
class Value {
 public:
  enum class Kind : std::uint8_t {
    None, Bool, Int, Float, Double, String, Vector2, Vector3, Vector4, Quaternion, Color, LayerMask,
    Object, Enum, Record
  };

  Value() = default;
  Value(bool v) : data_(v) {}                                      // NOLINT: boxing is implicit
  Value(int v) : data_(static_cast<std::int64_t>(v)) {}            // NOLINT
  Value(std::int64_t v) : data_(v) {}                              // NOLINT
  Value(float v) : data_(v) {}                                     // NOLINT
  Value(double v) : data_(v) {}                                    // NOLINT
  Value(const char* v) : data_(std::string(v)) {}                  // NOLINT
  Value(std::string v) : data_(std::move(v)) {}                    // NOLINT
  Value(std::string_view v) : data_(std::string(v)) {}             // NOLINT
  Value(const Vector2& v) : data_(v) {}                            // NOLINT
  Value(const Vector3& v) : data_(v) {}                            // NOLINT
  Value(const Vector4& v) : data_(v) {}                            // NOLINT
  Value(const Quaternion& v) : data_(v) {}                         // NOLINT
  Value(const Color& v) : data_(v) {}                              // NOLINT
  Value(const LayerMask& v) : data_(v) {}                          // NOLINT
  Value(const Object* v) : data_(v ? v->GetObjectId() : ObjectId{}) {}  // NOLINT
  Value(ObjectId v) : data_(v) {}                                  // NOLINT
  Value(EnumValue v) : data_(v) {}                                 // NOLINT
  Value(RecordPointer v) : data_(v) {}                             // NOLINT

  // Lends a record to a call; the record must outlive the call.
  template <typename T>
  static Value Lend(T& record);
  template <typename E>
    requires std::is_enum_v<E>
  static Value FromEnum(E e);

  [[nodiscard]] Kind kind() const { return static_cast<Kind>(data_.index()); }
  [[nodiscard]] bool IsNone() const { return kind() == Kind::None; }

  [[nodiscard]] bool AsBool() const { return Get<bool>(); }
  [[nodiscard]] std::int64_t AsInt() const { return Get<std::int64_t>(); }
  [[nodiscard]] float AsFloat() const { return Get<float>(); }
  [[nodiscard]] double AsDouble() const { return Get<double>(); }
  [[nodiscard]] const std::string& AsString() const;
  [[nodiscard]] Vector2 AsVector2() const { return Get<Vector2>(); }
  [[nodiscard]] Vector3 AsVector3() const { return Get<Vector3>(); }
  [[nodiscard]] Vector4 AsVector4() const { return Get<Vector4>(); }
  [[nodiscard]] Quaternion AsQuaternion() const { return Get<Quaternion>(); }
  [[nodiscard]] Color AsColor() const { return Get<Color>(); }
  [[nodiscard]] LayerMask AsLayerMask() const { return Get<LayerMask>(); }
  [[nodiscard]] ObjectId AsObjectId() const { return Get<ObjectId>(); }
  [[nodiscard]] Object* AsObject() const { return Object::Resolve(AsObjectId()); }
  [[nodiscard]] EnumValue AsEnum() const { return Get<EnumValue>(); }
  [[nodiscard]] RecordPointer AsRecord() const { return Get<RecordPointer>(); }

  // Numbers of any kind as a double (enums give their integer); 0 for other kinds.
  [[nodiscard]] double ToNumber() const;
  // A short text for log lines.
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] static const char* KindName(Kind kind);

  friend bool operator==(const Value&, const Value&);

 private:
  template <typename T>
  [[nodiscard]] T Get() const {
    const T* p = std::get_if<T>(&data_);
    return p ? *p : T{};
  }
  std::variant<std::monostate, bool, std::int64_t, float, double, std::string, Vector2, Vector3,
               Vector4, Quaternion, Color, LayerMask, ObjectId, EnumValue, RecordPointer>
      data_;
};

}  // namespace engine
