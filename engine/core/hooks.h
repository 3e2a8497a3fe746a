#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

class Behaviour;

// The hooks the frame loop calls in passes over the live behaviours. A behaviour joins a pass only
// when its class overrides the hook, so a pass costs what its receivers do.
enum class Hook : std::uint8_t {
  FixedUpdate,
  Update,
  LateUpdate,
  ApplicationFocus,
  ApplicationPause,
  ApplicationQuit,
};
inline constexpr int kHookCount = 6;

class HookSet {
 public:
  [[nodiscard]] static constexpr HookSet All() { return HookSet((1u << kHookCount) - 1u); }
  constexpr HookSet() = default;

  [[nodiscard]] constexpr bool Has(Hook hook) const { return (bits_ >> static_cast<unsigned>(hook)) & 1u; }
  constexpr void Add(Hook hook) { bits_ |= 1u << static_cast<unsigned>(hook); }
  friend constexpr bool operator==(HookSet, HookSet) = default;

 private:
  explicit constexpr HookSet(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

// The hooks that T, or a class between T and Behaviour, declares. Naming a member through T finds
// its nearest declaration, so the pointer's type names Behaviour only where no class in between
// declares the hook. A declaration that cannot be named here (private, protected or overloaded)
// counts as an override: a pass then visits the class for nothing, but never misses it.
template <typename T>
[[nodiscard]] constexpr HookSet HooksDeclaredBy() {
  using Plain = void (Behaviour::*)();
  using Flag = void (Behaviour::*)(bool);
  HookSet hooks;
  if (!requires { { &T::FixedUpdate } -> std::same_as<Plain>; }) hooks.Add(Hook::FixedUpdate);
  if (!requires { { &T::Update } -> std::same_as<Plain>; }) hooks.Add(Hook::Update);
  if (!requires { { &T::LateUpdate } -> std::same_as<Plain>; }) hooks.Add(Hook::LateUpdate);
  if (!requires { { &T::OnApplicationFocus } -> std::same_as<Flag>; }) hooks.Add(Hook::ApplicationFocus);
  if (!requires { { &T::OnApplicationPause } -> std::same_as<Flag>; }) hooks.Add(Hook::ApplicationPause);
  if (!requires { { &T::OnApplicationQuit } -> std::same_as<Plain>; }) hooks.Add(Hook::ApplicationQuit);
  return hooks;
}

}  // namespace engine
