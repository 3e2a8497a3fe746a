#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/build_config/build_parameters.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "hero/hero_fixture.h"

namespace hero_testing {

// The messages of the power-up protocol, as they reach a button's object.
inline constexpr std::array<const char*, 2> kPowerUpMessages = {"OnUseItem", "OnItemUseOver"};

// Put on a button's object to record the protocol's messages into the shared log.
class PowerUpMessageRecorder : public engine::Behaviour {
 public:
  template <std::size_t I>
  void Hear() {
    HeardLog().push_back(Heard{gameObject()->name(), kPowerUpMessages[I], engine::Value(), {}, {},
                               gameObject()->world().clock().time});
  }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto builder = engine::ClassDB::Class<PowerUpMessageRecorder, engine::Behaviour>("PowerUpMessageRecorder");
    RegisterAll(builder, std::make_index_sequence<kPowerUpMessages.size()>{});
  }

 private:
  template <std::size_t... I>
  static void RegisterAll(engine::ClassBuilder<PowerUpMessageRecorder>& builder, std::index_sequence<I...>) {
    (builder.Method(kPowerUpMessages[I], &PowerUpMessageRecorder::Hear<I>), ...);
  }
};

// Put on a template to record every use of its instances: a new one's first frame, and the
// pool's "Start" when it hands one out again, with the pose the instance has then.
class SpawnProbe : public engine::Behaviour {
 public:
  struct Use {
    std::string object;
    engine::Vector3 position{0.0f};
  };
  static std::vector<Use>& Uses() {
    static std::vector<Use> uses;
    return uses;
  }
  void Start() override { Uses().push_back(Use{gameObject()->name(), transform()->position()}); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<SpawnProbe, engine::Behaviour>("SpawnProbe");
  }
};

// The hero fixture with what the power-ups stand on: the build's platform, the store with one
// consumable item per button, and HUD buttons with their counter and timer texts, state clips and
// sounds.
struct PowerUpFixture : HeroFixture {
  PowerUpFixture() {
    PowerUpMessageRecorder::Register();
    SpawnProbe::Register();
    SpawnProbe::Uses().clear();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "ComboCounter", "AccuracyCounter",
                          "AmmoClipCounter", "AmmoReserveCounter", "ScoreCounter", "HeroMainCollider",
                          "CameraFollowPlayer", "CameraMovement", "HeroTimeButton", "AirStrikeButton",
                          "RoboBrakkaButton", "SuperAmmoButton", "HeroModel"});
  }

  // The build's platform; read once by each button when it is created.
  void MakeBuild(game::Platform platform = game::Platform::iOS) {
    Make("Build", [platform](engine::GameObject& o) {
      o.AddComponent<game::BuildParameters>()->platformSetting = platform;
    });
  }

  // The store with one consumable item per (id, units held).
  std::vector<game::StoreItem*> MakeStore(const std::vector<std::pair<std::string, int>>& items) {
    std::vector<game::StoreItem*> made;
    world.BeginBuild();
    engine::GameObject* store = world.CreateGameObject("Store");
    for (const auto& [id, quantity] : items) {
      engine::GameObject* object = world.CreateGameObject(id);
      object->transform()->SetParent(store->transform());
      auto* item = object->AddComponent<game::StoreItem>();
      item->storeItemID = id;
      item->purchaseType = game::StoreItem::PurchaseType::Consumable;
      made.push_back(item);
    }
    store->AddComponent<game::Store>();
    world.EndBuild();
    for (std::size_t i = 0; i < items.size(); ++i) made[i]->SetQuantity(items[i].second);
    return made;
  }
  game::StoreItem* MakeStoreItem(const std::string& id, int quantity) { return MakeStore({{id, quantity}}).front(); }

  engine::AudioClip* Sound(const std::string& name) {
    return world.AdoptAsset(std::make_unique<engine::AudioClip>(name, 0.1f));
  }

  // A button and what it shows and plays with.
  struct Button {
    engine::GameObject* object = nullptr;
    game::ConsumableItemHUDButton* button = nullptr;
    engine::TextMesh* counter = nullptr;
    engine::TextMesh* timer = nullptr;
    engine::AudioSource* source = nullptr;
    engine::AnimationClip* inUse = nullptr;
    engine::AnimationClip* notInUse = nullptr;
    engine::AnimationClip* zero = nullptr;

    [[nodiscard]] bool CounterShown() const { return Shown(counter); }
    [[nodiscard]] bool TimerShown() const { return Shown(timer); }
    [[nodiscard]] static bool Shown(const engine::TextMesh* text) {
      return text->gameObject()->GetComponent<engine::Renderer>()->enabled();
    }
  };

  // The button tagged `tag` for store item `id`, with a protocol recorder; `extra` adds the
  // power-up's component (and anything else) before the button is created.
  template <typename Extra>
  Button MakeButton(const std::string& tag, const std::string& id, Extra&& extra) {
    Button b;
    b.inUse = MakeClip("InUse", 1.0f, engine::WrapMode::Loop);
    b.notInUse = MakeClip("NotInUse", 1.0f, engine::WrapMode::Loop);
    b.zero = MakeClip("ZeroQuantity", 1.0f, engine::WrapMode::Loop);
    engine::AudioClip* use = Sound("use");
    engine::AudioClip* over = Sound("over");
    engine::AudioClip* tick = Sound("tick");
    world.BeginBuild();
    b.object = world.CreateGameObject(tag);
    b.object->SetTag(tag);
    b.counter = Text("Counter", b.object);
    b.timer = Text("Timer", b.object);
    b.source = b.object->AddComponent<engine::AudioSource>();
    auto* node = b.object->AddComponent<engine::Animation>();
    node->playAutomatically = false;
    node->clips = {b.inUse, b.notInUse, b.zero};
    b.button = b.object->AddComponent<game::ConsumableItemHUDButton>();
    b.button->storeItemId = id;
    b.button->counterDisplay = b.counter;
    b.button->timerDisplay = b.timer;
    b.button->animationNode = node;
    b.button->inUseAnimation = b.inUse;
    b.button->notInUseAnimation = b.notInUse;
    b.button->zeroQuantityAnimation = b.zero;
    b.button->audioSource = b.source;
    b.button->usePowerUp = use;
    b.button->powerupOver = over;
    b.button->timerTick = tick;
    extra(*b.object);
    b.object->AddComponent<PowerUpMessageRecorder>();
    world.EndBuild();
    return b;
  }
  Button MakeButton(const std::string& tag, const std::string& id) {
    return MakeButton(tag, id, [](engine::GameObject&) {});
  }

  // A text mesh child with the renderer that stands for its visibility.
  engine::TextMesh* Text(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->transform()->SetParent(parent->transform());
    object->AddComponent<engine::MeshRenderer>();
    return object->AddComponent<engine::TextMesh>();
  }

  // The persistent audio root with the music controller, its source and the level's track.
  game::QzMusicController* MakeMusic(engine::AudioClip* levelTrack) {
    engine::GameObject* root = Make("Audio", [](engine::GameObject& o) { o.AddComponent<game::AudioControllerSingleton>(); });
    game::QzMusicController* music = nullptr;
    Make("Music", [&](engine::GameObject& o) {
      auto* source = o.AddComponent<engine::AudioSource>();
      music = o.AddComponent<game::QzMusicController>();
      music->musicSource = source;
      music->defaultTrack = levelTrack;
    }, root);
    world.DontDestroyOnLoad(root);
    return music;
  }
  // Whether `music` plays `clip` or fades over to it.
  [[nodiscard]] static bool MusicHeadsFor(const game::QzMusicController* music, const engine::AudioClip* clip) {
    const engine::AudioSource* source = music->musicSource.Get();
    return music->nextTrack.Get() == clip || (source->clip.Get() == clip && source->isPlaying());
  }

  // The post-load phases of a level start.
  static void PostLoad() { game::InitialisationController::PostLoad(); }

  // Names of the protocol messages heard so far.
  [[nodiscard]] static std::vector<std::string> ProtocolMessages() {
    std::vector<std::string> out;
    for (const Heard& h : HeardLog())
      if (h.message == kPowerUpMessages[0] || h.message == kPowerUpMessages[1]) out.push_back(h.message);
    return out;
  }
};

}  // namespace hero_testing
