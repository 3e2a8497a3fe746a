/*
 * Keeps a world's cameras and renderers in creation order, works out in Visibility() which
 * renderers are seen, and tells the behaviours on their objects about changes. Components enter
 * and leave through Join and Leave. A pass advances the trails, gathers the views of active
 * cameras, queues notices for lost renderers and for changed ones, and calls the hooks last. The
 * lists hold raw pointers, so a component has to leave before its memory goes.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// Lists kept in creation order, so passes and searches visit cameras and renderers as they were made.
template <typename T>
void InsertByCreation(std::vector<T*>& list, T& item) {
  // A component that joins late still lands in its creation place: order 5 joining 2, 4, 7 goes in
  // before 7.
  const auto at = std::upper_bound(list.begin(), list.end(), item.creationOrder(),
                                   [](std::uint64_t order, const T* x) { return order < x->creationOrder(); });
  list.insert(at, &item);
}

template <typename T>
void EraseByCreation(std::vector<T*>& list, const T& item) {
  const auto at = std::lower_bound(list.begin(), list.end(), item.creationOrder(),
                                   [](const T* x, std::uint64_t order) { return x->creationOrder() < order; });
  // The search yields the first entry whose order is not lower, which may be another item, so the
  // identity test makes removing an unlisted one do nothing.
  if (at != list.end() && *at == &item) list.erase(at);
}

template <typename T, typename Add>
void JoinSystem(T& component, bool& listed, Add add) {
  // Without an object there is no world to reach; the flag then stays false, so a later call can
  // still join.
  if (listed || !component.gameObject()) return;
  (component.gameObject()->world().template GetOrAddSystem<RenderSystem>().*add)(component);
  listed = true;
}

// The system may be gone already while a world tears down.
template <typename T, typename Remove>
void LeaveSystem(T& component, bool& listed, Remove remove) {
  if (!listed || !component.gameObject()) return;
  // Cleared even when no system is found, so a second Leave, as from a destructor after
  // OnDestroy(), does nothing. The lookup below never creates a system, unlike the one in
  // JoinSystem.
  listed = false;
  if (auto* system = component.gameObject()->world().template GetSystem<RenderSystem>()) (system->*remove)(component);
}

}  // namespace

RenderSystem::RenderSystem(World& world) : WorldSystem(world) {}

void RenderSystem::Join(Camera& camera, bool& listed) { JoinSystem(camera, listed, &RenderSystem::AddCamera); }
void RenderSystem::Leave(Camera& camera, bool& listed) { LeaveSystem(camera, listed, &RenderSystem::RemoveCamera); }
void RenderSystem::Join(Renderer& renderer, bool& listed) { JoinSystem(renderer, listed, &RenderSystem::AddRenderer); }
void RenderSystem::Leave(Renderer& renderer, bool& listed) {
  LeaveSystem(renderer, listed, &RenderSystem::RemoveRenderer);
}

void RenderSystem::AddCamera(Camera& camera) { InsertByCreation(cameras_, camera); }

void RenderSystem::RemoveCamera(Camera& camera) { EraseByCreation(cameras_, camera); }

void RenderSystem::AddRenderer(Renderer& renderer) {
  InsertByCreation(renderers_, renderer);
  if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) InsertByCreation(trails_, *trail);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
  EraseByCreation(renderers_, renderer);
  if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) EraseByCreation(trails_, *trail);
  // Only a renderer last seen as visible owes its object a notice. The object's id is kept, not a
  // pointer, because the object may be gone by the next pass.
  if (renderer.visible_) {
    renderer.visible_ = false;
    if (const GameObject* owner = renderer.gameObject()) lostRenderers_.push_back(owner->GetObjectId());
  }
}

Camera* RenderSystem::FindMainCamera() {
  world().FindGameObjectsWithTag(kMainCameraTag, tagged_);
  for (const GameObject* g : tagged_) {
    for (const auto& c : g->components()) {
      auto* camera = dynamic_cast<Camera*>(c.get());
      // A disabled or destroyed camera is passed over and the search goes on, through the object's
      // other components and then the other tagged objects.
      if (camera && camera->enabled() && !camera->IsDestroyed()) return camera;
    }
  }
  return nullptr;
}

Shader* RenderSystem::FindShader(std::string_view name) {
  for (const Ref<Shader>& s : shaders_) {
    // Compares the shader's present name, so a renamed shader is found under its new one. A
    // reference that yields null is skipped, and the name then gets a new shader.
    if (Shader* shader = s.Get(); shader && shader->name == name) return shader;
  }
  Shader* made = world().AdoptAsset(std::make_unique<Shader>(std::string(name)));
  shaders_.emplace_back(made);
  return made;
}

void RenderSystem::AdvanceTrails() {
  const double now = world().clock().time;
  for (TrailRenderer* trail : trails_) trail->Advance(now);
}

bool RenderSystem::ComputeVisible(const Renderer& renderer) const {
  if (views_.empty() || !renderer.HasStarted() || !renderer.isActiveAndEnabled()) return false;
  const int layer = renderer.gameObject()->layer();
  // The box is fetched at most once per call, and only after a view's mask has matched the layer.
  bool bounded = false;
  Aabb box;
  for (const CameraView& view : views_) {
    if (!view.cullingMask.Contains(layer)) continue;
    if (!bounded) {
      box = renderer.bounds();
      bounded = true;
    }
    if (camera_math::AabbInFrustum(view.planes, box.min(), box.max())) return true;
  }
  return false;
}

void RenderSystem::QueueReceivers(const GameObject& object, bool visible) {
  if (object.IsDestroyed() || !object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    if (!b || !b->CanReceiveEvents()) continue;
    // The sequence is the queue length before the push: the first notice gets 0, the next 1.
    notifications_.push_back({b->GetObjectId(), b->hookRank(), static_cast<std::uint32_t>(notifications_.size()), visible});
  }
}

void RenderSystem::Deliver() {
  // Receivers in hook order; one receiver's own notifications keep the order they arose in.
  std::sort(notifications_.begin(), notifications_.end(), [](const Notification& a, const Notification& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    // std::sort is not stable, so the sequence is what keeps notices of equal rank in the order
    // they were queued.
    return a.sequence < b.sequence;
  });
  // A visible renderer removed by one of these hooks goes into lostRenderers_, not into this
  // queue, so its notice waits for the next pass.
  for (const Notification& n : notifications_) {
    // Earlier hooks of this pass may have destroyed, disabled or deactivated the receiver.
    auto* receiver = static_cast<Behaviour*>(world().Resolve(n.receiver));
    if (!receiver || !receiver->CanReceiveEvents()) continue;
    if (n.visible) {
      receiver->OnBecameVisible();
    } else {
      receiver->OnBecameInvisible();
    }
  }
  notifications_.clear();
}

void RenderSystem::Visibility() {
  AdvanceTrails();
  views_.clear();
  for (const Camera* camera : cameras_) {
    if (camera->isActiveAndEnabled()) {
      views_.push_back({camera_math::CalculateFrustumPlanes(camera->Projection()), camera->cullingMask});
    }
  }
  notifications_.clear();
  // Queued before the changes below, so a behaviour whose object lost one renderer while another
  // came into view hears invisible first, then visible. Ids that no longer resolve to an object
  // are dropped.
  for (const ObjectId id : lostRenderers_) {
    if (const auto* owner = dynamic_cast<const GameObject*>(world().Resolve(id))) QueueReceivers(*owner, false);
  }
  lostRenderers_.clear();
  // Every state is settled before any hook runs, so hooks read this pass's answers.
  for (Renderer* renderer : renderers_) {
    const bool now = ComputeVisible(*renderer);
    // Only a change is queued, so a renderer that stays in view for many passes causes one visible
    // notice per receiver.
    if (now == renderer->visible_) continue;
    renderer->visible_ = now;
    QueueReceivers(*renderer->gameObject(), now);
  }
  Deliver();
}

}  // namespace engine
