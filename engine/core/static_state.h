#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The registry of static state. Everything static that game or engine code keeps (instances,
// lists, events) registers its reset here; creating a World runs every reset, so each test and
// each run starts clean. Also holds the start-up hooks run once per world before its first scene.
class StaticState {
 public:
  using Token = std::uint64_t;
  static Token Register(std::function<void()> reset);
  static void Unregister(Token token);
  static void ResetAll();

  static void RegisterStartupHook(std::function<void()> hook);
  static void RunStartupHooks();
};

// Registers a reset for the lifetime of a static variable: `static ResetOnWorld r([]{ ... });`.
class ResetOnWorld {
 public:
  explicit ResetOnWorld(std::function<void()> reset) : token_(StaticState::Register(std::move(reset))) {}
  ~ResetOnWorld() { StaticState::Unregister(token_); }
  ResetOnWorld(const ResetOnWorld&) = delete;
  ResetOnWorld& operator=(const ResetOnWorld&) = delete;

 private:
  StaticState::Token token_;
};

}  // namespace engine
