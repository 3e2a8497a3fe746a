/*
 * Gives the class table a text name for the KeyCode values, which is how key names in text are
 * turned back into numbers. The scripted input reader looks the enum up as "KeyCode" and refuses
 * key entries when it finds none, so this registration has to run before a timeline with keys is
 * loaded.
 */
#include "engine/input/key_code.h"

#include "engine/core/class_db.h"

namespace engine {

void RegisterKeyCode() {
  // The list is kept by hand, so a key added to the enum cannot be found by name until it gets a
  // row here too. The numbers come from the enum: "Alpha1" parses to 49, since the enumerators
  // count up from Alpha0 = 48. "None" parses as well, to 0, and a reader that needs a real key has
  // to follow with IsKeyCode, which refuses 0.
  ClassDB::Enum<KeyCode>(
      "KeyCode",
      {
      {"None", KeyCode::None}, {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
      {"Return", KeyCode::Return}, {"Pause", KeyCode::Pause}, {"Escape", KeyCode::Escape},
      {"Space", KeyCode::Space}, {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1},
      {"Alpha2", KeyCode::Alpha2}, {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4},
      {"Alpha5", KeyCode::Alpha5}, {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7},
      {"Alpha8", KeyCode::Alpha8}, {"Alpha9", KeyCode::Alpha9}, {"A", KeyCode::A}, {"B", KeyCode::B},
      {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E}, {"F", KeyCode::F}, {"G", KeyCode::G},
      {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J}, {"K", KeyCode::K}, {"L", KeyCode::L},
      {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O}, {"P", KeyCode::P}, {"Q", KeyCode::Q},
      {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T}, {"U", KeyCode::U}, {"V", KeyCode::V},
      {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y}, {"Z", KeyCode::Z},
      {"Delete", KeyCode::Delete}, {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
      {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"F1", KeyCode::F1},
      {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4}, {"F5", KeyCode::F5},
      {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8}, {"F9", KeyCode::F9},
      {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
      {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
      {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
      {"RightAlt", KeyCode::RightAlt}, {"LeftAlt", KeyCode::LeftAlt}, {"Mouse0", KeyCode::Mouse0},
      {"Mouse1", KeyCode::Mouse1}, {"Mouse2", KeyCode::Mouse2}, {"Mouse3", KeyCode::Mouse3},
      {"Mouse4", KeyCode::Mouse4}, {"Mouse5", KeyCode::Mouse5}, {"Mouse6", KeyCode::Mouse6},
      });
}

}  // namespace engine
