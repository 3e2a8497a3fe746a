#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class World;

// Draws what a world's cameras see into the bound GL framebuffer: every enabled camera in depth
// order (ties in creation order) with its viewport, clear flags, culling mask and projection; mesh
// renderers (and the text meshes and segment lines they draw), line and trail renderers, and
// particles as quads facing the camera. A material gives the colour, main texture (with its offset
// and scale) and render queue; the renderer's sorting order breaks ties in the queue. Opaque queues
// draw nearest first with depth writes; from the transparent queue (2500) on, and for particle and
// transparent shaders, farthest first, blended, without depth writes. Lit shaders shade by a light
// at the camera over the ambient colour (the "_AmbientColour" shader global when set, else the
// scene's ambient light); the scene's fog applies to everything but additive shaders.
//
// Needs a current GL 3.3 core context; it reads the world and changes nothing in it.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shader and makes the buffers. False, logged, when the context cannot.
  bool Init();
  // One frame of every camera into a target of that size in pixels (the screen's size as the
  // cameras see it).
  void Render(World& world, int width, int height);

  // What the last frame drew, for tests and benchmarks.
  [[nodiscard]] int drawCalls() const { return drawCalls_; }

  struct Vertex {
    float position[3];
    float colour[4];
    float uv[2];
    float normal[3];
  };

 private:
  struct Item;

  void DrawCamera(World& world, const Camera& camera, int width, int height);
  void Collect(World& world, const Camera& camera, const Vector3& eye, const Vector3& forward);
  void Draw(const Item& item, const Matrix4x4& view, const Matrix4x4& projection);
  unsigned TextureOf(const Material* material);

  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  unsigned white_ = 0;
  struct Uniforms {
    int mvp = -1, modelView = -1, tint = -1, texture = -1, uvTransform = -1, lit = -1, ambient = -1, fogMode = -1,
        fogColour = -1, fogParams = -1;
  } u_;
  std::vector<Item> items_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  struct CachedTexture {
    unsigned name = 0;
    std::uint64_t revision = 0;
  };
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  std::vector<Camera*> cameras_;
  int drawCalls_ = 0;
};

}  // namespace engine
