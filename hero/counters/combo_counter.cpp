/*
 * Runs a combo from its first hit to its payout or loss. A hit or multiplier gain passes through
 * ComboAddition, which opens a combo or extends the running one, and only then changes the
 * counters, since opening resets them. Update drains the timer, moves the bar and calls
 * FinishCombo when time is up; that queues count times multiplier as score, while KillCombo drops
 * it. The comboGoing flag ties these together: both endings do nothing without it. Listeners hear
 * of gains, payouts and losses by message.
 */
#include "hero/counters/combo_counter.h"

#include <algorithm>
#include <limits>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "levels/awards/charlie_awards.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_mode_settings.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/fast_digits.h"
#include "ui/hud/slide_on_off.h"

namespace game {
namespace {

const engine::Name kOnAddCombo("OnAddCombo");
const engine::Name kOnAddMultiplier("OnAddMultiplier");
const engine::Name kOnFinishCombo("OnFinishCombo");
const engine::Name kOnKillCombo("OnKillCombo");
const engine::Name kSlideOn("SlideOn");
constexpr float kBarSmoothing = 0.05f;
// Each multiplier gain raises the pitch by this step: from 1.0 the tenth gain reaches the cap of
// 2.0.
constexpr float kPitchStep = 0.1f;
constexpr float kMaxPitch = 2.0f;

bool AccuracyScoring() { return GameModeManager::GetScoringType() == GameModeSettings::ScoringType::Accuracy; }

}  // namespace

void ComboCounter::Awake() {
  timeOutSpeed = 1.0f;
  // Goes through RegisterListener, which drops empty entries and duplicates from the scene list.
  for (const engine::Ref<engine::GameObject>& listener : comboEventListeners) RegisterListener(listener.Get());
  engine::Animation* node = Live(animationNode);
  if (const engine::AnimationClip* bar = Live(comboTimeoutAnimation); node && bar)
    comboTimeoutAnimationState = node->GetStateRef(node->GetState(bar->name()));
  if (engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject("ScoreCounter"))
    scoreCounter = tagged->GetComponent<ScoreCounter>();
  if (!Live(comboCounter) || !Live(multiplyCounter)) {
    engine::Log::Error("{} ComboCounter.Awake(): comboCounter and/or multiplyCounter is null. Please set them in the inspector",
                       gameObject()->name());
    // Only switches the component off; the rest of Awake still runs, so later code checks each
    // counter before use.
    SetEnabled(false);
  }
  if (!Live(slideOnOff)) slideOnOff = GetComponent<SlideOnOff>();
  hudRenderers.clear();
  if (node) {
    for (engine::Renderer* renderer : node->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
      hudRenderers.emplace_back(renderer);
  }
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCount(1);
}

void ComboCounter::Update() {
  // In accuracy scoring a combo never runs out by itself.
  if (AccuracyScoring()) return;
  const bool display = !hudRenderers.empty();
  // Without the renderer to copy, the HUD renderers keep their state.
  if (const engine::Renderer* source = Live(hudRenderersEnabled); display && source) {
    for (const engine::Ref<engine::Renderer>& ref : hudRenderers)
      if (engine::Renderer* renderer = Live(ref)) renderer->SetEnabled(source->enabled());
  }
  const float dt = engine::Time::deltaTime();
  // timeOutSpeed scales the drain: at 0.5 a timer of 2 seconds lasts 4.
  timeoutTimer -= dt * timeOutSpeed;
  if (timeoutTimer < 0.0f) {
    timeoutTimer = 0.0f;
    // For a combo still below the activation count FinishCombo returns with comboGoing set, so
    // this call repeats each frame until a hit adds time or the combo ends.
    if (comboGoing) FinishCombo();
  }
  if (!display) return;
  // Eases the shown time towards the real one, so a hit that adds time moves the bar smoothly
  // rather than in a jump.
  blendedTimeoutAnimationTime = engine::Mathf::SmoothDamp(blendedTimeoutAnimationTime, timeoutTimer, timeOutBlendVelocity,
                                                          kBarSmoothing, engine::Mathf::Infinity, dt);
  engine::AnimationState* bar = comboTimeoutAnimationState.Get();
  if (!bar) {
    engine::Log::Warning("comboTimeoutAnimationState == null. This shouldn't happen.");
    return;
  }
  // The bar empties as the time runs out.
  bar->SetTime(bar->length() - blendedTimeoutAnimationTime);
}

// Sets the number directly: it neither opens a combo nor touches the timer.
void ComboCounter::SetComboCount(std::int32_t count) {
  if (StatCounterFloat* counter = Live(comboCounter)) counter->SetCount(count);
  gameObject()->SendMessage(kSlideOn, engine::Value(), engine::SendMessageOptions::RequireReceiver);
}

void ComboCounter::AddCombo() {
  if (!AccuracyScoring()) AddCombo(1.0f);
}

void ComboCounter::AddMultiplier(std::int32_t addition) {
  // An addition of 0 adds no time but opens a combo if none runs. It must come before AddCount
  // because BeginCombo sets the multiplier to 0: a first gain of 1 takes it from 0 to 1, the next
  // to 2.
  ComboAddition(0.0f);
  Restart(comboMultiGainAnimation);
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->AddCount(addition);
  SetDisplay();
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>(); source && Live(multiplierAdded)) {
    source->clip = multiplierAdded;
    comboPitch += kPitchStep;
    source->pitch = std::min(comboPitch, kMaxPitch);
    source->Play();
  }
  // Listeners get the raw count, whereas SetDisplay shows at least 1.
  const StatCounter* multiplier = Live(multiplyCounter);
  SendListenerMessage(kOnAddMultiplier, multiplier ? multiplier->Count() : 0);
}

void ComboCounter::Restart(const engine::Ref<engine::AnimationClip>& clip) const {
  engine::Animation* node = Live(animationNode);
  const engine::AnimationClip* c = Live(clip);
  if (!node || !c) return;
  // Stopped first so that a gain arriving while the clip still plays starts it from the beginning.
  node->Stop(c->name());
  node->Play(c->name());
}

void ComboCounter::PlaySound(const engine::Ref<engine::AudioClip>& clip, float pitch) const {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source || !Live(clip)) return;
  source->clip = clip;
  source->pitch = pitch;
  source->Play();
}

std::int32_t ComboCounter::ComboCount() const {
  const StatCounterFloat* counter = Live(comboCounter);
  return counter ? counter->Count() : 0;
}

bool ComboCounter::ComboActivated() const { return ComboCount() >= comboActivationCount; }

void ComboCounter::AddCombo(float addition) {
  // 0 stands for a plain hit and counts as 1, for the time added as well as for the count.
  if (addition == 0.0f) addition = 1.0f;
  // Comes before the count is raised, since opening a combo zeroes it; the other way round the
  // first hit would be lost.
  ComboAddition(addition);
  if (StatCounterFloat* counter = Live(comboCounter)) {
    const std::int32_t before = counter->Count();
    counter->AddCount(addition);
    // Count is a whole number, so a fractional addition can leave it unchanged; the animation and
    // the display are then left alone.
    if (counter->Count() != before) {
      Restart(comboHitsGainAnimation);
      SetDisplay();
    }
  }
  SendListenerMessage(kOnAddCombo, ComboCount());
}

// The opening hit starts the timer at timeOut whatever its size. A later one adds its size times
// timeoutAdditionPerHit: at 0.2 a hit of 3 adds 0.6 seconds.
void ComboCounter::ComboAddition(float addition) {
  if (comboGoing) {
    AddComboTime(timeoutAdditionPerHit * addition);
  } else {
    BeginCombo();
  }
}

void ComboCounter::AddComboTime(float additionComboTime) {
  if (AccuracyScoring() || !comboGoing) return;
  timeoutTimer += additionComboTime;
  // Capped because Update sets the bar to its length minus the time left, which would otherwise
  // fall below 0. With a 3 second clip, 2.5 plus 1 becomes 3; without a clip there is no cap.
  if (const engine::AnimationClip* bar = Live(comboTimeoutAnimation)) timeoutTimer = std::min(timeoutTimer, bar->length());
}

void ComboCounter::BeginCombo() {
  if (comboGoing) return;
  if (SlideOnOff* slide = Live(slideOnOff)) slide->SlideOn();
  comboGoing = true;
  timeoutTimer = timeOut;
  // The shown time jumps to the full value too, so the bar does not creep up from where the last
  // combo left it.
  blendedTimeoutAnimationTime = timeOut;
  timeOutBlendVelocity = 0.0f;
  // Update copies this renderer's state to the other HUD renderers, so switching it on brings back
  // the whole display.
  if (engine::Renderer* renderer = Live(hudRenderersEnabled)) renderer->SetEnabled(true);
  if (engine::Animation* own = GetComponent<engine::Animation>()) own->Stop();
  if (StatCounterFloat* counter = Live(comboCounter)) counter->SetCount(0);
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCount(0);
}

void ComboCounter::SetDisplay() {
  FastDigits* digits = Live(multiplierCount);
  const StatCounter* multiplier = Live(multiplyCounter);
  if (digits && multiplier) digits->SetCount(std::max(multiplier->Count(), 1));
}

// Accuracy scoring returns the multiplier alone, which may be 0. Otherwise a count of 50 at
// multiplier 3 gives 150, and at multiplier 0 still 50.
std::int32_t ComboCounter::ComboScore() const {
  const StatCounter* multiplierCounter = Live(multiplyCounter);
  const std::int32_t multiplier = multiplierCounter ? multiplierCounter->Count() : 0;
  if (AccuracyScoring()) return multiplier;
  // Widened before multiplying: 100000 times 30000 is 3000000000, past the 32-bit limit, and is
  // clamped to 2147483647 instead of overflowing.
  const std::int64_t score = static_cast<std::int64_t>(ComboCount()) * std::max(multiplier, 1);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void ComboCounter::ClearCounts() {
  if (StatCounterFloat* counter = Live(comboCounter)) counter->SetCountIgnoreText(0.0f);
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCountIgnoreText(1);
}

void ComboCounter::FinishCombo() {
  if (!comboGoing) return;
  timeoutTimer = 0.0f;
  comboPitch = 1.0f;
  // Without a name this cancels every pending Invoke of the component.
  CancelInvoke();
  // A combo opened by multiplier gains alone has no count and nothing to pay, so it ends as a
  // loss.
  if (ComboCount() <= 0) {
    KillCombo();
    return;
  }
  // A short combo stays open with an empty bar; later hits continue it.
  if (ComboCount() < comboActivationCount) return;
  comboGoing = false;
  // Read before ClearCounts, which would leave nothing to pay.
  const std::int32_t score = ComboScore();
  CharlieAwards::ResetHeadShotStreak();
  ClearCounts();
  if (ScoreCounter* scores = Live(scoreCounter)) {
    SlideOnOff* slide = Live(slideOnOff);
    // With no slide to wait for, the score is queued with a delay of 0.
    const float offIn = slide ? slide->SlideOff() : 0.0f;
    InGameAchievementManager::ReportAchievement("total_combo", score);
    // The score arrives when the combo display has gone.
    scores->QueueDelayedScore(score, offIn);
    PlaySound(comboTallied, 1.0f);
  } else {
    engine::Log::Error("ComboCounter.FinishCombo(): No body counter to add combo to.");
  }
  SendListenerMessage(kOnFinishCombo, ComboCount());
}

// Ends the combo whatever its count and queues no score, so a long combo is lost as surely as a
// short one.
void ComboCounter::KillCombo() {
  if (!comboGoing) return;
  timeoutTimer = 0.0f;
  comboPitch = 1.0f;
  comboGoing = false;
  if (engine::Animation* own = GetComponent<engine::Animation>()) own->Play();
  if (engine::Animation* node = Live(animationNode); node && Live(killComboAnimation))
    node->Play(killComboAnimation->name());
  ClearCounts();
  CharlieAwards::ResetHeadShotStreak();
  PlaySound(comboLost, 1.0f);
  SendListenerMessage(kOnKillCombo, ComboCount());
}

// Returns to the idle state quietly: no score, sound or listener message. The counts stay as they
// are until BeginCombo zeroes them.
void ComboCounter::Reset() {
  if (SlideOnOff* slide = Live(slideOnOff)) slide->ResetAtEndOfOff();
  if (engine::Animation* node = Live(animationNode); node && Live(comboTimeoutAnimation)) {
    node->Play(comboTimeoutAnimation->name());
    comboTimeoutAnimationState = node->GetStateRef(node->GetState(comboTimeoutAnimation->name()));
  }
  comboGoing = false;
  timeoutTimer = 0.0f;
  comboPitch = 1.0f;
  CharlieAwards::ResetHeadShotStreak();
}

void ComboCounter::SendListenerMessage(engine::Name message, std::int32_t value) {
  // The counter's own object hears the message first, then the listeners in the order they
  // registered. Registering that same object as a listener would make it hear everything twice.
  gameObject()->SendMessage(message, engine::Value(value), engine::SendMessageOptions::DontRequireReceiver);
  for (const engine::Ref<engine::GameObject>& ref : comboEventListenersList) {
    if (engine::GameObject* listener = Live(ref))
      listener->SendMessage(message, engine::Value(value), engine::SendMessageOptions::DontRequireReceiver);
  }
}

void ComboCounter::RegisterListener(engine::GameObject* listener) {
  if (!listener) return;
  const engine::Ref<engine::GameObject> ref(listener);
  if (std::find(comboEventListenersList.begin(), comboEventListenersList.end(), ref) == comboEventListenersList.end())
    comboEventListenersList.push_back(ref);
}

void ComboCounter::RemoveListener(engine::GameObject* listener) {
  std::erase(comboEventListenersList, engine::Ref<engine::GameObject>(listener));
}

void RegisterComboCounterClass() {
  using C = ComboCounter;
  // AddCombo and AddMultiplier are overloaded, so the casts pick one function each; both versions
  // are registered under the same name.
  engine::ClassDB::Class<C, engine::Behaviour>("ComboCounter")
      .Field("timeOut", &C::timeOut)
      .Field("timeoutAdditionPerHit", &C::timeoutAdditionPerHit)
      .Field("comboActivationCount", &C::comboActivationCount)
      .Field("slideOnOff", &C::slideOnOff)
      .Field("comboCounter", &C::comboCounter)
      .Field("multiplyCounter", &C::multiplyCounter)
      .Field("multiplierCount", &C::multiplierCount)
      .Field("animationNode", &C::animationNode)
      .Field("comboHitsGainAnimation", &C::comboHitsGainAnimation)
      .Field("comboMultiGainAnimation", &C::comboMultiGainAnimation)
      .Field("comboTimeoutAnimation", &C::comboTimeoutAnimation)
      .Field("killComboAnimation", &C::killComboAnimation)
      .Field("multiplierAdded", &C::multiplierAdded)
      .Field("comboTallied", &C::comboTallied)
      .Field("comboLost", &C::comboLost)
      .Field("comboEventListeners", &C::comboEventListeners)
      .Field("hudRenderersEnabled", &C::hudRenderersEnabled)
      .Method("AddCombo", static_cast<void (C::*)(float)>(&C::AddCombo))
      .Method("AddCombo", static_cast<void (C::*)()>(&C::AddCombo))
      .Method("AddMultiplier", static_cast<void (C::*)(std::int32_t)>(&C::AddMultiplier))
      .Method("AddMultiplier", static_cast<void (C::*)()>(&C::AddMultiplier))
      .Method("Reset", &C::Reset)
      .Method("AddComboTime", &C::AddComboTime)
      .Method("FinishCombo", &C::FinishCombo)
      .Method("KillCombo", &C::KillCombo)
      .Method("RegisterListener", &C::RegisterListener)
      .Method("RemoveListener", &C::RemoveListener)
      .Method("Pause", &C::Pause)
      .Method("Unpause", &C::Unpause)
      .Method("SetTimeOutSpeed", &C::SetTimeOutSpeed);
}

}  // namespace game
