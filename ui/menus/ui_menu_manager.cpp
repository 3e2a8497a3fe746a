/*
 * Holds one manager's menus in a directory by name and a stack whose last entry is the current
 * menu, with one background beside it. Awake fills the directory from scene menus and template
 * copies; Start then shows the default menu. The TransitionToMenu and ShowMenu overloads end in
 * the one taking a name and all options. That one, PopMenu and PopTransitionMenu take the old menu
 * off, change the stack, put the new one on, set transitioning and last raise onUIMenuChanged. An
 * empty stack entry stands for no menu.
 */
#include "ui/menus/ui_menu_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/constants.h"
#include "ui/menus/menu_operation_bindings.h"
#include "ui/menus/transition_to_menu_parameters.h"
#include "ui/menus/ui_menu.h"

namespace game {
namespace {

struct Statics {
  engine::Ref<UIMenuManager> instance;
  engine::Ref<engine::Camera> uiCamera;
};

Statics g_statics;
// Replaces the whole struct, so a reference added to Statics is dropped along with the others;
// g_menuChanged lies outside it.
engine::ResetOnWorld reset([] { g_statics = Statics{}; });
engine::StaticEvent<UIMenu*, UIMenu*> g_menuChanged;

const std::string& NameOf(const UIMenu& menu) { return menu.gameObject()->name(); }

}  // namespace

UIMenuManager* UIMenuManager::GetInstance() { return g_statics.instance.Get(); }
const engine::Ref<UIMenuManager>& UIMenuManager::uiMenuManagerInstance() { return g_statics.instance; }
engine::Camera* UIMenuManager::UICamera() { return g_statics.uiCamera.Get(); }
engine::StaticEvent<UIMenu*, UIMenu*>& UIMenuManager::onUIMenuChanged() { return g_menuChanged; }

// ---------------------------------------------------------------------------------------------
// Creation, first frame, per frame

void UIMenuManager::Awake() {
  engine::GameObject* cameraObject = CachedUniqueTagObjectMap::GetObject(Constants::Tags::UICamera);
  g_statics.uiCamera = engine::Ref<engine::Camera>(cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr);
  // Only a manager marked as main becomes the shared instance; if several are, the last to awake
  // stays.
  if (mainUIMenuManager) g_statics.instance = engine::Ref<UIMenuManager>(this);
  // Scene menus go in before template copies, so on equal names the scene menu is the one kept.
  for (const engine::Ref<UIMenu>& menu : menus) RegisterMenu(menu.Get());
  CreateMenusFromTemplates();
  InitialisationController::RegisterPostLoadMessageObject(this, &UIMenuManager::OnPostLoad);
  postLoadRegistered_ = true;
}

void UIMenuManager::CreateMenusFromTemplates() {
  engine::Transform* parent = menuTransform.Get();
  bool warned = false;
  for (const engine::Ref<engine::GameObject>& entry : menuTemplates) {
    const engine::GameObject* menuTemplate = entry.Get();
    if (!menuTemplate) continue;
    if (!parent) {
      // Copies must live as long as the manager; a scene root would end with the scene.
      parent = transform();
      if (!warned) {
        engine::Log::Warning(
            "UIMenuManager.Awake(): menuTransform is not set; the menus made from templates are placed under {}.",
            gameObject()->name());
        warned = true;
      }
    }
    engine::GameObject* copy =
        gameObject()->world().Instantiate(*menuTemplate, parent->position(), parent->rotation(), parent);
    if (!copy) continue;
    // The copy must carry the template's name: scene references to a template, such as
    // menuBackground, are resolved by looking that name up in the directory.
    copy->SetName(menuTemplate->name());
    UIMenu* menu = copy->GetComponent<UIMenu>();
    if (!menu) {
      engine::Log::Error("UIMenuManager.Awake(): the menu template {} has no UIMenu; its copy is not registered.",
                         menuTemplate->name());
      continue;
    }
    RegisterMenu(menu);
  }
}

// The first menu of a name wins. The directory key is the name at this moment, while lookups by
// pointer use the object's current name, so a menu must not be renamed after it is registered.
void UIMenuManager::RegisterMenu(UIMenu* menu) {
  if (!menu) return;
  const std::string& name = NameOf(*menu);
  if (GetMenu(name)) {
    engine::Log::Error("UIMenuManagerTwo menus are called {}. This menu will be skipped.", name);
    return;
  }
  menu->SetCurrentMenuManager(this);
  menusDirectory[name] = engine::Ref<UIMenu>(menu);
}

void UIMenuManager::Start() { Initialise(); }

void UIMenuManager::Update() {
  // May end slightly below zero, for example 0.1 - 0.25 = -0.15, and then stands still until the
  // next menu change sets it.
  if (transitioning > 0.0f) transitioning -= DeltaRealtime::deltaRealtime();
}

void UIMenuManager::OnDestroy() {
  if (postLoadRegistered_) InitialisationController::UnregisterPostLoadMessageObject(this, &UIMenuManager::OnPostLoad);
  postLoadRegistered_ = false;
}

// Runs once, whether Start or a bound call comes first. The flag is set before anything else, so a
// listener called during the first transition cannot start it over.
void UIMenuManager::Initialise() {
  if (initialised) return;
  initialised = true;
  if (hideAllOnStart) {
    for (const auto& [name, menu] : menusDirectory) {
      // Sets the object directly instead of calling Deactivate, so hiding the menus at the start
      // fires no OnDeactivate.
      if (UIMenu* m = menu.Get()) m->gameObject()->SetActive(false);
    }
  }
  if (UIMenu* menu = defaultMenu.Get()) {
    const std::string name = NameOf(*menu);
    if (!GetMenu(name)) {
      engine::Log::Warning(
          "UIMenuManager {} default menu UIMenu {} is not contained in the menus list. Adding default menu to menus.",
          gameObject()->name(), name);
      RegisterMenu(menu);
    }
    TransitionToMenu(name, TransitionType::Forward, StackOptions::Pop, TransitionOptions::TransitionBoth);
  } else {
    // The empty name pushes an empty entry, so the stack is not empty even though no menu shows.
    TransitionToMenu(std::string(), defaultTransitionType, StackOptions::Pop, TransitionOptions::BothInstant);
  }
}

void UIMenuManager::OnPostLoad() {
  // The flag is separate from the reference because a null post-load menu is a valid request: it
  // clears the stack and shows no menu. Both are reset below, so a request serves one load.
  if (postLoadMenuSet) {
    TransitionToMenu(postLoadMenu.Get(), defaultTransitionType, StackOptions::Clear, TransitionOptions::TransitionBoth);
  }
  postLoadMenu.Reset();
  postLoadMenuSet = false;
}

// ---------------------------------------------------------------------------------------------
// Menu changes

float UIMenuManager::TakeOff(UIMenu& menu, TransitionType type, TransitionOptions option) {
  // The menu switches itself off later, when its countdown ends; the other branch does so at once
  // and therefore takes no time.
  if (AnimatesOff(option)) return menu.Transition(type, UIMenu::Direction::Off);
  menu.Deactivate();
  return 0.0f;
}

float UIMenuManager::PutOn(UIMenu& menu, TransitionType type, TransitionOptions option) {
  // Activate comes first: the clips need an object that is on, and a pending deactivation has to
  // be cancelled before the menu is shown again.
  menu.Activate(this);
  return AnimatesOn(option) ? menu.Transition(type, UIMenu::Direction::On) : 0.0f;
}

// Scene data may name a template here, so the registered menu of the same name is looked up.
UIMenu* UIMenuManager::BackgroundOf(const UIMenu& menu) const { return GetUIMenuInstance(menu.menuBackground.Get()); }

// Null has two meanings: the stack is empty, or its last entry is the empty one for no menu.
UIMenu* UIMenuManager::TopMenu() const { return menuStack.empty() ? nullptr : menuStack.back().Get(); }

// The old menu goes off before the new one comes on. This order lets a menu follow itself: the off
// transition starts a countdown, and PutOn cancels it. All parts run side by side, so the answer
// is the longest: 0.4 off and 0.25 on give 0.4.
float UIMenuManager::TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption,
                                      TransitionOptions transitionOption) {
  UIMenu* target = GetMenu(menuName);
  // The background stays when the target asks to keep it or names the same one. Without a target
  // it counts as changing, so it leaves together with the old menu.
  const bool backgroundChanges =
      !target || (!target->keepCurrentBackground && !AreUIMenusTheSame(target->menuBackground.Get(), menuBackground.Get()));
  float result = 0.0f;
  UIMenu* previous = nullptr;

  if (!menuStack.empty()) {
    previous = TopMenu();
    if (previous) {
      result = TakeOff(*previous, type, transitionOption);
      if (UIMenu* background = menuBackground.Get(); backgroundChanges && background) {
        result = std::max(result, TakeOff(*background, type, transitionOption));
        // Forgotten here, so that a target without a background leaves none recorded.
        menuBackground.Reset();
      }
    }
    // From the stack A, B a change to C gives A, B, C with Push, A, C with Pop and C alone with
    // Clear.
    switch (stackOption) {
      case StackOptions::Clear: menuStack.clear(); break;
      case StackOptions::Pop: menuStack.pop_back(); break;
      case StackOptions::Push: break;
    }
  }

  if (target) {
    menuStack.emplace_back(target);
    result = std::max(result, PutOn(*target, type, transitionOption));
    if (backgroundChanges && target->menuBackground.Get()) {
      if (UIMenu* background = GetMenu(NameOf(*target->menuBackground.Get()))) {
        menuBackground = engine::Ref<UIMenu>(background);
        result = std::max(result, PutOn(*background, type, transitionOption));
      }
    }
  } else if (menuName.empty()) {
    // Only the empty name records "no menu" as an entry; an unknown name pushes nothing and is
    // logged.
    menuStack.emplace_back();
  } else {
    engine::Log::Warning("UIMenuManager.TransitionToMenu(): UIMenu {} is not contained in UIMenuManager {}.", menuName,
                         gameObject()->name());
  }

  transitioning = result;
  // Raised last, so receivers see the finished stack, background and transitioning. The target is
  // null for the empty name and for an unknown one.
  g_menuChanged.Invoke(target, previous);
  return result;
}

float UIMenuManager::TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption) {
  return TransitionToMenu(menuName, type, stackOption, TransitionOptions::TransitionBoth);
}

float UIMenuManager::TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption) {
  return TransitionToMenu(menu, type, stackOption, TransitionOptions::TransitionBoth);
}

float UIMenuManager::TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption,
                                      TransitionOptions transitionOption) {
  // Goes by name, so a template leads to its registered copy; null becomes the empty name, which
  // means no menu.
  return TransitionToMenu(menu ? NameOf(*menu) : std::string(), type, stackOption, transitionOption);
}

float UIMenuManager::TransitionToMenu(const TransitionToMenuParameters& parameters) {
  return TransitionToMenu(parameters.menuName, parameters.transitionType, parameters.stackOption,
                          parameters.transitionOption);
}

void UIMenuManager::ShowMenu(const std::string& menuName, StackOptions stackOption) {
  TransitionToMenu(menuName, defaultTransitionType, stackOption, TransitionOptions::BothInstant);
}

void UIMenuManager::ShowMenu(UIMenu* menu, StackOptions stackOption) {
  ShowMenu(menu ? NameOf(*menu) : std::string(), stackOption);
}

// Goes back one entry without animation. The entry below is switched on again, since it was taken
// off when the popped one was put over it.
void UIMenuManager::PopMenu() {
  if (menuStack.empty()) {
    engine::Log::Warning("UIMenuManager.PopMenu(): Trying to Pop to a menu when the menu stack is empty.");
    return;
  }
  UIMenu* previous = TopMenu();
  if (previous) previous->Deactivate();
  menuStack.pop_back();

  UIMenu* top = TopMenu();
  if (top) {
    top->Activate(this);
    UIMenu* background = BackgroundOf(*top);
    // The background is exchanged only if the uncovered menu has a different one and does not ask
    // to keep the current one; a menu without a background then removes it.
    if (!AreUIMenusTheSame(background, menuBackground.Get()) && !top->keepCurrentBackground) {
      if (UIMenu* current = menuBackground.Get()) current->Deactivate();
      menuBackground = engine::Ref<UIMenu>(background);
      if (background) background->Activate(this);
    }
  } else {
    // With no menu left to show, the background goes too.
    if (UIMenu* current = menuBackground.Get()) current->Deactivate();
    menuBackground.Reset();
  }
  transitioning = 0.0f;
  g_menuChanged.Invoke(top, previous);
}

float UIMenuManager::PopTransitionMenu() { return PopTransitionMenu(defaultTransitionType, 1); }

float UIMenuManager::PopTransitionMenu(TransitionType type) { return PopTransitionMenu(type, 1); }

// Plays only the old top and the menu uncovered at the end. With A, B, C and a popCount of 2, C
// animates off and A on, while B is dropped without playing. A count larger than the stack empties
// it, and the background then goes off as well.
float UIMenuManager::PopTransitionMenu(TransitionType type, int popCount) {
  if (menuStack.empty()) {
    engine::Log::Warning("UIMenuManager.PopMenu(): Trying to Pop to a menu when the menu stack is empty.");
    return 0.0f;
  }
  UIMenu* previous = TopMenu();
  float result = previous ? previous->Transition(type, UIMenu::Direction::Off) : 0.0f;
  for (int i = 0; i < popCount && !menuStack.empty(); ++i) menuStack.pop_back();

  UIMenu* top = TopMenu();
  if (top) {
    top->Activate(this);
    result = std::max(result, top->Transition(type, UIMenu::Direction::On));
    UIMenu* background = BackgroundOf(*top);
    // Comparing pointers is enough, because both sides are menus taken from the directory.
    if (background != menuBackground.Get() && !top->keepCurrentBackground) {
      if (UIMenu* current = menuBackground.Get()) result = std::max(result, current->Transition(type, UIMenu::Direction::Off));
      menuBackground = engine::Ref<UIMenu>(background);
      if (background) {
        background->Activate(this);
        result = std::max(result, background->Transition(type, UIMenu::Direction::On));
      }
    }
  } else {
    if (UIMenu* current = menuBackground.Get()) result = std::max(result, current->Transition(type, UIMenu::Direction::Off));
    menuBackground.Reset();
  }
  transitioning = result;
  g_menuChanged.Invoke(top, previous);
  return result;
}

// Cuts the stack to its first and last entries and pops once: A, B, C, D becomes A, D and then A.
// The top is kept until the pop so that its off transition plays. With fewer than two entries
// nothing changes.
float UIMenuManager::TransitionToBottomMenu(TransitionType type) {
  if (menuStack.size() < 2) return 0.0f;
  // Copies, not references, because clear() below destroys the elements.
  const engine::Ref<UIMenu> bottom = menuStack.front();
  const engine::Ref<UIMenu> top = menuStack.back();
  menuStack.clear();
  menuStack.push_back(bottom);
  menuStack.push_back(top);
  return PopTransitionMenu(type, 1);
}

void UIMenuManager::ClearMenuStack() { ClearMenuStack(false); }

// With keepCurrentMenu the history goes but the screen stays: A, B, C becomes C. Otherwise the top
// is switched off at once. Neither way touches the background or transitioning, or raises the
// change event.
void UIMenuManager::ClearMenuStack(bool keepCurrentMenu) {
  if (menuStack.empty()) return;
  if (keepCurrentMenu) {
    const engine::Ref<UIMenu> top = menuStack.back();
    menuStack.clear();
    menuStack.push_back(top);
    return;
  }
  if (UIMenu* top = TopMenu()) top->Deactivate();
  menuStack.clear();
}

// Changes the background alone, without touching the stack or transitioning and without raising
// the change event. A name not in the directory, such as an empty one, just removes the current
// background.
float UIMenuManager::TransitionMenuBackground(const std::string& backgroundName, TransitionType type,
                                              TransitionOptions transitionOption) {
  UIMenu* named = GetMenu(backgroundName);
  if (named && named == menuBackground.Get()) return 0.0f;
  float result = 0.0f;
  if (UIMenu* current = menuBackground.Get()) result = std::max(0.0f, TakeOff(*current, type, transitionOption));
  menuBackground.Reset();
  if (named) {
    menuBackground = engine::Ref<UIMenu>(named);
    result = std::max(result, PutOn(*named, type, transitionOption));
  }
  return result;
}

// Null is accepted and means that no menu shows after the load; a second call before then replaces
// the first.
void UIMenuManager::SetPostLoadMenu(UIMenu* menu) {
  postLoadMenu = engine::Ref<UIMenu>(menu);
  postLoadMenuSet = true;
}

// An unknown name leaves the default as it was. Initialise reads defaultMenu only on its first
// run, so a later change does not switch menus.
void UIMenuManager::SetDefaultMenu(const std::string& name) {
  if (UIMenu* menu = GetMenu(name)) defaultMenu = engine::Ref<UIMenu>(menu);
}

// ---------------------------------------------------------------------------------------------
// Queries

UIMenu* UIMenuManager::GetCurrentMenu() const { return TopMenu(); }

UIMenu* UIMenuManager::GetMenu(const std::string& name) const {
  auto it = menusDirectory.find(name);
  return it == menusDirectory.end() ? nullptr : it->second.Get();
}

UIMenu* UIMenuManager::GetUIMenuInstance(const UIMenu* menu) const { return menu ? GetMenu(NameOf(*menu)) : nullptr; }

// Two nulls compare equal, so the empty name answers true while no menu is current.
bool UIMenuManager::IsCurrentMenu(const std::string& name) const { return GetCurrentMenu() == GetMenu(name); }

bool UIMenuManager::IsCurrentMenu(const UIMenu* menu) const { return GetUIMenuInstance(menu) == GetCurrentMenu(); }

// Compares names, not pointers, so a template and the copy made from it count as the same menu.
// Two nulls are the same; null and a menu are not.
bool UIMenuManager::AreUIMenusTheSame(const UIMenu* one, const UIMenu* two) {
  if (!one || !two) return !one && !two;
  return NameOf(*one) == NameOf(*two);
}

bool UIMenuManager::DontDetectInputBecauseOfTransition() const {
  const UIMenu* top = TopMenu();
  // A running transition holds input back unless the top menu's last transition entry allowed it.
  // Without a top menu only the transition decides.
  if (!top || !top->DetectInputOnTransition()) return Transitioning();
  return false;
}

// The casts choose between the two ClearMenuStack overloads, whose address alone would be
// ambiguous.
void RegisterUIMenuManagerClass() {
  using M = UIMenuManager;
  auto builder = engine::ClassDB::Class<M, engine::Behaviour>("UIMenuManager");
  builder.Field("mainUIMenuManager", &M::mainUIMenuManager)
      .Field("defaultMenu", &M::defaultMenu)
      .Field("hideAllOnStart", &M::hideAllOnStart)
      .Field("menus", &M::menus)
      .Field("menuTemplates", &M::menuTemplates)
      .Field("menuTransform", &M::menuTransform)
      .Field("defaultTransitionType", &M::defaultTransitionType)
      .Method("ClearMenuStack", static_cast<void (M::*)()>(&M::ClearMenuStack))
      .Method("ClearMenuStack", static_cast<void (M::*)(bool)>(&M::ClearMenuStack))
      .Method("SetPostLoadMenu", &M::SetPostLoadMenu)
      .Method("SetDefaultMenu", &M::SetDefaultMenu)
      .Method("Initialise", &M::Initialise)
      .Method("OnPostLoad", &M::OnPostLoad);
  BindMenuOperations(builder);
}

}  // namespace game
