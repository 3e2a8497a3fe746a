/*
 * Checks how objects are removed or adapted to suit the build they run in. A test first calls
 * Build() to put the platform and content in force, then creates an object whose BuildRestrictions
 * act as the world build ends, and finally reads the object's transform, text or renderer. Removal
 * comes before adaptation, and materials are applied by a separate call. The last two tests cover
 * the component that assigns render queues to shared materials.
 */
#include "framework/build_config/build_restrictions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/build_config/build_parameters.h"
#include "framework/build_config/render_queue_sorter.h"
#include "framework/game_types.h"

namespace {

using namespace game;
using Type = BuildRestrictions::RestrictionType;

// A build set up by its BuildParameters, then objects adapted by BuildRestrictions.
struct BuildRestrictionsTest : testing::Test {
  BuildRestrictionsTest() { RegisterGameTypes(); }

  // Has to run before the restricted object is created, because the rules compare themselves with
  // the values that this component publishes.
  void Build(Platform platform, Content content = Content::Full) {
    world.BeginBuild();
    auto* parameters = world.CreateGameObject("Build")->AddComponent<BuildParameters>();
    parameters->platformSetting = platform;
    parameters->contentSetting = content;
    world.EndBuild();
  }

  // An object with a text mesh and a renderer whose restrictions `setUp` fills before creation.
  engine::GameObject* Restricted(const std::function<void(BuildRestrictions&)>& setUp) {
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("Restricted");
    object->AddComponent<engine::TextMesh>()->text = "scene text";
    object->AddComponent<engine::MeshRenderer>();
    // The callback runs with the build still open, so its entries are set before the rules act in
    // EndBuild(). The returned object may therefore already be marked as destroyed; it can still
    // be read until the next step.
    setUp(*object->AddComponent<BuildRestrictions>());
    world.EndBuild();
    return object;
  }

  // Ownership passes to the world, and the raw pointer that comes back is for comparing and
  // assigning, not for deleting.
  engine::Material* NewMaterial(const std::string& name) {
    auto material = std::make_unique<engine::Material>();
    material->name = name;
    return world.AdoptAsset(std::move(material));
  }

  engine::World world;
  engine::LogCapture log;
};

// The entries and rule type of one object, the platform it is built for, and whether it should
// survive.
struct KeepCase {
  const char* name;
  Type type;
  std::vector<Restrictions> entries;
  Platform build;
  bool kept;
};

std::ostream& operator<<(std::ostream& os, const KeepCase& c) { return os << c.name; }

// An empty list and a list holding one empty record mean different things. With no entries the
// object stays under both rule types, while one empty record matches each build, so IncludeIn
// keeps the object and ExcludeFrom removes it. One matching entry is enough, but within an entry
// all fields have to agree: iOS with Demo fails against the Full build.
const KeepCase kKeep[] = {
    {"included on its platform", Type::IncludeIn, {{Platform::GooglePlay}}, Platform::GooglePlay, true},
    {"included elsewhere", Type::IncludeIn, {{Platform::GooglePlay}}, Platform::iOS, false},
    {"excluded on its platform", Type::ExcludeFrom, {{Platform::GooglePlay}}, Platform::GooglePlay, false},
    {"excluded elsewhere", Type::ExcludeFrom, {{Platform::GooglePlay}}, Platform::iOS, true},
    {"an all entry includes every build", Type::IncludeIn, {{}}, Platform::Steam, true},
    {"an all entry excludes every build", Type::ExcludeFrom, {{}}, Platform::Steam, false},
    {"no entries keep the object", Type::IncludeIn, {}, Platform::iOS, true},
    {"no entries keep it under exclusion too", Type::ExcludeFrom, {}, Platform::iOS, true},
    {"a later entry matches", Type::IncludeIn, {{Platform::Amazon}, {Platform::iOS}}, Platform::iOS, true},
    {"another field excludes", Type::IncludeIn, {{Platform::iOS, Content::Demo}}, Platform::iOS, false},
};

struct KeepTest : BuildRestrictionsTest, testing::WithParamInterface<KeepCase> {};

TEST_P(KeepTest, TheObjectStaysOnlyWhereTheRuleKeepsIt) {
  const KeepCase& c = GetParam();
  Build(c.build);
  engine::GameObject* object = Restricted([&](BuildRestrictions& r) {
    r.buildRestrictionType = c.type;
    r.restrictions = c.entries;
  });
  // Taken before the step because the reference turns null once the object is gone, whereas the
  // raw pointer would dangle.
  const engine::Ref<engine::GameObject> ref(object);
  // Removal happens in two stages: the object is inactive as soon as the build ends, and it is
  // destroyed during the next step.
  EXPECT_EQ(object->activeSelf(), c.kept);
  world.Step(0.02f);
  EXPECT_EQ(ref.Get() != nullptr, c.kept) << "a removed object is destroyed";
}

INSTANTIATE_TEST_SUITE_P(Rules, KeepTest, testing::ValuesIn(kKeep));

// Entries are tried in order and the first match wins, however general it is. The scale skips iOS
// and takes 2 from GooglePlay; the position stops at the empty record in front, so the more
// specific GooglePlay entry behind it is not reached.
TEST_F(BuildRestrictionsTest, TheFirstMatchingEntrySetsScalePositionAndText) {
  Build(Platform::GooglePlay);
  engine::GameObject* object = Restricted([](BuildRestrictions& r) {
    r.localScalePerRestriction = {{{Platform::iOS}, engine::Vector3(9.0f)},
                                  {{Platform::GooglePlay}, engine::Vector3(2.0f)},
                                  {{}, engine::Vector3(3.0f)}};
    r.localPositionPerRestriction = {{{}, engine::Vector3(1.0f, 2.0f, 3.0f)},
                                     {{Platform::GooglePlay}, engine::Vector3(5.0f)}};
    r.textMeshTextPerPlatform = {{{Platform::Steam}, "Steam"}, {{Platform::GooglePlay}, "Play"}};
  });
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(2.0f));
  EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(object->GetComponent<engine::TextMesh>()->text, "Play");
}

TEST_F(BuildRestrictionsTest, TheFontEntrySetsTheTextFontAndTheRenderersMaterial) {
  Build(Platform::Steam);
  engine::Font* font = world.AdoptAsset(std::make_unique<engine::Font>("Steam", 32.0f, 36.0f, 28.0f));
  engine::Material* material = NewMaterial("SteamFont");
  engine::GameObject* object = Restricted([&](BuildRestrictions& r) {
    r.fontPerRestriction = {{{Platform::Steam}, font, material}};
  });
  EXPECT_EQ(object->GetComponent<engine::TextMesh>()->font.Get(), font);
  EXPECT_EQ(object->GetComponent<engine::Renderer>()->sharedMaterial(), material);
}

// The adaptations use empty records that would match any build, so the unchanged scale and text
// show that the rule stops once it has removed the object.
TEST_F(BuildRestrictionsTest, ARemovedObjectIsNotAdapted) {
  Build(Platform::iOS);
  engine::TextMesh* text = nullptr;
  engine::GameObject* object = Restricted([&](BuildRestrictions& r) {
    // The text mesh is fetched during set-up, while the object is certain to be alive.
    text = r.GetComponent<engine::TextMesh>();
    r.restrictions = {{Platform::Steam}};
    r.localScalePerRestriction = {{{}, engine::Vector3(4.0f)}};
    r.textMeshTextPerPlatform = {{{}, "changed"}};
  });
  // No step has run since the build ended, so the object is marked as destroyed but can still be
  // inspected.
  EXPECT_TRUE(object->IsDestroyed());
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(1.0f));
  EXPECT_EQ(text->text, "scene text");
}

TEST_F(BuildRestrictionsTest, ABuildTimeRuleDoesNothingAtRunTime) {
  Build(Platform::iOS);
  engine::GameObject* object = Restricted([](BuildRestrictions& r) {
    // The flag switches off removal and adaptation alike: Steam does not match iOS, yet the object
    // stays, and its scale remains 1.
    r.buildTimeOnlyRestrict = true;
    r.restrictions = {{Platform::Steam}};
    r.localScalePerRestriction = {{{}, engine::Vector3(4.0f)}};
  });
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(1.0f));
}

TEST_F(BuildRestrictionsTest, SpecificsWithoutRestrictionsLeaveTheObjectInPlace) {
  Build(Platform::iOS);
  // The flag keeps the component idle during creation, so the entries can be filled in afterwards
  // and applied by hand.
  engine::GameObject* object = Restricted([](BuildRestrictions& r) { r.buildTimeOnlyRestrict = true; });
  auto* rule = object->GetComponent<BuildRestrictions>();
  rule->restrictions = {{Platform::Steam}};
  rule->localScalePerRestriction = {{{}, engine::Vector3(4.0f)}};
  // With false as the second argument the scale is applied, but the Steam entry, which would
  // remove the object on iOS, is not enforced.
  rule->ApplySpecifics(BuildRestrictions::CurrentBuild(), false);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(4.0f));
}

// Unlike scale, position and text, the material lists are all gone through and a later match
// replaces an earlier one. On iOS {a} matches first, {b, c} replaces it, the Steam list is passed
// over, and the final match is ignored because its list is empty.
TEST_F(BuildRestrictionsTest, TheLastMatchingMaterialListWins) {
  Build(Platform::iOS);
  engine::Material* a = NewMaterial("a");
  engine::Material* b = NewMaterial("b");
  engine::Material* c = NewMaterial("c");
  engine::GameObject* object = Restricted([&](BuildRestrictions& r) {
    r.materialPerRestriction = {{{}, {a}}, {{Platform::iOS}, {b, c}}, {{Platform::Steam}, {a}}, {{}, {}}};
  });
  auto* renderer = object->GetComponent<engine::Renderer>();
  EXPECT_TRUE(renderer->sharedMaterials.empty()) << "materials are not applied on creation";
  object->GetComponent<BuildRestrictions>()->ApplyMaterial(BuildRestrictions::CurrentBuild());
  EXPECT_EQ(renderer->sharedMaterials, (std::vector<engine::Ref<engine::Material>>{b, c}));
}

// Entries that need a text mesh or a renderer are skipped without a log line when the object has
// none, and the scale is still applied.
TEST_F(BuildRestrictionsTest, AnObjectWithoutTextOrRendererIsStillScaled) {
  Build(Platform::iOS);
  world.BeginBuild();
  engine::GameObject* object = world.CreateGameObject("Plain");
  auto* rule = object->AddComponent<BuildRestrictions>();
  rule->fontPerRestriction = {{{}, nullptr, nullptr}};
  rule->textMeshTextPerPlatform = {{{}, "text"}};
  rule->materialPerRestriction = {{{}, {NewMaterial("m")}}};
  rule->localScalePerRestriction = {{{}, engine::Vector3(2.0f)}};
  world.EndBuild();
  rule->ApplyMaterial(BuildRestrictions::CurrentBuild());
  EXPECT_EQ(object->transform()->localScale(), engine::Vector3(2.0f));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuildRestrictionsTest, TheQueueSorterSetsSharedQueuesAndRemovesItself) {
  engine::Material* front = NewMaterial("front");
  engine::Material* back = NewMaterial("back");
  world.BeginBuild();
  engine::GameObject* object = world.CreateGameObject("Sorter");
  auto* sorter = object->AddComponent<RenderQueueSorter>();
  // The null material in the first group has to be skipped without stopping the groups after it.
  sorter->queueGroups = {{3100, {front, nullptr}}, {2900, {back}}};
  world.EndBuild();
  EXPECT_EQ(front->renderQueue, 3100);
  EXPECT_EQ(back->renderQueue, 2900);
  world.Step(0.02f);
  // Just the component goes, and not before the next step; the object that carried it stays
  // active.
  EXPECT_EQ(object->GetComponent<RenderQueueSorter>(), nullptr);
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(BuildRestrictionsTest, TheQueueSorterLeavesSetQueuesAlone) {
  // Set before the build, the static flag tells the sorter that the queues are done, so the
  // material keeps the default geometry queue and not 3100.
  RenderQueueSorter::queuesSet = true;
  engine::Material* material = NewMaterial("m");
  world.BeginBuild();
  world.CreateGameObject("Sorter")->AddComponent<RenderQueueSorter>()->queueGroups = {{3100, {material}}};
  world.EndBuild();
  EXPECT_EQ(material->renderQueue, engine::Material::kGeometryQueue);
}

}  // namespace
