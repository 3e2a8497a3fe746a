/*
 * Checks two things that depend on how the render components are registered: setting their fields
 * by name and copying them. The parameterised test takes each row of a table, looks the class up
 * in ClassDB, adds a component of it to a fresh world, and writes and reads the field through its
 * type description. The second test sets fields directly on a template and instantiates it, then
 * compares the copy with what was set. Nothing passes from one case to the next, since each test
 * has its own world.
 */
#include "engine/render/register_render_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Value;

struct FieldCase {
  const char* className;
  const char* field;
  Value value;
};

// GoogleTest prints a parameter through this operator when a case fails, so the message says
// "Camera.fieldOfView" rather than dumping bytes.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.className << "." << c.field; }

// Fields scene files set, one per kind of value, through the class table by name (enums by value name).
const FieldCase kFields[] = {
    {"Camera", "fieldOfView", Value(35.0f)},
    {"Camera", "orthographic", Value(true)},
    {"Camera", "cullingMask", Value(engine::LayerMask{1 << 5})},
    {"Camera", "backgroundColor", Value(engine::Color{0.1f, 0.2f, 0.3f, 1.0f})},
    {"MeshRenderer", "sortingOrder", Value(7)},
    {"MeshRenderer", "sortingLayerName", Value("Foreground")},
    {"SpriteRenderer", "size", Value(engine::Vector2(2.0f, 3.0f))},
    {"LineRenderer", "useWorldSpace", Value(false)},
    {"TrailRenderer", "time", Value(0.25f)},
    {"TextMesh", "text", Value("SCORE")},
    {"TextMesh", "anchor", Value("LowerRight")},
    {"TextMesh", "fontSize", Value(24)},
    {"Light", "intensity", Value(2.5f)},
    {"Light", "type", Value("Directional")},
    {"LensFlare", "brightness", Value(0.5f)},
    {"SkinnedMeshRenderer", "updateWhenOffscreen", Value(true)},
};

class RenderFieldTest : public testing::TestWithParam<FieldCase> {
 protected:
  engine::World world;
};

TEST_P(RenderFieldTest, IsSetAndReadByName) {
  const FieldCase& c = GetParam();
  const engine::ClassInfo* cls = engine::ClassDB::Find(c.className);
  ASSERT_NE(cls, nullptr);
  engine::Component* component = world.CreateGameObject("Holder")->AddComponent(*cls);
  ASSERT_NE(component, nullptr);
  void* field = nullptr;
  // FindField returns the description of the field and also writes the field's address inside this
  // component to `field`. The set and get below work on that address.
  const engine::FieldInfo* info = cls->FindField(c.field, cls->SelfOf(component), &field);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->type->set(field, c.value));
  const Value read = info->type->get(field);
  // An enum goes in as a name but comes back as a number, so the number is turned back into its
  // name before comparing: "LowerRight" must still read "LowerRight". Other kinds compare as whole
  // values.
  if (info->type->kind == engine::TypeKind::Enum) {
    EXPECT_EQ(info->type->Enum()->NameOf(read.AsEnum().value), c.value.AsString());
  } else {
    EXPECT_EQ(read, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, RenderFieldTest, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<FieldCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, hence "Camera_fieldOfView". A second row for the same class
                           // and field would clash.
                           return std::string(info.param.className) + "_" + info.param.field;
                         });

TEST(RenderTypesTest, CopiesOfATemplateKeepTheRegisteredFields) {
  engine::World world;
  auto* material = world.AdoptAsset(std::make_unique<engine::Material>());
  auto* font = world.AdoptAsset(std::make_unique<engine::Font>("Digits", 20.0f, 24.0f, 18.0f));
  engine::GameObject* templ = world.CreateAssetObject("Callout");
  auto* camera = templ->AddComponent<engine::Camera>();
  // The values set on the template are what the copy is compared with, so a value equal to the
  // field's default would prove nothing.
  camera->fieldOfView = 40.0f;
  camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  camera->clearFlags = engine::CameraClearFlags::Depth;
  auto* text = templ->AddComponent<engine::TextMesh>();
  text->text = "x2";
  text->font = font;
  auto* renderer = templ->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->sortingOrder = 3;

  engine::GameObject* copy = world.Instantiate(*templ);
  const auto* copiedCamera = copy->GetComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(copiedCamera->fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(copiedCamera->rect.x, 0.5f);
  EXPECT_EQ(copiedCamera->clearFlags, engine::CameraClearFlags::Depth);
  EXPECT_EQ(copy->GetComponent<engine::TextMesh>()->text, "x2");
  // Assets are referred to, not duplicated: the copy must point at the very same font, and below
  // at the same material.
  EXPECT_EQ(copy->GetComponent<engine::TextMesh>()->font.Get(), font);
  EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
  EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->sortingOrder, 3);
}

}  // namespace
