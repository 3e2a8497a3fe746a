/*
 * Holds the popup manager in one shared reference: Awake points it at the UIMenuManager on its own
 * object, a later Awake replaces it, and the ResetOnWorld callback empties it.
 */
#include "ui/menus/ui_popup_mananger.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

engine::Ref<UIMenuManager> g_popupMananger;
engine::ResetOnWorld reset([] { g_popupMananger.Reset(); });

}  // namespace

UIMenuManager* UIPopupMananger::GetInstance() { return g_popupMananger.Get(); }

void UIPopupMananger::Awake() { g_popupMananger = engine::Ref<UIMenuManager>(GetComponent<UIMenuManager>()); }

void RegisterUIPopupManangerClass() { engine::ClassDB::Class<UIPopupMananger, engine::Behaviour>("UIPopupMananger"); }

}  // namespace game
