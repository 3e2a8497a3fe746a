#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

class FastDigit;

// A number shown on prebuilt digit meshes, one FastDigit slot per decimal place. Setting a value
// only switches which meshes are visible: it formats nothing and allocates nothing, so callers may
// set it every frame.
class FastDigits final : public engine::Behaviour {
 public:
  enum class DigitAlignment : std::int32_t { Left = 0, Right = 1 };

  DigitAlignment alignment = DigitAlignment::Right;
  bool resetOnLevelLoad = true;
  // Units first: element i is the 10^i place, so the last element is the leftmost slot on screen.
  std::vector<engine::Ref<FastDigit>> digits;
  std::vector<int> places;
  bool displayLeadingZeros = false;
  int count = 0;
  bool initialised = false;

  [[nodiscard]] int Count() const { return count; }
  // Stores the value and shows it.
  void SetCount(int value);
  // Shows the value without storing it. With N slots the value shown is the value modulo 10^N;
  // negative values show as 0.
  void SetDigits(int displayTotal);
  // Builds the place list once; a display without slots switches itself off for good.
  void Initialise();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void ShowRightAligned();
  void ShowLeftAligned();
  [[nodiscard]] FastDigit* Slot(std::size_t index) const;
};

void RegisterFastDigitsClass();

}  // namespace game
