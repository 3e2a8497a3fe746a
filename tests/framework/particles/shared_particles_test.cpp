/*
 * Checks particle systems that are shared by name. A SharedParticleManager copies its templates
 * into children, and a SharedParticleEmitter looks its effect up, moves the shared system to its
 * own pose, emits and puts the system back. The fixture builds objects inactive, sets their fields
 * and then activates them, because copying and the first emission happen on activation. Templates
 * emit nothing by themselves and their particles outlast every test, so a change in
 * particleCount() comes from an emitter. Templates must be complete before MakeManager is called.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "framework/game_types.h"
#include "framework/particles/particle_system_helper.h"
#include "framework/particles/shared_particle_emitter.h"
#include "framework/particles/shared_particle_manager.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;
using game::SharedParticleEmitter;
using game::SharedParticleManager;

struct SharedParticlesTest : testing::Test {
  SharedParticlesTest() { game::RegisterGameTypes(); }

  // A shared template: a system that emits only when asked.
  GameObject* SharedTemplate(const char* name, Vector3 restPosition = Vector3(0.0f)) {
    GameObject* t = world.CreateAssetObject(name);
    t->transform()->SetLocalPosition(restPosition);
    auto* system = t->AddComponent<ParticleSystem>();
    // Starting and emitting by itself are both switched off, so the particle count grows only
    // through an emitter's call.
    system->playOnAwake = false;
    system->emissionEnabled = false;
    // The longest test here runs one second of game time, so with a lifetime of 100 s no particle
    // dies and counts can be compared exactly.
    system->startLifetime = engine::MinMaxCurve::Constant(100.0f);
    return t;
  }

  SharedParticleManager* MakeManager(std::initializer_list<GameObject*> templates) {
    GameObject* g = world.CreateGameObject("SharedParticles");
    // The manager makes its copies on activation, so the object stays inactive until the list is
    // filled. Added to an active object, the manager would come up with an empty list.
    g->SetActive(false);
    auto* m = g->AddComponent<SharedParticleManager>();
    for (GameObject* t : templates) m->particleObjects.emplace_back(t);
    g->SetActive(true);
    return m;
  }

  // An emitter that emits only when told to.
  SharedParticleEmitter* Emitter(const char* effect, Vector3 at) {
    GameObject* g = world.CreateGameObject("Emitter");
    g->transform()->SetPosition(at);
    // The quarter turn makes the emitter's rotation differ from that of a system at rest, so the
    // tests can see whether the rotation was inherited and whether it was undone.
    g->transform()->SetRotation(engine::EulerToQuaternion(Vector3(0, 90, 0)));
    // A new emitter emits on enabling and again in its first frame unless told otherwise. The name
    // and both flags must therefore be set before the object becomes active.
    g->SetActive(false);
    auto* e = g->AddComponent<SharedParticleEmitter>();
    e->emitterName = effect;
    e->emitOnEnable = false;
    e->emitOnStart = false;
    g->SetActive(true);
    return e;
  }

  // Dereferences without a check, so the object must exist and carry a ParticleSystem. Tests that
  // expect no effect compare the pointer from GetSharedEffect() instead.
  static ParticleSystem& System(GameObject* shared) { return *shared->GetComponent<ParticleSystem>(); }

  engine::World world;
};

TEST_F(SharedParticlesTest, TheManagerParksOneCopyOfEachTemplateOutOfSight) {
  SharedParticleManager* m = MakeManager({SharedTemplate("Casing"), SharedTemplate("Spark")});
  EXPECT_EQ(m->transform()->position(), Vector3(100, 100, -100));
  EXPECT_TRUE(m->instantiated);
  GameObject* casing = SharedParticleManager::GetSharedEffect("Casing");
  ASSERT_NE(casing, nullptr);
  // The copies hang below the manager at local position zero, so parking the manager far away
  // parks them as well.
  EXPECT_EQ(casing->transform()->parent(), m->transform());
  EXPECT_EQ(casing->transform()->localPosition(), Vector3(0.0f));
  EXPECT_NE(SharedParticleManager::GetSharedEffect("Spark"), casing);
  EXPECT_EQ(SharedParticleManager::GetInstance(), m);
}

TEST_F(SharedParticlesTest, TwoTemplatesOfOneNameRegisterTheFirst) {
  GameObject* first = SharedTemplate("Casing");
  GameObject* second = SharedTemplate("Casing");
  // The limit of 7 marks the second template. The first keeps the default of 1000, so reading 1000
  // from the registered copy shows which of the two won.
  System(second).maxParticles = 7;
  // The capture must exist before the manager is made, since the clash is reported while the
  // manager sets itself up.
  LogCapture log;
  SharedParticleManager* m = MakeManager({first, second});
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "SharedParticleManager.GetSharedEffect() two children have the same name. They must be unique."));
  EXPECT_EQ(m->transform()->childCount(), 2) << "the second is copied all the same";
  EXPECT_EQ(System(SharedParticleManager::GetSharedEffect("Casing")).maxParticles, 1000);
}

TEST_F(SharedParticlesTest, AnUnknownEffectOrNoManagerIsLogged) {
  LogCapture log;
  // Asked before a manager exists, to reach the first error. Once MakeManager has run, the same
  // call fails for another reason, the unknown name, with its own message.
  EXPECT_EQ(SharedParticleManager::GetSharedEffect("Casing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SharedParticleManager.GetSharedEffect() sharedParticlesInstance does not exist"));
  MakeManager({SharedTemplate("Casing")});
  EXPECT_EQ(SharedParticleManager::GetSharedEffect("Smoke"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SharedParticles.GetSharedEffect() shared effect does not exist: Smoke"));
}

// The low and high fields bound the particles one Emit() may add. They differ from the burst's own
// minimum and maximum where the emitter treats a value specially.
struct BurstCase {
  const char* name;
  bool hasBurst;
  int minCount, maxCount;
  int low, high;  // what one burst may emit
  friend std::ostream& operator<<(std::ostream& os, const BurstCase& c) { return os << c.name; }
};

// Without a burst one particle is emitted. A minimum of 0 with a maximum of 5 gives 5 each time,
// not a draw from 0 to 5. With 2 and 4 the draw covers 2, 3 and 4. A burst of 0 and 0 is still a
// burst, so it emits nothing and does not fall back to one.
constexpr BurstCase kBurstCases[] = {
    {"NoBurstEmitsOne", false, 0, 0, 1, 1},
    {"MinimumZeroStandsForTheMaximum", true, 0, 5, 5, 5},
    {"BothEndsIncluded", true, 2, 4, 2, 4},
    {"ABurstOfNothingEmitsNothing", true, 0, 0, 0, 0},
};

struct SharedEmitterBurstTest : SharedParticlesTest, testing::WithParamInterface<BurstCase> {};

TEST_P(SharedEmitterBurstTest, EachEmitDrawsTheFirstBurstsCountAndPutsTheSystemBack) {
  const BurstCase& c = GetParam();
  GameObject* templ = SharedTemplate("Casing", Vector3(0, 0, 0));
  // The burst goes into the template before the manager copies it. Added afterwards, it would not
  // reach the shared system.
  if (c.hasBurst) System(templ).bursts.push_back({0.0f, c.minCount, c.maxCount});
  MakeManager({templ});
  GameObject* shared = SharedParticleManager::GetSharedEffect("Casing");
  SharedParticleEmitter* emitter = Emitter("Casing", Vector3(5, 6, 7));

  std::set<int> seen;
  // With three equally likely counts, 60 draws miss one of them less than once in a billion runs.
  // At 5 particles a draw the total is at most 300, below the system's default limit of 1000, so
  // the limit cannot cut a burst short.
  for (int i = 0; i < 60; ++i) {
    // Particles pile up across the draws, so one burst is the difference between two counts.
    const int before = System(shared).particleCount();
    emitter->Emit();
    seen.insert(System(shared).particleCount() - before);
    // Back at rest, whatever the emitter's pose, a burst of nothing included.
    ASSERT_EQ(shared->transform()->localPosition(), Vector3(0.0f));
    ASSERT_EQ(shared->transform()->localRotation(), Quaternion(1, 0, 0, 0));
  }
  EXPECT_EQ(*seen.begin(), c.low);
  EXPECT_EQ(*seen.rbegin(), c.high);
  // Lowest and highest alone would allow a gap. The number of distinct counts closes it: for 2 to
  // 4 it must be 4 - 2 + 1 = 3.
  EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
}

INSTANTIATE_TEST_SUITE_P(Bursts, SharedEmitterBurstTest, testing::ValuesIn(kBurstCases),
                         [](const testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

struct PoseCase {
  const char* name;
  bool inheritRotation;
  friend std::ostream& operator<<(std::ostream& os, const PoseCase& c) { return os << c.name; }
};

constexpr PoseCase kPoseCases[] = {
    {"WithoutRotation", false},
    {"WithTheEmittersRotation", true},
};

struct SharedEmitterPoseTest : SharedParticlesTest, testing::WithParamInterface<PoseCase> {};

TEST_P(SharedEmitterPoseTest, TheBurstIsBornWhereTheEmitterStands) {
  GameObject* templ = SharedTemplate("Casing");
  System(templ).bursts.push_back({0.0f, 3, 3});
  MakeManager({templ});
  SharedParticleEmitter* emitter = Emitter("Casing", Vector3(5, 6, 7));
  // Set after the emitter was activated and still effective, since the flag is read when Emit()
  // runs.
  emitter->inheritRotaiton = GetParam().inheritRotation;
  emitter->Emit();
  const ParticleSystem& system = System(SharedParticleManager::GetSharedEffect("Casing"));
  ASSERT_EQ(system.particleCount(), 3);
  // The scalar part comes first, so (1, 0, 0, 0) is no rotation at all.
  const Quaternion expected = GetParam().inheritRotation ? emitter->transform()->rotation() : Quaternion(1, 0, 0, 0);
  // Particles remember the pose they were born in. By now the shared system is back at rest, so
  // these values show where it stood during the emission.
  for (const ParticleSystem::Particle& p : system.particles()) {
    // The shared system sits below a parent at (100, 100, -100), so its world position goes
    // through float arithmetic and is compared with a tolerance.
    EXPECT_LT(glm::distance(p.birthPosition, Vector3(5, 6, 7)), 1e-4f);
    EXPECT_LT(engine::Angle(p.birthRotation, expected), 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, SharedEmitterPoseTest, testing::ValuesIn(kPoseCases),
                         [](const testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

TEST_F(SharedParticlesTest, AnOverriddenSizeAppliesToTheBurstOnly) {
  GameObject* templ = SharedTemplate("Casing");
  System(templ).bursts.push_back({0.0f, 4, 4});
  System(templ).startSize = engine::MinMaxCurve::Constant(0.25f);
  MakeManager({templ});
  SharedParticleEmitter* emitter = Emitter("Casing", Vector3(1, 0, 0));
  emitter->overrideWorldSize = true;
  // Equal minimum and maximum leave nothing to chance, so the size can be checked exactly.
  emitter->overrideWorldMinSize = 1.0f;
  emitter->overrideWorldMaxSize = 1.0f;
  emitter->Emit();
  const ParticleSystem& system = System(SharedParticleManager::GetSharedEffect("Casing"));
  ASSERT_EQ(system.particleCount(), 4);
  for (const ParticleSystem::Particle& p : system.particles()) EXPECT_FLOAT_EQ(p.size, 1.0f);
  // The system is shared, so its own start size must be back after the burst. Otherwise the next
  // emitter of this effect would inherit the override.
  EXPECT_FLOAT_EQ(system.startSize.constant(), 0.25f);
}

TEST_F(SharedParticlesTest, ANewEmitterEmitsWhenEnabledAndInItsFirstFrame) {
  MakeManager({SharedTemplate("Casing")});
  GameObject* g = world.CreateGameObject("Emitter");
  g->SetActive(false);
  // Both emission flags keep their defaults here, which are on, and the name has to be set before
  // activation triggers the first emission.
  g->AddComponent<SharedParticleEmitter>()->emitterName = "Casing";
  g->SetActive(true);
  const ParticleSystem& system = System(SharedParticleManager::GetSharedEffect("Casing"));
  EXPECT_EQ(system.particleCount(), 1);
  // The first frame brings the emission on start, one more particle on top of the one from
  // enabling.
  world.Step(0.1f);
  EXPECT_EQ(system.particleCount(), 2);
}

TEST_F(SharedParticlesTest, RepeatedEmissionFollowsTheInterval) {
  MakeManager({SharedTemplate("Casing")});
  SharedParticleEmitter* emitter = Emitter("Casing", Vector3(0.0f));
  emitter->emitOnUpdate = true;
  emitter->emissionInterval = 0.5f;
  const ParticleSystem& system = System(SharedParticleManager::GetSharedEffect("Casing"));
  // At 0.1 s a frame the 0.5 s interval takes five or six frames, depending on rounding. After the
  // burst in frame 1 the second falls in frame 6 or 7 and a third not before frame 11, so ten
  // frames give two bursts of one particle.
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  // Due at the first frame, then whenever the game time has passed the last burst plus 0.5 s.
  EXPECT_EQ(system.particleCount(), 2);
}

TEST_F(SharedParticlesTest, AnEmitterWithoutASharedSystemFallsBackToItsOwn) {
  // A manager with no templates, so the lookup of "Missing" fails on the name and not for want of
  // a manager.
  MakeManager({});
  GameObject* g = world.CreateGameObject("Emitter");
  g->SetActive(false);
  auto* own = g->AddComponent<ParticleSystem>();
  // The emitter's own system is silenced like a template, so its one particle can only come from
  // Emit().
  own->playOnAwake = false;
  own->emissionEnabled = false;
  auto* e = g->AddComponent<SharedParticleEmitter>();
  e->emitOnEnable = false;
  e->emitOnStart = false;
  e->emitterName = "Missing";
  g->SetActive(true);
  e->Emit();
  EXPECT_EQ(own->particleCount(), 1);
  EXPECT_EQ(e->systemTransform.Get(), g->transform());
}

TEST_F(SharedParticlesTest, AnOutOfDateEmitterIsReportedWhenItInitialises) {
  MakeManager({SharedTemplate("Casing")});
  SharedParticleEmitter* emitter = Emitter("Casing", Vector3(0.0f));
  // The tag is filled after activation and is still reported, because the emitter initialises in a
  // delayed call during the next step. The log capture likewise only has to exist before that
  // step.
  emitter->emitterTag = "OldCasing";
  LogCapture log;
  world.Step(0.1f);
  EXPECT_TRUE(emitter->intialised) << "by its delayed call";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Shared Emitter out of date. object: Emitter emitterTag: OldCasing"));
}

TEST_F(SharedParticlesTest, TheHelperSwitchesItsSystemOnAndOff) {
  GameObject* g = world.CreateGameObject("Smoke");
  auto* system = g->AddComponent<ParticleSystem>();
  system->playOnAwake = false;
  system->emissionEnabled = false;
  auto* helper = g->AddComponent<game::ParticleSystemHelper>();
  helper->particleSystemNode = engine::Ref<ParticleSystem>(system);
  helper->emissionRate = 8.0f;

  helper->PlayParticleSystem();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(system->emissionEnabled);
  // The rate is set by a delayed call 0.01 s after playing starts, so one step of 0.1 s is long
  // enough to run it.
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(system->rateOverTime.constant(), 8.0f) << "set 0.01 s later";

  helper->StopParticleSystem();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(system->emissionEnabled);
  EXPECT_FLOAT_EQ(system->rateOverTime.constant(), 0.0f);

  // Played and stopped within one frame, the delayed rate has not been set yet. If stopping did
  // not cancel it, the next step would put 8 back on a stopped system.
  helper->PlayParticleSystem();
  helper->StopParticleSystem();
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(system->rateOverTime.constant(), 0.0f) << "the pending rate was cancelled";
}

}  // namespace
