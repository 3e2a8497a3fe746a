// One frame drawn offscreen (Mesa's software GL) against the same frame headless: what the window
// and screenshots cost over the game's own frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_store.h"
#include "framework/game_types.h"

namespace {

// A fixed step rather than measured time, so the simulated time depends on the number of steps and
// not on how fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The embedded content from its start: scene 2 once it exists (the first level's briefing), else
// the start-up scene, 120 frames in.
struct ContentWorld {
  // Declared before world, so it is destroyed after it.
  std::filesystem::path data = std::filesystem::temp_directory_path() / "coverfire_draw_bench";
  std::unique_ptr<engine::World> world;

  ContentWorld() {
    engine::FileStore::SetDefaultDataRoot(data.string());
    game::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    // The fixed seed is set before any scene loads, so random draws during loading and the warm-up
    // start from the same state on every construction.
    engine::Random::InitState(1);
    const std::filesystem::path content = COVERFIRE_SOURCE_CONTENT;
    engine::ContentLoader::Load(*world, content);
    engine::SceneManager::LoadFirstScene();
    // Two checks guard the switch: scene 2 must be in the build list and its file must be on disk.
    // If either fails, the first scene stays loaded.
    const engine::BuildListEntry* level = engine::SceneManager::buildList().Find(2);
    if (level && std::filesystem::exists(content / level->file)) engine::SceneManager::LoadScene(2);
    // 120 steps of 1/60 s advance the game by two seconds before any timing starts.
    for (int i = 0; i < 120; ++i) world->Step(kFrame);
  }
  engine::World& get() { return *world; }
};

// 400 lit boxes, spheres and capsules in front of a camera and a line of text over them.
struct ShapesWorld {
  engine::World world;

  ShapesWorld() {
    engine::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->transform()->SetPosition({0.0f, 0.0f, -30.0f});
    camera->AddComponent<engine::Camera>()->clearFlags = engine::CameraClearFlags::SolidColor;
    const engine::PrimitiveType kinds[] = {engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere,
                                           engine::PrimitiveType::Capsule};
    // Three meshes serve all 400 shapes. The world owns them, and these are plain pointers to
    // them.
    engine::Mesh* meshes[3];
    for (int k = 0; k < 3; ++k) meshes[k] = world.AdoptAsset(engine::MakePrimitiveMesh(kinds[k]));
    for (int i = 0; i < 400; ++i) {
      auto material = std::make_unique<engine::Material>();
      // Each shape gets its own material. Red climbs from 0.2 at i = 0 to 0.998 at i = 399, so it
      // stays below 1.
      material->SetColor({0.2f + 0.002f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
      engine::GameObject* g = world.CreateGameObject("Shape");
      // A grid of 20 columns and 20 rows, x from -19 to 19 and y from -10 to 9. The integer
      // division picks the row: i = 45 is column 5, row 2, at (-9, -8).
      g->transform()->SetPosition({static_cast<float>(i % 20) * 2.0f - 19.0f, static_cast<float>(i / 20) - 10.0f, 0.0f});
      g->AddComponent<engine::MeshFilter>()->sharedMesh = meshes[i % 3];
      g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(world.AdoptAsset(std::move(material)));
    }
    engine::GameObject* label = world.CreateGameObject("Label");
    // Three units above the top row of shapes, which sits at y = 9.
    label->transform()->SetPosition({0.0f, 12.0f, 0.0f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = "SCORE 001234  AMMO 30/90  x4 COMBO";
    text->anchor = engine::TextAnchor::MiddleCenter;
    label->AddComponent<engine::MeshRenderer>();
    // The first step runs here, outside the timed loop.
    world.Step(kFrame);
  }
  engine::World& get() { return world; }
};

// Scene needs a default constructor and get(). The library may call this function several times
// with different iteration counts, and each call builds a new scene outside the timed loop.
template <typename Scene>
void FrameHeadless(benchmark::State& state) {
  engine::Screen::SetResolution(kWidth, kHeight, true);
  Scene scene;
  engine::World& world = scene.get();
  for (auto _ : state) world.Step(kFrame);
}

// Stepping the world and drawing each frame; without stepping, the same frame drawn again and again
// (the renderer's own cost).
template <typename Scene, bool Step>
void FrameDrawn(benchmark::State& state) {
  engine::Screen::SetResolution(kWidth, kHeight, true);
  Scene scene;
  engine::World& world = scene.get();
  // The context is declared before the renderer, so the renderer is destroyed first, while its
  // context still exists.
  engine::OffscreenContext context;
  engine::GlRenderer renderer;
  // Init runs only once Create has succeeded. On failure the return skips the timed loop and the
  // counter.
  if (!context.Create(kWidth, kHeight) || !renderer.Init()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) {
    // With Step false the call is compiled out, and the world stays as its constructor left it.
    if constexpr (Step) world.Step(kFrame);
    renderer.Render(world, kWidth, kHeight);
    // Waits until the GL commands have completed; without it an iteration could end with drawing
    // still pending.
    glFinish();
  }
  // Read once after the loop, so it shows the renderer's value after the last Render.
  state.counters["drawCalls"] = renderer.drawCalls();
}

BENCHMARK(FrameHeadless<ContentWorld>)->Name("FrameHeadless/scene2")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameDrawn<ContentWorld, true>)->Name("FrameDrawnOffscreen/scene2")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameDrawn<ContentWorld, false>)->Name("FrameDrawOnly/scene2")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameHeadless<ShapesWorld>)->Name("FrameHeadless/shapes")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameDrawn<ShapesWorld, true>)->Name("FrameDrawnOffscreen/shapes")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
