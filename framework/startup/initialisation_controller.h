#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/startup/initialisation_parameters.h"
#include "framework/startup/post_load_callback.h"

namespace game {

// Every scene holds one. When created it makes sure each of the scene's manager entries exists
// once for the whole run (found again by unique tag, else created from its template; persistent
// ones hung under the first controller, which survives scene loads). In its first frame it runs
// the two post-load phases: static, ordered lists of callbacks that components register. A
// callback registered after the current scene's phases began is also called at once.
// Registrations outlive scene loads; a destroyed component is never called.
class InitialisationController final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<InitialisationParameters>> initialisationOrder;
  // Tags the unique-tag registry looks up ahead of first use; only the first controller's count.
  std::vector<std::string> cacheTags;

  // The first controller's copy of its cacheTags, then the tag of every uniquely tagged entry
  // processed under it, each once.
  std::vector<std::string> cacheTagsList;

  // The first live controller of the run, or null.
  [[nodiscard]] static InitialisationController* instance();
  [[nodiscard]] static bool postLoadingCalled();
  [[nodiscard]] static const std::vector<PostLoadCallback>& onPostLoad();
  [[nodiscard]] static const std::vector<PostLoadCallback>& onPostLoad2();

  // Appends to phase 1 (phase 2); calls at once when the current scene's phases have begun.
  static void RegisterPostLoadMessageObject(const PostLoadCallback& callback);
  static void RegisterPostLoadMessageObject2(const PostLoadCallback& callback);
  // Removes the most recent registration of the callback from each list that holds it.
  static void UnregisterPostLoadMessageObject(const PostLoadCallback& callback);

  template <typename T, typename C>
  static void RegisterPostLoadMessageObject(T* owner, void (C::*method)()) {
    RegisterPostLoadMessageObject(PostLoadCallback::Of(owner, method));
  }
  template <typename T, typename C>
  static void RegisterPostLoadMessageObject2(T* owner, void (C::*method)()) {
    RegisterPostLoadMessageObject2(PostLoadCallback::Of(owner, method));
  }
  template <typename T, typename C>
  static void UnregisterPostLoadMessageObject(T* owner, void (C::*method)()) {
    UnregisterPostLoadMessageObject(PostLoadCallback::Of(owner, method));
  }

  // Runs phase 1, then phase 2, each over a snapshot of its list. Each controller calls it in its
  // first frame.
  static void PostLoad();

  void Awake() override;
  void Start() override;
};

void RegisterInitialisationControllerClass();

}  // namespace game
