/*
 * Keeps reset callbacks and start-up hooks in one process-wide registry and runs each list in the
 * order of registration.
 */
#include "engine/core/static_state.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
  StaticState::Token token;
  std::function<void()> reset;
};

struct Registry {
  std::vector<Entry> resets;
  std::vector<std::function<void()>> startupHooks;
  StaticState::Token next = 1;
};

// Built on first use, so static variables in other source files can register during their own
// initialisation, whatever the order.
Registry& Get() {
  static Registry registry;
  return registry;
}

}  // namespace

StaticState::Token StaticState::Register(std::function<void()> reset) {
  Registry& r = Get();
  r.resets.push_back({r.next, std::move(reset)});
  return r.next++;
}

// An unknown token is ignored.
void StaticState::Unregister(Token token) {
  auto& resets = Get().resets;
  for (auto it = resets.begin(); it != resets.end(); ++it) {
    if (it->token == token) {
      resets.erase(it);
      return;
    }
  }
}

void StaticState::ResetAll() {
  // Copied: a reset may register or unregister others.
  const std::vector<Entry> resets = Get().resets;
  for (const Entry& e : resets) e.reset();
}

void StaticState::RegisterStartupHook(std::function<void()> hook) { Get().startupHooks.push_back(std::move(hook)); }

void StaticState::RunStartupHooks() {
  // Hooks stay registered after running; one added during the run waits for the next.
  const auto hooks = Get().startupHooks;
  for (const auto& h : hooks) h();
}

}  // namespace engine
