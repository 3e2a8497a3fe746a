/*
 * Drives one PlayerGun through frames of fixed length and checks its shot timing, warm-up, recoil,
 * reloads, shot rays, sounds and muzzle flash. MakeGun builds the gun, lets the test change its
 * fields and runs one frame; after that a test steps time with Frame, marks the gun as aimed with
 * WarmUp and fires, in the timing tests through Shoot. Time moves with the fixture's frames, so an
 * interval can pass only when frames do. Gun and test share the two HUD counters, which is how
 * ammunition is read and set from outside the gun.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/texture_2d.h"
#include "framework/input/input_data.h"
#include "hero/counters/stat_counter.h"
#include "hero/hero_fixture.h"
#include "hero/weapons/player_gun.h"
#include "levels/level_end/chopper_reached.h"

namespace {

using engine::TouchPhase;
using game::InputData;
using game::PlayerGun;
using game::StatCounter;

// Frames of 1/64 s and a rate of 8 shots a second keep every time exact.
constexpr float kTick = 1.0f / 64.0f;

// Holds the HUD counters, the gun factory and the firing loop. The counters are made in the
// constructor, ahead of any gun, because a gun that finds none adds its own to its object.
struct PlayerGunTest : hero_testing::HeroFixture {
  PlayerGunTest() { std::tie(clip, reserve) = MakeAmmoCounters(); }

  // Setup runs inside Make's callback, when the gun, its audio source and the muzzle node exist
  // but no frame has passed. Fields set there, such as roundsPerClip, still count when the gun
  // fills its counters.
  template <typename Setup>
  PlayerGun* MakeGun(Setup&& setup) {
    engine::GameObject* object = Make("Gun", [&](engine::GameObject& o) {
      auto* gun = o.AddComponent<PlayerGun>();
      o.AddComponent<engine::AudioSource>()->playOnAwake = false;
      Make("MuzzleFlash_Locator", &o);
      setup(*gun, o);
    });
    Frame(kTick);  // the gun's first frame sets its interval
    return object->GetComponent<PlayerGun>();
  }
  PlayerGun* MakeGun() {
    return MakeGun([](PlayerGun&, engine::GameObject&) {});
  }

  static InputData Touching(TouchPhase phase) {
    InputData input;
    input.phase = phase;
    input.valid = true;
    return input;
  }

  // What the hero's shooting does in a frame: fire while the gun allows it and holds ammunition.
  static int Shoot(PlayerGun& gun, const InputData& input, bool heroTime) {
    int shots = 0;
    // An empty clip ends the loop however many shots are due. CanFire stays true while whole
    // intervals are owed, so one call can fire several shots: after 0.5 s at 1/8 s it passes four
    // times. The limit of 100 turns a gun that goes on agreeing into a wrong count instead of a
    // hang.
    while (shots < 100 && gun.ClipAmmoLeft() > 0 && gun.CanFire(input, heroTime)) {
      gun.Fire(false, heroTime);
      ++shots;
    }
    return shots;
  }

  StatCounter* clip = nullptr;
  StatCounter* reserve = nullptr;
};

// Held begins the touch in the first frame and moves it afterwards; TapEveryFrame begins a new
// touch in every frame.
enum class Pattern { Held, TapEveryFrame };

// One gun and one finger: rateOfFire is in shots a second and shots is the total over all frames.
// Without warm the test leaves out WarmUp, so the gun stays cold.
struct TimingCase {
  const char* name;
  bool automatic;
  bool warm;
  bool heroTime;
  float rateOfFire;
  Pattern pattern;
  int frames;
  int shots;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TimingCase& c) { return out << c.name; }

// Counts are whole intervals within the frames. At 8 shots a second a warm interval is 8 frames,
// so 64 frames give 8 shots; cold it is 16 frames and gives 4; in hero time it is 6 frames, and 64
// / 6 gives 10 with 4 frames over. Four frames of taps are half an interval: 4 shots from the
// semi-automatic gun, 0 from the automatic one.
constexpr TimingCase kTimingCases[] = {
    // A held automatic gun fires at its interval: 1/8 s warm, twice that cold, 0.75 of it in hero time.
    {"WarmAutomaticHeldOneSecond", true, true, false, 8.0f, Pattern::Held, 64, 8},
    {"ColdAutomaticHeldOneSecond", true, false, false, 8.0f, Pattern::Held, 64, 4},
    {"WarmAutomaticInHeroTime", true, true, true, 8.0f, Pattern::Held, 64, 10},
    // A semi-automatic tap fires at once; held on, it fires at the interval.
    {"SemiAutomaticTapThenHeld", false, true, false, 8.0f, Pattern::Held, 64, 8},
    // Every new tap fires inside the interval, once per frame.
    {"SemiAutomaticTapsInsideTheInterval", false, true, false, 8.0f, Pattern::TapEveryFrame, 4, 4},
    // An automatic gun ignores taps inside its interval.
    {"AutomaticIgnoresTaps", true, true, false, 8.0f, Pattern::TapEveryFrame, 4, 0},
    // No rate of fire: no interval passes, but a semi-automatic tap still fires.
    {"AutomaticWithoutRateOfFire", true, true, false, 0.0f, Pattern::Held, 64, 0},
    {"SemiAutomaticTapsWithoutRateOfFire", false, true, false, 0.0f, Pattern::TapEveryFrame, 3, 3},
};

struct GunTimingTest : PlayerGunTest, testing::WithParamInterface<TimingCase> {};

TEST_P(GunTimingTest, FiresAtItsInterval) {
  const TimingCase& c = GetParam();
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject&) {
    g.automatic = c.automatic;
    g.rateOfFire = c.rateOfFire;
    // Well above the largest expected count, 10, so the clip does not decide the result.
    g.roundsPerClip = 100;
  });
  int shots = 0;
  for (int frame = 0; frame < c.frames; ++frame) {
    Frame(kTick);
    // The aim has to be renewed in each frame, or the gun begins to cool two frames after the last
    // call.
    if (c.warm) gun->WarmUp();
    const bool began = frame == 0 || c.pattern == Pattern::TapEveryFrame;
    shots += Shoot(*gun, Touching(began ? TouchPhase::Began : TouchPhase::Moved), c.heroTime);
  }
  EXPECT_EQ(shots, c.shots);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GunTimingTest, testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerGunTest, AClaimedOrLiftedTouchNeverFires) {
  PlayerGun* gun = MakeGun();
  // 0.625 s, longer than the 0.5 s a cold gun waits at its default rate. With the interval behind
  // it, the two refusals come from the touch, as the accepted Stationary touch confirms.
  Frames(40, kTick);
  InputData claimed = Touching(TouchPhase::Began);
  claimed.processed = true;
  EXPECT_FALSE(gun->CanFire(claimed, false));
  EXPECT_FALSE(gun->CanFire(Touching(TouchPhase::Ended), false));
  EXPECT_TRUE(gun->CanFire(Touching(TouchPhase::Stationary), false));
}

// Follows six rounds through two hitches: one shot in the first 8 frames leaves 5, four late shots
// leave 1, and the second hitch owes four more but finds a single round.
TEST_F(PlayerGunTest, AFrameHitchCatchesUpOnTheMissedShotsWithOneSoundUpToTheClip) {
  std::vector<engine::AudioSource*> sources;
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject& o) {
    g.automatic = true;
    g.rateOfFire = 8.0f;
    g.roundsPerClip = 6;
    g.fireSound = engine::AudioClip::Create(world, "Shot", 0.5f);
    // The sound moves from source to source, so soundsStarted adds up both and counts a sound
    // whichever one played it.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* holder = Make("Source" + std::to_string(i), &o);
      auto* source = holder->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      g.fireSources.emplace_back(source);
      sources.push_back(source);
    }
  });
  auto soundsStarted = [&] { return sources[0]->oneShotsStarted() + sources[1]->oneShotsStarted(); };
  int shots = 0;
  for (int frame = 0; frame < 8; ++frame) {
    Frame(kTick);
    gun->WarmUp();
    shots += Shoot(*gun, Touching(frame == 0 ? TouchPhase::Began : TouchPhase::Moved), false);
  }
  ASSERT_EQ(shots, 1);
  ASSERT_EQ(soundsStarted(), 1u);

  // Half a second lost: four shots were due, and they all come in the next frame with one sound.
  Frame(0.5f);
  gun->WarmUp();
  EXPECT_EQ(Shoot(*gun, Touching(TouchPhase::Moved), false), 4);
  EXPECT_EQ(soundsStarted(), 2u);
  EXPECT_EQ(gun->ClipAmmoLeft(), 1);

  // A second hitch is cut short by the clip.
  Frame(0.5f);
  gun->WarmUp();
  EXPECT_EQ(Shoot(*gun, Touching(TouchPhase::Moved), false), 1);
  EXPECT_EQ(gun->ClipAmmoLeft(), 0);
  EXPECT_TRUE(gun->NeedsReload());
}

TEST_F(PlayerGunTest, ShotSoundsOfSuccessiveFramesRotateOverTheSources) {
  std::vector<engine::AudioSource*> sources;
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject& o) {
    g.fireSound = engine::AudioClip::Create(world, "Shot", 0.5f);
    for (int i = 0; i < 3; ++i) {
      auto* source = Make("Source" + std::to_string(i), &o)->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      g.fireSources.emplace_back(source);
      sources.push_back(source);
    }
  });
  std::vector<int> played;
  for (int shot = 0; shot < 4; ++shot) {
    // Shots within one frame share one sound, so each shot gets a frame of its own.
    Frame(kTick);
    std::vector<std::size_t> before;
    for (auto* source : sources) before.push_back(source->oneShotsStarted());
    gun->Fire(false, false);
    for (std::size_t i = 0; i < sources.size(); ++i)
      if (sources[i]->oneShotsStarted() != before[i]) played.push_back(static_cast<int>(i));
  }
  // The source is picked by the shot count after the shot: 1, 2, 3, 4.
  EXPECT_EQ(played, (std::vector<int>{1, 2, 0, 1}));
}

// A semi-automatic tap inside the interval steps the burst's time past the present; the time is
// held at the present, so a finger kept down fires one interval after that tap.
TEST_F(PlayerGunTest, ATapInsideTheIntervalNeverMovesTheLastShotIntoTheFuture) {
  // If the second tap left the time ahead of the present, an interval counted from there would end
  // after the loop's eight frames and the last count would be 0. Held at the second tap, it ends
  // in the eighth frame and the count is 1.
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) {
    g.automatic = false;
    g.rateOfFire = 8.0f;
    g.roundsPerClip = 100;
  });
  Frame(kTick);
  gun->WarmUp();
  ASSERT_EQ(Shoot(*gun, Touching(TouchPhase::Began), false), 1);
  Frame(kTick);
  gun->WarmUp();
  ASSERT_EQ(Shoot(*gun, Touching(TouchPhase::Began), false), 1) << "a new tap inside the interval";
  EXPECT_FLOAT_EQ(gun->LastFired(), static_cast<float>(Now()));
  int shots = 0;
  for (int frame = 0; frame < 8; ++frame) {
    Frame(kTick);
    gun->WarmUp();
    shots += Shoot(*gun, Touching(TouchPhase::Moved), false);
  }
  EXPECT_EQ(shots, 1) << "held on, the next shot comes one interval after the second tap";
}

// 64 calls of WarmUp fill the 1 s warm-up and halve the interval from 0.5 s to 0.25 s; hero time
// takes 0.75 of that. Cooling takes kTick / 0.5 = 1/32 off in a frame, so 32 frames empty the
// value, and the 40 run at the end show that it stops at 0.
TEST_F(PlayerGunTest, WarmsUpOverItsTimeAndCoolsTwoFramesAfterTheLastAim) {
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) {
    g.warmUpTime = 1.0f;
    g.coolDownTime = 0.5f;
  });
  EXPECT_FLOAT_EQ(gun->GetWarmUpFireInterval(false), 0.5f);
  for (int frame = 0; frame < 64; ++frame) {
    Frame(kTick);
    gun->WarmUp();
  }
  EXPECT_FLOAT_EQ(gun->WarmUpValue(), 1.0f);
  EXPECT_FLOAT_EQ(gun->GetWarmUpFireInterval(false), 0.25f) << "four shots a second";
  EXPECT_FLOAT_EQ(gun->GetWarmUpFireInterval(true), 0.1875f);

  Frame(kTick);
  EXPECT_FLOAT_EQ(gun->WarmUpValue(), 1.0f) << "the frame after the last aim still counts as aiming";
  Frame(kTick);
  EXPECT_FLOAT_EQ(gun->WarmUpValue(), 1.0f - kTick / 0.5f);
  Frames(40, kTick);
  EXPECT_FLOAT_EQ(gun->WarmUpValue(), 0.0f);
  EXPECT_FALSE(gun->Warm());
}

// A shot adds 0.3 of the range between minSpread and spread, 0.3 x 8 = 2.4: two shots give 4.8,
// and five would give 12 but stop at 10. Recovery takes about 0.156 a frame, so 64 frames could
// take off 10, yet the value stops at the minimum of 2.
TEST_F(PlayerGunTest, RecoilGrowsPerShotUpToTheSpreadAndRecoversToTheMinimumWhenNotAiming) {
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) {
    g.spread = 10.0f;
    g.minSpread = 2.0f;
    g.recoilPercentagePerBullet = 0.3f;
    g.recoilRecoverySpeed = 1.0f;
  });
  gun->bulletRecoil = 0.0f;
  // Marks this frame as aimed, which holds the recovery back until two frames later.
  gun->WarmUp();
  gun->Fire(false, false);
  gun->Fire(false, false);
  EXPECT_FLOAT_EQ(gun->BulletRecoil(), 2 * 0.3f * 8.0f);
  gun->Fire(false, false);
  gun->Fire(false, false);
  gun->Fire(false, false);
  EXPECT_FLOAT_EQ(gun->BulletRecoil(), 10.0f);
  Frame(kTick);  // the frame after the aim still counts as aiming: no recovery
  EXPECT_FLOAT_EQ(gun->BulletRecoil(), 10.0f);
  Frame(kTick);
  EXPECT_FLOAT_EQ(gun->BulletRecoil(), 10.0f - 10.0f * kTick);
  Frames(64, kTick);
  EXPECT_FLOAT_EQ(gun->BulletRecoil(), 2.0f);
}

// clip and reserve are the counts before the reload, the other two those after it. reserveAfter is
// not compared when infinite is set.
struct ReloadCase {
  const char* name;
  bool levelEnded;
  bool infinite;
  std::int32_t clip;
  std::int32_t reserve;
  std::int32_t clipAfter;
  std::int32_t reserveAfter;
};

std::ostream& operator<<(std::ostream& out, const ReloadCase& c) { return out << c.name; }

// A reload moves the smaller of the clip's free space and the reserve: 25 of 30 with 40 in reserve
// takes 5 and leaves 35, while 0 with 10 takes all 10. The row with an empty reserve moves nothing
// and still expects its sounds.
constexpr ReloadCase kReloadCases[] = {
    {"InfiniteReserveFillsTheClip", false, true, 5, 0, 30, 0},
    {"TwentyOfThirtyWithTenInReserve", false, false, 20, 10, 30, 0},
    {"EmptyClipWithTenInReserve", false, false, 0, 10, 10, 0},
    {"PartReserveKeepsTheTotal", false, false, 25, 40, 30, 35},
    {"EmptyReserveChangesNothing", false, false, 5, 0, 5, 0},
    {"SilentAfterTheLevelHasEnded", true, false, 20, 10, 30, 0},
};

struct GunReloadTest : PlayerGunTest, testing::WithParamInterface<ReloadCase> {};

TEST_P(GunReloadTest, RefillsTheClipFromTheReserveWithItsSounds) {
  const ReloadCase& c = GetParam();
  engine::AudioSource* reloadSource = nullptr;
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject& o) {
    g.roundsPerClip = 30;
    g.infinateAmmo = c.infinite;
    g.reloadSound = engine::AudioClip::Create(world, "Reload", 0.5f);
    reloadSource = Make("ReloadSource", &o)->AddComponent<engine::AudioSource>();
    reloadSource->playOnAwake = false;
    reloadSource->clip = engine::AudioClip::Create(world, "Clack", 0.5f);
    g.reloadSource = reloadSource;
  });
  // Set after MakeGun, because a starting gun fills both counters itself and would overwrite
  // earlier values.
  clip->SetCount(c.clip);
  reserve->SetCount(c.reserve);
  game::ChopperReached::SetLevelEnded(c.levelEnded);
  gun->Reload();
  EXPECT_EQ(clip->Count(), c.clipAfter);
  if (c.infinite) {
    EXPECT_EQ(gun->TotalAmmoLeft(), std::numeric_limits<std::int32_t>::max());
  } else {
    EXPECT_EQ(reserve->Count(), c.reserveAfter);
    EXPECT_EQ(gun->TotalAmmoLeft(), c.clipAfter + c.reserveAfter);
  }
  // Two separate sounds: reloadSource plays the clip it holds, and the gun's own AudioSource
  // starts a one-shot. Both stay silent once the level has ended, although the rounds still move.
  EXPECT_EQ(reloadSource->isPlaying(), !c.levelEnded);
  EXPECT_EQ(gun->GetComponent<engine::AudioSource>()->oneShotsStarted(), c.levelEnded ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GunReloadTest, testing::ValuesIn(kReloadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerGunTest, EveryShotReportsItsWeaponForTheAchievements) {
  MakeAchievementManager();
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) { g.weaponType = game::WeaponType::Shotgun; });
  gun->Fire(false, false);
  gun->Fire(true, false);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"multi_weaponry=2", "multi_weaponry=2"}));
}

// The clip starts full at 12 and the reserve at 3 x 12 = 36, together 48. The counts land in the
// fixture's own counter objects, and a full clip refuses a reload even with rounds in reserve.
TEST_F(PlayerGunTest, ResetFillsTheSharedHudCounters) {
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) {
    g.roundsPerClip = 12;
    g.clipsLeft = 3;
    g.infinateAmmo = false;
  });
  EXPECT_EQ(gun->clipAmmoLeft.Get(), clip);
  EXPECT_EQ(clip->Count(), 12);
  EXPECT_EQ(reserve->Count(), 36);
  EXPECT_EQ(gun->TotalAmmoLeft(), 48);
  EXPECT_FALSE(gun->CanReload());
}

TEST_F(PlayerGunTest, ABurstGivesOneRayScatteredByTheRecoilAndTheRestByTheBurstSpread) {
  PlayerGun* gun = MakeGun([](PlayerGun& g, engine::GameObject&) {
    g.burstNumber = 8;
    g.burstSpread = 5.0f;
  });
  const engine::Ray aim{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.0f}};
  const std::vector<engine::Ray> rays = gun->GetShotRays(aim, nullptr, 1.0f, 1.0f);
  ASSERT_EQ(rays.size(), 8u);
  EXPECT_EQ(rays[0].direction, aim.direction) << "no recoil yet";
  for (std::size_t i = 1; i < rays.size(); ++i) {
    EXPECT_EQ(rays[i].origin, aim.origin);
    // Rounding can put the dot product just above 1, where acos gives NaN, hence the min. The
    // bound is the diagonal of offsets of up to 5 degrees on two axes, 5 x sqrt(2) = 7.07.
    const float degrees = glm::degrees(std::acos(std::min(1.0f, glm::dot(rays[i].direction, aim.direction))));
    EXPECT_LE(degrees, 5.0f * std::sqrt(2.0f) + 1e-3f);
    EXPECT_NE(rays[i].direction, aim.direction);
  }
  gun->burstNumber = 0;
  EXPECT_EQ(gun->GetShotRays(aim, nullptr, 1.0f, 1.0f).size(), 1u) << "always at least one ray";
}

TEST_F(PlayerGunTest, TheFlashClipDrivesTheGunsColourIntoTheFlashMaterialAndPutsTheTextureBack) {
  auto* body = world.AdoptAsset(std::make_unique<engine::Texture2D>("Body", 4, 4));
  auto* flashTexture = world.AdoptAsset(std::make_unique<engine::Texture2D>("Flash", 4, 4));
  auto* material = world.AdoptAsset(std::make_unique<engine::Material>());
  material->SetTexture("_Lit", body);
  auto clipAsset = std::make_unique<engine::AnimationClip>("Flash");
  // Both curves are flat, red at 1 and alpha at 0.5 over 0.25 s, so the expected colour does not
  // depend on which moment of the clip a frame reads.
  clipAsset->SetCurve("", "PlayerGun", "muzzleFlashLightColour.r", engine::AnimationCurve::Linear(0.0f, 1.0f, 0.25f, 1.0f));
  clipAsset->SetCurve("", "PlayerGun", "muzzleFlashLightColour.a", engine::AnimationCurve::Linear(0.0f, 0.5f, 0.25f, 0.5f));
  engine::AnimationClip* flashClip = world.AdoptAsset(std::move(clipAsset));
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject& o) {
    auto* animation = o.AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->clips = {flashClip};
    g.muzzleFlashLightAnimation = flashClip;
    g.muzzleFlashColourVariableName = "_TintColor";
    g.flashTextureVariableName = "_Lit";
    g.muzzleFlashTexture = flashTexture;
  });
  gun->SetFlashMaterial(material);
  gun->Fire(false, false);
  EXPECT_EQ(material->GetTexture("_Lit"), flashTexture);
  Frame(kTick);  // the clip writes the colour, the gun pushes it on
  Frame(kTick);
  const engine::Color lit = material->GetColor("_TintColor");
  EXPECT_FLOAT_EQ(lit.r, 1.0f);
  EXPECT_FLOAT_EQ(lit.a, 0.5f);
  // With the two frames above this makes 22, past the 16 frames that the 0.25 s clip lasts.
  Frames(20, kTick);
  EXPECT_EQ(material->GetTexture("_Lit"), body) << "the clip ended";
}

TEST_F(PlayerGunTest, TheMuzzleFlashIsItsOwnCopyUnderTheMuzzleNodeAndReplaysAtEachShot) {
  engine::GameObject* flashTemplate = Template("Flash");
  // Scale 3 and offset 5 are values the copy must not keep: the gun resets its flash to scale 1 at
  // the origin of the muzzle node.
  flashTemplate->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  flashTemplate->transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
  auto* flashAnimation = flashTemplate->AddComponent<engine::Animation>();
  flashAnimation->playAutomatically = false;
  auto clipAsset = std::make_unique<engine::AnimationClip>("Burst");
  clipAsset->SetLength(0.1f);
  flashAnimation->clip = world.AdoptAsset(std::move(clipAsset));
  PlayerGun* gun = MakeGun([&](PlayerGun& g, engine::GameObject&) { g.muzzleFlashEffect = flashTemplate; });
  engine::GameObject* flash = gun->currentMuzzleFlash.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->transform()->parent(), gun->MuzzleFlashNode());
  EXPECT_EQ(gun->MuzzleFlashNode()->gameObject()->name(), "MuzzleFlash_Locator");
  EXPECT_EQ(flash->transform()->localPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(flash->transform()->localScale(), engine::Vector3(1.0f));
  auto* animation = flash->GetComponent<engine::Animation>();
  Frames(10, kTick);
  EXPECT_FALSE(animation->IsPlaying("Burst")) << "the flash starts hidden";
  gun->Fire(false, false);
  EXPECT_TRUE(animation->IsPlaying("Burst"));
}

TEST_F(PlayerGunTest, WithoutItsMuzzleNodeOrHudCountersTheGunWarnsAndKeepsItsOwn) {
  // With both counter objects gone the gun adds two StatCounters to its own object. The fixture's
  // clip and reserve pointers must not be used after this.
  world.DestroyImmediate(clip->gameObject());
  world.DestroyImmediate(reserve->gameObject());
  // Built without MakeGun, which would add the muzzle node. Lacking it, the gun takes its own
  // transform as the node.
  engine::GameObject* object = Make("Gun", [](engine::GameObject& o) {
    auto* gun = o.AddComponent<PlayerGun>();
    gun->roundsPerClip = 7;
  });
  auto* gun = object->GetComponent<PlayerGun>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "PlayerGun.Awake(): No muzzle flash locator found. Searched for node named MuzzleFlash_Locator."));
  EXPECT_EQ(gun->MuzzleFlashNode(), object->transform());
  EXPECT_EQ(gun->clipAmmoLeft->gameObject(), object);
  EXPECT_EQ(object->GetComponents<StatCounter>().size(), 2u);
  EXPECT_EQ(gun->ClipAmmoLeft(), 7);
}

}  // namespace
