#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/game_types.h"
#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"

namespace hud_testing {

constexpr int kDisabledLayer = 9;
constexpr int kHudLayer = 5;

// Builds digit displays the way scene data does: slots units first, ten glyph meshes per slot.
struct DigitsFixture : testing::Test {
  DigitsFixture() {
    game::RegisterGameTypes();
    world.SetLayerName(kDisabledLayer, "Disabled");
    world.SetLayerName(kHudLayer, "UI");
  }

  void Frame(float dt = 1.0f / 60.0f) { world.Step(dt); }

  // A display with `slots` slots under one object, made in one build so that every reference is in
  // place before the creation hooks run.
  game::FastDigits* MakeDisplay(int slots, game::FastDigits::DigitAlignment alignment, bool leadingZeros,
                                const std::string& name = "Display") {
    world.BeginBuild();
    engine::GameObject* root = world.CreateGameObject(name);
    root->SetLayer(kHudLayer);
    auto* display = root->AddComponent<game::FastDigits>();
    display->alignment = alignment;
    display->displayLeadingZeros = leadingZeros;
    for (int s = 0; s < slots; ++s) {
      engine::GameObject* slotObject = world.CreateGameObject("Slot" + std::to_string(s));
      slotObject->SetLayer(kHudLayer);
      slotObject->transform()->SetParent(root->transform());
      auto* slot = slotObject->AddComponent<game::FastDigit>();
      for (int d = 0; d < 10; ++d) {
        engine::GameObject* glyph = world.CreateGameObject(std::to_string(d));
        glyph->transform()->SetParent(slotObject->transform());
        auto* mesh = glyph->AddComponent<engine::TextMesh>();
        mesh->text = std::to_string(d);
        glyph->AddComponent<engine::MeshRenderer>();
        slot->digits.emplace_back(mesh);
      }
      display->digits.emplace_back(slot);
    }
    world.EndBuild();
    return display;
  }

  // What the display shows, leftmost slot first: a digit, ' ' for a hidden slot, '?' for a slot
  // showing several meshes or one on the wrong layer.
  static std::string Shown(const game::FastDigits& display) {
    std::string out;
    for (std::size_t i = display.digits.size(); i-- > 0;) out += Shown(*display.digits[i].Get());
    return out;
  }

  static char Shown(const game::FastDigit& slot) {
    char shown = ' ';
    for (std::size_t d = 0; d < slot.digits.size(); ++d) {
      const engine::TextMesh* mesh = slot.digits[d].Get();
      const bool on = mesh->gameObject()->GetComponent<engine::MeshRenderer>()->enabled();
      const int layer = mesh->gameObject()->layer();
      if (on != (layer == slot.gameObject()->layer())) return '?';
      if (!on && layer != kDisabledLayer) return '?';
      if (!on) continue;
      if (shown != ' ') return '?';
      shown = static_cast<char>('0' + d);
    }
    return shown;
  }

  engine::World world;
};

}  // namespace hud_testing
