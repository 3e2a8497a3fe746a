/*
 * Keeps track of the hero's vest and helmet, shows them on his model and spends them as he takes
 * damage. Start takes over the equipped templates, the PutOn and Remove methods change the state,
 * and equipment events update the looks. The vest is a flag plus one of the looks stored in
 * equipedKevlar, while the helmet is a template plus a spawned object. Robot armour lies over
 * both: while roboKevlarActive is set, putting pieces on is recorded but not shown, and
 * DeactiveRoboKevlar brings the ordinary look back.
 */
#include "hero/player/player_armour_controller.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/audio/footsteps.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/equipment/equipment.h"
#include "hero/equipment/equipment_kevlar.h"
#include "hero/equipment/helmet.h"
#include "hero/player/player_kevlar.h"

namespace game {
namespace {

const engine::Name kPutOn("PutOn");
const engine::Name kFlyOff("FlyOff");
const engine::Name kInvincible("Invincible");

// The member pointer chooses which look to read, so callers share one check; the result is null
// when either the set or that look is not live.
PlayerKevlar* Look(const engine::Ref<EquipmentKevlar>& kevlar, engine::Ref<PlayerKevlar> EquipmentKevlar::*look) {
  const EquipmentKevlar* set = Live(kevlar);
  return set ? Live(set->*look) : nullptr;
}

void SwitchFootsteps(const engine::Ref<Footsteps>& footsteps, bool enabled) {
  if (Footsteps* f = Live(footsteps)) f->SetEnabled(enabled);
}

}  // namespace

void PlayerArmourController::Awake() {
  Initialise();
  // The event is static and outlives this component, so OnDestroy has to remove the same handler.
  Equipment::onEquippedTemplateChanged().Add(this, &PlayerArmourController::OnEquippedTemplateChanged);
}

void PlayerArmourController::OnDestroy() {
  Equipment::onEquippedTemplateChanged().Remove(this, &PlayerArmourController::OnEquippedTemplateChanged);
}

void PlayerArmourController::Initialise() {
  // The flag makes further calls do nothing, so the node searches run once.
  if (initialised) return;
  initialised = true;
  const engine::Transform* hero = gameObject()->transform();
  if (engine::Transform* node = TransformExtensions::FindChildRecursive(hero, kevlarMeshNodeName)) {
    kevlarMeshRenderer = node->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    if (!kevlarMeshRenderer.Get())
      engine::Log::Error("PlayerArmourController.Initialise(): No kevlar mesh renderer on {}", kevlarMeshNodeName);
  }
  kevlarParticlesSpawn = TransformExtensions::FindChildRecursive(hero, kevlarParticlesNodeName);
  helmetParticlesSpawn = TransformExtensions::FindChildRecursive(hero, helmetParticlesNodeName);
  if (engine::GameObject* player = CachedUniqueTagObjectMap::GetObject("Player"))
    playerHealth = player->GetComponent<Health>();
  if (DynamicBin* bin = DynamicBin::GetInstance()) dynamicBin = bin->gameObject();
}

void PlayerArmourController::Start() {
  if (engine::GameObject* helmet = Equipment::GetEquippedTemplate(Equipment::EquipmentType::Helmet)) {
    startingHelmet = helmet;
    // An equipped helmet only replaces one the hero already counts as wearing; otherwise it waits
    // in startingHelmet.
    if (HasHelmet()) PutOnHelmet(helmet);
  }
  if (const engine::GameObject* kevlar = Equipment::GetEquippedTemplate(Equipment::EquipmentType::Kevlar)) {
    TakeKevlarLooks(kevlar);
    ShowCurrentLook();
  }
  // Below this only missing pieces are added. The looks were copied above, so the vest goes on in
  // its equipped look.
  if (!useStartingArmour) return;
  if (!HasHelmet() && Live(startingHelmet)) PutOnHelmet(startingHelmet.Get());
  if (!hasKevlarOn && Live(equipedKevlar)) PutOnKevlar(Look(equipedKevlar, &EquipmentKevlar::dressed));
}

// Goes by the template and not the object, so a helmet hidden under the robot armour still counts.
bool PlayerArmourController::HasHelmet() const { return Live(currentHelmetTemplate) != nullptr; }

// Goes by the spawned helmet, unlike HasHelmet: a hidden helmet is not armour that damage can
// take.
bool PlayerArmourController::HasArmour() const { return Live(currentHelmet) != nullptr || hasKevlarOn; }

void PlayerArmourController::PutOnHelmet() { PutOnHelmet(startingHelmet.Get()); }

void PlayerArmourController::PutOnHelmet(engine::GameObject* helmet) {
  if (!IsLive(helmet)) {
    engine::Log::Warning("PlayerArmourController.PutOnHelmet(): Trying to put on null helmet.");
    return;
  }
  // Swapping a visible helmet gives no health; putting one on when none is visible heals one
  // point.
  if (Live(currentHelmet)) {
    RemoveHelmet(false);
  } else if (Health* health = Live(playerHealth)) {
    health->Heal(1);
  }
  // Assigned after the old helmet is removed, because RemoveHelmet clears this field.
  currentHelmetTemplate = helmet;
  // Under the robot armour only the template is remembered.
  if (roboKevlarActive) return;
  const Helmet* kind = helmet->GetComponent<Helmet>();
  // The helmet's own component names the node it sits on; without that component the name searched
  // for is empty.
  engine::Transform* node = FindHelmetAttachNode(kind ? kind->attachNodeName : std::string());
  if (!node) return;
  engine::GameObject* worn = gameObject()->world().Instantiate(*helmet, node->position(), node->rotation(), node);
  currentHelmet = worn;
  worn->SendMessage(kPutOn, engine::Value(), engine::SendMessageOptions::RequireReceiver);
}

void PlayerArmourController::PutOnKevlar() { PutOnKevlar(Look(equipedKevlar, &EquipmentKevlar::dressed)); }

void PlayerArmourController::PutOnKevlar(PlayerKevlar* kevlar) {
  if (!IsLive(kevlar)) {
    engine::Log::Warning("PlayerArmourController.PutOnKevlar(): Trying to put on null kevlar.");
    return;
  }
  // Only the change from no vest to a vest heals. Calling this again with the vest on just changes
  // the look.
  if (!hasKevlarOn) {
    if (Health* health = Live(playerHealth)) health->Heal(1);
  }
  hasKevlarOn = true;
  // Under the robot armour the flag alone changes, and DeactiveRoboKevlar reads it later to choose
  // the look.
  if (!roboKevlarActive) SwapKevlarVisual(kevlar);
}

// With the effect the helmet is told to fly off and is not destroyed here; without it the object
// is destroyed at once. In both cases the hero no longer counts as wearing it.
void PlayerArmourController::RemoveHelmet(bool spawnEffect) {
  engine::GameObject* worn = Live(currentHelmet);
  if (!worn) return;
  if (spawnEffect) {
    worn->SendMessage(kFlyOff, engine::Value(), engine::SendMessageOptions::RequireReceiver);
  } else {
    gameObject()->world().Destroy(worn);
  }
  currentHelmetTemplate = nullptr;
  currentHelmet = nullptr;
}

void PlayerArmourController::RemoveKevlar() {
  PlayerKevlar* naked = Look(equipedKevlar, &EquipmentKevlar::naked);
  // The look without a vest is needed to replace the current one, so if it is missing the vest
  // stays on.
  if (!naked) {
    engine::Log::Warning("PlayerArmourController.RemoveKevlar(): No defaultKevlar.");
    return;
  }
  if (!hasKevlarOn) return;
  // Reading equipedKevlar directly is allowed here, since the look found above could only come
  // from a live set.
  if (const engine::GameObject* effect = Live(equipedKevlar->flyOffEffect)) {
    const engine::Transform* hero = gameObject()->transform();
    // The effect is parented to the bin and not to the hero, so it stays behind when he moves on.
    engine::GameObject* bin = Live(dynamicBin);
    gameObject()->world().Instantiate(*effect, hero->position(), hero->rotation(), bin ? bin->transform() : nullptr);
  }
  hasKevlarOn = false;
  SwapKevlarVisual(naked);
}

// The visible helmet goes before the vest, and one call takes at most one piece.
void PlayerArmourController::RemoveOneArmour() {
  if (Live(currentHelmet)) {
    RemoveHelmet(true);
  } else if (hasKevlarOn) {
    RemoveKevlar();
  }
}

void PlayerArmourController::SwapKevlarVisual(PlayerKevlar* kevlar) {
  if (!IsLive(kevlar)) return;
  if (engine::SkinnedMeshRenderer* renderer = Live(kevlarMeshRenderer)) {
    renderer->sharedMesh = kevlar->kevlarMesh;
    // The material is switched before the wrap texture is set, so the texture lands on the new
    // look's material and not on the old one.
    renderer->SetSharedMaterial(kevlar->kevlarMaterial.Get());
    if (engine::Material* material = renderer->sharedMaterial())
      material->SetTexture(kevlarWrapVariable, kevlar->kevlarWrap.Get());
  }
  // The hit effect follows the look, so impacts change together with the armour.
  if (Shootable* target = Live(shootable)) target->hitEffect = kevlar->impactEffect;
}

void PlayerArmourController::ShowCurrentLook() {
  // The robot look takes precedence over the vest flag, so a change of equipment does not uncover
  // the normal model.
  if (roboKevlarActive) {
    SwapKevlarVisual(Look(equipedKevlar, &EquipmentKevlar::roboKevlar));
  } else if (hasKevlarOn) {
    SwapKevlarVisual(Look(equipedKevlar, &EquipmentKevlar::dressed));
  } else {
    SwapKevlarVisual(Look(equipedKevlar, &EquipmentKevlar::naked));
  }
}

void PlayerArmourController::SendInvincible(bool invincible) {
  gameObject()->SendMessage(kInvincible, engine::Value(invincible), engine::SendMessageOptions::RequireReceiver);
}

void PlayerArmourController::ActivateRoboKevlar() {
  // Missing pieces are put on first, with the healing that brings, so that they are there when the
  // robot armour ends.
  if (!hasKevlarOn) PutOnKevlar();
  if (!HasHelmet()) PutOnHelmet(startingHelmet.Get());
  SwitchFootsteps(normalFootsteps, false);
  SwitchFootsteps(roboFootsteps, true);
  SendInvincible(true);
  roboKevlarActive = true;
  SwapKevlarVisual(Look(equipedKevlar, &EquipmentKevlar::roboKevlar));
  // The helmet is hidden but still counts as worn.
  if (engine::GameObject* remembered = Live(currentHelmetTemplate)) {
    // RemoveHelmet clears the template along with the object, so the template is kept aside and
    // written back.
    RemoveHelmet(false);
    currentHelmetTemplate = remembered;
  }
}

void PlayerArmourController::DeactiveRoboKevlar() {
  SendInvincible(false);
  // Has to be cleared before the helmet is put back, as PutOnHelmet stops short of spawning it
  // while the flag is set.
  roboKevlarActive = false;
  // The vest may have been put on or lost in the meantime, so the look is chosen from the current
  // flag.
  SwapKevlarVisual(Look(equipedKevlar, hasKevlarOn ? &EquipmentKevlar::dressed : &EquipmentKevlar::naked));
  if (engine::GameObject* remembered = Live(currentHelmetTemplate)) PutOnHelmet(remembered);
  SwitchFootsteps(normalFootsteps, true);
  SwitchFootsteps(roboFootsteps, false);
}

engine::Transform* PlayerArmourController::FindHelmetAttachNode(const std::string& helmetAttachNodeName) const {
  engine::Transform* node = TransformExtensions::FindChildRecursive(Live(searchTransform), helmetAttachNodeName);
  if (!node)
    engine::Log::Error("PlayerArmourController.FindHelmetAttachNode(): No helmet attach node named {}",
                       helmetAttachNodeName);
  return node;
}

void PlayerArmourController::OnDamaged(OnDamagedParameters& parameters) {
  const float damage = parameters.damage;
  // Added before the test below, so the count takes in every reported amount, whether or not it
  // costs armour.
  levelHurtCount += damage;
  if (!(damage > 0.0f)) return;
  // One piece per started point of damage.
  for (int n = 1;; ++n) {
    if (HasArmour()) RemoveOneArmour();
    // Damage 1.0 takes one piece, as 1.0 > 1 fails. Damage 1.5 takes two: 1.5 > 1 starts a second
    // pass and 1.5 > 2 ends it. The loop also stops when no armour is left.
    if (!(damage > static_cast<float>(n)) || !HasArmour()) break;
  }
}

// Refills only the missing pieces, and does nothing when the respawn does not replenish health.
void PlayerArmourController::OnRespawn(bool replenishHealth) {
  if (!replenishHealth) return;
  if (!HasHelmet()) PutOnHelmet(startingHelmet.Get());
  if (!hasKevlarOn) PutOnKevlar(Look(equipedKevlar, &EquipmentKevlar::dressed));
}

void PlayerArmourController::TakeKevlarLooks(const engine::GameObject* kevlarTemplate) {
  const EquipmentKevlar* equipped = kevlarTemplate ? kevlarTemplate->GetComponent<EquipmentKevlar>() : nullptr;
  // The looks are copied into the hero's own component and equipedKevlar keeps pointing at it, so
  // the caller has to refresh the model afterwards.
  if (EquipmentKevlar* own = Live(equipedKevlar); own && equipped) own->Copy(*equipped);
}

void PlayerArmourController::OnEquippedTemplateChanged(Equipment* equipment) {
  if (!IsLive(equipment)) return;
  // Free armour puts both pieces on whatever the equipment's type, using the helmet known so far;
  // the helmet branch below then swaps in the new one.
  if (equipment->freeArmour) {
    PutOnKevlar();
    PutOnHelmet(startingHelmet.Get());
  }
  if (equipment->equipementType == Equipment::EquipmentType::Helmet) {
    startingHelmet = equipment->equipmentTemplate;
    // A hero without a helmet does not get one from the change; the new template is used the next
    // time one is put on.
    if (HasHelmet()) PutOnHelmet(startingHelmet.Get());
  }
  if (equipment->equipementType == Equipment::EquipmentType::Kevlar && Live(equipment->equipmentTemplate)) {
    TakeKevlarLooks(equipment->equipmentTemplate.Get());
    // Redraws whichever look applies now, as copying alone does not touch the renderer.
    ShowCurrentLook();
  }
}

void RegisterPlayerArmourControllerClass() {
  using P = PlayerArmourController;
  // PutOnHelmet and PutOnKevlar are overloaded, so the casts register the forms without arguments,
  // which use the starting helmet and the dressed look.
  engine::ClassDB::Class<P, engine::Behaviour>("PlayerArmourController")
      .Field("startingHelmet", &P::startingHelmet)
      .Field("equipedKevlar", &P::equipedKevlar)
      .Field("kevlarWrapVariable", &P::kevlarWrapVariable)
      .Field("kevlarMeshNodeName", &P::kevlarMeshNodeName)
      .Field("useStartingArmour", &P::useStartingArmour)
      .Field("searchTransform", &P::searchTransform)
      .Field("kevlarParticlesNodeName", &P::kevlarParticlesNodeName)
      .Field("helmetParticlesNodeName", &P::helmetParticlesNodeName)
      .Field("shootable", &P::shootable)
      .Field("normalFootsteps", &P::normalFootsteps)
      .Field("roboFootsteps", &P::roboFootsteps)
      .Method("PutOnHelmet", static_cast<void (P::*)()>(&P::PutOnHelmet))
      .Method("PutOnKevlar", static_cast<void (P::*)()>(&P::PutOnKevlar))
      .Method("RemoveOneArmour", &P::RemoveOneArmour)
      .Method("ActivateRoboKevlar", &P::ActivateRoboKevlar)
      .Method("DeactiveRoboKevlar", &P::DeactiveRoboKevlar)
      .Method("OnDamaged", &P::OnDamaged)
      .Method("OnRespawn", &P::OnRespawn);
}

}  // namespace game
