/*
 * Follows the hero's death from the last hit to the menu that opens. The fixture wires up a banner
 * with real slide clips, three menus and five achievements, then sends "OnDamaged" and "OnKill" to
 * the hero as messages. A hit records its damage type and spoils part of the achievements; a real
 * kill spoils all five, then shows the banner, the blood and a menu in turn. The damage type must
 * arrive before the kill, since it decides whether blood appears. Timing is checked by counting
 * frames.
 */
#include "hero/player/player_death.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "hero/hero_fixture.h"
#include "progression/achievements/in_game_achievement.h"
#include "ui/hud/info_message.h"
#include "ui/hud/slide_on_off.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using game::DamageType;
using game::PlayerDeath;
using Type = game::InGameAchievement::CompletionType;

// Clip lengths the death timing is built on: 0.5 s on, 0.5 s held and 0.25 s off put the menu at
// about 1.25 s.
constexpr float kSlideOn = 0.5f;
constexpr float kSlideOff = 0.25f;

// A hero with his death handler, the banner, the two menus it can open and achievements of each
// kind it spoils.
struct PlayerDeathTest : hero_testing::HeroFixture {
  // The achievement manager has to exist before the achievements, which are made as children of
  // its object.
  PlayerDeathTest() {
    world.CreateGameObject("Clock")->AddComponent<game::DeltaRealtime>();
    MakeBanner();
    MakeMenus();
    MakeAchievementManager();
    perfect = Achievement("perfect", Type::Counter);
    noHit = Achievement("no_hit", Type::DamageCounter);
    noHitRecord = Achievement("no_hit_record", Type::DamageCounterRecordProgress);
    lives = Achievement("lives", Type::LifeCounter);
    invincible = Achievement("invincible", Type::Counter);
    blood = Template("Blood");
    hero = MakeHero();
    spawn = Make("BloodSpawn", hero);
    spawn->transform()->SetPosition({4.0f, 0.0f, 1.0f});
    death = hero->AddComponent<PlayerDeath>();
    death->poolOfBlood = blood;
    death->bloodPoolSpawn = spawn->transform();
    Frame();
    // Set after the first frame, so start-up cannot overwrite it, and not zero, so that a reset to
    // 0 can be seen.
    for (game::InGameAchievement* a : {perfect, noHit, noHitRecord, lives, invincible}) a->counter = 2.0f;
  }

  game::InGameAchievement* Achievement(const std::string& id, Type type) {
    return Make(id, [&id, type](engine::GameObject& g) {
             auto* a = g.AddComponent<game::InGameAchievement>();
             a->achievementID = id;
             a->completionType = type;
           }, achievements->gameObject())->GetComponent<game::InGameAchievement>();
  }
  // The tests compare against this fixed order: perfect, noHit, noHitRecord, lives, invincible.
  [[nodiscard]] std::vector<float> Progress() const {
    return {perfect->counter, noHit->counter, noHitRecord->counter, lives->counter, invincible->counter};
  }

  // The clip is moved into the world, which takes over ownership; the raw pointer returned must
  // not be deleted.
  engine::AnimationClip* Clip(const std::string& name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    clip->wrapMode = engine::WrapMode::ClampForever;
    return world.AdoptAsset(std::move(clip));
  }

  void MakeBanner() {
    engine::AnimationClip* on = Clip("Banner_On", kSlideOn);
    engine::AnimationClip* off = Clip("Banner_Off", kSlideOff);
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("InfoMessage");
    auto* anim = object->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->clips = {on, off};
    auto* slide = object->AddComponent<game::SlideOnOff>();
    slide->slideOn = on;
    slide->slideOff = off;
    info = object->AddComponent<game::InfoMessage>();
    engine::GameObject* text = world.CreateGameObject("Text");
    text->transform()->SetParent(object->transform());
    info->textObject = text->AddComponent<engine::TextMesh>();
    text->AddComponent<engine::MeshRenderer>();
    info->slideOnOff = slide;
    world.EndBuild();
  }

  void MakeMenus() {
    world.BeginBuild();
    std::vector<game::UIMenu*> made;
    // The order counts: the death test picks the Hud as menus->menus[2].
    for (const char* name : {"ContinueScreen", "TimebombTally", "Hud"}) {
      engine::GameObject* object = world.CreateGameObject(name);
      object->AddComponent<engine::Animation>()->playAutomatically = false;
      made.push_back(object->AddComponent<game::UIMenu>());
    }
    menus = world.CreateGameObject("MenuManager")->AddComponent<game::UIMenuManager>();
    for (game::UIMenu* m : made) menus->menus.emplace_back(m);
    world.EndBuild();
  }

  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    // An entry whose menu is gone is listed as an empty name, so the list keeps the stack's
    // length.
    for (const auto& entry : menus->menuStack) names.push_back(entry.Get() ? entry->gameObject()->name() : "");
    return names;
  }
  // Gives text only while the message is on screen, so text left in the mesh after the slide-off
  // is not taken for a visible banner.
  [[nodiscard]] std::string Banner() const {
    const engine::TextMesh* mesh = info->currentTextMesh.Get();
    return mesh && info->OnScreen() ? mesh->text : "";
  }
  // Allocated minus available leaves the instances currently handed out by the pool.
  [[nodiscard]] int BloodPools() const {
    return game::ObjectPoolManager::GetAllocatedCount(blood) - game::ObjectPoolManager::GetAvailableCount(blood);
  }

  engine::GameObject* hero = nullptr;
  engine::GameObject* spawn = nullptr;
  engine::GameObject* blood = nullptr;
  PlayerDeath* death = nullptr;
  game::InfoMessage* info = nullptr;
  game::UIMenuManager* menus = nullptr;
  game::InGameAchievement* perfect = nullptr;
  game::InGameAchievement* noHit = nullptr;
  game::InGameAchievement* noHitRecord = nullptr;
  game::InGameAchievement* lives = nullptr;
  game::InGameAchievement* invincible = nullptr;
};

TEST_F(PlayerDeathTest, EveryHitSpoilsTheNoDamageAchievementsAndNotesItsType) {
  // Reported before the hit, so that there is a pending report for the hit to drop.
  game::InGameAchievementManager::ReportAchievement("perfect", 1.0f);
  game::OnDamagedParameters hit;
  hit.damageType = DamageType::Fall;
  hero->SendMessage(engine::Name("OnDamaged"), engine::Value::Lend(hit));
  EXPECT_EQ(death->damageType, DamageType::Fall);
  // The first three fall to 0 and the last two keep 2. "perfect" and "invincible" are both Counter
  // achievements, so the type alone does not decide; the id does.
  EXPECT_EQ(Progress(), (std::vector<float>{0.0f, 0.0f, 0.0f, 2.0f, 2.0f}));
  EXPECT_TRUE(Reports().empty()) << "the pending report of the spoiled id is dropped";
}

TEST_F(PlayerDeathTest, AShamDeathShowsNothingAndKeepsTheLifeAchievements) {
  hero->SendMessage(engine::Name("OnKill"), engine::Value(false));
  EXPECT_EQ(Progress(), (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f, 2.0f}));
  // At the default step this is about 2 s, well past the 1.35 s in which a real death has opened
  // its menu.
  Frames(120);
  EXPECT_EQ(Banner(), "");
  EXPECT_EQ(BloodPools(), 0);
  EXPECT_TRUE(Stack().empty() || Stack().back().empty());
}

// One real death: whether continues are on, the type of the last hit, and the menu and number of
// blood pools that must follow.
struct DeathCase {
  const char* name;
  bool continues;
  DamageType lastHit;
  const char* menu;
  int bloodPools;
};
std::ostream& operator<<(std::ostream& out, const DeathCase& c) { return out << c.name; }

struct PlayerRealDeathTest : PlayerDeathTest, testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerRealDeathTest, ShowsTheBannerThenOpensTheMenuWithTheStackCleared) {
  const DeathCase& c = GetParam();
  game::GameModeManager* modes = MakeGameModes(game::GameModes::Story, game::GameModeSettings::ScoringType::Standard);
  // Set on every mode, so the outcome does not depend on which mode's settings are read.
  for (auto& settings : modes->modeSettings) settings.enableContinues = c.continues;
  game::OnDamagedParameters hit;
  hit.damageType = c.lastHit;
  death->OnDamaged(hit);
  // Puts the Hud on the stack first. At the end the stack must hold the new menu alone, which
  // shows that it was cleared and not just added to.
  menus->menuStack = {menus->menus[2]};

  hero->SendMessage(engine::Name("OnKill"), engine::Value(true));
  // The hit above had already zeroed the first three; "lives" and "invincible" fall through the
  // kill. This is checked before any frame, so the kill message must do it directly.
  EXPECT_EQ(Progress(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
  Frame();
  EXPECT_EQ(Banner(), "GAME OVER");
  Frames(40);  // 0.68 s: blood after 0.75 s
  EXPECT_EQ(BloodPools(), 0);
  Frames(10);  // 0.85 s
  EXPECT_EQ(BloodPools(), c.bloodPools);
  EXPECT_EQ(Stack(), std::vector<std::string>{"Hud"}) << "the message stays 0.5 s after its slide-on";
  // 1 + 40 + 10 + 30 makes 81 frames, about 1.35 s, which is 0.1 s after the banner has slid off.
  Frames(30);  // 1.35 s: slid on 0.5 s, held 0.5 s, slid off 0.25 s
  EXPECT_EQ(Stack(), std::vector<std::string>{c.menu});
  EXPECT_EQ(Banner(), "");
}

// The menu follows the continue setting and the blood follows the damage type: the fall row opens
// the same menu as the bullet row but leaves 0 pools.
const DeathCase kDeathCases[] = {
    {"WithContinuesTheContinueScreen", true, DamageType::Bullet, "ContinueScreen", 1},
    {"WithoutContinuesTheTimebombTally", false, DamageType::Explosion, "TimebombTally", 1},
    {"AFallLeavesNoBlood", true, DamageType::Fall, "ContinueScreen", 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, PlayerRealDeathTest, testing::ValuesIn(kDeathCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
