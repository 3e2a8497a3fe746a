/*
 * Draws a world by gathering, for one camera at a time, everything visible into a single vertex
 * list and a single index list, then drawing ranges of them with one shader program. Render clears
 * the target and walks the cameras; DrawCamera sets viewport, clear and matrices, calls Collect to
 * fill items_, vertices_ and indices_, sorts the items, uploads both lists and calls Draw for each
 * item. Those three lists are scratch space that the next camera overwrites, so an item's range
 * and pointers hold only during its own camera's pass. Init must succeed first: a non-zero
 * program_ is the sign that the GL objects exist, and Render does nothing without it. Textures are
 * uploaded on demand by TextureOf and kept between frames.
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>
#include <stb/stb_easy_font.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {

// A material whose renderQueue is at or above this blends whatever its shader is called; below it,
// the shader's name decides in BlendOf.
constexpr int kTransparentQueue = 2500;

// The four attribute locations must match the glVertexAttribPointer calls in Init. uUvTransform
// holds the offset in xy and the scale in zw: a uv of 0.5 with scale 2 and offset 0.25 becomes
// 1.25. vDistance is the straight-line distance from the eye, not the depth along the view, so fog
// does not shift as the camera turns.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform vec4 uUvTransform;
out vec4 vColour;
out vec2 vUv;
out vec3 vNormal;
out float vDistance;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vec4 eye = uModelView * vec4(aPosition, 1.0);
  vDistance = length(eye.xyz);
  vColour = aColour;
  vUv = aUv * uUvTransform.zw + uUvTransform.xy;
  vNormal = mat3(uModelView) * aNormal;
}
)";

// Lighting takes the absolute z of the eye-space normal because both sides of a surface are drawn.
// With ambient 0.2 and facing 0.5 the colour is scaled by 0.2 + 0.8 * 0.5 = 0.6; a zero normal
// counts as fully facing and leaves the colour as it is. In fog, f is the share of the surface's
// own colour that remains: in mode 1 with start 10 and end 50, a distance of 20 gives 30 / 40 =
// 0.75.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
in vec3 vNormal;
in float vDistance;
uniform vec4 uTint;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec4 uFogColour;
uniform vec3 uFogParams;
out vec4 fragColour;
void main() {
  vec4 colour = uTint * vColour * texture(uTexture, vUv);
  if (uLit != 0) {
    float facing = length(vNormal) > 0.0 ? abs(normalize(vNormal).z) : 1.0;
    colour.rgb *= clamp(uAmbient + (vec3(1.0) - uAmbient) * facing, 0.0, 1.0);
  }
  if (uFogMode != 0) {
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.y - vDistance) / max(uFogParams.y - uFogParams.x, 1e-5);
    else if (uFogMode == 2) f = exp(-uFogParams.z * vDistance);
    else { float d = uFogParams.z * vDistance; f = exp(-d * d); }
    colour.rgb = mix(uFogColour.rgb, colour.rgb, clamp(f, 0.0, 1.0));
  }
  fragColour = colour;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, so Init can test the result
// directly. The caller owns the shader returned.
unsigned Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the text is a terminated string even if GL writes nothing; a longer log is
    // cut to fit.
    std::array<char, 1024> text{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::Error("GlRenderer.Init(): a shader does not compile: {}", text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// How a material's shader draws.
struct Blend {
  bool transparent = false;
  bool additive = false;
  bool lit = true;
};

// Sorts a material by case-sensitive parts of its shader name and by its queue. Additive implies
// transparent, and a transparent material is never lit. "Unlit/Color" in a queue below 2500 is
// opaque and unlit; no material at all gives the defaults, opaque and lit.
Blend BlendOf(const Material* material) {
  Blend b;
  if (!material) return b;
  const std::string_view shader = material->shaderName;
  b.additive = Contains(shader, "Additive");
  b.transparent = b.additive || material->renderQueue >= kTransparentQueue || Contains(shader, "Particles") ||
                  Contains(shader, "Transparent") || Contains(shader, "Alpha") || Contains(shader, "UI") ||
                  Contains(shader, "GUI") || Contains(shader, "Sprites") || Contains(shader, "Text") ||
                  Contains(shader, "Font");
  b.lit = !b.transparent && !shader.starts_with("Unlit");
  return b;
}

GlRenderer::Vertex MakeVertex(const Vector3& p, const Color& c, const Vector2& uv, const Vector3& n) {
  return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}, {n.x, n.y, n.z}};
}

// Two triangles over four vertices added in the order: a, b, c, d around the quad.
void AddQuad(std::vector<std::uint32_t>& indices, std::uint32_t first) {
  // With first = 8 this adds 8, 9, 10 and 8, 10, 11. The corners must go around the quad, since a
  // crossed order would fold the two triangles over each other.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

// A strip of quads along points, each point's half width across the view; `at(i)` gives the point,
// its width and colour.
template <typename At>
void AddRibbon(std::vector<GlRenderer::Vertex>& vertices, std::vector<std::uint32_t>& indices, int count,
               const Vector3& eye, At&& at) {
  if (count < 2) return;
  // A zero normal makes the fragment shader skip the shading by angle, as a ribbon turned to the
  // eye has no fixed facing.
  const Vector3 none{0.0f};
  // Each segment gets four vertices of its own, so a skipped segment leaves its neighbours intact.
  for (int i = 0; i + 1 < count; ++i) {
    const auto [p0, w0, c0] = at(i);
    const auto [p1, w1, c1] = at(i + 1);
    const Vector3 along = p1 - p0;
    // The cross product is at right angles to both the segment and the line of sight, so widening
    // along it turns the quad's flat side to the eye.
    Vector3 side = glm::cross(along, p0 - eye);
    const float length = glm::length(side);
    // Two equal points, or a segment pointing straight at the eye, have no sideways direction;
    // dividing by that length would put NaN or huge values in the vertices.
    if (length <= 1e-6f) continue;
    side /= length;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // Half the width goes to each side, and the corners run p0, p1, p1, p0 around the quad as
    // AddQuad needs. The texture's u goes from 0 to 1 over each segment, not over the whole
    // ribbon.
    vertices.push_back(MakeVertex(p0 - side * (w0 * 0.5f), c0, {0.0f, 0.0f}, none));
    vertices.push_back(MakeVertex(p1 - side * (w1 * 0.5f), c1, {1.0f, 0.0f}, none));
    vertices.push_back(MakeVertex(p1 + side * (w1 * 0.5f), c1, {1.0f, 1.0f}, none));
    vertices.push_back(MakeVertex(p0 + side * (w0 * 0.5f), c0, {0.0f, 1.0f}, none));
    AddQuad(indices, first);
  }
}

// t is not clamped here; the ribbon callers pass fractions from 0 to 1.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The strokes of one character of the built-in stroke font, fitted into the glyph's box: readable
// text without a font atlas, and never outside the box the layout gave.
void AddGlyph(std::vector<GlRenderer::Vertex>& vertices, std::vector<std::uint32_t>& indices, const GlyphQuad& quad) {
  const Color colour{quad.colour.x, quad.colour.y, quad.colour.z, quad.colour.w};
  const Vector3 normal{0.0f, 0.0f, -1.0f};
  // The stroke font has shapes only for ASCII, so anything else is passed as '?' to keep the
  // lookup inside its table; the strokes are then replaced by a filled box below.
  char text[2] = {quad.character < 128 ? static_cast<char>(quad.character) : '?', 0};
  // About 270 bytes a character in the stroke font's own estimate.
  std::array<float, 4 * 1024> buffer{};
  const int quads = stb_easy_font_print(0.0f, 0.0f, text, nullptr, buffer.data(), sizeof(buffer));
  // Taking one unit off the advance lets the strokes reach the right side of the box, and the
  // lower limit keeps the division in place away from zero.
  const float width = std::max(1.0f, static_cast<float>(stb_easy_font_width(text)) - 1.0f);
  // The stroke font's cell runs from y -1 (above capitals) to 9 (below descenders), y down; its
  // baseline (7) meets the glyph's box two tenths up, where the fallback font puts its baseline.
  const auto place = [&](float x, float y) {
    const float u = std::clamp(x / width, 0.0f, 1.0f);
    // Turns y down into y up: a stroke at y = 2 lands at (9 - 2) / 10 = 0.7 of the box height. The
    // clamp holds every stroke inside the box.
    const float v = std::clamp((9.0f - y) / 10.0f, 0.0f, 1.0f);
    return Vector3{quad.min.x + (quad.max.x - quad.min.x) * u, quad.min.y + (quad.max.y - quad.min.y) * v, 0.0f};
  };
  if (quads <= 0 || quad.character >= 128) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(MakeVertex({quad.min.x, quad.min.y, 0.0f}, colour, {0.0f, 0.0f}, normal));
    vertices.push_back(MakeVertex({quad.max.x, quad.min.y, 0.0f}, colour, {1.0f, 0.0f}, normal));
    vertices.push_back(MakeVertex({quad.max.x, quad.max.y, 0.0f}, colour, {1.0f, 1.0f}, normal));
    vertices.push_back(MakeVertex({quad.min.x, quad.max.y, 0.0f}, colour, {0.0f, 1.0f}, normal));
    AddQuad(indices, first);
    return;
  }
  // Each vertex is x, y, z as floats and four colour bytes: four floats.
  for (int q = 0; q < quads; ++q) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int k = 0; k < 4; ++k) {
      // Vertex k of quad q starts at float (q * 4 + k) * 4, so q = 1, k = 2 is at float 24. Only x
      // and y are used; the colour comes from the glyph. The constant uv makes the whole stroke
      // sample one point of the texture.
      const float* v = buffer.data() + (q * 4 + k) * 4;
      vertices.push_back(MakeVertex(place(v[0], v[1]), colour, {0.5f, 0.5f}, normal));
    }
    AddQuad(indices, first);
  }
}

}  // namespace

// One draw call: a range of indices_ with the state to draw it in. The indices in the range
// already count from the start of vertices_, so no base vertex is needed. The material is borrowed
// from the world, not owned.
struct GlRenderer::Item {
  int queue = 0;
  int sortingOrder = 0;
  float distance = 0.0f;
  std::uint32_t sequence = 0;
  Blend blend;
  Matrix4x4 model{1.0f};
  Color tint = Color::White();
  const Material* material = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Defined here and not in the header because items_ is a vector of Item, which is a complete type
// only from this point on; the destructor has the same need.
GlRenderer::GlRenderer() = default;

// The context that Init ran in must still be current, since these names mean nothing in another
// one. With no program there is nothing to free, as the buffers and textures are made only after a
// successful link.
GlRenderer::~GlRenderer() {
  if (!program_) return;
  for (auto& [key, texture] : textures_) glDeleteTextures(1, &texture.name);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Calling it again after success is harmless and returns true at once.
bool GlRenderer::Init() {
  if (program_) return true;
  const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("GlRenderer.Init(): the shader program does not link");
    glDeleteProgram(program_);
    // Back to 0 so that Render and the destructor treat the renderer as not set up.
    program_ = 0;
    return false;
  }
  u_.mvp = glGetUniformLocation(program_, "uMvp");
  u_.modelView = glGetUniformLocation(program_, "uModelView");
  u_.tint = glGetUniformLocation(program_, "uTint");
  u_.texture = glGetUniformLocation(program_, "uTexture");
  u_.uvTransform = glGetUniformLocation(program_, "uUvTransform");
  u_.lit = glGetUniformLocation(program_, "uLit");
  u_.ambient = glGetUniformLocation(program_, "uAmbient");
  u_.fogMode = glGetUniformLocation(program_, "uFogMode");
  u_.fogColour = glGetUniformLocation(program_, "uFogColour");
  u_.fogParams = glGetUniformLocation(program_, "uFogParams");

  glGenVertexArrays(1, &vao_);
  // The vertex array must be bound before the rest: it records the index buffer binding and the
  // attribute layout. Each glVertexAttribPointer also captures the GL_ARRAY_BUFFER bound at that
  // moment, so vbo_ has to be bound before those calls.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));

  // A single white texel leaves the colour unchanged when multiplied in, so untextured materials
  // go through the same shader as textured ones.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter reads mipmaps; with only level 0 present the texture would be
  // incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// The count is reset before the early return, so a frame that could not be drawn reports zero draw
// calls.
void GlRenderer::Render(World& world, int width, int height) {
  drawCalls_ = 0;
  if (!program_ || width <= 0 || height <= 0) return;
  // Ribbons, glyphs and mirrored models can face either way, so both sides of every triangle are
  // drawn.
  glDisable(GL_CULL_FACE);
  // glViewport does not limit glClear, but the scissor does; this is what keeps a camera's clear
  // inside its own rectangle.
  glEnable(GL_SCISSOR_TEST);
  // Nothing drawn leaves black behind, as a screen with no camera shows.
  glScissor(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // glClear leaves depth alone while depth writes are off, so the mask has to be on before the
  // clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera::GetAllCameras(cameras_);
  // Lower depth draws first and higher depth on top; the stable sort keeps cameras of equal depth
  // in the order GetAllCameras gave them.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras_) DrawCamera(world, *camera, width, height);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawCamera(World& world, const Camera& camera, int width, int height) {
  const ViewportRect r = camera.rect;
  // Both edges are clamped rather than the size, so a rectangle partly off the target is cut: x =
  // -0.25 with width 0.5 covers 0 to 0.25.
  const float x0 = std::clamp(r.x, 0.0f, 1.0f);
  const float y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
  const float y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  const int px = static_cast<int>(std::lround(x0 * static_cast<float>(width)));
  const int py = static_cast<int>(std::lround(y0 * static_cast<float>(height)));
  // The size is the difference of two rounded edges, so neighbouring cameras meet with no gap or
  // overlap. On a target 101 pixels wide, two halves become 0 to 51 and 51 to 101.
  const int pw = static_cast<int>(std::lround(x1 * static_cast<float>(width))) - px;
  const int ph = static_cast<int>(std::lround(y1 * static_cast<float>(height))) - py;
  if (pw <= 0 || ph <= 0) return;
  glViewport(px, py, pw, ph);
  glScissor(px, py, pw, ph);

  const Color bg = camera.backgroundColor;
  glDepthMask(GL_TRUE);
  // Skybox clears to the background colour just as SolidColor does. Depth keeps the picture of
  // earlier cameras and lets this one draw over it; Nothing also keeps their depth, so their
  // surfaces can still hide this camera's.
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Transform& t = *camera.transform();
  const Vector3 eye = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 forward = rotation * Vector3{0.0f, 0.0f, 1.0f};
  // The camera's space is left-handed like the world's, +Z ahead: a rigid inverse, no flip.
  const Matrix4x4 view = glm::inverse(glm::translate(Matrix4x4(1.0f), eye) * glm::mat4_cast(rotation));
  // A positive aspect on the camera wins over the shape of the viewport; otherwise 800 by 600
  // pixels gives 1.333.
  const float aspect = camera.aspect() > 0.0f ? camera.aspect() : static_cast<float>(pw) / static_cast<float>(ph);
  const float nearClip = std::max(camera.nearClipPlane, 1e-4f);
  // Keeps far beyond near, since the projection divides by their difference: near 0.5 with far 0.2
  // uses 0.501.
  const float farClip = std::max(camera.farClipPlane, nearClip + 1e-3f);
  // The _NO forms map depth to -1..1, which is GL's default clip range. orthographicSize is half
  // the height seen: size 5 with aspect 2 shows 20 by 10 units.
  const Matrix4x4 projection =
      camera.orthographic
          ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                            -camera.orthographicSize, camera.orthographicSize, nearClip, farClip)
          : glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)), aspect, nearClip,
                                  farClip);

  Collect(world, camera, eye, forward);
  // The viewport has been cleared by now, so an empty view still shows its background.
  if (items_.empty()) return;
  // Queue decides first, then sorting order, and only then opaque before transparent, so a
  // transparent item in a lower queue is drawn before an opaque one in a higher queue.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.blend.transparent != b.blend.transparent) return !a.blend.transparent;
    // Opaque items at distances 2 and 5 draw as 2, 5, so that hidden pixels fail the depth test
    // early; transparent ones draw as 5, 2, because blending needs what lies behind to be there
    // already.
    if (a.distance != b.distance) return a.blend.transparent ? a.distance > b.distance : a.distance < b.distance;
    return a.sequence < b.sequence;
  });

  glUseProgram(program_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole list is sent again for each camera, because ribbons and particles are built to face
  // that camera.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a later item lying exactly on an earlier surface still shows.
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(u_.texture, 0);

  // The ambient colour a lit shader reads: the shader global the day and night cycle sets, else the
  // scene's.
  Color ambient = Shader::GetGlobalColor("_AmbientColour");
  // A global whose channels sum to zero counts as not set.
  if (ambient.r + ambient.g + ambient.b <= 0.0f) ambient = RenderSettings::ambientLight();
  glUniform3f(u_.ambient, ambient.r, ambient.g, ambient.b);
  const Color fog = RenderSettings::fogColor();
  glUniform4f(u_.fogColour, fog.r, fog.g, fog.b, fog.a);
  glUniform3f(u_.fogParams, RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
              RenderSettings::fogDensity());
  for (const Item& item : items_) Draw(item, view, projection);
  // Draw leaves depth writes off after a transparent item; the state is put back here for whatever
  // uses the context next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

// Appends geometry for each visible object, then closes it off with add. Points that are already
// in world space go with an identity model matrix, the others with the object's own.
void GlRenderer::Collect(World& world, const Camera& camera, const Vector3& eye, const Vector3& forward) {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  std::uint32_t sequence = 0;
  // Must be called straight after an object's geometry is appended, with firstIndex being the size
  // of indices_ before it; everything from there to the end becomes the item's range.
  const auto add = [&](const Renderer* renderer, const GameObject& object, const Matrix4x4& model,
                       std::size_t firstIndex, const Vector3& centre) {
    // Nothing was appended, for example for a ribbon of one point or a text with no glyphs, so no
    // draw call is made.
    if (indices_.size() == firstIndex) return;
    const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    Item item;
    item.material = material;
    item.blend = BlendOf(material);
    item.queue = material ? material->renderQueue : Material::kGeometryQueue;
    item.sortingOrder = renderer ? renderer->sortingOrder : 0;
    // Distance along the view direction, not in a straight line: looking down +Z from the origin,
    // a centre at (3, 0, 4) is at 4, not 5. It is negative behind the camera.
    item.distance = glm::dot(centre - eye, forward);
    item.sequence = sequence++;
    item.model = model;
    item.tint = material ? material->color() : Color::White();
    item.firstIndex = static_cast<std::uint32_t>(firstIndex);
    item.indexCount = static_cast<std::uint32_t>(indices_.size() - firstIndex);
    (void)object;
    items_.push_back(item);
  };
  const auto seen = [&](const GameObject& object) { return camera.cullingMask.Contains(object.layer()); };

  for (const Renderer* renderer : world.GetOrAddSystem<RenderSystem>().renderers()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const GameObject& object = *renderer->gameObject();
    if (!seen(object)) continue;
    const std::size_t firstIndex = indices_.size();
    const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
    const Mesh* mesh = nullptr;
    if (dynamic_cast<const MeshRenderer*>(renderer)) {
      // An enabled text mesh takes the place of the object's mesh filter, which is then not looked
      // at.
      if (const auto* text = object.GetComponent<TextMesh>(); text && text->enabled()) {
        for (const GlyphQuad& quad : text->Layout().Quads()) AddGlyph(vertices_, indices_, quad);
        add(renderer, object, model, firstIndex, renderer->bounds().center);
        continue;
      }
      if (const auto* filter = object.GetComponent<MeshFilter>()) mesh = filter->sharedMesh.Get();
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
      mesh = skinned->sharedMesh.Get();
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
      const int count = line->positionCount();
      // Either way the points end in world space, where AddRibbon needs them to compare with the
      // eye; hence the identity matrix given to add.
      const Matrix4x4 toWorld = line->useWorldSpace ? Matrix4x4(1.0f) : model;
      AddRibbon(vertices_, indices_, count, eye, [&](int i) {
        // The fraction runs over the point count, not the length: point 2 of 5 is at 0.5 however
        // the points are spaced.
        const float at = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const Vector3 p = Vector3(toWorld * Vector4(line->positions[static_cast<std::size_t>(i)], 1.0f));
        return std::tuple{p, line->startWidth + (line->endWidth - line->startWidth) * at,
                          Lerp(line->startColor, line->endColor, at)};
      });
      add(renderer, object, Matrix4x4(1.0f), firstIndex, renderer->bounds().center);
      continue;
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer)) {
      const int count = trail->positionCount();
      // Oldest first: the newest point takes the start width and colour.
      AddRibbon(vertices_, indices_, count, eye, [&](int i) {
        // With 5 points, index 0 gives 1 (end width and colour) and index 4 gives 0 (start).
        const float at = count > 1 ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        return std::tuple{trail->GetPosition(i), trail->startWidth + (trail->endWidth - trail->startWidth) * at,
                          Lerp(trail->startColor, trail->endColor, at)};
      });
      add(renderer, object, Matrix4x4(1.0f), firstIndex, renderer->bounds().center);
      continue;
    }
    // A renderer of a kind not handled above also arrives here with no mesh and is passed over.
    if (!mesh || mesh->triangles().empty()) continue;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto& positions = mesh->vertices();
    const auto& colours = mesh->colors();
    const auto& uvs = mesh->uv();
    const auto& normals = mesh->normals();
    // An attribute list counts only if it has one entry for each position; otherwise the whole
    // list is replaced by a default, which also prevents reading past its end.
    const bool hasColours = colours.size() == positions.size();
    const bool hasUvs = uvs.size() == positions.size();
    const bool hasNormals = normals.size() == positions.size();
    for (std::size_t i = 0; i < positions.size(); ++i)
      vertices_.push_back(MakeVertex(positions[i], hasColours ? colours[i] : Color::White(),
                                     hasUvs ? uvs[i] : Vector2{0.0f}, hasNormals ? normals[i] : Vector3{0.0f}));
    // Mesh indices start at 0 for each mesh, so they are moved by the vertices already collected:
    // with base 100, index 2 becomes 102.
    for (const int index : mesh->triangles()) indices_.push_back(base + static_cast<std::uint32_t>(index));
    add(renderer, object, model, firstIndex, renderer->bounds().center);
  }

  // Particles face the camera; they take the material of a renderer on their object, if any.
  if (const auto* simulation = world.GetSystem<ParticleSimulation>()) {
    const Quaternion rotation = camera.transform()->rotation();
    const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 back{0.0f, 0.0f, -1.0f};
    for (const ParticleSystem* system : simulation->systems()) {
      if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
      const GameObject& object = *system->gameObject();
      if (!seen(object)) continue;
      const Renderer* renderer = object.GetComponent<Renderer>();
      const std::size_t firstIndex = indices_.size();
      for (const ParticleSystem::Particle& p : system->particles()) {
        // The position is worked out from birth data and age instead of being stepped: speed 3 at
        // age 2 is 6 units along the +Z direction the particle was born with.
        const Vector3 at = p.birthPosition + p.birthRotation * Vector3{0.0f, 0.0f, p.speed * p.age};
        // Opacity falls evenly with age: age 1 of lifetime 4 gives 0.75. A lifetime of zero or
        // less does not fade, which also avoids the division.
        const float fade = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const Color colour{1.0f, 1.0f, 1.0f, fade};
        const Vector3 dx = right * (p.size * 0.5f);
        const Vector3 dy = up * (p.size * 0.5f);
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back(MakeVertex(at - dx - dy, colour, {0.0f, 0.0f}, back));
        vertices_.push_back(MakeVertex(at + dx - dy, colour, {1.0f, 0.0f}, back));
        vertices_.push_back(MakeVertex(at + dx + dy, colour, {1.0f, 1.0f}, back));
        vertices_.push_back(MakeVertex(at - dx + dy, colour, {0.0f, 1.0f}, back));
        AddQuad(indices_, first);
      }
      // add may leave the list unchanged, and then back() would be some other object's item;
      // comparing sizes guards against restyling it.
      const std::size_t before = items_.size();
      add(renderer, object, Matrix4x4(1.0f), firstIndex, system->transform()->position());
      if (items_.size() > before && !renderer) {
        // A system without a material of its own draws blended, as particles do.
        items_.back().blend = {true, false, false};
        // Replaces the geometry queue that add chose for want of a renderer, so the particles sort
        // after opaque queues.
        items_.back().queue = 3000;
      }
    }
  }
}

// Returns a GL name the caller must not delete: the shared white texel when there is no texture or
// it has no pixels, else the cached copy, brought up to date first. It may change the bound
// texture while uploading.
unsigned GlRenderer::TextureOf(const Material* material) {
  const Texture* texture = material ? material->mainTexture() : nullptr;
  if (!texture || texture->pixels().empty()) return white_;
  const ObjectId id = texture->GetObjectId();
  // Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002.
  // The same index with another generation is therefore a separate entry.
  const std::uint64_t key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  CachedTexture& cached = textures_[key];
  if (!cached.name) {
    glGenTextures(1, &cached.name);
    glBindTexture(GL_TEXTURE_2D, cached.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Set to differ from the current revision on purpose, so that the check below uploads a new
    // texture whatever its revision number is.
    cached.revision = texture->pixelsRevision() + 1;
  }
  if (cached.revision != texture->pixelsRevision()) {
    glBindTexture(GL_TEXTURE_2D, cached.name);
    // Defines the image anew rather than updating part of it, so a texture that changed size is
    // handled too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    cached.revision = texture->pixelsRevision();
  }
  return cached.name;
}

// Relies on DrawCamera having bound the program, vertex array and uploaded buffers and set the
// ambient and fog uniforms; only what differs between items is set here.
void GlRenderer::Draw(const Item& item, const Matrix4x4& view, const Matrix4x4& projection) {
  const Matrix4x4 modelView = view * item.model;
  const Matrix4x4 mvp = projection * modelView;
  glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(u_.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
  glUniform4f(u_.tint, item.tint.r, item.tint.g, item.tint.b, item.blend.transparent ? item.tint.a : 1.0f);
  const Vector2 offset = item.material ? item.material->mainTextureOffset() : Vector2{0.0f};
  const Vector2 scale = item.material ? item.material->mainTextureScale() : Vector2{1.0f};
  glUniform4f(u_.uvTransform, offset.x, offset.y, scale.x, scale.y);
  glUniform1i(u_.lit, item.blend.lit ? 1 : 0);
  // 0 turns fog off, and the shader compares the other values with 1 and 2. Additive items are
  // left out because mixing in the fog colour would add its light to the picture.
  const int fogMode = RenderSettings::fog() && !item.blend.additive ? static_cast<int>(RenderSettings::fogMode()) : 0;
  glUniform1i(u_.fogMode, fogMode);
  glBindTexture(GL_TEXTURE_2D, TextureOf(item.material));
  if (item.blend.transparent) {
    glEnable(GL_BLEND);
    // With alpha 0.25, additive adds a quarter of the colour and keeps all of what is behind;
    // normal blending keeps 0.75 of it.
    glBlendFunc(GL_SRC_ALPHA, item.blend.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces in front hide the item, but it does not hide
    // transparent items drawn after it.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  // With an index buffer bound, the last argument is an offset in bytes: firstIndex 6 becomes 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * sizeof(std::uint32_t)));
  ++drawCalls_;
}

}  // namespace engine
