/*
 * Keeps the run-time table of C++ types and enums, and answers lookups, field walks and calls by
 * name from it. Entries are filed twice, under a name and under the address of a per-type key; the
 * templates in class_db.h create them through Add and AddEnum, then fill them in. A call by name
 * goes through FindMethod, which ranks the candidates that Overloads gathers along the base chain,
 * and the object's address is converted to the declaring class before the method runs. Adding a
 * class or a method moves a shared counter, which makes the gathered candidates stale.
 */
#include "engine/core/class_db.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The maps by name own the entries; the maps by key only point into them, so an entry must leave
// both together.
struct Registry {
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> classes;
  std::unordered_map<const void*, ClassInfo*> classByKey;
  std::unordered_map<std::string, std::unique_ptr<EnumInfo>> enums;
  std::unordered_map<const void*, EnumInfo*> enumByKey;
};

// Built on first use, so registration works even from another static's initializer.
Registry& Reg() {
  static Registry registry;
  return registry;
}

// Starts at 1 because a ClassInfo's overloadsEpoch_ starts at 0: the first lookup on a class then
// takes the rebuilding path.
std::uint64_t g_registrations = 1;

// How well a value fits a parameter: 0 not at all, 1 by conversion, 2 exactly.
int Fit(const TypeDesc* param, const Value& v) {
  using K = Value::Kind;
  // A Value parameter has no description and scores as an exact match, so it ties with an overload
  // that names the argument's own type.
  if (!param) return 2;
  const K k = v.kind();
  switch (param->kind) {
    case TypeKind::Bool: return k == K::Bool ? 2 : 0;
    case TypeKind::Int: return k == K::Int ? 2 : 0;
    case TypeKind::Float: return k == K::Float ? 2 : (k == K::Double || k == K::Int) ? 1 : 0;
    case TypeKind::Double: return k == K::Double ? 2 : (k == K::Float || k == K::Int) ? 1 : 0;
    case TypeKind::String: return k == K::String ? 2 : 0;
    case TypeKind::OptionalString: return k == K::String ? 2 : k == K::None ? 1 : 0;
    case TypeKind::Vector2: return k == K::Vector2 ? 2 : 0;
    case TypeKind::Vector3: return k == K::Vector3 ? 2 : 0;
    case TypeKind::Vector4: return k == K::Vector4 ? 2 : 0;
    case TypeKind::Quaternion: return k == K::Quaternion ? 2 : 0;
    case TypeKind::Color: return k == K::Color ? 2 : 0;
    case TypeKind::LayerMask: return k == K::LayerMask ? 2 : k == K::Int ? 1 : 0;
    case TypeKind::Enum: return k == K::Enum && v.AsEnum().type == param->Enum() ? 2 : 0;
    case TypeKind::ObjectRef: {
      if (k == K::None) return 1;
      if (k != K::Object) return 0;
      const Object* o = v.AsObject();
      // A reference that no longer yields an object ranks like None: it fits, but below a live
      // object of the right class.
      if (!o) return 1;
      const ClassInfo* target = param->Target();
      return (!target || o->GetClass().IsA(*target)) ? 2 : 0;
    }
    case TypeKind::Record: return k == K::Record && v.AsRecord().type == param ? 2 : 0;
    case TypeKind::Array: return 0;
  }
  return 0;
}

}  // namespace

namespace detail {

const EnumInfo* EnumInfoFor(const void* key) {
  auto& m = Reg().enumByKey;
  auto it = m.find(key);
  return it == m.end() ? nullptr : it->second;
}

const ClassInfo* ClassInfoFor(const void* key) {
  auto& m = Reg().classByKey;
  auto it = m.find(key);
  return it == m.end() ? nullptr : it->second;
}

bool SetObjectRef(ObjectId* slot, const Value& v, const ClassInfo* target) {
  if (v.IsNone()) {
    *slot = {};
    return true;
  }
  if (v.kind() != Value::Kind::Object) return false;
  const ObjectId id = v.AsObjectId();
  // The class is checked only while the id resolves; an id with no object behind it is stored as
  // it is.
  if (const Object* o = Object::Resolve(id); o && target && !o->GetClass().IsA(*target)) return false;
  *slot = id;
  return true;
}

Value GetEnumValue(const EnumInfo* info, std::int32_t value) { return Value(EnumValue{info, value}); }

bool SetEnumValue(std::int32_t* out, const EnumInfo* info, const Value& v) {
  if (v.kind() == Value::Kind::Enum) {
    if (v.AsEnum().type != info) return false;
    *out = v.AsEnum().value;
    return true;
  }
  // An integer is stored without asking whether the enum declares it; IsDefined answers that.
  if (v.kind() == Value::Kind::Int) {
    *out = static_cast<std::int32_t>(v.AsInt());
    return true;
  }
  if (v.kind() == Value::Kind::String && info) return info->Parse(v.AsString(), out);
  return false;
}

void LogDuplicateMember(const std::string& cls, const char* what, std::string_view name) {
  Log::Error("ClassDB.Register(): {} \"{}\" of \"{}\" is registered twice; the second is skipped", what, name, cls);
}

// Compares the description pointers in order. ArgHolder strips const and references first, so
// overloads taking int and const int& count as the same.
bool SameParams(const MethodInfo& a, const MethodInfo& b) { return a.params == b.params; }

void NoteRegistration() { ++g_registrations; }

}  // namespace detail

bool EnumInfo::IsDefined(std::int32_t value) const {
  for (const auto& e : entries_)
    if (e.value == value) return true;
  return false;
}

std::string_view EnumInfo::NameOf(std::int32_t value) const {
  for (const auto& e : entries_)
    if (e.value == value) return e.name;
  return {};
}

bool EnumInfo::Parse(std::string_view name, std::int32_t* out) const {
  for (const auto& e : entries_) {
    if (e.name == name) {
      *out = e.value;
      return true;
    }
  }
  return false;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base())
    if (c == &other) return true;
  return false;
}

void ClassInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void*)>& visit) const {
  if (!self) return;
  // The base gets its own view of the instance, since each access function casts the address it is
  // given to the class that registered the field.
  if (const ClassInfo* b = base()) b->ForEachField(ToBase(self), visit);
  for (const FieldInfo& f : fields_) visit(f, f.access(self));
}

// Searches from the most derived class up, so a derived field hides a base field of the same name.
// With a null `self` the description is still found and the address is null; when nothing matches,
// `fieldOut` is left untouched.
const FieldInfo* ClassInfo::FindField(std::string_view name, void* self, void** fieldOut) const {
  for (const ClassInfo* c = this; c; c = c->base()) {
    for (const FieldInfo& f : c->fields_) {
      if (f.name == name) {
        if (fieldOut) *fieldOut = self ? f.access(self) : nullptr;
        return &f;
      }
    }
    // Must step in time with `c`: the next class's access functions expect that class's address.
    if (self) self = c->ToBase(self);
  }
  return nullptr;
}

std::span<const ClassInfo::Overload> ClassInfo::Overloads(Name name) const {
  if (overloadsEpoch_ != g_registrations) {
    overloads_.clear();
    // It points into the map just cleared, so it has to go too.
    lastOverloads_ = nullptr;
    overloadsEpoch_ = g_registrations;
  } else if (lastOverloads_ && lastName_ == name) {
    return *lastOverloads_;
  }
  auto [it, added] = overloads_.try_emplace(name);
  lastName_ = name;
  lastOverloads_ = &it->second;  // map nodes stay put when the map grows
  // A name without methods keeps its empty list, so repeated misses do not walk the bases again.
  if (added) {
    for (const ClassInfo* c = this; c; c = c->base()) {
      auto own = c->methods_.find(name);
      if (own == c->methods_.end()) continue;
      for (const MethodInfo& m : own->second)
        if (!m.isPrivate || c == this) it->second.push_back({&m, c});
    }
  }
  return it->second;
}

// Each candidate starts at 1 and adds the fit of each argument, so a method without parameters
// still beats the initial 0. For one Int argument, a float overload scores 1 + 1 = 2 and an int
// overload 1 + 2 = 3, so the int one is chosen.
const MethodInfo* ClassInfo::FindMethod(Name name, std::span<const Value> args, CallStatus* status,
                                        const ClassInfo** declaring) const {
  const std::span<const Overload> overloads = Overloads(name);
  const Overload* best = nullptr;
  int bestScore = 0;
  for (const Overload& o : overloads) {
    if (o.method->params.size() != args.size()) continue;
    int score = 1;
    for (std::size_t i = 0; i < args.size() && score > 0; ++i) {
      const int f = Fit(o.method->params[i], args[i]);
      score = f == 0 ? 0 : score + f;
    }
    // Strictly greater, so a tie stays with the earlier candidate: the most derived class, then
    // the first registered. This is what lets a derived method win over a base method with the
    // same parameters.
    if (score > bestScore) {
      best = &o;
      bestScore = score;
    }
  }
  if (status) {
    *status = best ? CallStatus::Ok : !overloads.empty() ? CallStatus::WrongArguments : CallStatus::NoSuchMethod;
  }
  if (declaring) *declaring = best ? best->declaring : nullptr;
  return best ? best->method : nullptr;
}

bool ClassInfo::HasMethod(Name name) const { return !Overloads(name).empty(); }

// Skips the dynamic_cast that SelfOf makes; builds with assertions check that both give the same
// address. Types that cannot be downcast statically have no downcast_ and take the checked way.
void* ClassInfo::SelfOfInstance(Object* object) const {
  if (!downcast_) return SelfOf(object);
  assert(downcast_(object) == fromObject_(object) && "an object's class names a C++ base of its type");
  return downcast_(object);
}

CallStatus ClassInfo::Call(Object* object, Name name, std::span<const Value> args) const {
  CallStatus status = CallStatus::NoSuchMethod;
  const ClassInfo* declaring = nullptr;
  const MethodInfo* m = FindMethod(name, args, &status, &declaring);
  if (!m) return status;
  // An object of this very class is an instance of the declaring class too.
  void* self = object && &object->GetClass() == this ? declaring->SelfOfInstance(object) : declaring->SelfOf(object);
  // Null when there is no object or it is not an instance of the declaring class.
  if (!self) return CallStatus::WrongArguments;
  return m->invoke(self, args) ? CallStatus::Ok : CallStatus::WrongArguments;
}

CallStatus ClassInfo::CallRecord(void* self, Name name, std::span<const Value> args) const {
  CallStatus status = CallStatus::NoSuchMethod;
  const ClassInfo* declaring = nullptr;
  const MethodInfo* m = FindMethod(name, args, &status, &declaring);
  if (!m) return status;
  // A record has no Object to cast from, so its address is converted one base at a time until it
  // fits the declaring class. `self` must already point to an instance of this class.
  for (const ClassInfo* c = this; c && c != declaring; c = c->base()) self = c->ToBase(self);
  return m->invoke(self, args) ? CallStatus::Ok : CallStatus::WrongArguments;
}

ClassInfo* ClassDB::Add(std::string_view name, ClassInfo::Category category, const void* key) {
  Registry& r = Reg();
  if (auto it = r.classByKey.find(key); it != r.classByKey.end()) {
    ClassInfo* existing = it->second;
    if (!existing->bare_) {
      Log::Error("ClassDB.Register(): the class \"{}\" is registered twice; the second is skipped", name);
      return nullptr;
    }
    // The real registration of a type that was first seen bare: start it afresh under its name.
    r.classes.erase(existing->name_);
    // Both entries go before the name check below, or a bare entry holding the same name would
    // block its own replacement. Derived classes pick up the new entry because base() looks it up
    // by key on each call.
    r.classByKey.erase(it);
  }
  if (r.classes.count(std::string(name))) {
    Log::Error("ClassDB.Register(): another class is registered as \"{}\"; this one is skipped", name);
    return nullptr;
  }
  auto info = std::make_unique<ClassInfo>();
  info->name_ = std::string(name);
  info->category_ = category;
  info->key_ = key;
  ClassInfo* raw = info.get();
  r.classes.emplace(info->name_, std::move(info));
  r.classByKey[key] = raw;
  // A new entry can complete the base chain of a class whose names were already resolved.
  detail::NoteRegistration();
  return raw;
}

void ClassDB::AddEnum(std::string_view name, std::vector<EnumInfo::Entry> entries, const void* key) {
  Registry& r = Reg();
  if (r.enumByKey.count(key) || r.enums.count(std::string(name))) {
    Log::Error("ClassDB.Register(): the enum \"{}\" is registered twice; the second is skipped", name);
    return;
  }
  auto info = std::make_unique<EnumInfo>(std::string(name), std::move(entries));
  // The plain pointer is taken before the next line moves ownership into the map.
  r.enumByKey[key] = info.get();
  r.enums.emplace(std::string(name), std::move(info));
}

const ClassInfo* ClassDB::Find(std::string_view name) {
  auto& m = Reg().classes;
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second.get();
}

const EnumInfo* ClassDB::FindEnum(std::string_view name) {
  auto& m = Reg().enums;
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second.get();
}

std::string ClassDB::Demangle(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = (status == 0 && out) ? out : mangled;
  // __cxa_demangle allocates its result with malloc, so it is released with free once copied; on
  // failure it is null, which free accepts.
  std::free(out);
  return result;
}

// Ensure calls this after registering, since Add leaves bare_ false. The cast is valid because Add
// creates each ClassInfo as a non-const object.
void ClassDB::MarkBare(const ClassInfo* info) {
  if (info) const_cast<ClassInfo*>(info)->bare_ = true;
}

}  // namespace engine
