/*
 * Writes small JSON asset files into a content folder and checks what the resource system makes of
 * them. The first test reaches the assets through the fields of a scene, the way game content
 * does, and compares the loaded values with the file text. The others cover loading a folder by
 * type, files that are missing or cannot be parsed, and files that parse but hold wrong values.
 * The captured log matters as much as the assets: good content must log nothing, and bad content a
 * known number of lines.
 */
#include "engine/resources/asset_loaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_test_support.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::SceneFile;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::World;

// A small content folder with one file of every asset kind.
struct AssetLoadersTest : testing::Test {
  // The members exist before this body runs, so the log is already capturing while the files are
  // written and the folder is set. The files refer to each other by resource path without the
  // extension: the clip's event names Audio/Step and the material names two textures.
  AssetLoadersTest() {
    content.Write("resources/Clips/HeroRun.json", R"({"kind": "AnimationClip", "length": 0.8, "wrapMode": "Loop",
        "curves": [{"type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [0.4, 0.2], [0.8, 0]]}],
        "events": [{"time": 0.4, "functionName": "Footstep", "objectReferenceParameter": "Audio/Step"}]})");
    content.Write("resources/Audio/Step.json", R"({"kind": "AudioClip", "length": 0.25, "channels": 2})");
    content.Write("resources/Audio/Shot.json", R"({"kind": "AudioClip", "name": "GunShot", "length": 0.5})");
    // A glyph's character is given once as a string and once as a code number, 32 being the space,
    // so both spellings are covered. The space leaves out its size and uv.
    content.Write("resources/Fonts/Hud.json", R"({"kind": "Font", "size": 20, "lineHeight": 24, "ascent": 18,
        "glyphs": [{"c": "A", "advance": 12, "w": 10, "h": 16, "uv": [0, 0, 0.25, 0.5]}, {"c": 32, "advance": 6}]})");
    content.Write("resources/Textures/Tracer.json", R"({"kind": "Texture2D", "width": 128, "height": 16})");
    content.Write("resources/Textures/Medals/Gold.json", R"({"kind": "Texture2D", "width": 64, "height": 64})");
    content.Write("resources/Textures/Medals/Silver.json", R"({"kind": "Texture2D", "width": 32, "height": 32})");
    // A material among the textures, so that loading this folder by type has something to leave
    // out.
    content.Write("resources/Textures/Medals/Ribbon.json", R"({"kind": "Material"})");
    // The two textures use both accepted forms: an object with offset and scale, and a bare path.
    // _Color has three components and _TintColor four, which covers the alpha that a colour may
    // leave out.
    content.Write("resources/Materials/Tracer.json", R"({"kind": "Material", "shader": "Particles/Additive",
        "renderQueue": 3000, "colors": {"_Color": [1, 0.5, 0], "_TintColor": [0, 0, 1, 0.5]},
        "floats": {"_InvFade": 2}, "vectors": {"_Wind": [0, 1, 0, 0]},
        "textures": {"_MainTex": {"texture": "Textures/Tracer", "offset": [0.5, 0], "scale": [4, 1]},
                     "_Mask": "Textures/Medals/Gold"}})");
    content.Write("resources/Meshes/Quad.json", R"({"kind": "Mesh",
        "vertices": [[-1, -1, 0], [1, -1, 0], [1, 1, 0], [-1, 1, 0]], "triangles": [0, 2, 1, 0, 3, 2],
        "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1], [0, 0, -1]], "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
        "colors": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [1, 1, 1, 0.5]]})");
    // The name differs from the path Shaders/Additive; the material refers to the shader by this
    // name, not by the path.
    content.Write("resources/Shaders/Additive.json", R"({"kind": "Shader", "name": "Particles/Additive"})");
    Resources::SetFolder(world, content.Path() / "resources");
  }

  // Declared before the world, so the folder object is destroyed after it and outlives whatever
  // the world does with its resources.
  scene_test::ContentFolder content;
  World world;
  LogCapture log;
};

TEST_F(AssetLoadersTest, EveryKindResolvesThroughASceneField) {
  // One object carries a component for each of five asset fields, among them a list of materials.
  // The sound is named with its .json extension and the others without, so both spellings must
  // resolve.
  const auto read = SceneFile::Read(world, R"({"objects": [{"name": "Hero", "components": [
      {"type": "Animation", "fields": {"clip": {"resource": "Clips/HeroRun"}}},
      {"type": "AudioSource", "fields": {"clip": {"resource": "Audio/Shot.json"}}},
      {"type": "MeshFilter", "fields": {"sharedMesh": {"resource": "Meshes/Quad"}}},
      {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"resource": "Materials/Tracer"}]}},
      {"type": "TextMesh", "fields": {"font": {"resource": "Fonts/Hud"}}}]}]})",
                                    "hero.json");
  // Stops the test here if nothing was built, since the code below takes the first root.
  ASSERT_EQ(read.roots.size(), 1u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(log.Lines().size(), 0u);
  GameObject& hero = *read.roots.front();

  const engine::AnimationClip* clip = hero.GetComponent<engine::Animation>()->clip.Get();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "HeroRun") << "named after its file";
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_EQ(clip->wrapMode, engine::WrapMode::Loop);
  ASSERT_EQ(clip->curves().size(), 1u);
  // The time 0.4 is exactly the middle key, so the expected 0.2 does not depend on how the curve
  // blends between keys.
  EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(0.4f), 0.2f);
  ASSERT_EQ(clip->events().size(), 1u);
  // The event argument is compared by object id with a separate load of the same path, so both
  // have to lead to one and the same clip object rather than to two equal ones.
  EXPECT_EQ(clip->EventArgument(0).AsObjectId(), Resources::Load("Audio/Step")->GetObjectId())
      << "an event's object is a resource";

  const engine::AudioClip* shot = hero.GetComponent<engine::AudioSource>()->clip.Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "GunShot") << "a name in the file wins";
  EXPECT_FLOAT_EQ(shot->length(), 0.5f);
  // The step sound is reached by no scene field, just by the clip's event and this direct load.
  EXPECT_EQ(Resources::Load<engine::AudioClip>("Audio/Step")->channels(), 2);

  const engine::Mesh* mesh = hero.GetComponent<engine::MeshFilter>()->sharedMesh.Get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 4);
  // Vertices, triangles, normals, uv and colours are each sampled at a different index, so lists
  // that were swapped or shifted would show.
  EXPECT_EQ(mesh->vertices()[2], Vector3(1, 1, 0));
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(mesh->normals()[3], Vector3(0, 0, -1));
  EXPECT_EQ(mesh->uv()[1], Vector2(1, 0));
  // The file gives no second uv set, and a missing list has to stay empty without a log line.
  EXPECT_TRUE(mesh->uv2().empty());
  // A colour of three numbers gets alpha 1, while the fourth entry keeps its own 0.5.
  EXPECT_EQ(mesh->colors()[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(mesh->colors()[3], (Color{1, 1, 1, 0.5f}));
  // The file states no bounds. They follow from the vertices, which run from -1 to 1 in x and y
  // and stay at 0 in z, hence 2 by 2 by 0.
  EXPECT_EQ(mesh->bounds().size(), Vector3(2, 2, 0));

  const engine::Material* material = hero.GetComponent<engine::MeshRenderer>()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->name, "Tracer");
  EXPECT_EQ(material->shaderName, "Particles/Additive");
  // Compares pointers: the shader found by name through the material and the one loaded by path
  // must be the same object.
  EXPECT_EQ(material->shader(), Resources::Load<engine::Shader>("Shaders/Additive")) << "one shader per name";
  EXPECT_EQ(material->renderQueue, 3000);
  // Read without a property name, yet it must match the file's _Color; the main texture below
  // answers for _MainTex in the same way.
  EXPECT_EQ(material->color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(material->GetColor("_TintColor"), (Color{0, 0, 1, 0.5f}));
  EXPECT_FLOAT_EQ(material->GetFloat("_InvFade"), 2.0f);
  EXPECT_EQ(material->GetVector("_Wind"), Vector4(0, 1, 0, 0));
  ASSERT_NE(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTexture(), Resources::Load("Textures/Tracer"));
  EXPECT_EQ(material->mainTexture()->width, 128);
  EXPECT_EQ(material->mainTexture()->height, 16);
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));
  EXPECT_EQ(material->mainTextureScale(), Vector2(4, 1));
  EXPECT_EQ(material->GetTexture("_Mask"), Resources::Load("Textures/Medals/Gold"));

  const engine::Font* font = hero.GetComponent<engine::TextMesh>()->font.Get();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Name(), "Hud");
  EXPECT_FLOAT_EQ(font->Size(), 20.0f);
  EXPECT_FLOAT_EQ(font->LineHeight(), 24.0f);
  ASSERT_TRUE(font->HasCharacter(U'A'));
  EXPECT_FLOAT_EQ(font->TryGetGlyph(U'A')->advance, 12.0f);
  // This glyph was written as the number 32 in the file and is found here by its character.
  EXPECT_FLOAT_EQ(font->TryGetGlyph(U' ')->advance, 6.0f);
}

TEST_F(AssetLoadersTest, ATextureFolderLoadsItsTexturesInPathOrder) {
  // Three files lie in this folder, and asking for textures leaves two. Gold comes before Silver
  // by path, so the indexes below are stable.
  const std::vector<engine::Texture2D*> medals = Resources::LoadAll<engine::Texture2D>("Textures/Medals");
  ASSERT_EQ(medals.size(), 2u) << "the material in the folder is no texture";
  EXPECT_EQ(medals[0]->name, "Gold");
  EXPECT_EQ(medals[0]->width, 64);
  EXPECT_EQ(medals[1]->name, "Silver");
  EXPECT_EQ(medals[1]->height, 32);
  // Textures/Tracer plus Gold and Silver from the folder below it make three; the material is left
  // out again.
  EXPECT_EQ(Resources::LoadAll<engine::Texture2D>("Textures").size(), 3u) << "sub-folders included";
  EXPECT_EQ(log.Lines().size(), 0u);
}

// A field naming a file that is missing or damaged logs one line that names the file, and stays
// empty; the rest of the object loads.
TEST_F(AssetLoadersTest, AMissingOrDamagedFileLogsOnceAndAnswersNone) {
  // Each row damages one file in its own way and names a component field that expects that kind of
  // asset.
  struct Case {
    const char* name;
    const char* file;  // written under resources/ as Bad.json; none: missing
    const char* component;
    const char* field;
  };
  const Case cases[] = {
      {"Missing", nullptr, "AudioSource", "clip"},
      {"NotJson", R"({"kind": "AudioClip", "length": )", "AudioSource", "clip"},
      {"NoObject", R"([1, 2])", "TextMesh", "font"},
      {"TruncatedFont", R"({"kind": "Font", "glyphs": [{"c": "A")", "TextMesh", "font"},
      {"UnreadableVertices", R"({"kind": "Mesh", "vertices": [[0, 0, 0], [1, "x", 0]]})", "MeshFilter", "sharedMesh"},
      {"VerticesNoList", R"({"kind": "Mesh", "vertices": 4})", "MeshFilter", "sharedMesh"},
      {"ClipNoObject", R"({"kind": "AnimationClip", "curves": )", "Animation", "clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world and folder for each row, because the rows all use the name Bad and a result
    // remembered from one row must not answer for the next.
    World each;
    scene_test::ContentFolder folder;
    // Without file text nothing is written, which makes the name point at a missing file.
    if (c.file) folder.Write("resources/Bad.json", c.file);
    Resources::SetFolder(each, folder.Path() / "resources");
    LogCapture lines;
    // The listener stands after the component with the bad field, so finding it later proves that
    // reading went on past the failure.
    const std::string scene = std::string(R"({"objects": [{"name": "Obj", "components": [{"type": ")") + c.component +
                              R"(", "fields": {")" + c.field + R"(": {"resource": "Bad"}}}, {"type": "AudioListener"}]}]})";
    const auto read = SceneFile::Read(each, scene, "scene.json");
    ASSERT_EQ(read.roots.size(), 1u);
    EXPECT_NE(read.roots[0]->GetComponent<engine::AudioListener>(), nullptr) << "the object loads whole";
    // Exactly one line: the failure must not be reported a second time by the scene reader. It is
    // an assertion because the checks below index the first line.
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(lines.Lines()[0].text.find("Bad"), std::string::npos) << lines.Lines()[0].text;
    EXPECT_EQ(Resources::Load("Bad"), nullptr);
  }

  // A damaged file says so once, however many fields name it.
  log.Clear();
  content.Write("resources/Audio/Cut.json", R"({"kind": "AudioClip", "length": )");
  const auto read = SceneFile::Read(world, R"({"objects": [
      {"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": {"resource": "Audio/Cut"}}}]},
      {"name": "B", "components": [{"type": "AudioSource", "fields": {"clip": {"resource": "Audio/Cut"}}}]}]})",
                                    "two.json");
  ASSERT_EQ(read.roots.size(), 2u);
  EXPECT_EQ(read.roots[1]->GetComponent<engine::AudioSource>()->clip.Get(), nullptr);
  // Two objects name the same damaged file, and one line is the total for both.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Resources::Load("Audio/Cut"), nullptr);
  // The direct load above asked for the file a third time and again got none, but the count has to
  // stay at one.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Values a file gets wrong are logged and left at their defaults; what is good loads.
TEST_F(AssetLoadersTest, BadValuesAreLoggedAndDefaulted) {
  // Three separate faults against three vertices: one normal instead of three, a uv entry with a
  // string in it, and a triangle index of 7 where 2 is the highest. Each costs its own list, and
  // the vertices stay.
  content.Write("resources/Odd/Mesh.json", R"({"kind": "Mesh", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
      "normals": [[0, 0, 1]], "uv": [[0, 0], [1, 0], [0, "y"]], "triangles": [0, 1, 7]})");
  // Good and bad entries stand side by side in the colours and the textures, so the test can tell
  // skipping one entry from dropping the whole group.
  content.Write("resources/Odd/Material.json", R"({"kind": "Material", "shader": 5, "renderQueue": -1,
      "colors": {"_Color": [1, 0], "_Rim": [0, 1, 0]}, "floats": {"_Bad": "x"},
      "textures": {"_MainTex": "Textures/Nope", "_Detail": {"texture": "Textures/Tracer", "scale": [2]}}})");
  content.Write("resources/Odd/Texture.json", R"({"kind": "Texture2D", "width": -4, "height": 8})");

  const auto* mesh = Resources::Load<engine::Mesh>("Odd/Mesh");
  // Wrong values still give an asset, unlike a file that cannot be parsed, which gives null.
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 3);
  EXPECT_TRUE(mesh->normals().empty()) << "one normal for three vertices";
  EXPECT_TRUE(mesh->uv().empty()) << "a bad entry";
  EXPECT_TRUE(mesh->triangles().empty()) << "an index beyond the vertices";

  const auto* material = Resources::Load<engine::Material>("Odd/Material");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shaderName, "Standard");
  EXPECT_EQ(material->renderQueue, engine::Material::kGeometryQueue);
  // Two numbers are no colour, so the property is left unset rather than filled up; _Rim with
  // three numbers is kept.
  EXPECT_FALSE(material->HasProperty("_Color"));
  EXPECT_EQ(material->GetColor("_Rim"), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(material->HasProperty("_Bad"));
  EXPECT_EQ(material->mainTexture(), nullptr);
  EXPECT_EQ(material->GetTexture("_Detail"), Resources::Load("Textures/Tracer"));
  // The bad scale costs just the scale, which falls back to 1 by 1, while the texture of the same
  // entry is kept.
  EXPECT_EQ(material->GetTextureScale("_Detail"), Vector2(1, 1));

  const auto* texture = Resources::Load<engine::Texture2D>("Odd/Texture");
  ASSERT_NE(texture, nullptr);
  // The faulty width falls back to 0 without touching the valid height.
  EXPECT_EQ(texture->width, 0);
  EXPECT_EQ(texture->height, 8);

  // The exact wording is checked, including the asset name taken from the file name and the
  // offending value quoted as compact JSON. Entries count from zero: entry 2 of the uv is the
  // third.
  const std::vector<std::string> expected = {
      R"(Mesh.Load(): "Mesh": the normals are not a list of one entry per vertex (3); left empty)",
      R"(Mesh.Load(): "Mesh": entry 2 of the uv is [0,"y"], which does not fit; left empty)",
      R"(Material.Load(): "Material": the shader 5 is no name; "Standard" is used)",
      R"(Material.Load(): "Material": the render queue -1 is no queue from 0 to 5000; 2000 is used)",
      R"(Material.Load(): "Material": the colors [1,0] of "_Color" is no colour [r, g, b(, a)]; skipped)",
      R"(Material.Load(): "Material": the floats "x" of "_Bad" is no finite number; skipped)",
      R"(Material.Load(): "Material": the scale [2] of "_Detail" is no 2-vector; skipped)",
      R"(Material.Load(): "Material": the texture "Textures/Nope" of "_MainTex" is no texture resource; skipped)",
      R"(Texture2D.Load(): "Texture": the width -4 is no pixel count; 0 is used)",
  };
  const std::vector<std::string> texts = scene_test::Texts(log);
  // Searches for each line anywhere in the log, so the order in which the loaders report is left
  // open.
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
  }
  // Plus the mesh's own line for the triangles.
  EXPECT_EQ(texts.size(), expected.size() + 1);
}

}  // namespace
