/*
 * Checks a row of medal images that can show a result at once or fill towards a target medal by
 * medal. MedalRow builds the row with its materials, clips and sound, and its Slot method turns
 * the renderers, material and animation time of one slot into a word the tests can compare. Some
 * tests set a state directly with DisplayMedals. Others raise a target and then step the world, or
 * call DisplayNextMedal by hand. The number of visible slots starts at zero, so tests that look at
 * particular slots set it first.
 */
#include "levels/level_records/medal_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game_types.h"

namespace {

using game::MedalDisplay;

// A row of three slots, each a medal image with its fill player and an empty image, with the
// award sound on the row's object.
struct MedalRow {
  explicit MedalRow(int images = 3) {
    game::RegisterGameTypes();
    fill = Material("Filling");
    awarded = Material("Awarded");
    auto clip = std::make_unique<engine::AnimationClip>("Fill");
    // One second long, so the normalised time of the fill equals its time in seconds, and a
    // quarter-full medal stands at 0.25.
    clip->SetLength(1.0f);
    // A pose held at its end: a full medal stays full.
    clip->wrapMode = engine::WrapMode::ClampForever;
    // The world takes ownership; the plain pointer is shared by the players of all slots.
    engine::AnimationClip* fillClip = world.AdoptAsset(std::move(clip));
    auto popClip = std::make_unique<engine::AnimationClip>("Pop");
    popClip->SetLength(0.5f);
    engine::AnimationClip* pop = world.AdoptAsset(std::move(popClip));
    // The display's creation hook reads the clip name and shows the empty images, so its lists and
    // clips must be complete before EndBuild.
    world.BeginBuild();
    engine::GameObject* row = world.CreateGameObject("Row");
    sound = row->AddComponent<engine::AudioSource>();
    sound->clip = world.AdoptAsset(std::make_unique<engine::AudioClip>("Award", 2.0f));
    display = row->AddComponent<MedalDisplay>();
    for (int i = 0; i < images; ++i) {
      engine::GameObject* medal = Child(row, "Medal" + std::to_string(i));
      medals.push_back(medal->AddComponent<engine::MeshRenderer>());
      auto* player = medal->AddComponent<engine::Animation>();
      // The default clip is the award's, which must not play as soon as the row is created.
      player->playAutomatically = false;
      player->AddClip(fillClip, "Fill");
      // The award's own clip, played when the medal is awarded.
      player->AddClip(pop, "Pop");
      player->clip = pop;
      players.push_back(player);
      empties.push_back(Child(row, "Empty" + std::to_string(i))->AddComponent<engine::MeshRenderer>());
      // The three lists run in parallel: index i in each belongs to the same slot.
      display->medalRenderers.emplace_back(medals.back());
      display->emptyMedalRenderers.emplace_back(empties.back());
      display->medalAniamtion.emplace_back(player);
    }
    display->medalFillAnimation = fillClip;
    display->fillMaterial = fill;
    display->awardedMaterial = awarded;
    world.EndBuild();
  }

  engine::Material* Material(const std::string& name) {
    auto material = std::make_unique<engine::Material>();
    material->name = name;
    return world.AdoptAsset(std::move(material));
  }

  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = world.CreateGameObject(name);
    child->transform()->SetParent(parent->transform());
    return child;
  }

  // "full", "filling 0.25", "empty" or "hidden" for one slot.
  [[nodiscard]] std::string Slot(int i) const {
    // Looks at both renderers, the material and the fill time together, so a slot that is only
    // half switched over does not pass for a proper state.
    const bool medal = medals[i]->enabled();
    const bool empty = empties[i]->enabled();
    const float t = players[i]->GetState("Fill")->normalizedTime();
    // A full slot needs the award material, a hidden empty image and a fill at exactly its end;
    // the clamping clip is what lets the time rest there.
    if (medal && !empty && medals[i]->sharedMaterial() == awarded && t == 1.0f) return "full";
    // Cuts after two decimals without rounding: 0.25 prints as 0.250000 and becomes 0.25, while
    // 0.999 would read 0.99.
    if (medal && empty && medals[i]->sharedMaterial() == fill) return "filling " + std::to_string(t).substr(0, 4);
    if (!medal && empty) return "empty";
    if (!medal && !empty) return "hidden";
    // For instance, the award material with the empty image still showing. No test expects this
    // word, so such a mix fails the comparison.
    return "odd";
  }

  // Owns all the objects and assets that the pointers below refer to.
  engine::World world;
  engine::Material* fill = nullptr;
  engine::Material* awarded = nullptr;
  engine::AudioSource* sound = nullptr;
  MedalDisplay* display = nullptr;
  std::vector<engine::Renderer*> medals;
  std::vector<engine::Renderer*> empties;
  std::vector<engine::Animation*> players;
};

// The empty images are on although no slot counts as visible yet; the limit takes effect with a
// later call.
TEST(MedalDisplayTest, CreationShowsEveryEmptySlotAndTakesTheClipName) {
  MedalRow row;
  EXPECT_EQ(row.display->medalFillAnimationName, "Fill");
  EXPECT_EQ(row.display->maxVisibleMedals, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(row.medals[i]->enabled());
    EXPECT_TRUE(row.empties[i]->enabled());
  }
}

struct ShowCase {
  const char* name;
  int visible;
  int count;
  float percentage;
  // One word per slot as Slot returns it; three are needed, since the test reads indexes 0 to 2.
  std::vector<std::string> slots;
};

std::ostream& operator<<(std::ostream& out, const ShowCase& c) { return out << c.name; }

// Five medals in three slots are capped at three, which leaves no slot for the half. With none
// earned, the first slot counts as filling at 0.00 and not as empty.
const ShowCase kShows[] = {
    {"MoreMedalsThanSlotsShowsThemFullAndNoPart", 3, 5, 0.5f, {"full", "full", "full"}},
    {"OneFullAndAQuarter", 3, 1, 0.25f, {"full", "filling 0.25", "empty"}},
    {"NoneYet", 3, 0, 0.0f, {"filling 0.00", "empty", "empty"}},
    {"SlotsPastTheVisibleOnesStayHidden", 2, 1, 0.5f, {"full", "filling 0.50", "hidden"}},
};

struct MedalShowTest : testing::TestWithParam<ShowCase> {};

TEST_P(MedalShowTest, DisplayMedalsAtOnce) {
  const ShowCase& c = GetParam();
  MedalRow row;
  row.display->SetMaxVisibleMedals(c.visible);
  row.display->DisplayMedals(c.count, c.percentage);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row.Slot(i), c.slots[i]) << "slot " << i;
  EXPECT_EQ(row.display->actuallyDisplayedFull, std::min(c.count, c.visible));
  EXPECT_EQ(row.display->targetFullMedals, row.display->actuallyDisplayedFull);
  // The fraction is kept as given, even in the case where every slot is full and it cannot be
  // seen.
  EXPECT_EQ(row.display->targetPercentage, c.percentage);
}

INSTANTIATE_TEST_SUITE_P(Rows, MedalShowTest, testing::ValuesIn(kShows),
                         [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// The fill starts afresh only when the medal count rises. Otherwise it is compared on its own: (1,
// 0.3) after (2, 0.1) keeps the 2 but still lifts the fill to 0.3.
TEST(MedalDisplayTest, TheTargetOnlyRises) {
  MedalRow row;
  row.display->SetDisplayMedalsTarget(1, 0.8f);
  row.display->SetDisplayMedalsTarget(2, 0.1f);
  EXPECT_EQ(row.display->targetFullMedals, 2);
  EXPECT_FLOAT_EQ(row.display->targetPercentage, 0.1f) << "more medals take the new fill";
  row.display->SetDisplayMedalsTarget(2, 0.05f);
  EXPECT_FLOAT_EQ(row.display->targetPercentage, 0.1f) << "a lower fill is ignored";
  row.display->SetDisplayMedalsTarget(1, 0.3f);
  EXPECT_EQ(row.display->targetFullMedals, 2);
  EXPECT_FLOAT_EQ(row.display->targetPercentage, 0.3f);
}

TEST(MedalDisplayTest, ARaisedTargetFillsAndAwardsOneMedalAtATimeWithARisingPitch) {
  MedalRow row;
  row.display->SetMaxVisibleMedals(3);
  row.display->DisplayMedals(0, 0.0f);
  // Gets the row's first frame over with, so that the frames counted below all belong to the fill.
  row.world.Step(0.1f);
  row.display->SetDisplayMedalsTarget(2, 0.5f);
  struct Frame {
    int full;
    float shown;
  };
  // Three medals a second at 0.1 s frames: 0.3 of a medal per frame.
  const Frame frames[] = {{0, 0.3f}, {0, 0.6f}, {0, 0.9f}, {1, 0.2f}, {1, 0.5f},
                          {1, 0.8f}, {2, 0.1f}, {2, 0.4f}, {2, 0.5f}, {2, 0.5f}};
  std::vector<float> pitches;
  int frame = 0;
  // The total grows by 0.3 a frame. Frame index 3 reaches 1.2, which is one full medal and 0.2 of
  // the next; index 6 reaches 2.1; index 8 would reach 2.7 but stops at the target of 2.5, and the
  // last frame stays there.
  for (const Frame& f : frames) {
    const int before = row.display->actuallyDisplayedFull;
    row.world.Step(0.1f);
    // A changed count marks the frame of an award, the moment at which the sound must be playing
    // and its pitch is noted.
    if (row.display->actuallyDisplayedFull != before) {
      EXPECT_TRUE(row.sound->isPlaying());
      pitches.push_back(row.sound->pitch);
    }
    EXPECT_EQ(row.display->actuallyDisplayedFull, f.full) << "frame " << frame;
    EXPECT_NEAR(row.display->actuallyDisplayedPercentage, f.shown, 1e-5f) << "frame " << frame;
    ++frame;
  }
  ASSERT_EQ(pitches.size(), 2u);
  EXPECT_FLOAT_EQ(pitches[0], 1.0f);
  // Each further award raises the pitch by 0.1.
  EXPECT_FLOAT_EQ(pitches[1], 1.1f);
  EXPECT_EQ(row.Slot(0), "full");
  EXPECT_EQ(row.Slot(1), "full");
  EXPECT_EQ(row.Slot(2), "filling 0.50") << "the third slot filled to one half";
}

TEST(MedalDisplayTest, TheNextImageOutsideTheVisibleSlotsStaysHidden) {
  MedalRow row;
  row.display->SetMaxVisibleMedals(1);
  row.display->DisplayMedals(0, 0.0f);
  row.display->SetDisplayMedalsTarget(1, 0.0f);
  // Sets the fill to its end by hand, so the award can be tested without stepping through the
  // animation.
  row.display->actuallyDisplayedPercentage = 1.0f;
  row.display->DisplayNextMedal();
  EXPECT_EQ(row.Slot(0), "full");
  // An award normally prepares the next slot for filling; with a limit of one, slot 1 lies outside
  // and neither of its images may appear.
  EXPECT_EQ(row.Slot(1), "hidden");
}

TEST(MedalDisplayTest, MissingEmptyImagesAndPlayersAreSkipped) {
  MedalRow row;
  // Leaves slots 1 and 2 without an entry for an empty image, and the next line leaves all slots
  // without a player.
  row.display->emptyMedalRenderers.resize(1);
  row.display->medalAniamtion.clear();
  row.display->SetMaxVisibleMedals(3);
  row.display->DisplayMedals(2, 0.5f);
  EXPECT_TRUE(row.medals[0]->enabled());
  EXPECT_TRUE(row.medals[1]->enabled());
  // The half medal belongs to slot 2. Full medals need no player and still show, but a partly
  // filled one is drawn by its player and is left out.
  EXPECT_FALSE(row.medals[2]->enabled()) << "no player: no partly filled medal";
  row.display->SetDisplayMedalsTarget(3, 0.0f);
  row.display->actuallyDisplayedPercentage = 1.0f;
  row.display->DisplayNextMedal();
  // The count still goes from 2 to 3, so missing parts affect only what is drawn.
  EXPECT_EQ(row.display->actuallyDisplayedFull, 3);
}

}  // namespace
