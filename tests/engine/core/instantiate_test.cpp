/*
 * Checks what World::Instantiate makes of references, poses, names and hooks when it copies an
 * asset object. RegisterLinker describes the fields of Linker and of the nested Link to ClassDB.
 * The main test fills a template with references that point inside and outside its own tree, then
 * compares the copy field by field. Two shorter tests cover the overloads that take a component
 * and a parent.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Puts references one level down, both directly and inside a vector, so that remapping has to
// reach into nested records.
struct Link {
  Ref<GameObject> target;
  std::vector<Ref<engine::Transform>> path;
};

class Linker : public Behaviour {
 public:
  Ref<GameObject> self;
  Ref<GameObject> child;
  Ref<GameObject> outside;
  Ref<Linker> peer;
  std::vector<Ref<GameObject>> list;
  Link link;
  int number = 0;
  // Not registered as a field and set only by Awake, so it shows whether hooks ran on this very
  // instance.
  bool awokeInsideCall = false;
  void Awake() override { awokeInsideCall = true; }
};

void RegisterLinker() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Record<Link>("Link").Field("target", &Link::target).Field("path", &Link::path);
  engine::ClassDB::Class<Linker, Behaviour>("Linker")
      .Field("self", &Linker::self)
      .Field("child", &Linker::child)
      .Field("outside", &Linker::outside)
      .Field("peer", &Linker::peer)
      .Field("list", &Linker::list)
      .Field("link", &Linker::link)
      .Field("number", &Linker::number);
}

struct InstantiateTest : testing::Test {
  InstantiateTest() { RegisterLinker(); }
  World world;
};

TEST_F(InstantiateTest, InternalReferencesPointToTheCopyOutsideOnesAreKept) {
  GameObject* outside = world.CreateGameObject("Outside");
  GameObject* root = world.CreateAssetObject("Root");
  GameObject* child = world.CreateAssetObject("Child");
  child->transform()->SetParent(root->transform());
  // The copy is placed at (10, 0, 0) without rotation, so its child must end up at (11, 2, 3) in
  // world space.
  child->transform()->SetLocalPosition({1, 2, 3});
  auto* rootLinker = root->AddComponent<Linker>();
  auto* childLinker = child->AddComponent<Linker>();
  rootLinker->self = root;
  rootLinker->child = child;
  rootLinker->outside = outside;
  rootLinker->peer = childLinker;
  // Mixes an internal and an external target, so each element must be judged on its own: the first
  // turns into the copied child, the second stays.
  rootLinker->list = {child, outside};
  rootLinker->link.target = child;
  rootLinker->link.path = {child->transform(), outside->transform()};
  rootLinker->number = 7;

  GameObject* copy = world.Instantiate(*root, engine::Vector3(10, 0, 0), engine::Quaternion(1, 0, 0, 0));
  auto* copyLinker = copy->GetComponent<Linker>();
  ASSERT_NE(copyLinker, nullptr);
  EXPECT_TRUE(copyLinker->awokeInsideCall) << "hooks run inside the call";
  GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
  // Only the root of the copy gets the suffix; its child keeps the plain name.
  EXPECT_EQ(copy->name(), "Root(Clone)");
  EXPECT_EQ(copyChild->name(), "Child");
  EXPECT_EQ(copyLinker->self, copy);
  EXPECT_EQ(copyLinker->child, copyChild);
  EXPECT_EQ(copyLinker->outside, outside);
  EXPECT_EQ(copyLinker->peer, copyChild->GetComponent<Linker>());
  EXPECT_EQ(copyLinker->list[0], copyChild);
  EXPECT_EQ(copyLinker->list[1], outside);
  EXPECT_EQ(copyLinker->link.target, copyChild);
  EXPECT_EQ(copyLinker->link.path[0], copyChild->transform());
  EXPECT_EQ(copyLinker->link.path[1], outside->transform());
  EXPECT_EQ(copyLinker->number, 7);
  EXPECT_EQ(copyChild->transform()->position(), engine::Vector3(11, 2, 3));
  EXPECT_EQ(rootLinker->child, child) << "the template is untouched";
  EXPECT_FALSE(rootLinker->awokeInsideCall) << "templates run no hooks";
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
  GameObject* root = world.CreateAssetObject("Root");
  auto* linker = root->AddComponent<Linker>();
  // Copies the whole object that owns the component and returns the matching component on the
  // copy.
  Linker* copy = world.Instantiate(*linker, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, linker);
  EXPECT_EQ(copy->gameObject()->name(), "Root(Clone)");
}

TEST_F(InstantiateTest, UnderAParentKeepsTheLocalPose) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform()->SetPosition({5, 0, 0});
  GameObject* templ = world.CreateAssetObject("T");
  templ->transform()->SetLocalPosition({1, 0, 0});
  GameObject* copy = world.Instantiate(*templ, parent->transform());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  // The local offset of 1 is kept under a parent at 5, which gives 6.
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(6, 0, 0));
  EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
