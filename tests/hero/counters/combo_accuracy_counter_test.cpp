#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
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

struct AccuracyCase {
  const char* name;
  bool over100;
  int shots;
  int hits;
  int hitsCounted;
  int accuracy;
};

std::ostream& operator<<(std::ostream& out, const AccuracyCase& c) { return out << c.name; }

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
    engine::GameObject* enemy = MakeTarget("Enemy", health, {{"Body", VictomType::Generic}});
    auto* body = enemy->transform()->children()[0]->gameObject()->GetComponent<Shootable>();
    body->countInCombo = true;
    return body;
  }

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
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.1f);
  combo->AddCombo(0.0f);
  EXPECT_EQ(combo->ComboCount(), 2) << "an addition of 0 counts as one";
  EXPECT_EQ(ComboHeard(), (std::vector<std::string>{"OnAddCombo=1", "OnAddCombo=1", "OnAddCombo=2"}));
}

TEST_F(ComboCounterTest, TheBarNeverHoldsMoreThanItsClip) {
  auto bar = std::make_unique<engine::AnimationClip>("Bar");
  bar->SetLength(1.5f);
  combo->comboTimeoutAnimation = world.AdoptAsset(std::move(bar));
  for (int i = 0; i < 10; ++i) combo->AddCombo(2.0f);
  EXPECT_FLOAT_EQ(combo->timeoutTimer, 1.5f);
}

TEST_F(ComboCounterTest, InAccuracyScoringHitsAddNoTime) {
  MakeGameModes(game::GameModes::Arcade, game::GameModeSettings::ScoringType::Accuracy);
  combo->AddCombo(1.0f);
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
  head->Shot(shot);
  EXPECT_EQ(combo->ComboCount(), 4);
  EXPECT_TRUE(combo->ComboActivated());
}

TEST_F(ComboCounterTest, AHealthThatFinishesTheComboScoresItAndAShortComboStaysOpen) {
  Shootable* body = MakeBody();
  body->GetHealth()->finishComboOnDamage = true;
  Frame();
  OnShotParameters shot;
  body->Shot(shot);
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
  body->GetHealth()->finishComboOnDamage = true;
  Frame();
  OnShotParameters shot;
  body->Shot(shot);
  EXPECT_TRUE(combo->ComboGoing());
  body->Shot(shot);
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(ComboHeard(), (std::vector<std::string>{"OnAddCombo=1", "OnAddCombo=2", "OnKillCombo=0"}))
      << "the killing hit is not finished first";
}

TEST_F(ComboCounterTest, WithoutItsCountersTheComboCounterSwitchesOff) {
  engine::GameObject* bare = Make("Bare", [](engine::GameObject& o) { o.AddComponent<ComboCounter>(); });
  EXPECT_FALSE(bare->GetComponent<ComboCounter>()->enabled());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Bare ComboCounter.Awake(): comboCounter and/or multiplyCounter is null. Please set them in "
                           "the inspector"));
}

}  // namespace
