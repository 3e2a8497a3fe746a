#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/camera_math.h"

namespace engine {

class Camera;
class GameObject;
class Renderer;
class Shader;
class TrailRenderer;

// The rendering stand-in of one world: the cameras and renderers it knows, the visibility pass of
// step 8 and the shaders found by name.
//
// Cameras and renderers join when created (Awake) and leave when destroyed; the lists keep creation
// order. Visibility: a renderer is visible when it has had its first frame, is enabled, its object
// active, and its world bounds lie in the frustum of an enabled camera whose culling mask holds the
// object's layer. Every renderer starts not visible; step 8 sets the new states of all renderers,
// then calls OnBecameVisible / OnBecameInvisible on every behaviour of each changed renderer's object
// that can receive events (disabled ones too), in execution-priority order of the receivers, ties in
// creation order. A visible renderer destroyed before the pass reports invisible to its object's
// behaviours at the next pass. A steady frame allocates nothing.
class RenderSystem final : public WorldSystem {
 public:
  explicit RenderSystem(World& world);

  void Visibility() override;

  // A camera or renderer joins its world's system when created and leaves when destroyed; `listed`
  // is the component's own record of having joined, so either call may come more than once.
  static void Join(Camera& camera, bool& listed);
  static void Leave(Camera& camera, bool& listed);
  static void Join(Renderer& renderer, bool& listed);
  static void Leave(Renderer& renderer, bool& listed);

  // Every created camera and renderer that is not destroyed yet, enabled or not, in creation order.
  [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }
  [[nodiscard]] const std::vector<Renderer*>& renderers() const { return renderers_; }

  // The first enabled camera on an active object tagged "MainCamera", objects in creation order.
  [[nodiscard]] Camera* FindMainCamera();

  // The shader of that name, made on first request (headless, every shader exists).
  [[nodiscard]] Shader* FindShader(std::string_view name);

 private:
  struct CameraView {
    FrustumPlanes planes;
    LayerMask cullingMask;
  };
  struct Notification {
    ObjectId receiver;
    HookRank rank;
    std::uint32_t sequence = 0;
    bool visible = false;
  };

  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);
  void AdvanceTrails();
  [[nodiscard]] bool ComputeVisible(const Renderer& renderer) const;
  void QueueReceivers(const GameObject& object, bool visible);
  void Deliver();

  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Ref<Shader>> shaders_;
  // Objects whose visible renderer was destroyed since the last pass.
  std::vector<ObjectId> lostRenderers_;
  // Scratch kept between frames so that a steady frame allocates nothing.
  std::vector<CameraView> views_;
  std::vector<Notification> notifications_;
  std::vector<GameObject*> tagged_;
};

}  // namespace engine
