#pragma once

#include <cstdint>
#include <string>

namespace engine {

class ClassInfo;

// Identity of an engine object: a slot of the world's object table plus the slot's generation.
// An id whose object has been freed resolves to null; ids still compare by identity.
struct ObjectId {
  std::uint32_t index = 0;  // 0 is no object
  std::uint32_t generation = 0;

  [[nodiscard]] bool IsNull() const { return index == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a Ref can name: game objects, components and assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] ObjectId GetObjectId() const { return id_; }
  // Marked for destruction: still readable until freed, but gets no hook, message or call.
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  // The reflected class; set by whoever created the object (AddComponent, the class table).
  [[nodiscard]] const ClassInfo& GetClass() const { return *class_; }

  // The name assets and game objects carry; a component reports its object's name.
  [[nodiscard]] virtual const std::string& GetName() const;

  // Resolves an id in the current world's table, or null.
  [[nodiscard]] static Object* Resolve(ObjectId id);

 private:
  friend class World;
  friend class GameObject;
  friend class ClassInfo;
  ObjectId id_;
  const ClassInfo* class_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace engine
