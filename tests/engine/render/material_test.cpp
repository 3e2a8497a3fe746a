/*
 * Checks how materials are shared between renderers, copied on demand and read by property name,
 * and how shaders and their global values live. Asking a renderer for its own material swaps a
 * copy into its slot, while the shared one stays as it was for the others. Global shader values
 * are static state that a new world resets, so the tests lean on the fixture's world being built
 * first.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector2;

// The order of the members matters: MakeMaterial() needs the world, and MakeRenderer() reads
// shared, so both must be initialised before the two renderers.
struct MaterialTest : testing::Test {
  engine::World world;
  Material* shared = MakeMaterial("Metal");
  MeshRenderer* first = MakeRenderer("First");
  MeshRenderer* second = MakeRenderer("Second");

  // The world owns the material after AdoptAsset(); the tests keep a plain pointer that is good as
  // long as the fixture's world.
  Material* MakeMaterial(const char* name) {
    auto m = std::make_unique<Material>();
    m->name = name;
    m->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    return world.AdoptAsset(std::move(m));
  }
  MeshRenderer* MakeRenderer(const char* name) {
    auto* r = world.CreateGameObject(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    return r;
  }
};

TEST_F(MaterialTest, ARenderersOwnMaterialIsACopyMadeOnceThatTouchesNoOther) {
  Material* own = first->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Metal (Instance)");
  // The copy has taken the shared material's place in the renderer, so sharedMaterial() now
  // answers the copy too.
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(first->material(), own) << "later calls answer the same copy";
  EXPECT_EQ(engine::Ref<Material>(own).Get(), own) << "the copy is adopted by the world";

  own->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(shared->color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(second->sharedMaterial(), shared);

  // Changing the shared material reaches every renderer still using it, and not the copy.
  shared->SetFloat("_Glossiness", 0.8f);
  EXPECT_FLOAT_EQ(second->sharedMaterial()->GetFloat("_Glossiness"), 0.8f);
  // The copy was made before the value was set, and nothing links the two afterwards.
  EXPECT_FALSE(own->HasProperty("_Glossiness"));

  // Assigning a material uses it as it is; the next material() copies that one.
  first->SetMaterial(shared);
  // The assignment ended the use of the first copy, so a second one is made. It carries
  // _Glossiness, because the shared material had gained that value by now.
  Material* again = first->material();
  EXPECT_NE(again, own);
  EXPECT_NE(again, shared);
  EXPECT_FLOAT_EQ(again->GetFloat("_Glossiness"), 0.8f);
}

TEST_F(MaterialTest, OwnMaterialsCopyEverySlotAndARendererWithoutOneGetsANewMaterial) {
  Material* other = MakeMaterial("Glass");
  // A second slot is added directly to the list, so the renderer holds Metal in slot 0 and Glass
  // in slot 1.
  first->sharedMaterials.emplace_back(other);
  const std::vector<Material*> own = first->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->name, "Metal (Instance)");
  EXPECT_EQ(own[1]->name, "Glass (Instance)");
  // Asking again answers the same pointers in the same order, and material() is the copy in slot
  // 0.
  EXPECT_EQ(first->materials(), own);
  EXPECT_EQ(first->material(), own[0]);

  auto* bare = world.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->sharedMaterial(), nullptr);
  // With no material to copy, the renderer is given a default one, which then fills its shared
  // slot as a copy would.
  Material* made = bare->material();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Default-Material (Instance)");
  EXPECT_EQ(bare->sharedMaterial(), made);
}

TEST_F(MaterialTest, NamedValuesAreKeptAndMissingOnesReadAsDefaults) {
  Material m;
  EXPECT_FALSE(m.HasProperty("_Color"));
  // Reading a missing name gives a default without an error: white for a colour, zero for a float
  // or vector, no texture, and a texture scale of one with no offset.
  EXPECT_EQ(m.GetColor("_TintColor"), Color::White());
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.0f);
  EXPECT_EQ(m.GetVector("_Wind"), engine::Vector4(0.0f));
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.0f));
  EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f));

  auto* texture = world.AdoptAsset(std::make_unique<engine::Texture2D>("Icon", 64, 32));
  m.SetColor("_TintColor", Color{0.1f, 0.2f, 0.3f, 0.4f});
  m.SetFloat("_Cutoff", 0.25f);
  m.SetVector("_Wind", {1.0f, 2.0f, 3.0f, 4.0f});
  m.SetMainTexture(texture);
  m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
  // No texture is ever set under this name. The scale alone is enough for HasProperty() to answer
  // true, while GetTexture() still answers null.
  m.SetTextureScale("_DetailTex", {2.0f, 3.0f});
  EXPECT_EQ(m.GetColor("_TintColor"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.25f);
  EXPECT_EQ(m.GetVector("_Wind"), engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
  EXPECT_EQ(m.GetTexture("_MainTex"), texture);
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f)) << "an offset leaves the scale alone";
  EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vector2(2.0f, 3.0f));
  EXPECT_EQ(m.GetTexture("_DetailTex"), nullptr);
  for (const char* property : {"_TintColor", "_Cutoff", "_Wind", "_MainTex", "_DetailTex"}) {
    EXPECT_TRUE(m.HasProperty(property)) << property;
  }

  // A copy carries every value under its own identity.
  m.renderQueue = 3000;
  // The copy is a local that no world has adopted, so its object id is null even though its values
  // match.
  const Material copy(m);
  EXPECT_EQ(copy.GetColor("_TintColor"), m.GetColor("_TintColor"));
  EXPECT_EQ(copy.GetTexture("_MainTex"), texture);
  EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(copy.renderQueue, 3000);
  EXPECT_TRUE(copy.GetObjectId().IsNull());
}

TEST_F(MaterialTest, ShadersAreFoundByNameOnceAndKeepGlobalValuesUntilTheNextWorld) {
  engine::Shader* additive = engine::Shader::Find("Particles/Additive");
  ASSERT_NE(additive, nullptr);
  EXPECT_EQ(additive->name, "Particles/Additive");
  EXPECT_EQ(engine::Shader::Find("Particles/Additive"), additive);
  EXPECT_NE(engine::Shader::Find("Diffuse"), additive);
  const Material made(additive);
  EXPECT_EQ(made.shaderName, "Particles/Additive");
  EXPECT_EQ(made.shader(), additive);
  {
    // The capture lives in its own block, so it covers just the lookup with the empty name.
    engine::LogCapture capture;
    EXPECT_EQ(engine::Shader::Find(""), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Shader.Find(): no shader has an empty name, answered none"));
  }

  // An id and its name reach the same value: the colour is set by id and read by name, the float
  // set by name and read by id.
  const int ambient = engine::Shader::PropertyToID("_AmbientColour");
  EXPECT_EQ(engine::Shader::PropertyToID("_AmbientColour"), ambient);
  EXPECT_NE(engine::Shader::PropertyToID("_StarsFade"), ambient);
  engine::Shader::SetGlobalColor(ambient, Color{0.2f, 0.3f, 0.4f, 1.0f});
  engine::Shader::SetGlobalFloat("_StarsFade", 0.75f);
  engine::Shader::SetGlobalVector("_Wind", {1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(engine::Shader::GetGlobalColor("_AmbientColour"), (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_StarsFade")), 0.75f);
  EXPECT_EQ(engine::Shader::GetGlobalVector("_Wind"), engine::Vector4(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CloudTime"), 0.0f);
  // A global colour that was never set reads as clear, whereas a material's missing colour reads
  // as white.
  EXPECT_EQ(engine::Shader::GetGlobalColor("_GradeColour"), Color::Clear());

  // Constructing a world is what resets the globals; the fixture's world is still alive here. The
  // name-to-id table is left alone, so an id that a caller has stored stays valid.
  engine::World next;
  EXPECT_EQ(engine::Shader::GetGlobalColor(ambient), Color::Clear());
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_StarsFade"), 0.0f);
  EXPECT_EQ(engine::Shader::PropertyToID("_AmbientColour"), ambient) << "ids outlive worlds";
}

}  // namespace
