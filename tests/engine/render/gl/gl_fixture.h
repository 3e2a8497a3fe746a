#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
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

namespace gl_testing {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

// A world on a small screen, drawn for real into an offscreen GL context. A machine that cannot
// give one fails the test: the renderer must be checked wherever the suite runs.
struct GlFixture : testing::Test {
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  engine::World world;
  engine::OffscreenContext context;
  engine::GlRenderer renderer;
  std::vector<std::uint8_t> pixels;

  GlFixture() { engine::Screen::SetResolution(kWidth, kHeight, true); }

  void SetUp() override {
    ASSERT_TRUE(context.Create(kWidth, kHeight)) << "no offscreen GL context (EGL with Mesa) on this machine";
    ASSERT_TRUE(renderer.Init());
  }

  // Steps a frame (so renderers have their first frame), then draws and reads the pixels.
  void Draw() {
    world.Step(1.0f / 60.0f);
    context.Bind();
    renderer.Render(world, kWidth, kHeight);
    engine::ReadFramebuffer(kWidth, kHeight, pixels);
  }

  // x from the left, y from the top, as image files have them.
  [[nodiscard]] Pixel At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  engine::Camera* MakeCamera(const std::string& name, const engine::Vector3& position, engine::Color clear) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(position);
    auto* camera = g->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = clear;
    return camera;
  }

  engine::Material* MakeMaterial(const engine::Color& colour, const std::string& shader = "Unlit/Color",
                                 int queue = engine::Material::kGeometryQueue) {
    auto material = std::make_unique<engine::Material>();
    material->shaderName = shader;
    material->renderQueue = queue;
    material->SetColor(colour);
    return world.AdoptAsset(std::move(material));
  }

  engine::GameObject* MakeShape(const std::string& name, engine::PrimitiveType type, const engine::Vector3& position,
                                engine::Material* material, int layer = 0) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(position);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = world.AdoptAsset(engine::MakePrimitiveMesh(type));
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return g;
  }
};

inline bool IsRed(const Pixel& p) { return p.r > 200 && p.g < 40 && p.b < 40; }
inline bool IsColour(const Pixel& p, int r, int g, int b) {
  return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

}  // namespace gl_testing
