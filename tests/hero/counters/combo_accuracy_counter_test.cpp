/*
 * Checks how hits turn into a whole accuracy percentage, and how a combo gathers hits and time,
 * ends, and hands over its score. Combos are driven straight through the counter or by shots at a
 * body part, and the object's messages show whether they were finished or lost. Time matters
 * throughout: a first hit or multiplier fills the bar, later hits extend it, and frames empty it.
 * Later tests add a score counter, an achievement manager and a sliding or animated display around
 * the same counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "hero/counters/score_counter.h"
#include "ui/hud/slide_on_off.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/hero_fixture.h"

namespace {

using game::ComboCounter;
using game::Health;
using game::OnShotParameters;
using game::Shootable;
using game::VictomType;

// With over100 false a hit beyond the number of shots is dropped, so hitsCounted can be lower than
// hits.
struct AccuracyCase {
  const char* name;
  bool over100;
  int shots;
  int hits;
  int hitsCounted;
  int accuracy;
};

std::ostream& operator<<(std::ostream& out, const AccuracyCase& c) { return out << c.name; }

// The percentage is cut, not rounded: 2 of 3 is 66.67 and gives 66. No shots gives 0 instead of a
// division by zero. Two hits on one shot give 200 when allowed; otherwise the second is dropped
// and the result is 100.
constexpr AccuracyCase kAccuracyCases[] = {
    {"TwoOfThreeIsSixtySix", true, 3, 2, 2, 66},
    {"NoShotsIsZero", true, 0, 0, 0, 0},
    {"HitsBeyondTheShotsCountWhenAllowed", true, 1, 2, 2, 200},
    {"HitsBeyondTheShotsAreDroppedOtherwise", false, 1, 2, 1, 100},
};

struct AccuracyCounterTest : hero_testing::HeroFixture, testing::WithParamInterface<AccuracyCase> {};

TEST_P(AccuracyCounterTest, CountsShotsHitsAndTheWholePercentage) {
  const AccuracyCase& c = GetParam();
  game::AccuracyCounter* accuracy = MakeAccuracyCounter();
  accuracy->enableOver100PercentAccuracy = c.over100;
  // The shots go in before the hits because the cap compares a hit with the shots fired so far.
  for (int i = 0; i < c.shots; ++i) accuracy->AddShot();
  for (int i = 0; i < c.hits; ++i) accuracy->AddHit();
  EXPECT_EQ(accuracy->totalHits->Count(), c.hitsCounted);
  EXPECT_EQ(accuracy->GetAccuracy(), c.accuracy);
  EXPECT_EQ(accuracy->accuracy->Count(), c.accuracy);
}

INSTANTIATE_TEST_SUITE_P(Cases, AccuracyCounterTest, testing::ValuesIn(kAccuracyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ComboCounterTest : hero_testing::HeroFixture {
  ComboCounterTest() { combo = MakeComboCounter(); }

  // An enemy whose body feeds the combo.
  Shootable* MakeBody(float health = 10.0f) {
    // The default of 10 points keeps the enemy alive through the few one-point shots of a test, so
    // its death does not interfere with the combo.
    engine::GameObject* enemy = MakeTarget("Enemy", health, {{"Body", VictomType::Generic}});
    auto* body = enemy->transform()->children()[0]->gameObject()->GetComponent<Shootable>();
    body->countInCombo = true;
    return body;
  }

  // Filters on the object name, so a counter built under another name, such as Combo2, does not
  // appear here. It is static and public because the scoring tests, which use a different fixture,
  // call it too.
  [[nodiscard]] static std::vector<std::string> ComboHeard() {
    std::vector<std::string> out;
    for (const auto& h : hero_testing::HeardLog())
      if (h.object == "ComboCounter") out.push_back(h.message + "=" + std::to_string(h.argument.AsInt()));
    return out;
  }

  ComboCounter* combo = nullptr;
};

TEST_F(ComboCounterTest, HitsAddTheirDamageRoundedUpAndBuyTimePerUnit) {
  Frame();
  combo->AddCombo(0.5f);
  EXPECT_TRUE(combo->ComboGoing());
  EXPECT_EQ(combo->ComboCount(), 1) << "half a hit shows as one";
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.0f) << "the first hit begins the combo";
  combo->AddCombo(0.5f);
  EXPECT_EQ(combo->ComboCount(), 1);
  // A hit after the first buys 0.2 s per unit of damage, so 0.5 adds 0.1 to the 1.0 the combo
  // began with.
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.1f);
  combo->AddCombo(0.0f);
  // The count is kept as a fraction and shown rounded up: 0.5 shows 1, 0.5 more makes exactly 1,
  // and the addition of 0 is taken as 1, giving 2.
  EXPECT_EQ(combo->ComboCount(), 2) << "an addition of 0 counts as one";
  EXPECT_EQ(ComboHeard(), (std::vector<std::string>{"OnAddCombo=1", "OnAddCombo=1", "OnAddCombo=2"}));
}

TEST_F(ComboCounterTest, TheBarNeverHoldsMoreThanItsClip) {
  auto bar = std::make_unique<engine::AnimationClip>("Bar");
  bar->SetLength(1.5f);
  combo->comboTimeoutAnimation = world.AdoptAsset(std::move(bar));
  // Uncapped, this would reach 1.0 plus nine times 0.4, or 4.6 s; the clip length of 1.5 s is the
  // limit.
  for (int i = 0; i < 10; ++i) combo->AddCombo(2.0f);
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.5f);
}

TEST_F(ComboCounterTest, InAccuracyScoringHitsAddNoTime) {
  MakeGameModes(game::GameModes::Arcade, game::GameModeSettings::ScoringType::Accuracy);
  combo->AddCombo(1.0f);
  // In standard scoring this second hit would raise the timer to 1.2.
  combo->AddCombo(1.0f);
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.0f);
}

TEST_F(ComboCounterTest, TwoHeadHitsOfTwoReachTheActivationCount) {
  engine::GameObject* enemy = MakeTarget("Enemy", 10.0f, {{"Head", VictomType::Head}});
  auto* head = enemy->transform()->children()[0]->gameObject()->GetComponent<Shootable>();
  head->countInCombo = true;
  Frame();
  OnShotParameters shot;
  shot.damage = 2.0f;
  head->Shot(shot);
  // The combo grows by damage, not by number of shots: two shots of 2 make 4 and activate it.
  head->Shot(shot);
  EXPECT_EQ(combo->ComboCount(), 4);
  EXPECT_TRUE(combo->ComboActivated());
}

TEST_F(ComboCounterTest, AHealthThatFinishesTheComboScoresItAndAShortComboStaysOpen) {
  Shootable* body = MakeBody();
  // With this flag the health asks for a finish at each hit. Below the activation count the
  // request only empties the bar; the third hit reaches the count and closes the combo.
  body->GetHealth()->finishComboOnDamage = true;
  Frame();
  OnShotParameters shot;
  body->Shot(shot);
  // No frame runs between the shots, so the emptied bar is not acted on before the next hit
  // arrives.
  body->Shot(shot);
  // Each hit is counted before its damage arrives and asks for the finish.
  EXPECT_TRUE(combo->ComboGoing()) << "two hits are short of the activation count";
  EXPECT_EQ(combo->ComboCount(), 2);
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 0.0f) << "the finish emptied the bar";
  body->Shot(shot);
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(combo->ComboCount(), 0);
  EXPECT_EQ(combo->multiplyCounter->Count(), 1);
  EXPECT_EQ(ComboHeard().back(), "OnFinishCombo=0");
}

TEST_F(ComboCounterTest, AHealthThatKillsTheComboEndsItAsLostAtItsKill) {
  Shootable* body = MakeBody(2.0f);
  body->GetHealth()->killComboOnDeath = true;
  // Both flags are set on purpose: at the killing hit the two requests compete, and the kill must
  // win, or the log would hold OnFinishCombo.
  body->GetHealth()->finishComboOnDamage = true;
  Frame();
  OnShotParameters shot;
  body->Shot(shot);
  EXPECT_TRUE(combo->ComboGoing());
  // Two points of health and one per shot make this the killing hit. It is still added to the
  // combo, as OnAddCombo=2, before the combo is lost.
  body->Shot(shot);
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(ComboHeard(), (std::vector<std::string>{"OnAddCombo=1", "OnAddCombo=2", "OnKillCombo=0"}))
      << "the killing hit is not finished first";
}

TEST_F(ComboCounterTest, WithoutItsCountersTheComboCounterSwitchesOff) {
  // Has neither stat counter, so Awake must log the error and disable the component instead of
  // using null counters.
  engine::GameObject* bare = Make("Bare", [](engine::GameObject& o) { o.AddComponent<ComboCounter>(); });
  EXPECT_FALSE(bare->GetComponent<ComboCounter>()->enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Bare ComboCounter.Awake(): comboCounter and/or multiplyCounter is null. Please set them in "
                           "the inspector"));
}

}  // namespace

namespace {

using Scoring = game::GameModeSettings::ScoringType;

struct ScoringCase {
  const char* name;
  Scoring scoring;
  int multipliers;
  int hits;
  float runsOutAfter;  // seconds without hits; 0: never by itself
  int score;           // -1: lost, nothing scored
};
std::ostream& operator<<(std::ostream& out, const ScoringCase& c) { return out << c.name; }

// The fixture's counter has no HUD renderers: its bar still runs out.
struct ComboScoringTest : hero_testing::HeroFixture, testing::WithParamInterface<ScoringCase> {
  // Both are in place before the test body creates the combo counter and starts scoring.
  ComboScoringTest() {
    MakeAchievementManager();
    score = MakeScoreCounter();
  }
  game::ScoreCounter* score = nullptr;
};

TEST_P(ComboScoringTest, ScoresHitsTimesMultiplierWhenTheBarRunsOut) {
  const ScoringCase& c = GetParam();
  // The scoring type is set up before the combo counter is made, so that counter starts under the
  // row's rules.
  MakeGameModes(game::GameModes::Story, c.scoring);
  ComboCounter* combo = MakeComboCounter();
  Frame();
  // Multipliers come first and so begin the combo with its 1.0 s; after that all the hits buy
  // time, the first one included.
  for (int i = 0; i < c.multipliers; ++i) combo->AddMultiplier();
  for (int i = 0; i < c.hits; ++i) combo->AddCombo(1.0f);
  if (c.runsOutAfter > 0.0f) {
    // Stops about 0.1 s short of the end: for 1.4 s that is about 78 frames at 60 per second. The
    // 12 frames that follow are 0.2 s and carry it past the end.
    Frames(static_cast<int>((c.runsOutAfter - 0.1f) * 60.0f));
    EXPECT_TRUE(combo->ComboGoing()) << "0.1 s before the bar runs out";
    Frames(12);
  } else {
    // Ten seconds, far longer than the bar could last, prove that the combo waits for the explicit
    // finish.
    Frames(600);
    EXPECT_TRUE(combo->ComboGoing()) << "no time-out in accuracy scoring";
    combo->FinishCombo();
  }
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(combo->ComboCount(), 0);
  EXPECT_EQ(combo->multiplyCounter->Count(), 1);
  // The score is handed over with a delay, so a couple of frames pass before the score counter is
  // read.
  Frames(2);
  if (c.score < 0) {
    EXPECT_EQ(score->GetTotalScore(), 0);
    EXPECT_EQ(ComboCounterTest::ComboHeard().back(), "OnKillCombo=0");
    EXPECT_TRUE(Reports().empty());
  } else {
    EXPECT_EQ(score->scoreCounter->Count(), c.score) << "handed over with the display's slide-off time";
    EXPECT_EQ(ComboCounterTest::ComboHeard().back(), "OnFinishCombo=0");
    EXPECT_EQ(Reports(), std::vector<std::string>{"total_combo=" + std::to_string(c.score)});
  }
}

// Standard scoring multiplies: 2 multipliers and 4 hits make 8, while one multiplier or none
// leaves 3 hits at 3. Accuracy scoring ignores the hits and gives 2. For the times, three hits
// alone last 1.0 + 2 × 0.2 = 1.4 s, and with a multiplier first 1.0 + 3 × 0.2 = 1.6 s. Multipliers
// without hits run out after 1.0 s and the combo is lost.
const ScoringCase kScoringCases[] = {
    {"ThreeHits", Scoring::Standard, 0, 3, 1.4f, 3},
    {"TwoMultipliersAndFourHits", Scoring::Standard, 2, 4, 1.8f, 8},
    {"OneMultiplierScoresThePlainCount", Scoring::Standard, 1, 3, 1.6f, 3},
    {"AccuracyScoringScoresTheMultiplier", Scoring::Accuracy, 2, 4, 0.0f, 2},
    {"NoHitsIsALostCombo", Scoring::Standard, 2, 0, 1.0f, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, ComboScoringTest, testing::ValuesIn(kScoringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The level start resets the HUD's counter: a combo still running from before is dropped, neither
// scored when its bar would have run out nor continued by the next hit.
TEST_F(ComboCounterTest, AResetStopsARunningComboUnscored) {
  MakeAchievementManager();
  combo->scoreCounter = MakeScoreCounter();
  Frame();
  // Three hits would be enough to score, so a total of 0 later is due to the reset and not to a
  // combo that was too short.
  for (int i = 0; i < 3; ++i) combo->AddCombo(1.0f);
  ASSERT_TRUE(combo->ComboGoing());
  combo->Reset();
  EXPECT_FALSE(combo->ComboGoing());
  // Two seconds, beyond the 1.4 s at which the dropped combo's bar would have emptied.
  Frames(120);
  EXPECT_EQ(combo->scoreCounter->GetTotalScore(), 0);
  EXPECT_TRUE(Reports().empty());
  combo->AddCombo(1.0f);
  EXPECT_EQ(combo->ComboCount(), 1) << "the next hit begins a new combo";
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.0f);
}

TEST_F(ComboCounterTest, TheMultiplierSoundRisesToTwoAndFallsBackAfterTheCombo) {
  auto* source = combo->gameObject()->AddComponent<engine::AudioSource>();
  combo->multiplierAdded = engine::AudioClip::Create(world, "Ding", 0.1f);
  std::vector<float> pitches;
  // The pitch climbs by 0.1 per multiplier from 1.0. Twelve steps would reach 2.2, so the last
  // readings show the cap at 2.0.
  for (int i = 0; i < 12; ++i) {
    combo->AddMultiplier();
    pitches.push_back(source->pitch);
  }
  EXPECT_NEAR(pitches[0], 1.1f, 1e-5f);
  EXPECT_NEAR(pitches[1], 1.2f, 1e-5f);
  EXPECT_NEAR(pitches[8], 1.9f, 1e-5f);
  EXPECT_FLOAT_EQ(pitches[10], 2.0f);
  EXPECT_FLOAT_EQ(pitches[11], 2.0f);
  combo->FinishCombo();
  // Checks the counter's stored pitch, from which the next multiplier climbs again.
  EXPECT_FLOAT_EQ(combo->comboPitch, 1.0f);
}

TEST_F(ComboCounterTest, TheScoreArrivesWhenTheDisplayHasSlidOff) {
  MakeAchievementManager();
  game::ScoreCounter* score = MakeScoreCounter();
  auto onClip = std::make_unique<engine::AnimationClip>("Combo_On");
  onClip->SetLength(0.25f);
  auto offClip = std::make_unique<engine::AnimationClip>("Combo_Off");
  offClip->SetLength(0.5f);
  engine::AnimationClip* on = world.AdoptAsset(std::move(onClip));
  // The two clips differ in length, so the delay of 0.5 s checked below can only match the
  // slide-off clip.
  engine::AnimationClip* off = world.AdoptAsset(std::move(offClip));
  engine::GameObject* display = Make("Display", [on, off](engine::GameObject& o) {
    auto* anim = o.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->clips = {on, off};
    auto* slide = o.AddComponent<game::SlideOnOff>();
    slide->slideOn = on;
    slide->slideOff = off;
    slide->automaticSlideOff = false;
  });
  // Replaces the fixture's counter in combo with one that has a display; the first counter stays
  // in the world but gets no hits.
  combo = Make("Combo2", [display](engine::GameObject& o) {
            auto* hits = o.AddComponent<game::StatCounterFloat>();
            auto* multiplier = o.AddComponent<game::StatCounter>();
            auto* c = o.AddComponent<ComboCounter>();
            c->comboCounter = hits;
            c->multiplyCounter = multiplier;
            c->slideOnOff = display->GetComponent<game::SlideOnOff>();
          })->GetComponent<ComboCounter>();
  Frame();
  for (int i = 0; i < 3; ++i) combo->AddCombo(1.0f);
  // Three hits last 1.4 s, so after 1 s the combo is still open and FinishCombo is what ends it.
  Frames(60);  // 1 s
  combo->FinishCombo();
  ASSERT_EQ(score->delayedScores.size(), 1u);
  EXPECT_FLOAT_EQ(score->delayedScores[0].delay, 0.5f);
  // The total already includes the waiting score, while scoreCounter shows it only once the delay
  // has passed.
  EXPECT_EQ(score->GetTotalScore(), 3);
  // 27 frames are 0.45 s, just short of the 0.5 s delay; the 6 after them bring it to 0.55 s.
  Frames(27);
  EXPECT_EQ(score->scoreCounter->Count(), 0);
  Frames(6);
  EXPECT_EQ(score->scoreCounter->Count(), 3);
}

}  // namespace

namespace {

// A combo display: the bar clip on the animation node, one HUD renderer under it, and the
// renderer whose enabled state the HUD copies.
TEST_F(ComboCounterTest, TheDisplayShowsTheBarEmptyingAndCopiesTheRendererSwitch) {
  auto barClip = std::make_unique<engine::AnimationClip>("Combo_Bar");
  barClip->SetLength(2.0f);
  engine::AnimationClip* bar = world.AdoptAsset(std::move(barClip));
  engine::GameObject* node = Make("Node", [bar](engine::GameObject& o) {
    auto* anim = o.AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->clips = {bar};
  });
  // The digit hangs under the animation node, which is how the counter finds the renderers it
  // switches.
  engine::GameObject* digit = Make("Digit", [](engine::GameObject& o) { o.AddComponent<engine::MeshRenderer>(); }, node);
  engine::GameObject* switchObject = Make("Switch", [](engine::GameObject& o) {
    // Disabled on purpose: an enabled switch could not be told apart from a HUD that was left on.
    o.AddComponent<engine::MeshRenderer>()->SetEnabled(false);
  });
  auto build = [&](engine::GameObject& o) {
    auto* hits = o.AddComponent<game::StatCounterFloat>();
    auto* multiplier = o.AddComponent<game::StatCounter>();
    auto* c = o.AddComponent<ComboCounter>();
    c->comboCounter = hits;
    c->multiplyCounter = multiplier;
    c->animationNode = node->GetComponent<engine::Animation>();
    c->comboTimeoutAnimation = bar;
    c->hudRenderersEnabled = switchObject->GetComponent<engine::MeshRenderer>();
  };
  combo = Make("Shown", build)->GetComponent<ComboCounter>();
  auto* hud = digit->GetComponent<engine::MeshRenderer>();
  Frame();
  EXPECT_FALSE(hud->enabled()) << "the HUD copies the switch";
  combo->AddCombo(1.0f);
  Frames(30);
  EXPECT_TRUE(hud->enabled()) << "a combo switches the HUD on";
  // The single hit gave 1.0 s, and 30 frames use up half of it.
  EXPECT_NEAR(combo->timeoutTimer, 0.5f, 1e-3f);
  engine::AnimationState* state = combo->comboTimeoutAnimationState.Get();
  ASSERT_NE(state, nullptr);
  // The clip runs forward as the time left shrinks: with a length of 2.0 and about 0.5 s left it
  // stands near 1.5.
  EXPECT_NEAR(state->time(), 2.0f - combo->blendedTimeoutAnimationTime, 1e-4f);
  EXPECT_NEAR(combo->blendedTimeoutAnimationTime, 0.5f, 0.05f) << "the bar follows the time left closely";
  // Establishes that no warning came before the state is cleared, so the one expected below is
  // caused by that step.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  // A bar clip the node does not hold leaves the display without its state.
  combo->comboTimeoutAnimationState = {};
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "comboTimeoutAnimationState == null. This shouldn't happen."));
}

}  // namespace
