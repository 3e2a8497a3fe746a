/*
 * Exercises a message banner that shows a text, slides on and off, and queues further messages
 * until it is free. The fixture builds one InfoMessage with two slide presenters: banner carries
 * the messages, panel is moved by Show and Hide. Tests call Display, QueueDisplay or the hide
 * methods, step frames, and then look at the returned seconds, the visible mesh and the state of
 * the slide clips. In the Display calls, the first flag asks for an automatic slide-off and the
 * last for the background; a number between them is extra time on screen.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/ui/hud/slide_fixture.h"
#include "ui/hud/info_message.h"
#include "ui/hud/slide_on_off.h"

namespace {

using game::InfoMessage;
using game::SlideOnOff;
using hud_testing::kSlideOffLength;
using hud_testing::kSlideOnLength;
using hud_testing::SlideFixture;

struct InfoMessageTest : SlideFixture {
  // The presenters are made first so that the InfoMessage can refer to them within its own build.
  // The closing frame gets start-up out of the way before a test begins.
  InfoMessageTest() {
    banner = MakePresenter({}, "Banner");
    panel = MakePresenter({}, "Panel");
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject("InfoMessage");
    info = object->AddComponent<InfoMessage>();
    // The main line starts with a text of its own, so a test can tell whether it was overwritten.
    info->textObject = Text(object, "Main", "OLD TEXT");
    info->secondaryTextObject1 = Text(object, "Secondary1", "");
    info->secondaryTextObject2 = Text(object, "Secondary2", "");
    heroTime = Text(object, "Cached1", "HERO TIME");
    reload = Text(object, "Cached2", "RELOAD");
    // These meshes are found by their text, not by their object names.
    info->cachedMessages = {heroTime, reload};
    engine::GameObject* back = world.CreateGameObject("Background");
    back->transform()->SetParent(object->transform());
    background = back->AddComponent<engine::MeshRenderer>();
    info->backgroundRenderer = background;
    info->slideOnOff = banner;
    info->showHideSlideOnOff = panel;
    world.EndBuild();
    Frames(1);
  }

  // Adds a renderer along with the text, because Visible reads it without a null check.
  engine::TextMesh* Text(engine::GameObject* parent, const std::string& name, const std::string& text) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->transform()->SetParent(parent->transform());
    auto* mesh = g->AddComponent<engine::TextMesh>();
    mesh->text = text;
    g->AddComponent<engine::MeshRenderer>();
    return mesh;
  }

  static bool Visible(const engine::TextMesh* mesh) {
    return mesh->gameObject()->GetComponent<engine::MeshRenderer>()->enabled();
  }
  // Empty when nothing has been displayed yet or the current mesh is hidden. It does not tell
  // whether the banner is on screen: after a slide-off it still answers the last text.
  [[nodiscard]] std::string Showing() const {
    const engine::TextMesh* mesh = info->currentTextMesh.Get();
    return mesh && Visible(mesh) ? mesh->text : "";
  }

  SlideOnOff* banner = nullptr;
  SlideOnOff* panel = nullptr;
  InfoMessage* info = nullptr;
  engine::TextMesh* heroTime = nullptr;
  engine::TextMesh* reload = nullptr;
  engine::MeshRenderer* background = nullptr;
};

TEST_F(InfoMessageTest, TheNewestBannerIsTheInstanceAndItsPrebuiltMeshesStartHidden) {
  EXPECT_EQ(InfoMessage::GetInstance(), info);
  EXPECT_FALSE(Visible(info->textObject.Get()));
  EXPECT_FALSE(Visible(heroTime));
  EXPECT_EQ(info->cachedMessagedMap.size(), 2u);
  // The full time is the slide-on plus the slide-off, with no extra display time.
  EXPECT_FLOAT_EQ(info->GetFullDisplayTime(), kSlideOnLength + kSlideOffLength);
}

// "Hero time" becomes "HERO TIME", which matches a cached mesh, so that mesh is shown and the main
// line is neither written nor made visible.
TEST_F(InfoMessageTest, ATextWithAPrebuiltMeshShowsThatMeshUpperCased) {
  EXPECT_FLOAT_EQ(info->Display("Hero time", true, true), kSlideOnLength);
  EXPECT_EQ(info->currentTextMesh.Get(), heroTime);
  EXPECT_TRUE(Visible(heroTime));
  EXPECT_EQ(info->textObject->text, "OLD TEXT");
  EXPECT_FALSE(Visible(info->textObject.Get()));
  EXPECT_TRUE(background->enabled());
  EXPECT_TRUE(info->OnScreen());
}

TEST_F(InfoMessageTest, OtherTextsAreWrittenUpperCasedIntoTheMainLine) {
  info->Display("Ammo out, soldier! été", false, false);
  EXPECT_EQ(info->currentTextMesh.Get(), info->textObject.Get());
  // The é checks that upper-casing reaches beyond ASCII.
  EXPECT_EQ(Showing(), "AMMO OUT, SOLDIER! ÉTÉ");
  EXPECT_FALSE(background->enabled());
}

TEST_F(InfoMessageTest, OnlyNonEmptySecondaryLinesAreShown) {
  info->Display("Level 3", "", "Arcade", false, true);
  EXPECT_FALSE(Visible(info->secondaryTextObject1.Get()));
  EXPECT_TRUE(Visible(info->secondaryTextObject2.Get()));
  EXPECT_EQ(info->secondaryTextObject2->text, "ARCADE");
  // The main text is the same, but the secondary lines differ, so this counts as a new message and
  // is shown in place of the first.
  info->Display("Level 3", "Jungle", "", false, true);
  EXPECT_TRUE(Visible(info->secondaryTextObject1.Get()));
  EXPECT_FALSE(Visible(info->secondaryTextObject2.Get()));
}

struct RepeatCase {
  const char* name;
  float after;  // seconds after the first display
};

// Makes googletest print the case by name in its output.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

// The test asks for 2 extra seconds, so the slide-off starts 2 seconds after the slide-on ends.
// The three moments fall before, between and after those two points.
constexpr RepeatCase kRepeatCases[] = {
    {"WhileSlidingOn", 0.25f},
    {"WhileHeld", 1.0f},
    {"WhileSlidingOff", 2.625f},
};

// Inherits the whole banner setup, so each moment starts from a freshly built scene.
struct InfoRepeatTest : InfoMessageTest, testing::WithParamInterface<RepeatCase> {};

TEST_P(InfoRepeatTest, TheSameTextInAnotherCaseChangesNothing) {
  info->Display("Hero time", true, 2.0f, true);
  Frames(FramesFor(GetParam().after));
  ASSERT_TRUE(info->OnScreen());
  // The clip time and slide direction are recorded just before the repeat, to prove that it
  // neither restarts nor reverses anything.
  const float onTime = OnState(*banner)->time();
  const bool slidingOff = SlidingOff(*banner);
  // The repeat passes the opposite flags. It answers 0, and the background and automatic slide-off
  // of the first display stay in force.
  EXPECT_FLOAT_EQ(info->Display("HERO TIME", false, false), 0.0f);
  EXPECT_FLOAT_EQ(OnState(*banner)->time(), onTime);
  EXPECT_EQ(SlidingOff(*banner), slidingOff);
  EXPECT_TRUE(background->enabled());
  EXPECT_TRUE(banner->automaticSlideOff);
}

INSTANTIATE_TEST_SUITE_P(Moments, InfoRepeatTest, testing::ValuesIn(kRepeatCases),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

TEST_F(InfoMessageTest, ABannerWithoutSecondaryLinesTakesTheirTextsAsEmpty) {
  // With both references cleared, a display has to work without secondary meshes and still
  // recognise its own repeat.
  info->secondaryTextObject1.Reset();
  info->secondaryTextObject2.Reset();
  EXPECT_FLOAT_EQ(info->Display("Reload", false, false), kSlideOnLength);
  Frames(FramesFor(0.25f));
  const float onTime = OnState(*banner)->time();
  // The reload prompt repeats its display every frame.
  EXPECT_FLOAT_EQ(info->Display("Reload", false, false), 0.0f);
  EXPECT_FLOAT_EQ(OnState(*banner)->time(), onTime) << "the slide-on clip is not restarted";
  // Hiding during the slide-on answers what is left of it plus the whole slide-off. The lower-case
  // text matches because case is ignored.
  EXPECT_FLOAT_EQ(info->HideMessage("reload"), kSlideOnLength - onTime + kSlideOffLength) << "hidden by its text";
}

// The first message would slide off by itself, the second would not. Replacing it mid-slide
// restarts the slide-on at time 0 and drops the pending slide-off, so the banner is still there 5
// seconds later.
TEST_F(InfoMessageTest, AnotherTextReplacesAtOnceAndTheOldSlideOffNeverComes) {
  info->Display("First", true, true);
  Frames(FramesFor(0.25f));
  EXPECT_FLOAT_EQ(info->Display("Second", false, false), kSlideOnLength);
  EXPECT_EQ(Showing(), "SECOND");
  EXPECT_FLOAT_EQ(OnState(*banner)->time(), 0.0f);
  Frames(FramesFor(5.0f));
  EXPECT_FALSE(SlidingOff(*banner));
  EXPECT_TRUE(info->OnScreen());
}

TEST_F(InfoMessageTest, AnExtraDisplayTimeDelaysTheSlideOffAfterTheSlideOn) {
  info->Display("Zone clear", true, 2.0f, true);
  // Stops one frame short of the slide-on plus 2 seconds, so the next frame pins down exactly when
  // the slide-off starts.
  Frames(FramesFor(kSlideOnLength + 2.0f) - 1);
  EXPECT_FALSE(SlidingOff(*banner));
  Frames(1);
  EXPECT_TRUE(SlidingOff(*banner));
}

// Checkpoint occupies the banner, so all three messages have to wait. The loop records a text
// whenever it changes, which yields the order of appearance.
TEST_F(InfoMessageTest, QueuedMessagesComeOutInOrderEachAfterThePreviousHasSlidOff) {
  info->Display("Checkpoint", true, false);
  info->QueueDisplay("One", false);
  info->QueueDisplay("Two", true);
  info->QueueDisplay("Three", false);
  EXPECT_EQ(info->queuedMessages.size(), 3u);
  std::vector<std::string> shown{Showing()};
  bool wasOnScreen = true;
  for (int frame = 0; frame < FramesFor(10.0f); ++frame) {
    // Sampled before the step, since the step itself may start the next message and put the banner
    // back on screen.
    const bool onScreenBefore = info->OnScreen();
    Frames(1);
    if (Showing() != shown.back()) {
      shown.push_back(Showing());
      // A queued message starts only in a frame that began with the banner off screen.
      EXPECT_FALSE(onScreenBefore) << shown.back();
      EXPECT_FALSE(wasOnScreen && onScreenBefore);
    }
    wasOnScreen = info->OnScreen();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"CHECKPOINT", "ONE", "TWO", "THREE"}));
  EXPECT_TRUE(info->queuedMessages.empty());
  EXPECT_FALSE(info->OnScreen());
}

// With the banner free, the text shows within the call, without a frame, and nothing stays in the
// queue. A queued message slides off by itself although no flag asks for it.
TEST_F(InfoMessageTest, AQueuedMessageShowsAtOnceWhenTheBannerIsFreeAndSlidesOffByItself) {
  info->QueueDisplay("Super ammo", true);
  EXPECT_EQ(Showing(), "SUPER AMMO");
  EXPECT_TRUE(info->queuedMessages.empty());
  Frames(FramesFor(kSlideOnLength + kSlideOffLength) + 2);
  EXPECT_FALSE(info->OnScreen());
}

TEST_F(InfoMessageTest, AMessageWithoutAutomaticSlideOffHoldsTheQueueUntilHidden) {
  info->Display("Reload", false, false);
  info->QueueDisplay("Pistol", false);
  Frames(FramesFor(5.0f));
  EXPECT_EQ(Showing(), "RELOAD");
  // The slide-on finished long ago, so only the slide-off length is answered.
  EXPECT_FLOAT_EQ(info->HideMessage("reload"), kSlideOffLength);
  // Off screen once the slide-off clip has ended and the slide-on clip has faded out.
  for (int frame = 0; frame < FramesFor(1.0f) && info->OnScreen(); ++frame) Frames(1);
  ASSERT_FALSE(info->OnScreen());
  EXPECT_EQ(Showing(), "RELOAD");
  Frames(1);
  EXPECT_EQ(Showing(), "PISTOL");
}

TEST_F(InfoMessageTest, HidingAnotherTextLeavesTheBanner) {
  info->Display("Reload", false, false);
  Frames(FramesFor(1.0f));
  EXPECT_FLOAT_EQ(info->HideMessage("Ammo out"), 0.0f);
  // The main text matches but the secondary line does not. A message is hidden only when all its
  // lines agree.
  EXPECT_FLOAT_EQ(info->HideMessage("Reload", "Now", ""), 0.0f);
  Frames(FramesFor(1.0f));
  EXPECT_FALSE(SlidingOff(*banner));
  EXPECT_TRUE(info->OnScreen());
}

TEST_F(InfoMessageTest, ForceHidingDuringTheSlideOnAnswersItsRestAndTheSlideOff) {
  info->Display("Game over", false, true);
  Frames(4);
  EXPECT_FLOAT_EQ(info->ForceHideMessage(), kSlideOnLength - 4 * hud_testing::kFrame + kSlideOffLength);
  // A second call in the same frame gives the same answer: the slide-off already under way is
  // neither restarted nor extended. Once the banner is off screen the answer is 0.
  EXPECT_FLOAT_EQ(info->ForceHideMessage(), kSlideOnLength - 4 * hud_testing::kFrame + kSlideOffLength);
  Frames(FramesFor(2.0f));
  EXPECT_FALSE(info->OnScreen());
  EXPECT_FLOAT_EQ(info->ForceHideMessage(), 0.0f);
}

TEST_F(InfoMessageTest, InstantOffHidesAtOnceAndDoesNothingOffScreen) {
  // Off screen, this must not start a clip or move the banner from its hidden position.
  info->InstantOff();
  EXPECT_FALSE(banner->animation->isPlaying());
  EXPECT_FLOAT_EQ(X(*banner), hud_testing::kHiddenX);
  info->Display("Robo brakka", false, true);
  Frames(FramesFor(1.0f));
  EXPECT_FLOAT_EQ(X(*banner), hud_testing::kShownX);
  // Takes effect without a frame being stepped. The long wait afterwards shows that no slide-off
  // follows later.
  info->InstantOff();
  EXPECT_FALSE(info->OnScreen());
  EXPECT_FLOAT_EQ(X(*banner), hud_testing::kHiddenX);
  Frames(FramesFor(3.0f));
  EXPECT_FALSE(SlidingOff(*banner));
}

// The panel and the banner are independent: OnScreen on the InfoMessage reports the banner only,
// so it stays false while the panel is shown.
TEST_F(InfoMessageTest, ShowAndHideSlideThePanel) {
  info->Show();
  EXPECT_TRUE(panel->OnScreen());
  EXPECT_FALSE(info->OnScreen());
  Frames(FramesFor(1.0f));
  info->Hide();
  EXPECT_TRUE(SlidingOff(*panel));
}

// A presenter that reports the banner on screen before anything was displayed: there is no current
// message to compare with, and the first display still shows.
TEST_F(InfoMessageTest, TheFirstDisplayShowsEvenWhenTheBannerIsAlreadyOnScreen) {
  // Playing the clip directly puts the banner on screen without going through Display, so
  // currentTextMesh is still unset.
  banner->animation->Play(banner->slideOnName);
  ASSERT_TRUE(info->OnScreen());
  // Upper-cased, this equals the text the main line already holds. Comparing with that mesh
  // instead of the current message would take it for a repeat and answer 0.
  EXPECT_FLOAT_EQ(info->Display("Old text", false, false), kSlideOnLength);
  EXPECT_EQ(Showing(), "OLD TEXT");
}

}  // namespace
