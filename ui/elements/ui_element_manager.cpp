/*
 * Turns the input manager's touch and hover records into messages to UI elements, by casting
 * through the configured cameras. Update first advances the elements that already follow a finger
 * (activeList_), then offers one unclaimed touch to whatever it hits, and last compares what lies
 * under the pointer with hoverList_. The messages share one record, shared_. A handler may call
 * back into the manager to disable, hand over or flush, so loops walk copies or indices and look
 * elements up again through their refs. The static disable and hand-over calls do nothing until
 * Awake has set the instance.
 */
#include "ui/elements/ui_element_manager.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/input/input_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "ui/elements/ui_element.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

using State = UIElement::UIElementState;
using engine::TouchPhase;

engine::Ref<UIElementManager> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

// A manager already marked for destruction counts as absent here, whereas GetInstance returns it
// for as long as the reference resolves.
UIElementManager* LiveInstance() {
  UIElementManager* manager = g_instance.Get();
  return manager && !manager->IsDestroyed() ? manager : nullptr;
}

bool Engaged(const UIElement& element) {
  return element.state == State::Hover || element.state == State::Active;
}

}  // namespace

UIElementManager* UIElementManager::GetInstance() { return g_instance.Get(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UIElementManager::Awake() {
  if (UIElementManager* current = LiveInstance(); current && current != this) {
    // Marked now (no hook, message or search reaches it any more), freed at the end of the frame:
    // freeing inside its own creation hook would pull the object from under the engine's loop.
    gameObject()->world().Destroy(gameObject());
    // Leaving here skips the post-load registration and keeps g_instance on the first manager;
    // OnDestroy unregisters only when postLoadRegistered_ is set.
    return;
  }
  // Position in layerPriority is the rank, first being highest. Empty masks are skipped because
  // they have no lowest layer: masks 0x20, 0 and 0x100 give {5, 8}.
  layerPriority.clear();
  for (const engine::LayerMask& mask : priorityLayers) {
    if (mask.value != 0) layerPriority.push_back(LowestLayer(mask));
  }
  activeList_.reserve(4);
  hoverList_.reserve(8);
  ignoreList_.reserve(8);
  activeSnapshot_.reserve(4);
  hoverSnapshot_.reserve(8);
  children_.reserve(16);
  InitialisationController::RegisterPostLoadMessageObject(this, &UIElementManager::OnPostLoad);
  postLoadRegistered_ = true;
  g_instance = engine::Ref<UIElementManager>(this);
}

void UIElementManager::OnDestroy() {
  if (postLoadRegistered_) {
    InitialisationController::UnregisterPostLoadMessageObject(this, &UIElementManager::OnPostLoad);
  }
  postLoadRegistered_ = false;
}

// Finds cameras by tag once loading is done. A camera that already carries the tag is kept, and a
// failed lookup leaves the entry's old camera in place.
void UIElementManager::OnPostLoad() {
  for (InputCameraParameters& entry : inputCameras) {
    if (entry.cameraTag.empty()) continue;
    const engine::Camera* camera = entry.camera.Get();
    if (camera && camera->gameObject()->CompareTag(entry.cameraTag)) continue;
    engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(entry.cameraTag);
    if (engine::Camera* found = tagged ? tagged->GetComponent<engine::Camera>() : nullptr) {
      entry.camera = engine::Ref<engine::Camera>(found);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Per-frame dispatch

void UIElementManager::Update() {
  // During a menu transition the whole step is skipped, hover included, so the three element lists
  // stay as they were until it ends.
  if (const UIMenuManager* menus = uiMenuManager.Get(); menus && menus->DontDetectInputBecauseOfTransition()) return;

  const InputManager::InputDataList& records = InputManager::inputData();
  // A hand-over lasts while the touch does: elements waiting in ignoreList_ return to their layer
  // once there is no touch, or more than one with multiTouchUI off. In that case no active element
  // is updated and none is activated.
  if (records.empty() || (records.size() > 1 && !multiTouchUI)) {
    for (const engine::Ref<UIElement>& ref : ignoreList_) {
      if (UIElement* element = ref.Get()) element->RecieveInput();
    }
    ignoreList_.clear();
  } else {
    if (!activeList_.empty()) {
      // Walks a copy because the messages sent below can add to or erase from activeList_.
      activeSnapshot_.assign(activeList_.begin(), activeList_.end());
      for (const engine::Ref<UIElement>& ref : activeSnapshot_) {
        const UIElement* element = ref.Get();
        // An element that was destroyed or switched off is dropped without a message.
        if (!element || element->IsDestroyed() || !element->gameObject()->activeInHierarchy()) {
          RemoveOne(activeList_, ref);
          continue;
        }
        // By index and looked up again each time: handlers may empty the list or free the element.
        for (std::size_t i = 0; i < records.size(); ++i) {
          UIElement* live = ref.Get();
          if (!live) break;
          const InputDataPtr record = records[i];
          // The id in the element's last copied record ties it to one finger, so with several
          // touches it follows only its own.
          if (record && record->id == live->lastUIElementInputData.id) ActiveElementUpdate(*live, *record);
        }
      }
    }
    // Only the first unclaimed record is offered to new elements in a frame. Claims made by the
    // active elements above are already visible here, so a touch they took is passed over.
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i] && !records[i]->processed) {
        const InputDataPtr record = records[i];
        ActivationCheck(*record);
        break;
      }
    }
  }
  // Runs last, and also without any touch, so that it sees the active list as this frame's touches
  // left it.
  HoverUpdate(InputManager::HoverData().get());
}

// Offers a touch to the elements under it, camera by camera in the order of inputCameras. Only the
// Began phase activates; in later phases the hits are looked up but no element is pressed.
void UIElementManager::ActivationCheck(InputData& input) {
  for (std::size_t c = 0; c < inputCameras.size(); ++c) {
    const engine::Ref<engine::Camera> cameraRef = inputCameras[c].camera;
    engine::Camera* camera = cameraRef.Get();
    if (!camera) continue;
    const engine::LayerMask layers = inputCameras[c].layers;
    const engine::Ray ray = camera->ScreenPointToRay(input.position);
    // InputDown can lead back into this method through IgnoreElement. The scope gives each nesting
    // level its own hit list, so the inner cast does not overwrite the one being walked here.
    HitListScope scope(*this);
    std::vector<Hit>& hits = scope.hits();
    if (raycastAllOnCheck) {
      CastAll(ray, layers, true, hits);
    } else if (Hit nearest; CastNearest(ray, layers, nearest)) {
      hits.push_back(nearest);
    }
    for (std::size_t h = 0; h < hits.size(); ++h) {
      // Refilled for each hit, since a message to the previous element may have changed the shared
      // record.
      shared_.Initialise(input, cameraRef.Get(), hits[h].point);
      UIElement* element = ElementOf(hits[h]);
      if (!element || Contains(activeList_, element) || element->state == State::Disabled) continue;
      if (input.phase == TouchPhase::Began) {
        const engine::Ref<UIElement> ref(element);
        // Both lists are joined before the message. If the handler disables the element or hands
        // its touch on, DisableElement or IgnoreElement then finds the entries and removes them;
        // joining afterwards would put the element back.
        hoverList_.push_back(ref);
        activeList_.push_back(ref);
        if (debugActiveElement) {
          engine::Log::Info("DebugActiveElement: Activating element {}", element->gameObject()->name());
        }
        element->InputDown(shared_);
        // The handler may have freed the element or the camera, so both are looked up again.
        // SphereCastCheck later uses this distance as the depth at which it sizes its sphere.
        if (UIElement* live = ref.Get(); live && cameraRef.Get()) {
          live->ActivationDistance = glm::distance(live->transform()->position(), cameraRef->transform()->position());
        }
        // A claim ends the search over hits and cameras and is copied to the input record. Without
        // one the loop goes on, so an element that does not claim lets those behind it be pressed
        // by the same touch.
        if (shared_.processed) {
          input.processed = true;
          return;
        }
      }
      if (input.processed) break;
    }
  }
}

// Advances one active element by its finger's phase. The reference is checked after each message
// that is followed by more work on the element, because a handler may free it.
void UIElementManager::ActiveElementUpdate(UIElement& element, InputData& input) {
  if (debugActiveElement) {
    engine::Log::Info("DebugActiveElement: Updating element with input phase {}", engine::TouchPhaseName(input.phase));
  }
  const engine::Ref<UIElement> ref(&element);
  // Children come first, so a finger resting on the parent can press a child before the parent
  // handles the same record.
  if (element.activateChildrenWhileActive) {
    children_.clear();
    GetUIElementChildren(&element, children_, false);
    std::erase(children_, &element);
    ChildrenActivation(children_, input);
    if (!ref.Get()) return;
  }

  // Read before any message changes the state. An engaged element is tested with the extra buffer
  // radius, so a finger must move further out to leave than it came in, which stops flicker at the
  // edge. A record already claimed counts as off the element, even when the cast hits.
  const bool engaged = Engaged(element);
  const bool over = SphereCastCheck(element, input, engaged ? activeElementPhysicsBuffer : 0.0f) && !input.processed;
  switch (input.phase) {
    case TouchPhase::Began:
      element.InputDown(shared_);
      break;
    case TouchPhase::Moved:
      // A finger that slides back on presses the element again, with hover begin sent before down.
      if (!engaged && over) {
        element.InputHoverBegin(shared_);
        if (ref.Get()) element.InputDown(shared_);
      } else if (engaged && !over) {
        // Sliding off cancels the press but keeps the element in activeList_, so the finger can
        // return to it. Only a claimed touch makes it leave the list at once.
        element.InputCancel(shared_);
        if (ref.Get()) element.InputHoverEnd(&shared_);
        if (ref.Get() && input.processed) LeaveActiveList(element);
      }
      if (ref.Get()) element.InputMoved(shared_);
      break;
    case TouchPhase::Stationary:
      element.InputStationary(shared_);
      break;
    case TouchPhase::Ended:
      // A release counts only over the element; elsewhere it becomes a cancel. The element leaves
      // the active list before InputTapped, so a tap handler already finds it released.
      if (over) {
        element.InputUp(shared_);
        if (ref.Get()) LeaveActiveList(element);
        if (ref.Get() && input.wasTap) element.InputTapped(shared_);
      } else {
        element.InputCancel(shared_);
        if (ref.Get()) LeaveActiveList(element);
      }
      break;
    case TouchPhase::Canceled:
      // A touch the system took away ends like one lifted off the element: the element is
      // released and told, rather than left Active and following a finger that is gone.
      element.InputCancel(shared_);
      if (ref.Get()) LeaveActiveList(element);
      break;
  }
  // Passes the claim on to the input record, where the remaining active elements and the
  // activation check in Update read it.
  if (shared_.processed) input.processed = true;
}

// Tells whether the touch still hits the element and, if so, fills shared_ from that hit. On a
// miss only `valid` is cleared; the other fields keep their earlier contents.
bool UIElementManager::SphereCastCheck(const UIElement& element, const InputData& input, float radius) {
  for (std::size_t c = 0; c < inputCameras.size(); ++c) {
    engine::Camera* camera = inputCameras[c].camera.Get();
    if (!camera) continue;
    const engine::LayerMask layers = inputCameras[c].layers;
    const engine::Ray ray = camera->ScreenPointToRay(input.position);
    const float depth = element.ActivationDistance;
    // Turns the viewport radius into a world length at the element's depth. If the view is 10
    // units high there, a radius of 0.05 becomes 0.5; a radius of 0 gives 0.
    const float worldRadius = glm::distance(camera->ViewportToWorldPoint({0.0f, radius, depth}),
                                            camera->ViewportToWorldPoint({0.0f, 0.0f, depth}));
    HitListScope scope(*this);
    std::vector<Hit>& hits = scope.hits();
    // With raycastAllOnCheck the element is found even behind other colliders. Without it only the
    // first hit counts, so anything in front makes the check fail.
    if (raycastAllOnCheck) {
      SphereCastAll(ray, worldRadius, layers, hits);
    } else if (Hit first; SphereCastNearest(ray, worldRadius, layers, first)) {
      hits.push_back(first);
    }
    for (const Hit& hit : hits) {
      if (hit.object.Get() == element.gameObject()) {
        shared_.Initialise(input, camera, hit.point);
        return true;
      }
    }
  }
  shared_.valid = false;
  return false;
}

// Presses a child of an active element when the finger is on it, in whatever phase the touch is.
// Only the nearest hit of each camera is considered, and it must be in the given list.
void UIElementManager::ChildrenActivation(const std::vector<UIElement*>& children, const InputData& input) {
  for (std::size_t c = 0; c < inputCameras.size(); ++c) {
    engine::Camera* camera = inputCameras[c].camera.Get();
    if (!camera) continue;
    Hit hit;
    if (!CastNearest(camera->ScreenPointToRay(input.position), inputCameras[c].layers, hit)) continue;
    shared_.Initialise(input, camera, hit.point);
    UIElement* element = ElementOf(hit);
    if (!element || Contains(activeList_, element) || element->state == State::Disabled) continue;
    if (std::find(children.begin(), children.end(), element) == children.end()) continue;
    const engine::Ref<UIElement> ref(element);
    if (!Contains(hoverList_, ref)) {
      element->InputHoverBegin(shared_);
      hoverList_.push_back(ref);
    }
    if (UIElement* live = ref.Get()) {
      live->InputDown(shared_);
      activeList_.push_back(ref);
    }
  }
}

// hoverSnapshot_ starts as a copy of hoverList_, and each element still hit or active is struck
// from it; what remains has been left. With A and B hovered, nothing active and B and C now hit, C
// gets a begin, A an end, and B nothing. Without a valid hover record there is no cast, so every
// element that is not active is ended.
void UIElementManager::HoverUpdate(const InputData* hover) {
  hoverSnapshot_.assign(hoverList_.begin(), hoverList_.end());
  if (hover && hover->valid) {
    for (std::size_t c = 0; c < inputCameras.size(); ++c) {
      engine::Camera* camera = inputCameras[c].camera.Get();
      if (!camera) continue;
      HitListScope scope(*this);
      std::vector<Hit>& hits = scope.hits();
      CastAll(camera->ScreenPointToRay(hover->position), inputCameras[c].layers, false, hits);
      for (std::size_t h = 0; h < hits.size(); ++h) {
        shared_.Initialise(*hover, camera, hits[h].point);
        UIElement* element = ElementOf(hits[h]);
        if (!element) continue;
        const engine::Ref<UIElement> hovered(element);
        if (Contains(hoverList_, hovered)) {
          RemoveOne(hoverSnapshot_, hovered);
          continue;
        }
        // While an element is active no new hover begins, though those already listed are still
        // confirmed above.
        if (!activeList_.empty()) continue;
        element->InputHoverBegin(shared_);
        hoverList_.push_back(hovered);
        // Looked up again after each message: a handler may change the hierarchy.
        engine::Ref<engine::Transform> ancestor(hovered.Get() ? hovered->transform()->parent() : nullptr);
        // Walks up to the root, so each ancestor element not yet listed learns that a child is
        // hovered.
        while (engine::Transform* t = ancestor.Get()) {
          UIElement* parentElement = t->gameObject()->GetComponent<UIElement>();
          if (parentElement && !Contains(hoverList_, parentElement)) {
            parentElement->InputHoverBegin(hovered.Get());
            hoverList_.emplace_back(parentElement);
          }
          ancestor = engine::Ref<engine::Transform>(ancestor.Get() ? ancestor->parent() : nullptr);
        }
      }
    }
  }
  for (const engine::Ref<UIElement>& ref : hoverList_) {
    // A held element stays hovered even when the pointer is off it.
    if (Contains(activeList_, ref)) RemoveOne(hoverSnapshot_, ref);
  }
  for (const engine::Ref<UIElement>& ref : hoverSnapshot_) {
    // Leaves the list before the message, so a handler finds the hover already ended. Null tells
    // the element that the pointer left, with no touch record to copy.
    RemoveOne(hoverList_, ref);
    if (UIElement* element = ref.Get(); element && !Contains(activeList_, ref)) element->InputHoverEnd(nullptr);
  }
  hoverSnapshot_.clear();
}

// ---------------------------------------------------------------------------------------------
// Disable and hand-over

void UIElementManager::DisableUIElement(UIElement* element, bool instantTransition) {
  UIElementManager* manager = LiveInstance();
  if (manager && element) manager->DisableElement(*element, instantTransition);
}

// The element leaves both lists even when it is already Disabled or no disabled layer is set; in
// the latter case it keeps its state and layer.
void UIElementManager::DisableElement(UIElement& element, bool instantTransition) {
  const engine::Ref<UIElement> ref(&element);
  RemoveAll(activeList_, ref);
  RemoveAll(hoverList_, ref);
  if (element.state == State::Disabled) return;
  if (disabledUILayer.value == 0) {
    engine::Log::Warning("Disabled UI Layer is set to {}. This should probably be a custom layer.",
                         gameObject()->world().LayerToName(0));
    return;
  }
  element.Disable(LowestLayer(disabledUILayer), instantTransition);
  // Cleared again, because handlers run by the state change may have listed the element anew. Only
  // the reference is used from here on, as they may also have freed it.
  RemoveAll(activeList_, ref);
  RemoveAll(hoverList_, ref);
}

void UIElementManager::IgnoreUIElement(UIElement* element, UIElementInputData* input) {
  UIElementManager* manager = LiveInstance();
  if (manager && element) manager->IgnoreElement(*element, input);
}

// Takes the element out of the way and offers its touch to what lies behind. Update returns it to
// its layer later, through ignoreList_.
void UIElementManager::IgnoreElement(UIElement& element, UIElementInputData* input) {
  const engine::Ref<UIElement> ref(&element);
  RemoveAll(activeList_, ref);
  RemoveAll(hoverList_, ref);
  // Without a disabled UI layer the element stays where it is, so nothing behind it can be hit,
  // and there is no layer to return it from.
  if (disabledUILayer.value == 0) return;
  if (!Contains(ignoreList_, ref)) ignoreList_.push_back(ref);
  // Must come before the new cast, or the ray would hit the same element again. This relies on the
  // masks in inputCameras leaving out the disabled layer.
  element.IgnoreInput(LowestLayer(disabledUILayer));
  if (input && input->valid) {
    // ActivationCheck presses only on Began, so a touch handed on while moving is restarted. This
    // changes the caller's own record, which also receives `processed` if an element behind claims
    // the touch.
    input->phase = TouchPhase::Began;
    ActivationCheck(*input);
  }
}

// Cancels every active element, then flushes the input manager. The copy is local because a
// handler called from Update may get here while activeSnapshot_ is being walked. hoverList_ is
// left for the next HoverUpdate to settle.
void UIElementManager::Flush() {
  const ElementList active = activeList_;
  for (const engine::Ref<UIElement>& ref : active) {
    // Cleared anew for each element, since a handler may have refilled the shared record.
    shared_.valid = false;
    if (UIElement* element = ref.Get()) element->InputCancel(shared_);
    RemoveOne(activeList_, ref);
  }
  if (InputManager* input = InputManager::GetInstance()) input->Flush();
}

// ---------------------------------------------------------------------------------------------
// Children and hit order

namespace {

// Appends elements below `current` without clearing the list; an inactive or destroyed object
// hides its whole subtree. Non-recursive means the first element down each branch, not direct
// children only: for Panel > Row > Button > Icon, with elements on Button and Icon, it yields
// Button, while recursive yields both.
void CollectChildren(const engine::Transform& current, std::vector<UIElement*>& list, bool recursive) {
  for (const engine::Transform* child : current.children()) {
    const engine::GameObject* object = child->gameObject();
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    if (recursive) {
      for (const auto& component : object->components()) {
        if (auto* element = dynamic_cast<UIElement*>(component.get()); element && !element->IsDestroyed()) {
          list.push_back(element);
        }
      }
      CollectChildren(*child, list, true);
    } else if (UIElement* element = object->GetComponent<UIElement>()) {
      list.push_back(element);
    } else {
      CollectChildren(*child, list, false);
    }
  }
}

}  // namespace

void UIElementManager::GetUIElementChildren(const UIElement* current, std::vector<UIElement*>& list,
                                            bool recursive) const {
  if (current) GetUIElementChildren(current->transform(), list, recursive);
}

void UIElementManager::GetUIElementChildren(const engine::Transform* current, std::vector<UIElement*>& list,
                                            bool recursive) const {
  if (current) CollectChildren(*current, list, recursive);
}

int UIElementManager::PriorityIndex(int layer) const {
  for (std::size_t i = 0; i < layerPriority.size(); ++i) {
    if (layerPriority[i] == layer) return static_cast<int>(i);
  }
  return -1;
}

// Negative when layer1 goes first. Unlisted layers rank after all listed ones and equal to each
// other: with layerPriority {5, 8}, (5, 8) gives -1, (9, 8) gives 1 and (9, 12) gives 0.
int UIElementManager::CompareLayerPriority(int layer1, int layer2) const {
  const int i1 = PriorityIndex(layer1);
  const int i2 = PriorityIndex(layer2);
  if (i1 == i2) return 0;
  return (i2 == -1 || (i1 != -1 && i1 < i2)) ? -1 : 1;
}

int UIElementManager::CompareLayerPriority(const engine::RaycastHit& hit1, const engine::RaycastHit& hit2) const {
  // A hit without a collider gets layer -1, which is never listed, so it ranks with the unlisted
  // layers.
  const int layer1 = hit1.collider ? hit1.collider->gameObject()->layer() : -1;
  const int layer2 = hit2.collider ? hit2.collider->gameObject()->layer() : -1;
  return CompareLayerPriority(layer1, layer2);
}

// ---------------------------------------------------------------------------------------------
// Casts

UIElementManager::HitListScope::HitListScope(UIElementManager& manager) : manager_(manager) {
  // Lists are kept per nesting depth and reused, which saves allocations. Outer scopes still hold
  // pointers into hitLists_ when it grows here, so its container must not move existing entries.
  // Scopes have to end in reverse order of creation.
  if (manager_.hitLists_.size() <= manager_.castDepth_) manager_.hitLists_.emplace_back();
  hits_ = &manager_.hitLists_[manager_.castDepth_];
  hits_->clear();
  ++manager_.castDepth_;
}

UIElementManager::HitListScope::~HitListScope() { --manager_.castDepth_; }

namespace {

// Stores a reference to the object instead of the collider, so a hit whose object is freed by an
// earlier handler can be recognised in ElementOf. `order` keeps the position in the engine's
// result, with gaps where a hit had no collider.
void Convert(const std::vector<engine::RaycastHit>& found, std::vector<UIElementManager::Hit>& hits) {
  hits.clear();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!found[i].collider) continue;
    engine::GameObject* object = found[i].collider->gameObject();
    hits.push_back({engine::Ref<engine::GameObject>(object), found[i].point, found[i].distance, object->layer(),
                    static_cast<std::uint32_t>(i)});
  }
}

// Leaves `hit` untouched when it returns false.
bool ConvertOne(bool found, const engine::RaycastHit& from, UIElementManager::Hit& hit) {
  if (!found || !from.collider) return false;
  engine::GameObject* object = from.collider->gameObject();
  hit = {engine::Ref<engine::GameObject>(object), from.point, from.distance, object->layer(), 0};
  return true;
}

}  // namespace

void UIElementManager::CastAll(const engine::Ray& ray, engine::LayerMask layers, bool sorted,
                               std::vector<Hit>& hits) const {
  Convert(engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, layers), hits);
  if (!sorted) return;
  // Layer priority outweighs distance: with layerPriority {5, 8}, a hit on layer 5 at distance 9
  // precedes one on layer 8 at distance 2. The final comparison by `order` makes ties repeatable,
  // as std::sort does not keep equal items in place.
  std::sort(hits.begin(), hits.end(), [this](const Hit& a, const Hit& b) {
    if (const int byLayer = CompareLayerPriority(a.layer, b.layer); byLayer != 0) return byLayer < 0;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.order < b.order;
  });
}

// Goes by the physics query alone; layerPriority plays no part, so it affects activation only when
// raycastAllOnCheck is on.
bool UIElementManager::CastNearest(const engine::Ray& ray, engine::LayerMask layers, Hit& hit) {
  engine::RaycastHit found;
  return ConvertOne(engine::Physics::Raycast(ray, found, engine::Physics::kInfinity, layers), found, hit);
}

// Left unsorted, because SphereCastCheck only searches the hits for one object.
void UIElementManager::SphereCastAll(const engine::Ray& ray, float radius, engine::LayerMask layers,
                                     std::vector<Hit>& hits) {
  Convert(engine::Physics::SphereCastAll(ray, radius, engine::Physics::kInfinity, layers), hits);
}

bool UIElementManager::SphereCastNearest(const engine::Ray& ray, float radius, engine::LayerMask layers, Hit& hit) {
  engine::RaycastHit found;
  return ConvertOne(engine::Physics::SphereCast(ray, radius, found, engine::Physics::kInfinity, layers), found, hit);
}

// Looks only on the object that carries the collider, not on its parents. Returns null when that
// object is gone or has no UIElement.
UIElement* UIElementManager::ElementOf(const Hit& hit) const {
  engine::GameObject* object = hit.object.Get();
  if (!object) return nullptr;
  UIElement* element = object->GetComponent<UIElement>();
  if (!element && warnOnNonUIHit) {
    engine::Log::Warning("{} has no UIElement. Consider optimising the UI layer masks.", object->name());
  }
  return element;
}

// ---------------------------------------------------------------------------------------------
// Lists

bool UIElementManager::Contains(const ElementList& list, const engine::Ref<UIElement>& element) {
  return std::find(list.begin(), list.end(), element) != list.end();
}

void UIElementManager::RemoveOne(ElementList& list, const engine::Ref<UIElement>& element) {
  if (auto it = std::find(list.begin(), list.end(), element); it != list.end()) list.erase(it);
}

void UIElementManager::RemoveAll(ElementList& list, const engine::Ref<UIElement>& element) {
  std::erase(list, element);
}

// Leaves hoverList_ alone: HoverUpdate, later in the same frame, decides whether the released
// element is still hovered. The element must be alive, since the log reads its object.
void UIElementManager::LeaveActiveList(const UIElement& element) {
  RemoveOne(activeList_, engine::Ref<UIElement>(&element));
  if (debugActiveElement) engine::Log::Info("DebugActiveElement: Deactivating element {}", element.gameObject()->name());
}

// The index of the lowest set bit: mask 40 (binary 101000) gives 3. An empty mask would give 32,
// which is no layer, so callers test for zero first.
std::int32_t UIElementManager::LowestLayer(engine::LayerMask mask) {
  return static_cast<std::int32_t>(std::countr_zero(static_cast<std::uint32_t>(mask.value)));
}

// The running lists and layerPriority are not registered; Awake rebuilds the latter from
// priorityLayers.
void RegisterUIElementManagerClass() {
  using M = UIElementManager;
  using P = UIElementManager::InputCameraParameters;
  engine::ClassDB::Record<P>("UIElementManager.InputCameraParameters")
      .Field("camera", &P::camera)
      .Field("cameraTag", &P::cameraTag)
      .Field("layers", &P::layers);
  engine::ClassDB::Class<M, engine::Behaviour>("UIElementManager")
      .Field("inputCameras", &M::inputCameras)
      .Field("multiTouchUI", &M::multiTouchUI)
      .Field("raycastAllOnCheck", &M::raycastAllOnCheck)
      .Field("warnOnNonUIHit", &M::warnOnNonUIHit)
      .Field("disabledUILayer", &M::disabledUILayer)
      .Field("priorityLayers", &M::priorityLayers)
      .Field("activeElementPhysicsBuffer", &M::activeElementPhysicsBuffer)
      .Field("debugActiveElement", &M::debugActiveElement)
      .Field("uiMenuManager", &M::uiMenuManager)
      .Method("Enable", &M::Enable)
      .Method("Disable", &M::Disable)
      .Method("Flush", &M::Flush)
      .Method("OnPostLoad", &M::OnPostLoad);
}

}  // namespace game
