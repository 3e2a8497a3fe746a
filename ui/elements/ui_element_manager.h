#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "framework/input/input_data.h"
#include "ui/elements/ui_element_input_data.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace game {

class UIElement;
class UIMenuManager;

// Casts each frame's touches from the UI cameras onto the colliders of UI elements, drives each
// element's states and hands it the touch as messages; what an element consumes is claimed in the
// input manager's record, so that later consumers (pause, hero) leave it alone. Each frame it
// first updates every element that follows a touch, by finger id, then offers the first unclaimed
// touch for activation (only a touch in its Began phase activates), only while exactly one touch
// is down (any number with multiTouchUI) and not while the menu manager reports a transition that
// does not accept input. One manager per run: a second one destroys its own object.
class UIElementManager final : public engine::Behaviour {
 public:
  // One UI camera and the layers its casts consider.
  struct InputCameraParameters {
    engine::Ref<engine::Camera> camera;
    // The unique tag under which the camera's object is found again after a load; empty for none.
    std::string cameraTag;
    engine::LayerMask layers;
  };

  // What dispatch keeps of one hit: the collider's object, the point and the distance along the ray.
  struct Hit {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 point{0.0f};
    float distance = 0.0f;
    int layer = 0;
    std::uint32_t order = 0;  // place in the physics answer: nearest first, ties in creation order
  };

  // Scene data.
  std::vector<InputCameraParameters> inputCameras;  // in the order they are cast from
  bool multiTouchUI = false;
  bool raycastAllOnCheck = true;
  bool warnOnNonUIHit = true;
  engine::LayerMask disabledUILayer{0};  // its lowest layer takes disabled and handed-over elements
  std::vector<engine::LayerMask> priorityLayers;
  // Radius of the follow-up sphere cast, as a fraction of the viewport height.
  float activeElementPhysicsBuffer = 0.1f;
  bool debugActiveElement = false;
  engine::Ref<UIMenuManager> uiMenuManager;  // whose transitions suspend the UI

  // Built when created: the lowest layer of each priority mask, in order.
  std::vector<std::int32_t> layerPriority;

  [[nodiscard]] static UIElementManager* GetInstance();
  // Drops the element from the lists and moves it to the disabled UI layer; nothing without a
  // live manager.
  static void DisableUIElement(UIElement* element, bool instantTransition);
  // Hands the element's touch on: the element waits on the disabled UI layer until a frame without
  // touches, and the touch is offered, as a new one, to what lies behind it.
  static void IgnoreUIElement(UIElement* element, UIElementInputData* input);

  // The elements below `current` (without those on its own object): every one on active objects;
  // or, not recursive, the nearest ones (a child's element, else the search below that child).
  void GetUIElementChildren(const UIElement* current, std::vector<UIElement*>& list, bool recursive = true) const;
  void GetUIElementChildren(const engine::Transform* current, std::vector<UIElement*>& list,
                            bool recursive = true) const;
  // Negative when the first hit comes first, by the position of its object's layer in
  // layerPriority (unlisted layers last); 0 when equal.
  [[nodiscard]] int CompareLayerPriority(const engine::RaycastHit& hit1, const engine::RaycastHit& hit2) const;
  [[nodiscard]] int CompareLayerPriority(int layer1, int layer2) const;

  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  // Cancels every element that follows a touch and empties the input manager's lists.
  void Flush();
  void OnPostLoad();

  // Inspection.
  [[nodiscard]] const std::vector<engine::Ref<UIElement>>& activeElements() const { return activeList_; }
  [[nodiscard]] const std::vector<engine::Ref<UIElement>>& hoverElements() const { return hoverList_; }
  [[nodiscard]] const std::vector<engine::Ref<UIElement>>& ignoredElements() const { return ignoreList_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using ElementList = std::vector<engine::Ref<UIElement>>;

  void ActivationCheck(InputData& input);
  void ActiveElementUpdate(UIElement& element, InputData& input);
  [[nodiscard]] bool SphereCastCheck(const UIElement& element, const InputData& input, float radius);
  void ChildrenActivation(const std::vector<UIElement*>& children, const InputData& input);
  void HoverUpdate(const InputData* hover);
  void DisableElement(UIElement& element, bool instantTransition);
  void IgnoreElement(UIElement& element, UIElementInputData* input);

  // A hit list of its own for one cast and the walk over its hits: message handlers may start a
  // nested activation check meanwhile. The lists are kept between frames.
  class HitListScope {
   public:
    explicit HitListScope(UIElementManager& manager);
    ~HitListScope();
    HitListScope(const HitListScope&) = delete;
    HitListScope& operator=(const HitListScope&) = delete;
    [[nodiscard]] std::vector<Hit>& hits() const { return *hits_; }

   private:
    UIElementManager& manager_;
    std::vector<Hit>* hits_;
  };

  // Every hit along the ray; `sorted` orders them by layer priority, then distance.
  void CastAll(const engine::Ray& ray, engine::LayerMask layers, bool sorted, std::vector<Hit>& hits) const;
  static bool CastNearest(const engine::Ray& ray, engine::LayerMask layers, Hit& hit);
  static void SphereCastAll(const engine::Ray& ray, float radius, engine::LayerMask layers, std::vector<Hit>& hits);
  static bool SphereCastNearest(const engine::Ray& ray, float radius, engine::LayerMask layers, Hit& hit);
  // The element of the hit's object, or null (warning, when asked, that the object has none).
  [[nodiscard]] UIElement* ElementOf(const Hit& hit) const;
  [[nodiscard]] int PriorityIndex(int layer) const;

  static bool Contains(const ElementList& list, const engine::Ref<UIElement>& element);
  static void RemoveOne(ElementList& list, const engine::Ref<UIElement>& element);
  static void RemoveAll(ElementList& list, const engine::Ref<UIElement>& element);
  void LeaveActiveList(const UIElement& element);
  [[nodiscard]] static std::int32_t LowestLayer(engine::LayerMask mask);

  ElementList activeList_;
  ElementList hoverList_;
  ElementList ignoreList_;
  UIElementInputData shared_;
  ElementList activeSnapshot_;
  ElementList hoverSnapshot_;
  std::vector<UIElement*> children_;
  // One list per nesting depth of casts; a deque keeps the outer lists in place as it grows.
  std::deque<std::vector<Hit>> hitLists_;
  std::size_t castDepth_ = 0;
  bool postLoadRegistered_ = false;
};

void RegisterUIElementManagerClass();

}  // namespace game
