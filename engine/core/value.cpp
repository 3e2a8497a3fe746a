/*
 * Reads a boxed value back out, as a string, a number, a kind name or log text, and compares two
 * of them. The formatting code switches on kind(), which is the index of the variant's current
 * alternative, then fetches through the matching accessor. Asking for the wrong type gives an
 * empty or default value instead of an error.
 */
#include "engine/core/value.h"

#include <fmt/format.h>

#include "engine/core/class_db.h"

namespace engine {

const std::string& Value::AsString() const {
  // Being static, this string outlives the call, so the returned reference stays valid when the
  // value holds another kind.
  static const std::string kEmpty;
  const auto* s = std::get_if<std::string>(&data_);
  return s ? *s : kEmpty;
}

double Value::ToNumber() const {
  switch (kind()) {
    case Kind::Bool: return AsBool() ? 1.0 : 0.0;
    case Kind::Int: return static_cast<double>(AsInt());
    case Kind::Float: return AsFloat();
    case Kind::Double: return AsDouble();
    case Kind::Enum: return AsEnum().value;
    default: return 0.0;
  }
}

const char* Value::KindName(Kind kind) {
  // The order must match Kind, which in turn must match the variant's alternatives: an enum value
  // has index 13 and gives "enum".
  static constexpr const char* kNames[] = {"none", "bool", "int", "float", "double", "string", "Vector2",
                                           "Vector3", "Vector4", "Quaternion", "Color", "LayerMask",
                                           "object", "enum", "record"};
  return kNames[static_cast<int>(kind)];
}

std::string Value::ToString() const {
  switch (kind()) {
    case Kind::None: return "none";
    case Kind::Bool: return AsBool() ? "true" : "false";
    case Kind::Int: return fmt::format("{}", AsInt());
    case Kind::Float: return fmt::format("{}", AsFloat());
    case Kind::Double: return fmt::format("{}", AsDouble());
    case Kind::String: return AsString();
    case Kind::Vector2: return fmt::format("({}, {})", AsVector2().x, AsVector2().y);
    case Kind::Vector3: return fmt::format("({}, {}, {})", AsVector3().x, AsVector3().y, AsVector3().z);
    case Kind::Vector4: {
      const auto v = AsVector4();
      return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
    }
    case Kind::Quaternion: {
      const auto q = AsQuaternion();
      return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
    }
    case Kind::Color: {
      const auto c = AsColor();
      return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
    }
    case Kind::LayerMask: return fmt::format("LayerMask({})", AsLayerMask().value);
    case Kind::Object: {
      const Object* o = AsObject();
      // Only an id is stored, so an object that no longer resolves prints as "null".
      return o ? o->GetName() : "null";
    }
    case Kind::Enum: {
      const EnumValue e = AsEnum();
      if (e.type) {
        const auto n = e.type->NameOf(e.value);
        if (!n.empty()) return std::string(n);
      }
      return fmt::format("{}", e.value);
    }
    case Kind::Record: return "record";
  }
  return "";
}

// The variant compares the alternative before the content: Value(1) and Value(1.0) differ, being
// an integer and a double.
bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

}  // namespace engine
