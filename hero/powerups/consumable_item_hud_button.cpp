/*
 * Keeps a power-up button's state, texts, clip and sounds in step with its store item and with the
 * power-up on the same object. Changes of quantity, holds or use end in UpdateButton, which
 * derives the state and marks it changed; the next Update plays the matching clip. A press goes
 * through Pressed, Consume and UseItem, while a free start enters at UseItem. From then on the
 * state stays InUse, with the power-up feeding SetTimer, until OnItemUseOver or ResetButton
 * releases it.
 */
#include "hero/powerups/consumable_item_hud_button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/build_config/platforms.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {
namespace {

using State = ConsumableItemHUDButton::ConsumableState;

const engine::Name kOnUseItem("OnUseItem");

// Showing and hiding a text is switching the renderer that stands for it.
void ShowText(const engine::Ref<engine::TextMesh>& text, bool shown) {
  const engine::TextMesh* mesh = Live(text);
  if (!mesh) return;
  if (engine::Renderer* renderer = mesh->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
}

void WriteText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  // SetTimer runs every frame of a countdown, but its whole seconds change about once a second, so
  // equal text is not written again.
  if (engine::TextMesh* mesh = Live(text); mesh && mesh->text != value) mesh->text = value;
}

std::string ClipName(const engine::Ref<engine::AnimationClip>& clip) {
  const engine::AnimationClip* c = Live(clip);
  return c ? c->name() : std::string();
}

}  // namespace

void ConsumableItemHUDButton::Awake() {
  const std::string zero = ClipName(zeroQuantityAnimation);
  // NoQuantity, Disabled and NotSet share the zero-quantity clip; the next two lines replace only
  // the entries for InUse and NotInUse.
  stateAnimationNames.assign(kStateCount, zero);
  stateAnimationNames[static_cast<int>(State::InUse)] = ClipName(inUseAnimation);
  stateAnimationNames[static_cast<int>(State::NotInUse)] = ClipName(notInUseAnimation);
  stateChanged = true;
  if (cacheMeWithTag) CachedUniqueTagObjectMap::SetCachedObject(gameObject()->tag(), gameObject());
  if (!Live(audioSource)) {
    if (const UIMenuManager* menus = UIMenuManager::GetInstance())
      audioSource = menus->gameObject()->GetComponent<engine::AudioSource>();
  }
  InitialisationController::RegisterPostLoadMessageObject2(this, &ConsumableItemHUDButton::OnPostLoad2);
  const Platform platform = Platforms::platform();
  // On these two platforms a press counts as the one use allowed per level, and UpdateButton keeps
  // the counter hidden.
  usePowerupOncePlatform = platform == Platform::WinMetro || platform == Platform::Steam;
}

void ConsumableItemHUDButton::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &ConsumableItemHUDButton::OnPostLoad2);
  if (StoreItem* item = Live(storeItem)) item->onQuantityChanged.Remove(this, &ConsumableItemHUDButton::OnQuantityChanged);
}

void ConsumableItemHUDButton::OnPostLoad2() {
  // Must be cleared before UpdateButton, which reads it to choose between NoQuantity and NotInUse.
  // A power-up still running keeps its InUse state and its countdown.
  usedThisLevel = false;
  // Without this the button would keep showing no quantity into the new level and refuse presses.
  if (state != State::InUse) UpdateButton();
}

void ConsumableItemHUDButton::OnEnable() {
  if (!Live(storeItem)) return;
  stateChanged = true;
  UpdateButton();
}

void ConsumableItemHUDButton::Update() {
  // Clips are chosen here rather than at each change, so several changes within one frame lead to
  // one switch, to the final state.
  if (stateChanged) UpdateStateAnimations();
  // The store is asked again every frame until it knows the item. After that this return keeps the
  // handler from being added twice.
  if (Live(storeItem)) return;
  StoreItem* item = Store::GetStoreItem(storeItemId);
  if (!item) return;
  storeItem = item;
  item->onQuantityChanged.Add(this, &ConsumableItemHUDButton::OnQuantityChanged);
  UpdateButton();
}

void ConsumableItemHUDButton::Pressed() {
  if (state == State::NotInUse) Consume(true);
}

void ConsumableItemHUDButton::Consume(bool hudButtonTriggered) {
  StoreItem* item = Live(storeItem);
  // UseItem on the store item comes last because it spends the unit: a held button or an empty
  // stock stops the chain before anything is spent. The state is not tested here, so a Consume
  // call that does not come from Pressed can also restart a running power-up.
  if (disableCount != 0 || !item || item->GetQuantity() <= 0 || !item->UseItem()) return;
  UseItem();
  if (hudButtonTriggered) usedThisLevel = usePowerupOncePlatform;
  UpdateButton();
}

void ConsumableItemHUDButton::UseItem() {
  state = State::InUse;
  stateChanged = true;
  // The largest float lies above every threshold, so the first tick of the new countdown is due as
  // soon as a band is entered. A leftover 0.5 from an earlier countdown would keep this one silent
  // until about 0.4 seconds were left.
  soundLastPlayed = std::numeric_limits<float>::max();
  PlayOnce(usePowerUp);
  UpdateButton();
  gameObject()->SendMessage(kOnUseItem, engine::SendMessageOptions::RequireReceiver);
}

void ConsumableItemHUDButton::OnItemUseOver() {
  // InUse has to be left first, since UpdateButton does not leave it by itself. NotSet is a
  // passing value that UpdateButton turns into NoQuantity or NotInUse once the store item is
  // known.
  state = disableCount <= 0 ? State::NotSet : State::Disabled;
  UpdateButton();
  PlayOnce(powerupOver);
}

void ConsumableItemHUDButton::ResetButton() {
  // Drops even a running InUse, without telling the power-up. Holds and the use made in this level
  // still count.
  state = State::NotSet;
  stateChanged = true;
  UpdateButton();
}

void ConsumableItemHUDButton::Enable() {
  // Stopping at 0 matters: at -1 the next Disable would only bring the count back to 0 and leave
  // the button usable.
  disableCount = std::max(disableCount - 1, 0);
  if (state != State::InUse) UpdateButton();
}

void ConsumableItemHUDButton::Disable() {
  ++disableCount;
  // A running power-up is not cut short; the hold shows once OnItemUseOver reads the count.
  if (state != State::InUse) UpdateButton();
}

void ConsumableItemHUDButton::OnQuantityChanged(std::int32_t /*quantity*/) { UpdateButton(); }

// Picks the state by rank: a running use, then holds, then stock. With 3 units and one hold the
// button is Disabled but still shows "3"; with 3 units and the level's use spent it is NoQuantity
// with the counter hidden. A stock of 120 shows as "99".
void ConsumableItemHUDButton::UpdateButton() {
  const StoreItem* item = Live(storeItem);
  if (!item) return;
  const std::int32_t quantity = item->GetQuantity();
  WriteText(counterDisplay, std::to_string(std::min(quantity, 99)));
  if (state == State::InUse) {
    stateChanged = true;
    ShowText(counterDisplay, false);
    ShowText(timerDisplay, true);
  } else {
    ShowText(timerDisplay, false);
    if (disableCount > 0) {
      state = State::Disabled;
      ShowText(counterDisplay, quantity > 0);
    } else if (quantity <= 0 || usedThisLevel) {
      state = State::NoQuantity;
      ShowText(counterDisplay, false);
    } else {
      state = State::NotInUse;
      ShowText(counterDisplay, true);
    }
    stateChanged = true;
  }
  // Comes last so that it overrides whatever the branches above showed.
  if (usePowerupOncePlatform) ShowText(counterDisplay, false);
}

void ConsumableItemHUDButton::SetTimer(float time) {
  if (Live(audioSource) && Live(timerTick)) {
    struct Band {
      std::int32_t threshold;
      float interval;
    };
    // Sorted from the lowest threshold up, because the search takes the first match: with the
    // default thresholds 3.2 seconds left fails 1 and 2 and lands in the 4-second band, ticking
    // every 0.5.
    const std::array<Band, 4> bands = {Band{countSoundTickQuadTimeThreshold, 0.1f},
                                       Band{countSoundTickTrippleTimeThreshold, 0.2f},
                                       Band{countSoundTickDoubleTimeThreshold, 0.5f},
                                       Band{countSoundTickThreshold, 1.0f}};
    const auto band = std::find_if(bands.begin(), bands.end(),
                                   [time](const Band& b) { return time < static_cast<float>(b.threshold); });
    if (band != bands.end()) {
      const auto threshold = static_cast<float>(band->threshold);
      // Entering a band from above ticks at once and moves the mark to the band's edge: at 19.98
      // seconds the mark becomes 20, so the next tick is due at 19.
      if (soundLastPlayed > threshold) {
        Tick();
        soundLastPlayed = threshold;
      }
      if (soundLastPlayed - band->interval >= time) {
        Tick();
        // Steps by the interval instead of storing the time, which keeps ticks on an even grid.
        // After a jump from 19.5 to 16.5 the mark goes 20, 19, 18, 17 over three calls and so
        // catches up.
        soundLastPlayed -= band->interval;
      }
    }
  }
  // Rounding up keeps "1" on display until no time is left; 19.2 shows as "20".
  WriteText(timerDisplay, std::to_string(static_cast<std::int32_t>(std::ceil(time))));
}

void ConsumableItemHUDButton::UpdateStateAnimations() {
  stateChanged = false;
  engine::Animation* node = Live(animationNode);
  if (!node || stateAnimationNames.size() != kStateCount) return;
  const std::string& current = stateAnimationNames[static_cast<std::size_t>(state)];
  // UpdateButton marks a change even when the state stays the same, so a clip that is already
  // playing must not be restarted. A state without a clip leaves the previous one running.
  if (current.empty() || node->IsPlaying(current)) return;
  for (const std::string& name : stateAnimationNames)
    if (!name.empty()) node->Stop(name);
  node->Play(current);
}

void ConsumableItemHUDButton::PlayOnce(const engine::Ref<engine::AudioClip>& clip) const {
  engine::AudioSource* source = Live(audioSource);
  if (engine::AudioClip* c = Live(clip); source && c) source->PlayOneShot(c);
}

void ConsumableItemHUDButton::Tick() { PlayOnce(timerTick); }

void RegisterConsumableItemHUDButtonClass() {
  using B = ConsumableItemHUDButton;
  engine::ClassDB::Enum<State>("ConsumableItemHUDButton.ConsumableState",
                               {{"NoQuantity", State::NoQuantity},
                                {"InUse", State::InUse},
                                {"NotInUse", State::NotInUse},
                                {"Disabled", State::Disabled},
                                {"NotSet", State::NotSet}});
  // Consume is overloaded, so each entry needs a cast to name the signature meant. The power-ups
  // and the pickup trigger send "OnItemUseOver" and "UseItem" by name, so these strings must match
  // theirs.
  engine::ClassDB::Class<B, engine::Behaviour>("ConsumableItemHUDButton")
      .Field("cacheMeWithTag", &B::cacheMeWithTag)
      .Field("storeItemId", &B::storeItemId)
      .Field("counterDisplay", &B::counterDisplay)
      .Field("timerDisplay", &B::timerDisplay)
      .Field("animationNode", &B::animationNode)
      .Field("inUseAnimation", &B::inUseAnimation)
      .Field("notInUseAnimation", &B::notInUseAnimation)
      .Field("zeroQuantityAnimation", &B::zeroQuantityAnimation)
      .Field("audioSource", &B::audioSource)
      .Field("usePowerUp", &B::usePowerUp)
      .Field("powerupOver", &B::powerupOver)
      .Field("timerTick", &B::timerTick)
      .Field("countSoundTickThreshold", &B::countSoundTickThreshold)
      .Field("countSoundTickDoubleTimeThreshold", &B::countSoundTickDoubleTimeThreshold)
      .Field("countSoundTickTrippleTimeThreshold", &B::countSoundTickTrippleTimeThreshold)
      .Field("countSoundTickQuadTimeThreshold", &B::countSoundTickQuadTimeThreshold)
      .Field("state", &B::state)
      .Method("Pressed", &B::Pressed)
      .Method("Consume", static_cast<void (B::*)()>(&B::Consume))
      .Method("Consume", static_cast<void (B::*)(bool)>(&B::Consume))
      .Method("UseItem", &B::UseItem)
      .Method("OnItemUseOver", &B::OnItemUseOver)
      .Method("SetTimer", &B::SetTimer)
      .Method("ResetButton", &B::ResetButton)
      .Method("Enable", &B::Enable)
      .Method("Disable", &B::Disable)
      .Method("OnQuantityChanged", &B::OnQuantityChanged)
      .Method("UpdateButton", &B::UpdateButton)
      .Method("UpdateStateAnimations", &B::UpdateStateAnimations);
}

}  // namespace game
