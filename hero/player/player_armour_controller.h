#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class Equipment;
class EquipmentKevlar;
class Footsteps;
class Health;
class PlayerKevlar;
class Shootable;

// The hero's helmet and kevlar vest, each worth one hit point: putting on a missing piece heals
// the hero by 1, and each point of damage knocks one piece off, the helmet first. The helmet is an
// object on a node of the skeleton; the vest is a look of one skinned mesh and the hit effect of
// the hero's shootable. The looks follow the equipped helmet and kevlar; the robot armour swaps in
// the robot look, hides the helmet and makes the hero invincible.
class PlayerArmourController final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> startingHelmet;  // replaced by the equipped helmet
  engine::Ref<EquipmentKevlar> equipedKevlar;      // the hero's own looks, copied from the equipped kevlar
  std::string kevlarWrapVariable = "_MainTex";
  std::string kevlarMeshNodeName;
  bool useStartingArmour = true;
  engine::Ref<engine::Transform> searchTransform;  // helmet attach nodes are found under it
  std::string kevlarParticlesNodeName = "Head";
  std::string helmetParticlesNodeName = "Chest";
  engine::Ref<Shootable> shootable;
  engine::Ref<Footsteps> normalFootsteps;
  engine::Ref<Footsteps> roboFootsteps;

  // State.
  engine::Ref<engine::Transform> kevlarParticlesSpawn;
  engine::Ref<engine::Transform> helmetParticlesSpawn;
  engine::Ref<engine::SkinnedMeshRenderer> kevlarMeshRenderer;
  float levelHurtCount = 0.0f;  // damage reported this level
  engine::Ref<engine::GameObject> currentHelmet;
  // Stays set while the robot armour hides the helmet.
  engine::Ref<engine::GameObject> currentHelmetTemplate;
  bool roboKevlarActive = false;
  bool hasKevlarOn = false;
  engine::Ref<Health> playerHealth;
  bool initialised = false;
  engine::Ref<engine::GameObject> dynamicBin;

  void PutOnHelmet();
  void PutOnHelmet(engine::GameObject* helmet);
  void PutOnKevlar();
  void PutOnKevlar(PlayerKevlar* kevlar);
  void RemoveHelmet(bool spawnEffect);
  void RemoveKevlar();
  void RemoveOneArmour();
  [[nodiscard]] bool HasHelmet() const;
  [[nodiscard]] bool HasKevlar() const { return hasKevlarOn; }
  [[nodiscard]] bool HasKevlarOn() const { return hasKevlarOn; }
  [[nodiscard]] bool HasArmour() const;
  [[nodiscard]] bool FullArmour() const { return HasArmour() && HasHelmet(); }
  [[nodiscard]] bool RoboKevlarActive() const { return roboKevlarActive; }
  void ActivateRoboKevlar();
  void DeactiveRoboKevlar();
  void SwapKevlarVisual(PlayerKevlar* kevlar);
  // The lookups, once.
  void Initialise();
  [[nodiscard]] engine::Transform* FindHelmetAttachNode(const std::string& helmetAttachNodeName) const;
  [[nodiscard]] engine::Transform* KevlarParticlesSpawn() const { return kevlarParticlesSpawn.Get(); }
  [[nodiscard]] engine::Transform* HelmetParticlesSpawn() const { return helmetParticlesSpawn.Get(); }
  [[nodiscard]] float LevelHurtCount() const { return levelHurtCount; }
  [[nodiscard]] engine::GameObject* CurrentHelmetTemplate() const { return currentHelmetTemplate.Get(); }

  void OnDamaged(OnDamagedParameters& parameters);
  void OnRespawn(bool replenishHealth);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEquippedTemplateChanged(Equipment* equipment);
  void TakeKevlarLooks(const engine::GameObject* kevlarTemplate);
  // The robot, dressed or naked look by the current flags.
  void ShowCurrentLook();
  void SendInvincible(bool invincible);
};

void RegisterPlayerArmourControllerClass();

}  // namespace game
