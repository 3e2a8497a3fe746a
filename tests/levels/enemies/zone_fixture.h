/*
 * Builds the scenes that the zone, set and hostage tests share, and gives them ways to drive and
 * observe those scenes. Factory helpers assemble objects with their components, usually inside
 * Scene(), so that whole hierarchies come to life together. Tests then send trigger messages and
 * step frames. What happens is read back from the static list of active sets, from a zone's own
 * list, or from the shared notes that recorder components write to. The constructor registers the
 * recorders and defines the tag and layers before any helper runs.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/class_db.h"
#include "engine/render/text_mesh.h"
#include "framework/invoker/invoker_component.h"
#include "hero/hero_fixture.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/enemies/charlie_set.h"
#include "levels/enemies/charlie_trigger.h"
#include "levels/enemies/charlie_zone.h"
#include "levels/enemies/hostage_free.h"
#include "levels/enemies/hostage_zone.h"
#include "levels/level_objects/cover.h"
#include "ui/hud/info_message.h"
#include "ui/hud/slide_on_off.h"
#include "ui/note_recorder.h"

namespace zone_testing {

using ui_testing::Notes;

// The level messages a LevelRecorder notes, as "object:message".
inline constexpr std::array<const char*, 7> kLevelMessages = {
    "OnCoverEnter", "OnCoverExit", "OnCoverDisabled", "OnCharlieTriggerEnter", "OnCharlieTriggerExit",
    "OnCharlieSetFinished", "OnRescued"};

// Put on an object, it turns each level message that arrives there into a note, so tests can count
// who was told what.
class LevelRecorder : public engine::Behaviour {
 public:
  // A handler is not told which message called it, so each message gets its own instantiation and
  // the index supplies the text. Hear<6> on an object named "saved" notes "saved:OnRescued".
  template <std::size_t I>
  void Hear() {
    Notes().Add(gameObject()->name() + ":" + kLevelMessages[I]);
  }

  // Runs for each fixture built, but the static flag lets the class enter ClassDB once per
  // process.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto builder = engine::ClassDB::Class<LevelRecorder, engine::Behaviour>("LevelRecorder");
    RegisterAll(builder, std::make_index_sequence<kLevelMessages.size()>{});
  }

 private:
  // The fold expression binds one name to one instantiation for each index, so a message added to
  // kLevelMessages is registered without further changes here. The array's declared size must grow
  // with it.
  template <std::size_t... I>
  static void RegisterAll(engine::ClassBuilder<LevelRecorder>& builder, std::index_sequence<I...>) {
    (builder.Method(kLevelMessages[I], &LevelRecorder::Hear<I>), ...);
  }
};

// A level's enemy scene in pieces: zones, sets, Charlies, covers, hostages and the banner. Pieces
// made inside Scene() get their creation hooks together, parents before children, as a scene
// load gives them.
struct ZoneFixture : hero_testing::HeroFixture {
  static constexpr float kSlideOn = 0.5f;
  // A cover sitting on this layer counts as released in the tests.
  static constexpr int kDisabledLayer = 8;
  static constexpr int kCharlieLayer = 14;

  // The notes outlive a single test, so they are cleared here; otherwise counts from an earlier
  // test would leak into this one.
  ZoneFixture() {
    LevelRecorder::Register();
    ui_testing::NoteRecorder::Register();
    Notes().Clear();
    world.DefineTag("Charlie");
    world.SetLayerName(kDisabledLayer, "Disabled");
    world.SetLayerName(kCharlieLayer, "Charlie");
  }

  // The build function runs at once, so lambdas may capture locals by reference and the pointers
  // they fill are valid after the call. Fields set inside it are in place before the creation
  // hooks run at EndBuild().
  template <typename F>
  void Scene(F&& build) {
    world.BeginBuild();
    build();
    world.EndBuild();
  }

  // The HUD banner, sliding on in kSlideOn seconds.
  game::InfoMessage* MakeBanner() {
    engine::AnimationClip* on = MakeClip("Banner_SlideOn", kSlideOn, engine::WrapMode::ClampForever);
    engine::AnimationClip* off = MakeClip("Banner_SlideOff", 0.25f, engine::WrapMode::ClampForever);
    game::InfoMessage* info = nullptr;
    Scene([&] {
      engine::GameObject* object = Make("Banner", [&](engine::GameObject& o) {
        auto* anim = o.AddComponent<engine::Animation>();
        // Keeps the banner still until something asks it to slide, so the slide-on time is
        // measured from that request.
        anim->playAutomatically = false;
        anim->clips = {on, off};
        auto* slide = o.AddComponent<game::SlideOnOff>();
        slide->slideOn = on;
        slide->slideOff = off;
        info = o.AddComponent<game::InfoMessage>();
        info->slideOnOff = slide;
      });
      // The text needs the banner object as its parent, so it is made second, but within the same
      // build, so InfoMessage has its text object when the hooks run.
      info->textObject = Make("Text", [](engine::GameObject& o) { o.AddComponent<engine::TextMesh>(); }, object)
                             ->GetComponent<engine::TextMesh>();
    });
    return info;
  }
  // Gives an empty string while the banner has no current text mesh, so a test can compare texts
  // without checking for null first.
  [[nodiscard]] static std::string BannerText(const game::InfoMessage& info) {
    const engine::TextMesh* mesh = info.currentTextMesh.Get();
    return mesh ? mesh->text : "";
  }

  game::Cover* MakeCover(const std::string& name, float delay = 0.0f) {
    return Make(name, [delay](engine::GameObject& o) { o.AddComponent<game::Cover>()->coverDisabledDelay = delay; })
        ->GetComponent<game::Cover>();
  }
  game::CharlieZone* MakeZone(const std::string& name, std::vector<game::Cover*> covers = {},
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* zone = Make(
        name,
        [&](engine::GameObject& o) {
          auto* z = o.AddComponent<game::CharlieZone>();
          // The covers are entered while the object is being made, so the zone knows them before
          // its creation hooks run and can count itself in activeZones.
          for (game::Cover* cover : covers) z->relateCoverObjects.emplace_back(cover);
        },
        parent);
    // The trigger is a child of the zone, so it belongs to the same hierarchy when the helper is
    // used inside Scene().
    Make(name + "Trigger", [](engine::GameObject& o) { o.AddComponent<game::CharlieTrigger>(); }, zone);
    return zone->GetComponent<game::CharlieZone>();
  }
  game::CharlieSet* MakeSet(const std::string& name, engine::GameObject* parent) {
    return Make(name, [](engine::GameObject& o) { o.AddComponent<game::CharlieSet>(); }, parent)
        ->GetComponent<game::CharlieSet>();
  }
  // An enemy: a Health of one point (nothing happens at its death) and a pop-up cycle without
  // clips, tagged "Charlie" on the layer "Charlie".
  game::Health* MakeCharlie(const std::string& name, engine::GameObject* parent, bool activated = true) {
    // Returns the Health because tests act on a Charlie mainly by killing it; the other components
    // are reached through GetComponent. The death option leaves the object in place, so it can
    // still be inspected after its death.
    return Make(
               name,
               [activated](engine::GameObject& o) {
                 o.SetLayer(kCharlieLayer);
                 o.AddComponent<game::Health>()->deathOption = game::DeathOptions::Nothing;
                 o.AddComponent<game::CharlieAnimation>()->activated = activated;
               },
               parent, "Charlie")
        ->GetComponent<game::Health>();
  }
  // Has no Charlie tag or layer, which sets it apart from the captors beside it. The recorder sits
  // on the hostage itself so that a broadcast from there is noted under its name.
  game::Health* MakeHostage(const std::string& name, engine::GameObject* parent) {
    return Make(
               name,
               [](engine::GameObject& o) {
                 o.AddComponent<game::Health>()->deathOption = game::DeathOptions::Nothing;
                 o.AddComponent<game::CharlieAnimation>();
                 o.AddComponent<engine::Animation>()->playAutomatically = false;
                 o.AddComponent<game::HostageFree>();
                 o.AddComponent<LevelRecorder>();
               },
               parent)
        ->GetComponent<game::Health>();
  }
  // An InvokerComponent on `on` whose event notes `text`.
  game::InvokerComponent* MakeNote(engine::GameObject* on, const std::string& text) {
    // One receiver is made on first use and shared by later notes of the same fixture; the text
    // tells them apart.
    if (!noteTarget) noteTarget = Make("Notes", [](engine::GameObject& o) { o.AddComponent<ui_testing::NoteRecorder>(); });
    auto* invoker = on->AddComponent<game::InvokerComponent>();
    invoker->invoker.listeners.push_back(ui_testing::NoteListener(noteTarget, text));
    return invoker;
  }

  static void Enter(const game::CharlieZone& zone) { Trigger(zone, "OnCharlieTriggerEnter"); }
  static void Exit(const game::CharlieZone& zone) { Trigger(zone, "OnCharlieTriggerExit"); }
  // Goes through the message system by name instead of calling the zone directly, so it also
  // exercises the registration of the handlers. A zone that does not handle the message causes no
  // complaint.
  static void Trigger(const game::CharlieZone& zone, const char* message) {
    zone.gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  }

  [[nodiscard]] static std::vector<std::string> ActiveSets() {
    std::vector<std::string> names;
    // An entry whose set no longer exists appears as "-", so it spoils the comparison visibly
    // instead of being dereferenced.
    for (const auto& set : game::CharlieSet::activeSets()) names.push_back(set.Get() ? set->gameObject()->name() : "-");
    return names;
  }
  // Keeps the zone's own order, which lets tests check the sorting as well as the contents.
  [[nodiscard]] static std::vector<std::string> SetNames(const game::CharlieZone& zone) {
    std::vector<std::string> names;
    for (const auto& set : zone.charlieSets) names.push_back(set->gameObject()->name());
    return names;
  }
  // The cast drops the fraction and the extra frame makes up for it: a quotient of 6.4 gives 7
  // frames, and an exact 6 also gives 7. Waits therefore run slightly long, so checks just before
  // a limit need a margin.
  void FramesFor(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

  engine::GameObject* noteTarget = nullptr;
};

}  // namespace zone_testing
