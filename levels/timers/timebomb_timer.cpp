/*
 * Drives a bomb countdown from post-load to the forced end of the arena. Each Update first handles
 * the aftermath of an explosion, then draws the digits, and only then, if the timer is not paused,
 * ticks and lowers the counter. Ticks decides when digitsOff flips, and Blink turns that flag into
 * a layer change on the following frame. OnPostLoad rearms all of this for a new countdown, while
 * pause requests and speed stay as they were.
 */
#include "levels/timers/timebomb_timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/layer_mask_utility.h"
#include "framework/utilities/live.h"
#include "levels/arena/charlie_zone_arena_activator.h"
#include "levels/level_objects/cover.h"
#include "ui/elements/ui_element.h"
#include "ui/hud/fast_digits.h"

namespace game {
namespace {

// A 2 s explosion clip leaves 1.5 s before the arena is ended; without a clip it ends on the next
// Update.
constexpr float kBufferShareOfExplosion = 0.75f;

}  // namespace

void TimebombTimer::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &TimebombTimer::OnPostLoad);
  speed = 1.0f;
  fastDigits = engine::Ref<FastDigits>(GetComponent<FastDigits>());
  if (const FastDigits* digits = Live(fastDigits)) defaultLayer = digits->gameObject()->layer();
  counter = timeLimit;
  FindSceneParts();
  const std::vector<int> layers = LayerMaskUtility::MaskToIndcies(disabledLayer.value);
  if (layers.empty()) {
    engine::Log::Error("TimebombTimer.Awake(): disabledLayer names no layer; the digits do not blink off.");
    // With both layers equal, Blink chooses the same layer whether the digits are on or off.
    disabledLayerIndex = defaultLayer;
  } else {
    disabledLayerIndex = layers.front();
  }
  flashDigits = true;
}

void TimebombTimer::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &TimebombTimer::OnPostLoad);
}

// Called from Awake and again at post-load, where the second search replaces what the first one
// found.
void TimebombTimer::FindSceneParts() {
  const engine::World& world = gameObject()->world();
  coverPoint = engine::Ref<Cover>(world.FindObjectOfType<Cover>());
  charlieZoneArea = engine::Ref<CharlieZoneArenaActivator>(world.FindObjectOfType<CharlieZoneArenaActivator>());
}

void TimebombTimer::OnPostLoad() {
  counter = timeLimit;
  flashDigits = true;
  // Digits blinked off when the last level ended come back with the new countdown.
  digitsOff = false;
  relayerDigits_ = true;
  ShowTime();
  FindSceneParts();
  // Lies above every threshold, so the first call to Tick sounds at once and sets the mark.
  soundLastPlayed = std::numeric_limits<float>::max();
  killedAll = false;
  exploded = false;
  const engine::AudioClip* clip = Live(explodeSound);
  explodedTimerBuffer = kBufferShareOfExplosion * (clip ? clip->length() : 0.0f);
}

void TimebombTimer::Start() { ShowTime(); }

bool TimebombTimer::TimerPaused() const {
  const Cover* cover = Live(coverPoint);
  // Pause requests nest: two calls to PauseTimer need two calls to UnpauseTimer.
  return !cover || timerPaused > 0 || !cover->HasObjectInCover();
}

void TimebombTimer::ShowTime() {
  FastDigits* digits = Live(fastDigits);
  if (!digits) return;
  // Truncated to the hundredth, with a margin below it so that a float a hair short of a
  // hundredth (59.87 is 59.8699989) still shows it.
  const double hundredths = std::floor(static_cast<double>(counter) * 100.0 + 1e-3);
  digits->SetDigits(static_cast<int>(hundredths));
}

void TimebombTimer::Blink() {
  FastDigits* digits = Live(fastDigits);
  if (!digits) return;
  engine::GameObject* object = digits->gameObject();
  const int layer = flashDigits && digitsOff ? disabledLayerIndex : defaultLayer;
  // The layer check further down looks only at the digits' own object, so it would miss glyphs
  // left behind beneath an object already back on its layer.
  if (relayerDigits_ && layer == defaultLayer) ReturnBlinkedOff(*object->transform());
  relayerDigits_ = false;
  if (object->layer() != layer) GameObjectExtensions::SetLayerRecursively(object, layer);
}

void TimebombTimer::ReturnBlinkedOff(engine::Transform& node) const {
  engine::GameObject* object = node.gameObject();
  if (object->layer() == disabledLayerIndex) object->SetLayer(defaultLayer);
  // Descends even when this node is on another layer, as its children may still be blinked off.
  for (int i = 0; i < node.childCount(); ++i) ReturnBlinkedOff(*node.GetChild(i));
}

void TimebombTimer::PlayOnce(const engine::Ref<engine::AudioClip>& clip) {
  engine::AudioSource* source = Live(audioSource);
  engine::AudioClip* sound = Live(clip);
  if (source && sound) source->PlayOneShot(sound);
}

void TimebombTimer::Tick(float t, float threshold, float step, bool blinking) {
  float& last = soundLastPlayed;
  if (last > threshold) {
    // The first tick below this threshold.
    if (blinking) digitsOff = !digitsOff;
    PlayOnce(tickSound);
    last = threshold;
  }
  // Moves the mark by a whole step rather than to t, so late frames do not shift the rhythm. With
  // a step of 1, the tick at 9 hides the digits and 8.5 shows them again.
  if (t <= last - step) {
    if (blinking) digitsOff = !digitsOff;
    PlayOnce(tickSound);
    last -= step;
  } else if (t <= last - step / 2.0f && digitsOff && blinking) {
    digitsOff = false;
  }
}

void TimebombTimer::Ticks(float t) {
  // Below 1 s all four blinking calls run in the same frame and share one mark. The shortest step
  // goes first and lowers that mark, which keeps the longer steps from sounding again.
  if (t < 1.0f) Tick(t, 1.0f, 0.1f, true);
  if (t < 2.0f) Tick(t, 2.0f, 0.2f, true);
  if (t < 5.0f) Tick(t, 5.0f, 0.5f, true);
  if (t < 10.0f) {
    Tick(t, 10.0f, interval, true);
  } else {
    // A 60 s countdown ticks at 60 and 30, without blinking.
    Tick(t, 60.0f, 30.0f, false);
  }
}

void TimebombTimer::Update() {
  const float dt = engine::Time::deltaTime();
  // Stands ahead of the early returns below, so a disabled element or a paused timer cannot hold
  // back the end of the arena.
  if (exploded) {
    if (explodedTimerBuffer > 0.0f) explodedTimerBuffer -= dt;
    if (explodedTimerBuffer <= 0.0f && !killedAll) {
      killedAll = true;
      if (CharlieZoneArenaActivator* arena = Live(charlieZoneArea)) arena->KillAllCharlieAndDeactivate();
    }
  }
  if (const UIElement* element = Live(uiElement); element && element->State() == UIElement::UIElementState::Disabled) {
    // Enabling the element puts back the layer of its own object only: the glyphs below may
    // still be where the last blink left them.
    relayerDigits_ = true;
    return;
  }
  Blink();
  ShowTime();
  if (TimerPaused()) {
    flashDigits = true;
    return;
  }
  Ticks(counter);
  // Set again only between 0 and 10 s; otherwise the next Blink shows the digits whatever
  // digitsOff holds.
  flashDigits = false;
  counter -= dt * speed;
  // The upper bound matters for a negative speed, which makes the counter climb.
  counter = counter < 0.0f ? 0.0f : std::min(counter, timeLimit);
  if (counter > 0.0f) {
    if (counter < 10.0f) flashDigits = true;
    return;
  }
  // The counter rests at 0 and can reach this line on later frames, so the flag keeps the
  // explosion to one.
  if (!exploded) Explode();
}

void TimebombTimer::Explode() {
  exploded = true;
  PlayOnce(explodeSound);
  // Sends the hero running.
  if (Cover* cover = Live(coverPoint)) cover->Disable();
}

void RegisterTimebombTimerClass() {
  // Running state such as counter and exploded is not registered; Awake and OnPostLoad set it up.
  engine::ClassDB::Class<TimebombTimer, engine::Behaviour>("TimebombTimer")
      .Field("coverPoint", &TimebombTimer::coverPoint)
      .Field("timeLimit", &TimebombTimer::timeLimit)
      .Field("disabledLayer", &TimebombTimer::disabledLayer)
      .Field("fastDigits", &TimebombTimer::fastDigits)
      .Field("uiElement", &TimebombTimer::uiElement)
      .Field("tickSound", &TimebombTimer::tickSound)
      .Field("explodeSound", &TimebombTimer::explodeSound)
      .Field("audioSource", &TimebombTimer::audioSource)
      .Field("charlieZoneArea", &TimebombTimer::charlieZoneArea)
      .Method("PauseTimer", &TimebombTimer::PauseTimer)
      .Method("UnpauseTimer", &TimebombTimer::UnpauseTimer)
      .Method("SetTimerSpeed", &TimebombTimer::SetTimerSpeed)
      .Method("TimerPaused", &TimebombTimer::TimerPaused)
      .Method("OnPostLoad", &TimebombTimer::OnPostLoad);
}

}  // namespace game
