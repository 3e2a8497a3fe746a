#pragma once

#include <string>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"
#include "ui/menus/menu_transition_types.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIMenu;
struct TransitionToMenuParameters;

// Keeps a directory of the menus it owns, by object name, and a stack of menus whose top is the
// current screen, with at most one background menu behind it. Every change of screen goes through
// TransitionToMenu, which answers the seconds of the animations it started; the manager counts
// that time down in real time, so menus change while the game is paused too. The main manager is
// the static instance; a second one (not main) holds the popups.
class UIMenuManager final : public engine::Behaviour {
 public:
  using TransitionType = game::TransitionType;
  using TransitionOptions = game::TransitionOptions;
  using StackOptions = game::StackOptions;

  // Scene data.
  bool mainUIMenuManager = true;
  engine::Ref<UIMenu> defaultMenu;
  bool hideAllOnStart = false;
  std::vector<engine::Ref<UIMenu>> menus;
  std::vector<engine::Ref<engine::GameObject>> menuTemplates;
  engine::Ref<engine::Transform> menuTransform;
  TransitionType defaultTransitionType = TransitionType::Forward;

  // State.
  float transitioning = 0.0f;  // seconds of real time left of the last change's animations
  // The last entry is the current menu; an empty entry means no menu.
  std::vector<engine::Ref<UIMenu>> menuStack;
  engine::Ref<UIMenu> menuBackground;
  std::map<std::string, engine::Ref<UIMenu>> menusDirectory;
  bool postLoadMenuSet = false;
  engine::Ref<UIMenu> postLoadMenu;
  bool initialised = false;

  // The main manager; every main manager created replaces the previous one.
  [[nodiscard]] static UIMenuManager* GetInstance();
  [[nodiscard]] static const engine::Ref<UIMenuManager>& uiMenuManagerInstance();
  // The camera of the object tagged "UICamera" when the last manager was created.
  [[nodiscard]] static engine::Camera* UICamera();
  // Raised at the end of every TransitionToMenu, PopMenu and PopTransitionMenu with the new menu
  // and the previous one (either may be null).
  static engine::StaticEvent<UIMenu*, UIMenu*>& onUIMenuChanged();

  float TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption,
                         TransitionOptions transitionOption);
  float TransitionToMenu(const std::string& menuName, TransitionType type, StackOptions stackOption);
  // A menu stands for its object name; none for the empty name.
  float TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption);
  float TransitionToMenu(UIMenu* menu, TransitionType type, StackOptions stackOption, TransitionOptions transitionOption);
  float TransitionToMenu(const TransitionToMenuParameters& parameters);
  // Without animation, with the default transition type.
  void ShowMenu(const std::string& menuName, StackOptions stackOption);
  void ShowMenu(UIMenu* menu, StackOptions stackOption);
  // Removes the top at once, without animation.
  void PopMenu();
  float PopTransitionMenu();
  float PopTransitionMenu(TransitionType type);
  float PopTransitionMenu(TransitionType type, int popCount);
  // Back to the first menu of the stack, animated; the menus between get nothing.
  float TransitionToBottomMenu(TransitionType type);
  void ClearMenuStack();
  void ClearMenuStack(bool keepCurrentMenu);
  // Swaps the background alone; the transition timer is not set.
  float TransitionMenuBackground(const std::string& backgroundName, TransitionType type,
                                 TransitionOptions transitionOption);
  // Remembers a menu to show at the next post-load phase 1.
  void SetPostLoadMenu(UIMenu* menu);
  // Matters only before Initialise has run.
  void SetDefaultMenu(const std::string& name);
  // The first screen; runs once.
  void Initialise();

  // The top entry; null for an empty stack or an empty top entry.
  [[nodiscard]] UIMenu* GetCurrentMenu() const;
  [[nodiscard]] UIMenu* GetMenu(const std::string& name) const;
  // The registered menu named like the menu or template, or null.
  [[nodiscard]] UIMenu* GetUIMenuInstance(const UIMenu* menu) const;
  [[nodiscard]] bool IsCurrentMenu(const std::string& name) const;
  [[nodiscard]] bool IsCurrentMenu(const UIMenu* menu) const;
  // Both null, or both present with equal object names.
  [[nodiscard]] static bool AreUIMenusTheSame(const UIMenu* one, const UIMenu* two);
  [[nodiscard]] bool Transitioning() const { return transitioning > 0.0f; }
  [[nodiscard]] float TransitionTime() const { return transitioning; }
  // While a change's animations run, unless the current menu accepts touches during them.
  [[nodiscard]] bool DontDetectInputBecauseOfTransition() const;

  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterMenu(UIMenu* menu);
  void CreateMenusFromTemplates();
  // Old menu or background off: animated (answering its length) or at once (answering 0).
  static float TakeOff(UIMenu& menu, TransitionType type, TransitionOptions option);
  // New menu or background on: activated, then animated when the option says so.
  float PutOn(UIMenu& menu, TransitionType type, TransitionOptions option);
  // The registered background a menu asks for, or null.
  [[nodiscard]] UIMenu* BackgroundOf(const UIMenu& menu) const;
  [[nodiscard]] UIMenu* TopMenu() const;

  bool postLoadRegistered_ = false;
};

void RegisterUIMenuManagerClass();

}  // namespace game
