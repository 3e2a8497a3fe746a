/*
 * Shows a list of popups one after another. StartSequence schedules SpawnNext and SequenceStarted
 * with the same delay; from the first SpawnNext on, Update polls the current popup and calls
 * SpawnNext again once it has been seen and is gone. The call after the last popup fires
 * onSequenceFinished and disables the component.
 */
#include "ui/popups/popup_sequence.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/invoker/invoker_component.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/live.h"
#include "ui/popups/show_once_popup_spawner.h"

namespace game {

namespace {

constexpr std::string_view kType = "PopupSequence";
// These must match the method names registered at the end, since Invoke is given a name and not a
// function.
const engine::Name kSpawnNext("SpawnNext");
const engine::Name kSequenceStarted("SequenceStarted");

void Fire(const engine::Ref<InvokerComponent>& event) {
  if (InvokerComponent* invoker = Live(event)) invoker->Fire();
}

}  // namespace

void PopupSequence::Awake() { disabledLayer = gameObject()->world().NameToLayer(Constants::Layers::Disabled); }

void PopupSequence::StartSequence() {
  nextIndex = 0;
  Invoke(kSpawnNext, sequenceStartDelay);
  Invoke(kSequenceStarted, sequenceStartDelay);
}

void PopupSequence::SequenceStarted() { Fire(onSequenceStart); }

void PopupSequence::SpawnNext() {
  sequenceStarted = true;
  const auto index = static_cast<std::size_t>(nextIndex);
  if (nextIndex >= 0 && index < popupSequence.size()) {
    // Cleared first, so that without a spawner the previous popup is not taken for the new one;
    // Update finds null and moves on.
    currentPopup = nullptr;
    if (ShowOncePopupSpawner* spawner = Live(popupSpawner)) {
      // A popup without its spawn node spawns where the spawner last spawned.
      if (index < spawnNodes.size()) {
        spawner->SetSpawnTransform(spawnNodes[index]);
      } else {
        engine::Log::Warning("{}.SpawnNext(): {} has no spawn node for popup {}", kType, gameObject()->name(), index);
      }
      spawner->SetPopupTemplate(popupSequence[index].Get());
      currentPopup = spawner->Spawn();
    } else {
      engine::Log::Warning("{}.SpawnNext(): {} has no popup spawner", kType, gameObject()->name());
    }
    // The new popup must be seen showing before its absence counts as dismissal.
    curremtPopupBeenActive = false;
  } else {
    Fire(onSequenceFinished);
    SetEnabled(false);
  }
  // Moves on even when nothing was spawned. With two popups the calls see 0, 1 and 2, and the
  // third one finishes the sequence.
  ++nextIndex;
}

bool PopupSequence::CurrentPopupShowing() const {
  const engine::GameObject* popup = Live(currentPopup);
  // A popup put on the disabled layer counts as gone, even while it is still active.
  return popup && popup->activeInHierarchy() && popup->layer() != disabledLayer;
}

// Waits while the popup shows, and also while it exists but has not shown yet.
void PopupSequence::Update() {
  if (!sequenceStarted) return;
  if (CurrentPopupShowing()) {
    curremtPopupBeenActive = true;
    return;
  }
  // A popup that nothing spawned would never be seen: the sequence goes on without it.
  if (curremtPopupBeenActive || !currentPopup.Get()) SpawnNext();
}

void RegisterPopupSequenceClass() {
  using P = PopupSequence;
  engine::ClassDB::Class<P, engine::Behaviour>("PopupSequence")
      .Field("popupSequence", &P::popupSequence)
      .Field("spawnNodes", &P::spawnNodes)
      .Field("popupSpawner", &P::popupSpawner)
      .Field("sequenceStartDelay", &P::sequenceStartDelay)
      .Field("onSequenceStart", &P::onSequenceStart)
      .Field("onSequenceFinished", &P::onSequenceFinished)
      .Field("nextIndex", &P::nextIndex)
      .Field("currentPopup", &P::currentPopup)
      .Field("curremtPopupBeenActive", &P::curremtPopupBeenActive)
      .Field("sequenceStarted", &P::sequenceStarted)
      .Method("StartSequence", &P::StartSequence)
      .Method("SequenceStarted", &P::SequenceStarted)
      .Method("SpawnNext", &P::SpawnNext);
}

}  // namespace game
