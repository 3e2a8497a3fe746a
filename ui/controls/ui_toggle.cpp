/*
 * Keeps one state of a list visible by moving state objects between their own layer and the
 * disabled layer. Awake hides every state and quietly shows the current one, and Start hands the
 * toggle's audio source to states without one. Later changes hide the old state, store the new
 * index and then show the new state. The loud path also fires events and plays the state's sound,
 * while the quiet path touches layers only.
 */
#include "ui/controls/ui_toggle.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/game_object_extensions.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

using State = UIToggle::ToggleState;

// Must run before the object is first hidden: afterwards its layer would be the disabled one, and
// that would be kept as the original, so showing it would change nothing. For this reason every
// show and hide method calls it first, and the flag makes later calls harmless. An object assigned
// after the first call does not have its layer read.
void State::InitialiseLayers() {
  if (initialisedLayers) return;
  initialisedLayers = true;
  if (engine::World* world = engine::World::Current()) deactivatedLayer = world->NameToLayer(Constants::Layers::Disabled);
  if (const engine::GameObject* object = toggleStateObject.Get()) originalLayer = object->layer();
}

void State::QuietActivate() {
  InitialiseLayers();
  engine::GameObject* object = toggleStateObject.Get();
  if (!object) {
    engine::Log::Error("UIToggle.QuietActivate(): toggleStateObject == null gameObject: " + name);
    return;
  }
  // The whole subtree gets the layer of the state object itself, so descendants that had other
  // layers do not get them back.
  GameObjectExtensions::SetLayerRecursively(object, originalLayer);
}

void State::QuietDeactivate() {
  InitialiseLayers();
  engine::GameObject* object = toggleStateObject.Get();
  if (!object) {
    engine::Log::Error("UIToggle.QuietDeactivate(): toggleStateObject == null gameObject: " + name);
    return;
  }
  GameObjectExtensions::SetLayerRecursively(object, deactivatedLayer);
}

void State::Activate() {
  InitialiseLayers();
  // The event fires before the layer changes, so its receivers run while the object is still
  // hidden. A missing event, object, source or clip skips just its own step, without a log entry.
  if (InvokerComponent* event = onActivatedEvent.Get()) event->Fire();
  if (engine::GameObject* object = toggleStateObject.Get()) GameObjectExtensions::SetLayerRecursively(object, originalLayer);
  engine::AudioSource* source = audioNode.Get();
  engine::AudioClip* clip = toggleStateActiveSound.Get();
  if (source && clip) source->PlayOneShot(clip);
}

void State::Deactivate() {
  InitialiseLayers();
  // Receivers run while the object is still on its visible layer.
  if (InvokerComponent* event = onDeactivatedEvent.Get()) event->Fire();
  if (engine::GameObject* object = toggleStateObject.Get()) {
    GameObjectExtensions::SetLayerRecursively(object, deactivatedLayer);
  }
}

void UIToggle::Awake() {
  // All states are hidden first, so the scene may be saved with any of them visible.
  for (State& state : toggleStates) {
    state.InitialiseLayers();
    if (engine::GameObject* object = state.toggleStateObject.Get()) {
      GameObjectExtensions::SetLayerRecursively(object, state.deactivatedLayer);
    }
  }
  // Without states there is nothing to show (and no count to take the index modulo); a negative
  // index comes back into range.
  const auto count = static_cast<std::int32_t>(toggleStates.size());
  if (count == 0) return;
  // With three states, -1 becomes 2 and 4 becomes 1.
  currentToggleStateIndex = ((currentToggleStateIndex % count) + count) % count;
  toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].QuietActivate();
}

void UIToggle::Start() {
  // A source set on the toggle wins over one found in the parents, and a state's own source wins
  // over both. If none is found, the sounds are skipped.
  if (!audioNode.Get()) {
    audioNode = engine::Ref<engine::AudioSource>(GameObjectExtensions::GetComponentInParents<engine::AudioSource>(
        gameObject(), true));
  }
  for (State& state : toggleStates) {
    if (!state.audioNode.Get()) state.audioNode = audioNode;
  }
}

void UIToggle::OnEnable() {
  // An out-of-range resetState only logs a warning and leaves the current state showing.
  if (resetOnEnable) QuietlySetToggleState(resetState);
}

void UIToggle::OnInputUp(UIElementInputData* /*input*/) {
  // The change comes first, so the new state's sound is started before the release sound.
  ChangeToggleState();
  engine::AudioSource* source = audioNode.Get();
  engine::AudioClip* clip = onUpSound.Get();
  if (source && clip) source->PlayOneShot(clip);
}

void UIToggle::ChangeToggleState() {
  if (toggleStates.empty()) {
    engine::Log::Error("UIToggle.ChangeToggleState(): There are no states defined on " + gameObject()->name() + ".");
    return;
  }
  // With a single state, that state is deactivated and activated again, so both of its events
  // fire.
  if (InRange(currentToggleStateIndex)) toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].Deactivate();
  // Steps to the next state and wraps at the end: with three states, 2 + 1 is out of range and
  // gives 0.
  currentToggleStateIndex = InRange(currentToggleStateIndex + 1) ? currentToggleStateIndex + 1 : 0;
  toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].Activate();
}

void UIToggle::WarnOutOfRange(std::int32_t stateIndex) const {
  engine::Log::Warning(gameObject()->name() + " UIToggle.SetToggleState(): state index out of range. stateIndex = " +
                       std::to_string(stateIndex) + ".");
}

void UIToggle::SetToggleState(std::int32_t stateIndex) {
  if (!InRange(stateIndex)) {
    WarnOutOfRange(stateIndex);
    return;
  }
  // Setting the state that is already current is not skipped: its events and sound run again. The
  // index changes between the two calls, so a receiver of the deactivated event still reads the
  // old index and one of the activated event reads the new one.
  if (InRange(currentToggleStateIndex)) toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].Deactivate();
  currentToggleStateIndex = stateIndex;
  toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].Activate();
}

void UIToggle::QuietlySetToggleState(std::int32_t stateIndex) {
  if (!InRange(stateIndex)) {
    WarnOutOfRange(stateIndex);
    return;
  }
  if (InRange(currentToggleStateIndex)) {
    toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].QuietDeactivate();
  } else {
    // An invalid current index means there is nothing to hide; the requested state is still shown.
    engine::Log::Error("UIToggle.QuietlySetToggleState() default state is null.");
  }
  currentToggleStateIndex = stateIndex;
  toggleStates[static_cast<std::size_t>(currentToggleStateIndex)].QuietActivate();
}

void RegisterUIToggleClass() {
  engine::ClassDB::Record<State>("UIToggle.ToggleState")
      .Field("name", &State::name)
      .Field("toggleStateObject", &State::toggleStateObject)
      .Field("toggleStateActiveSound", &State::toggleStateActiveSound)
      .Field("audioNode", &State::audioNode)
      .Field("deactivatedLayer", &State::deactivatedLayer)
      .Field("originalLayer", &State::originalLayer)
      .Field("onActivatedEvent", &State::onActivatedEvent)
      .Field("onDeactivatedEvent", &State::onDeactivatedEvent)
      .Field("initialisedLayers", &State::initialisedLayers);
  engine::ClassDB::Class<UIToggle, engine::Behaviour>("UIToggle")
      .Field("debugEvents", &UIToggle::debugEvents)
      .Field("audioNode", &UIToggle::audioNode)
      .Field("onUpSound", &UIToggle::onUpSound)
      .Field("resetOnEnable", &UIToggle::resetOnEnable)
      .Field("resetState", &UIToggle::resetState)
      .Field("toggleStates", &UIToggle::toggleStates)
      .Field("currentToggleStateIndex", &UIToggle::currentToggleStateIndex)
      .Method("OnInputUp", &UIToggle::OnInputUp)
      .Method("ChangeToggleState", &UIToggle::ChangeToggleState)
      .Method("SetToggleState", &UIToggle::SetToggleState)
      .Method("QuietlySetToggleState", &UIToggle::QuietlySetToggleState);
}

}  // namespace game
