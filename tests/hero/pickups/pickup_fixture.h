#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"
#include "hero/equipment/equipment_kevlar.h"
#include "hero/equipment/helmet.h"
#include "hero/player/player_kevlar.h"
#include "hero/pickups/pickup_item.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/power_up_fixture.h"
#include "store/wallet/wallet.h"
#include "ui/hud/info_message.h"

namespace hero_testing {

// Put on a pickup, a coin or an effect to log what reaches it: its first frames ("Start", also the
// pool's), "AutoPickup" with its index and "OnPickedUp", each with the real time of the frame.
class PickupProbe : public engine::Behaviour {
 public:
  struct Event {
    std::string object;
    std::string what;
    int index = -1;
    float realtime = 0.0f;
    engine::Ref<engine::GameObject> ref;
  };
  static std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
  }
  void Start() override { Add("Start", -1); }
  void AutoPickup(std::int32_t index) { Add("AutoPickup", index); }
  void OnPickedUp() { Add("OnPickedUp", -1); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<PickupProbe, engine::Behaviour>("PickupProbe")
        .Method("AutoPickup", &PickupProbe::AutoPickup)
        .Method("OnPickedUp", &PickupProbe::OnPickedUp);
  }

 private:
  void Add(const char* what, int index) {
    Events().push_back(Event{gameObject()->name(), what, index, engine::Time::realtimeSinceStartup(), gameObject()});
  }
};

// The power-up fixture with what pickups stand on: real time, the post-load phases, the main
// camera looking along +z from z = -10, the banner, the wallet and the achievement queue.
struct PickupFixture : PowerUpFixture {
  PickupFixture() {
    PickupProbe::Register();
    PickupProbe::Events().clear();
    engine::Screen::SetResolution(800, 600, false);
    Make("RealTime", [](engine::GameObject& o) { o.AddComponent<game::DeltaRealtime>(); });
    Make("Initialisation", [](engine::GameObject& o) { o.AddComponent<game::InitialisationController>(); });
    camera = MakeMainCamera(engine::Vector3(0.0f, 0.0f, -10.0f));
    MakeAchievementManager();
    Make("Wallet", [](engine::GameObject& o) { o.AddComponent<game::Wallet>(); });
    engine::GameObject* banner = Make("Banner", [this](engine::GameObject& o) {
      bannerText = Text("BannerText", &o);
      o.AddComponent<game::InfoMessage>()->textObject = bannerText;
    });
    (void)banner;
    // The post-load phases have run: pickups made from now on find the hero when created.
    Frame();
  }

  // A pickup of class P at `at`, with a collider, a look listed in its renderers and a probe;
  // `setup` sets its fields before it is created. A template (never live) when `asTemplate`.
  template <typename P, typename Setup>
  P* MakePickup(const std::string& name, engine::Vector3 at, Setup&& setup, bool asTemplate = false) {
    if (!asTemplate) world.BeginBuild();
    engine::GameObject* object = asTemplate ? Template(name) : world.CreateGameObject(name);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    engine::GameObject* look = asTemplate ? Template("Look") : world.CreateGameObject("Look");
    look->transform()->SetParent(object->transform(), false);
    auto* renderer = look->AddComponent<engine::MeshRenderer>();
    object->AddComponent<game::Shootable>();
    auto* pickup = object->AddComponent<P>();
    pickup->renderers = {renderer};
    setup(*pickup);
    object->AddComponent<PickupProbe>();
    if (!asTemplate) world.EndBuild();
    return pickup;
  }
  template <typename P>
  P* MakePickup(const std::string& name, engine::Vector3 at = engine::Vector3(0.0f)) {
    return MakePickup<P>(name, at, [](P&) {});
  }

  // An effect template with a probe, so that its uses show in the events.
  engine::GameObject* EffectTemplate(const std::string& name) {
    engine::GameObject* effect = Template(name);
    effect->AddComponent<PickupProbe>();
    return effect;
  }

  // The events of `what` (all when empty), as "object:what" or "object:what=index".
  [[nodiscard]] static std::vector<std::string> EventNames(const std::string& what = {}) {
    std::vector<std::string> out;
    for (const auto& e : PickupProbe::Events()) {
      if (!what.empty() && e.what != what) continue;
      out.push_back(e.object + ":" + e.what + (e.index >= 0 ? "=" + std::to_string(e.index) : ""));
    }
    return out;
  }
  [[nodiscard]] static int Count(const std::string& object, const std::string& what) {
    int n = 0;
    for (const auto& e : PickupProbe::Events()) n += (e.object.starts_with(object) && e.what == what) ? 1 : 0;
    return n;
  }

  // The world point at viewport (x, y) on the plane z = 0.
  [[nodiscard]] engine::Vector3 AtViewport(float x, float y) const {
    return camera->ViewportToWorldPoint(engine::Vector3(x, y, 10.0f));
  }

  // The hero with his armour (a helmet template for its node, no starting armour) and a clip for
  // the new-weapon slot.
  engine::GameObject* MakeArmouredHero() {
    engine::GameObject* helmet = Template("Helmet");
    helmet->AddComponent<game::Helmet>()->attachNodeName = "HelmetNode";
    engine::AnimationClip* newWeapon = MakeClip("NewWeapon", 0.5f, engine::WrapMode::Once);
    engine::AnimationClip* idle = MakeClip("Idle", 2.0f, engine::WrapMode::Loop);
    return Make(
        "Hero",
        [&](engine::GameObject& o) {
          auto* health = o.AddComponent<game::Health>();
          health->startingHealth = 3.0f;
          health->maxHealth = 10.0f;
          o.AddComponent<game::Shootable>();
          auto* node = o.AddComponent<engine::Animation>();
          node->playAutomatically = false;
          node->clips = {idle, newWeapon};
          node->clip = idle;
          auto* set = o.AddComponent<game::PlayerAnimationSet>();
          set->idleAnimation = idle;
          set->newWeaponAnimation = newWeapon;
          auto* animation = o.AddComponent<game::PlayerAnimation>();
          animation->animationNode = node;
          animation->defaultAnimations = set;
          for (const char* part : {"HelmetNode", "Chest", "Head"}) {
            engine::GameObject* child = world.CreateGameObject(part);
            child->transform()->SetParent(o.transform(), false);
          }
          engine::GameObject* looks = world.CreateGameObject("Looks");
          looks->transform()->SetParent(o.transform(), false);
          auto* kevlar = looks->AddComponent<game::EquipmentKevlar>();
          kevlar->naked = looks->AddComponent<game::PlayerKevlar>();
          kevlar->dressed = looks->AddComponent<game::PlayerKevlar>();
          kevlar->roboKevlar = looks->AddComponent<game::PlayerKevlar>();
          auto* armour = o.AddComponent<game::PlayerArmourController>();
          armour->startingHelmet = helmet;
          armour->equipedKevlar = kevlar;
          armour->useStartingArmour = false;
          armour->searchTransform = o.transform();
        },
        nullptr, "Player");
  }

  [[nodiscard]] std::string Banner() const { return bannerText->text; }

  engine::Camera* camera = nullptr;
  engine::TextMesh* bannerText = nullptr;
};

}  // namespace hero_testing
