#include "hero/counters/combo_counter.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "levels/awards/charlie_awards.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_mode_settings.h"
#include "ui/hud/slide_on_off.h"

namespace game {
namespace {

const engine::Name kOnAddCombo("OnAddCombo");
const engine::Name kOnFinishCombo("OnFinishCombo");
const engine::Name kOnKillCombo("OnKillCombo");

bool AccuracyScoring() { return GameModeManager::GetScoringType() == GameModeSettings::ScoringType::Accuracy; }

}  // namespace

void ComboCounter::Awake() {
  timeOutSpeed = 1.0f;
  for (const engine::Ref<engine::GameObject>& listener : comboEventListeners) RegisterListener(listener.Get());
  if (!Live(comboCounter) || !Live(multiplyCounter)) {
    engine::Log::Error("{} ComboCounter.Awake(): comboCounter and/or multiplyCounter is null. Please set them in the inspector",
                       gameObject()->name());
    SetEnabled(false);
  }
  if (!Live(slideOnOff)) slideOnOff = GetComponent<SlideOnOff>();
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCount(1);
}

std::int32_t ComboCounter::ComboCount() const {
  const StatCounterFloat* counter = Live(comboCounter);
  return counter ? counter->Count() : 0;
}

bool ComboCounter::ComboActivated() const { return ComboCount() >= comboActivationCount; }

void ComboCounter::AddCombo(float addition) {
  if (addition == 0.0f) addition = 1.0f;
  ComboAddition(addition);
  if (StatCounterFloat* counter = Live(comboCounter)) {
    const std::int32_t before = counter->Count();
    counter->AddCount(addition);
    if (counter->Count() != before) SetDisplay();
  }
  SendListenerMessage(kOnAddCombo, ComboCount());
}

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
  if (const engine::AnimationClip* bar = Live(comboTimeoutAnimation)) timeoutTimer = std::min(timeoutTimer, bar->length());
}

void ComboCounter::BeginCombo() {
  if (comboGoing) return;
  if (SlideOnOff* slide = Live(slideOnOff)) slide->SlideOn();
  comboGoing = true;
  timeoutTimer = timeOut;
  blendedTimeoutAnimationTime = timeOut;
  timeOutBlendVelocity = 0.0f;
  if (StatCounterFloat* counter = Live(comboCounter)) counter->SetCount(0);
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCount(0);
}

void ComboCounter::SetDisplay() {
  // The multiplier's digit display comes with the combo display.
}

void ComboCounter::ClearCounts() {
  if (StatCounterFloat* counter = Live(comboCounter)) counter->SetCountIgnoreText(0.0f);
  if (StatCounter* multiplier = Live(multiplyCounter)) multiplier->SetCountIgnoreText(1);
}

void ComboCounter::FinishCombo() {
  if (!comboGoing) return;
  timeoutTimer = 0.0f;
  comboPitch = 1.0f;
  CancelInvoke();
  if (ComboCount() <= 0) {
    KillCombo();
    return;
  }
  // A short combo stays open with an empty bar; later hits continue it.
  if (ComboCount() < comboActivationCount) return;
  comboGoing = false;
  CharlieAwards::ResetHeadShotStreak();
  ClearCounts();
  // The score's hand-over to the mission score counter comes with that counter.
  SendListenerMessage(kOnFinishCombo, ComboCount());
}

void ComboCounter::KillCombo() {
  if (!comboGoing) return;
  timeoutTimer = 0.0f;
  comboPitch = 1.0f;
  comboGoing = false;
  ClearCounts();
  CharlieAwards::ResetHeadShotStreak();
  SendListenerMessage(kOnKillCombo, ComboCount());
}

void ComboCounter::SendListenerMessage(engine::Name message, std::int32_t value) {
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
  engine::ClassDB::Class<C, engine::Behaviour>("ComboCounter")
      .Field("timeOut", &C::timeOut)
      .Field("timeoutAdditionPerHit", &C::timeoutAdditionPerHit)
      .Field("comboActivationCount", &C::comboActivationCount)
      .Field("slideOnOff", &C::slideOnOff)
      .Field("comboCounter", &C::comboCounter)
      .Field("multiplyCounter", &C::multiplyCounter)
      .Field("comboTimeoutAnimation", &C::comboTimeoutAnimation)
      .Field("comboEventListeners", &C::comboEventListeners)
      .Method("AddCombo", &C::AddCombo)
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
