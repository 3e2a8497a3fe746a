/*
 * Registers the UI types with the class table by calling their Register functions one after
 * another, once per process. The order is fixed by hand: the menu transition enums come first,
 * then the transition record and the menu classes, and the input data record goes ahead of the
 * element classes. Some of the functions also register enums nested in their class, as those of
 * the popup spawner and the bubble background do. A type whose call is absent from this list is
 * not registered here.
 */
#include "ui/register_ui_types.h"

#include "ui/controls/ui_block_input.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_drag_scroll.h"
#include "ui/controls/ui_screen_activate_zone.h"
#include "ui/controls/ui_slide_activate.h"
#include "ui/controls/ui_toggle.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_input_data.h"
#include "ui/elements/ui_element_manager.h"
#include "ui/hud/cut_scene_hud_controller.h"
#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"
#include "ui/hud/focus_lost_pause.h"
#include "ui/hud/help_popup.h"
#include "ui/hud/help_tap_me.h"
#include "ui/hud/info_message.h"
#include "ui/hud/slide_on_off.h"
#include "ui/menus/menu_transition_types.h"
#include "ui/menus/transition_to_menu_parameters.h"
#include "ui/menus/ui_helper.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_forwarder.h"
#include "ui/menus/ui_menu_manager.h"
#include "ui/menus/ui_popup_mananger.h"
#include "ui/popups/generic_popup.h"
#include "ui/popups/persistent_show_once_popup_data.h"
#include "ui/popups/popup_sequence.h"
#include "ui/popups/privacy_policy_prompt.h"
#include "ui/popups/show_once_popup_spawner.h"
#include "ui/text/stretchy_bubble_background.h"
#include "ui/text/text_mesh_extra.h"

namespace game {

void RegisterUITypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call returns at once and an exception part-way is not
  // followed by a second try. The flag is a plain bool, so calls must not overlap on several
  // threads.
  done = true;
  // Menus and popups.
  RegisterMenuTransitionEnums();
  RegisterTransitionToMenuParametersRecord();
  RegisterUIMenuForwarderClass();
  RegisterUIMenuClass();
  RegisterUIMenuManagerClass();
  RegisterUIHelperClass();
  RegisterUIPopupManangerClass();
  // Elements and touch dispatch.
  RegisterUIElementInputDataRecord();
  RegisterUIElementClass();
  RegisterUIElementManagerClass();
  // Controls.
  RegisterUIButtonClass();
  RegisterUIBlockInputClass();
  // HUD widgets.
  RegisterFastDigitClass();
  RegisterFastDigitsClass();
  RegisterSlideOnOffClass();
  RegisterInfoMessageClass();
  // Text fitting and backgrounds.
  RegisterStretchyBubbleBackgroundClass();
  RegisterTextMeshExtraClass();
  // Toggles, slide switches, screen zones and the drag scroller.
  RegisterUIToggleClass();
  RegisterUIDragScrollClass();
  RegisterUISlideActivateClass();
  RegisterUIScreenActivateZoneClass();
  // Popups: the message box, the privacy notice, show-once tutorials and their sequences.
  RegisterGenericPopupClass();
  RegisterPrivacyPolicyPromptClass();
  RegisterPersistentShowOncePopupDataClass();
  // Declared by one of the headers included above, although none of them carries its name.
  RegisterResetTutorialsClass();
  RegisterShowOncePopupSpawnerClass();
  RegisterPopupSequenceClass();
  // Help hints and HUD switching.
  RegisterHelpPopupClass();
  RegisterHelpTapMeClass();
  RegisterCutSceneHudControllerClass();
  RegisterFocusLostPauseClass();
}

}  // namespace game
