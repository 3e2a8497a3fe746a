/*
 * Puts a small class hierarchy and an enum into ClassDB and then reads, writes and calls their
 * members by name. The fixture does the registration before a test body runs, and its World
 * supplies the objects whose components are inspected. Lookups start at the ClassInfo of the
 * component's own class and go on to its bases, so the tests on Derived also reach what Base
 * registered, apart from its private method.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::ClassDB;
using engine::Value;

enum class DamageKind { Bullet = 0, Explosion = 1, Spikes = 2 };

struct Base : engine::Behaviour {
  float health = 100;
  void Heal(float amount) { health += amount; }

 private:
  // Needed because the registration takes the address of Secret, which is private.
  friend void RegisterReflectionTypes();
  void Secret() { health = -1; }
};

struct Derived : Base {
  DamageKind kind = DamageKind::Bullet;
  std::vector<int> counts;
  void Hurt(DamageKind k, int amount) {
    kind = k;
    health -= static_cast<float>(amount);
  }
};

void RegisterReflectionTypes() {
  // The fixture is constructed again for each test, while ClassDB keeps its entries and logs an
  // error for a class it already has.
  static bool done = false;
  if (done) return;
  done = true;
  ClassDB::Enum<DamageKind>("Test.DamageKind",
                            {{"Bullet", DamageKind::Bullet}, {"Explosion", DamageKind::Explosion}, {"Spikes", DamageKind::Spikes}});
  ClassDB::Class<Base, engine::Behaviour>("ReflectBase")
      .Field("health", &Base::health)
      .Method("Heal", &Base::Heal)
      .PrivateMethod("Secret", &Base::Secret);
  ClassDB::Class<Derived, Base>("ReflectDerived")
      .Field("kind", &Derived::kind)
      .Field("counts", &Derived::counts)
      .Method("Hurt", &Derived::Hurt);
}

struct ReflectionTest : testing::Test {
  ReflectionTest() { RegisterReflectionTypes(); }
  engine::World world;
};

TEST_F(ReflectionTest, FieldsOfBasesAreFoundAndSetThroughValues) {
  auto* d = world.CreateGameObject("D")->AddComponent<Derived>();
  const engine::ClassInfo& cls = d->GetClass();
  void* field = nullptr;
  // FindField returns the description of the field and writes the address of the member in this
  // object to its last argument; set needs both.
  const engine::FieldInfo* f = cls.FindField("health", cls.SelfOf(d), &field);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->type->set(field, Value(42.0f)));
  EXPECT_EQ(d->health, 42.0f);
  EXPECT_FALSE(f->type->set(field, Value("text"))) << "a value of the wrong kind is refused";
  EXPECT_EQ(d->health, 42.0f);

  f = cls.FindField("kind", cls.SelfOf(d), &field);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->type->set(field, Value("Spikes"))) << "enums read by name";
  EXPECT_EQ(d->kind, DamageKind::Spikes);
  EXPECT_FALSE(f->type->set(field, Value("Lava")));
  EXPECT_EQ(f->type->get(field).ToString(), "Spikes");

  std::vector<std::string> names;
  cls.ForEachField(cls.SelfOf(d), [&](const engine::FieldInfo& fi, void*) { names.push_back(fi.name); });
  EXPECT_EQ(names, (std::vector<std::string>{"health", "kind", "counts"})) << "bases first";
}

TEST_F(ReflectionTest, MethodsWithSeveralArgumentsAndInheritedOnes) {
  auto* d = world.CreateGameObject("D")->AddComponent<Derived>();
  // Health goes from 100 to 70 here and to 75 after the Heal call below, which is found in the
  // base class.
  const Value hurt[] = {Value::FromEnum(DamageKind::Explosion), Value(30)};
  EXPECT_EQ(d->GetClass().Call(d, "Hurt", hurt), engine::CallStatus::Ok);
  EXPECT_EQ(d->kind, DamageKind::Explosion);
  const Value heal[] = {Value(5.0f)};
  EXPECT_EQ(d->GetClass().Call(d, "Heal", heal), engine::CallStatus::Ok);
  EXPECT_EQ(d->health, 75.0f);
  EXPECT_EQ(d->GetClass().Call(d, "Secret", {}), engine::CallStatus::NoSuchMethod)
      << "a base's private method is not callable through the derived class";
  auto* b = world.CreateGameObject("B")->AddComponent<Base>();
  // The same call succeeds when the lookup starts at the class that registered the private method.
  EXPECT_EQ(b->GetClass().Call(b, "Secret", {}), engine::CallStatus::Ok);
}

TEST_F(ReflectionTest, EnumsByFullNameAndTypeNameLookups) {
  const engine::EnumInfo* e = ClassDB::FindEnum("Test.DamageKind");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsDefined(2));
  EXPECT_FALSE(e->IsDefined(7));
  EXPECT_EQ(e->First(), 0);
  engine::GameObject* g = world.CreateGameObject("G");
  g->AddComponent<Derived>();
  EXPECT_NE(g->GetComponent("ReflectBase"), nullptr) << "a type name finds derived components";
  EXPECT_EQ(g->GetComponent("Nothing"), nullptr);
}

TEST_F(ReflectionTest, RegistrationChecksItself) {
  // Capturing starts before the second registration, so that its error lands here; the fixture has
  // made the first one.
  engine::LogCapture capture;
  ClassDB::Class<Derived, Base>("ReflectDerived");
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "registered twice"));
}

}  // namespace
