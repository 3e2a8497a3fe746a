#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/input/touch.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/time/delta_realtime.h"
#include "support/event_log.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_input_data.h"
#include "ui/elements/ui_element_manager.h"

namespace ui_testing {

constexpr float kFrame = 1.0f / 32.0f;
constexpr int kUILayer = 5;
constexpr int kDisabledLayer = 9;

inline testing_support::EventLog& Messages() {
  static testing_support::EventLog log;
  return log;
}

// Writes every UI message its object receives into Messages() as "<object>:<message>" and keeps
// the phase of the last record; claims the touch on the messages named in `claims`.
class ElementRecorder : public engine::Behaviour {
 public:
  std::vector<std::string> claims;
  // Runs after each record message is noted, with the message's short name.
  std::function<void(const std::string&)> onMessage;
  engine::TouchPhase lastPhase = engine::TouchPhase::Canceled;
  bool lastValid = false;

  void OnInputDown(game::UIElementInputData* input) { Note("Down", input); }
  void OnInputUp(game::UIElementInputData* input) { Note("Up", input); }
  void OnInputCanceled(game::UIElementInputData* input) { Note("Canceled", input); }
  void OnInputHoverBegin(game::UIElementInputData* input) { Note("HoverBegin", input); }
  void OnInputHoverBegin(game::UIElement* child) {
    Messages().Add(gameObject()->name() + ":HoverBeginOf:" + (child ? child->gameObject()->name() : "null"));
  }
  void OnInputHoverEnd() { Messages().Add(gameObject()->name() + ":HoverEnd"); }
  void OnInputMoved(game::UIElementInputData* input) { Note("Moved", input); }
  void OnInputStationary(game::UIElementInputData* input) { Note("Stationary", input); }
  void OnInputTapped(game::UIElementInputData* input) { Note("Tapped", input); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    using R = ElementRecorder;
    engine::ClassDB::Class<R, engine::Behaviour>("ElementRecorder")
        .Method("OnInputDown", &R::OnInputDown)
        .Method("OnInputUp", &R::OnInputUp)
        .Method("OnInputCanceled", &R::OnInputCanceled)
        .Method("OnInputHoverBegin", static_cast<void (R::*)(game::UIElementInputData*)>(&R::OnInputHoverBegin))
        .Method("OnInputHoverBegin", static_cast<void (R::*)(game::UIElement*)>(&R::OnInputHoverBegin))
        .Method("OnInputHoverEnd", &R::OnInputHoverEnd)
        .Method("OnInputMoved", &R::OnInputMoved)
        .Method("OnInputStationary", &R::OnInputStationary)
        .Method("OnInputTapped", &R::OnInputTapped);
  }

 private:
  void Note(const std::string& message, game::UIElementInputData* input) {
    Messages().Add(gameObject()->name() + ":" + message);
    if (!input) return;
    lastPhase = input->phase;
    lastValid = input->valid;
    for (const std::string& c : claims) {
      if (c == message) input->processed = true;
    }
    if (onMessage) onMessage(message);
  }
};

// Stands for the gameplay consumers that run after the UI: notes every record left unclaimed.
class GameplayConsumer : public engine::Behaviour {
 public:
  void Update() override {
    for (const game::InputDataPtr& record : game::InputManager::inputData()) {
      if (record && !record->processed) Messages().Add("Gameplay:" + std::to_string(record->id));
    }
  }
};

// A UI camera at the origin looking along +z, the input manager in touch mode, the UI element
// manager casting on layer 5 with the disabled UI layer 9, and gameplay after them.
struct TouchFixture : testing::Test {
  TouchFixture() {
    game::RegisterGameTypes();
    ElementRecorder::Register();
    Messages().Clear();
    world.SetLayerName(kUILayer, "UI");
    world.SetLayerName(kDisabledLayer, "Disabled");
    world.BeginBuild();
    engine::GameObject* managers = world.CreateGameObject("Managers");
    managers->AddComponent<game::DeltaRealtime>();
    input = managers->AddComponent<game::InputManager>();
    input->inputType = game::InputManager::InputType::TouchInput;
    manager = managers->AddComponent<game::UIElementManager>();
    camera = world.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    manager->inputCameras.push_back({camera, "", engine::LayerMask{1 << kUILayer}});
    manager->disabledUILayer = engine::LayerMask{1 << kDisabledLayer};
    world.CreateGameObject("Gameplay")->AddComponent<GameplayConsumer>();
    world.EndBuild();
    world.Step(kFrame);
  }

  // A box of `size` at `position`, on the UI layer, with an element and a recorder.
  game::UIElement* MakeElement(const std::string& name, const engine::Vector3& position,
                               const engine::Vector3& size = {2.0f, 2.0f, 0.2f}, engine::Transform* parent = nullptr) {
    engine::GameObject* object = world.CreateGameObject(name);
    if (parent) object->transform()->SetParent(parent, false);
    object->transform()->SetPosition(position);
    object->SetLayer(kUILayer);
    object->AddComponent<engine::BoxCollider>()->size = size;
    object->AddComponent<ElementRecorder>();
    auto* element = object->AddComponent<game::UIElement>();
    elements[name] = element;
    return element;
  }

  [[nodiscard]] engine::Vector3 ScreenOf(const engine::Vector3& world) const {
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    screen.z = 0.0f;
    return screen;
  }

  // Queues a touch record for the next frame, as the host's touches arrive; answers it so that its
  // claim can be read after the frame.
  static game::InputDataPtr Touch(int id, engine::TouchPhase phase, const engine::Vector3& at, bool wasTap = false) {
    auto record = std::make_shared<game::InputData>();
    record->id = id;
    record->phase = phase;
    record->position = at;
    record->startPosition = at;
    record->wasTap = wasTap;
    record->valid = true;
    record->tapCount = 1;
    game::InputManager::AddFakeTouch(record);
    return record;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::World world;
  game::InputManager* input = nullptr;
  game::UIElementManager* manager = nullptr;
  engine::Camera* camera = nullptr;
  std::map<std::string, game::UIElement*> elements;
};

}  // namespace ui_testing
