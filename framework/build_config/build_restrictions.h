#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "framework/build_config/aspect_ratios.h"
#include "framework/build_config/restrictions.h"

namespace engine {
class Font;
class Material;
}  // namespace engine

namespace game {

// Adapts its object to the build variant when created: keeps it only in the variants it names
// (or removes it from them), and sets its local scale, local position, text font and text from the
// first entry of each list whose restrictions the build does not exclude.
class BuildRestrictions final : public engine::Behaviour {
 public:
  enum class RestrictionType : std::int32_t { IncludeIn = 0, ExcludeFrom = 1 };

  struct MaterialPerRestriction {
    Restrictions restrictions;
    std::vector<engine::Ref<engine::Material>> mat;
  };
  struct LocalScalePerRestriction {
    Restrictions restrictions;
    engine::Vector3 localScale{1.0f};
  };
  struct LocalScalePerAspectRatio {
    AspectRatio aspectRatio = AspectRatio::AspectOthers;
    engine::Vector3 localScale{1.0f};
  };
  struct LocalPositionPerRestriction {
    Restrictions restrictions;
    engine::Vector3 localPosition{0.0f};
  };
  struct LocalPositionPerAspectRatio {
    AspectRatio aspectRatio = AspectRatio::AspectOthers;
    engine::Vector3 localPosition{0.0f};
  };
  struct FontPerRestriction {
    Restrictions restrictions;
    engine::Ref<engine::Font> font;
    engine::Ref<engine::Material> mat;
  };
  struct TextMeshTextPerRestriction {
    Restrictions restrictions;
    std::string text;
  };

  std::vector<Restrictions> restrictions;
  RestrictionType buildRestrictionType = RestrictionType::IncludeIn;
  bool debug = false;
  // Consulted only inside the editor (where a removed object is then only deactivated).
  bool neverDestroyImmeditely = false;
  // The build tool applies the rule; at run time the component does nothing.
  bool buildTimeOnlyRestrict = false;
  // Applied by ApplyMaterial only, never on creation.
  std::vector<MaterialPerRestriction> materialPerRestriction;
  std::vector<LocalScalePerRestriction> localScalePerRestriction;
  // Kept for the layouts; not applied at run time.
  std::vector<LocalScalePerAspectRatio> localScalePerAspectRatio;
  std::vector<LocalPositionPerRestriction> localPositionPerRestriction;
  // Kept for the layouts; not applied at run time.
  std::vector<LocalPositionPerAspectRatio> localPositionPerAspectRatio;
  std::vector<FontPerRestriction> fontPerRestriction;
  std::vector<TextMeshTextPerRestriction> textMeshTextPerPlatform;

  void Awake() override { FirstRun(); }

  void FirstRun();
  // Missing lists become empty ones; a vector is never missing, so there is nothing to do.
  void Init() {}
  // Removal, then scale, position, font and text; without `applyRestrictions` no removal.
  void ApplySpecifics(const Restrictions& restriction) { ApplySpecifics(restriction, true); }
  void ApplySpecifics(const Restrictions& restriction, bool applyRestrictions);
  // Answers whether the object was removed (deactivated and destroyed).
  bool ApplyRestrictPlatform(const Restrictions& restriction);
  void ApplyLocalScale(const Restrictions& restriction);
  void ApplyLocalPosition(const Restrictions& restriction);
  void ApplyFont(const Restrictions& restriction);
  void ApplyTextMeshText(const Restrictions& restriction);
  // The renderer's materials become those of every matching entry that has some, in order (the
  // last match wins).
  void ApplyMaterial(const Restrictions& restriction);

  // The record of the running build, from the four accessors.
  [[nodiscard]] static Restrictions CurrentBuild();
};

void RegisterBuildRestrictionsClass();

}  // namespace game
