#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "support/event_log.h"

namespace render_testing {

// Records the visibility hooks it gets as "<label>:Visible" / "<label>:Invisible".
class VisibilityProbe : public engine::Behaviour {
 public:
  testing_support::EventLog* log = nullptr;
  std::string label = "probe";
  void OnBecameVisible() override { log->Add(label + ":Visible"); }
  void OnBecameInvisible() override { log->Add(label + ":Invisible"); }
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world on an 800 x 600 screen with helpers to make cameras and boxes.
struct RenderFixture : testing::Test {
  engine::World world;
  testing_support::EventLog log;

  RenderFixture() { engine::Screen::SetResolution(800, 600, true); }

  void Frame() { world.Step(1.0f / 60.0f); }

  engine::Camera* MakeCamera(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(position);
    return g->AddComponent<engine::Camera>();
  }

  // A 1 x 1 x 1 cube mesh around the origin, adopted by the world.
  engine::Mesh* UnitCube() {
    if (cube_) return cube_;
    auto mesh = std::make_unique<engine::Mesh>("Cube");
    const std::vector<engine::Vector3> corners{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                               {0.5f, 0.5f, 0.5f}};
    mesh->SetVertices(corners);
    cube_ = world.AdoptAsset(std::move(mesh));
    return cube_;
  }

  // A cube with a mesh renderer and a probe labelled with the object's name.
  engine::MeshRenderer* MakeCube(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetPosition(position);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = UnitCube();
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    auto* probe = g->AddComponent<VisibilityProbe>();
    probe->log = &log;
    probe->label = name;
    return renderer;
  }

 private:
  engine::Mesh* cube_ = nullptr;
};

}  // namespace render_testing
