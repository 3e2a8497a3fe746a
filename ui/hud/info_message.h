#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace game {

class SlideOnOff;

// The HUD banner: a main line and two secondary lines over an optional background, slid on and
// off by its presenter. A new message replaces the one on screen at once; the same texts again
// (in any letter case) while on screen change nothing; messages given to the queue wait until the
// banner is off screen. Texts are shown upper-cased, frequent fixed ones on prebuilt meshes.
class InfoMessage final : public engine::Behaviour {
 public:
  // A message waiting for the banner; texts as given, upper-cased when shown.
  struct QueuedMessage {
    std::string message;
    std::string secondaryMessage1;
    std::string secondaryMessage2;
    bool background = false;
  };

  // The banner of the scene: the newest created; never cleared (reads null once it is gone).
  static engine::Ref<InfoMessage> infoMessageInstance;

  // Scene data.
  engine::Ref<engine::TextMesh> textObject;  // the main line for texts without a prebuilt mesh
  engine::Ref<engine::TextMesh> secondaryTextObject1;
  engine::Ref<engine::TextMesh> secondaryTextObject2;
  // Main-line meshes whose authored (upper-case) text never changes.
  std::vector<engine::Ref<engine::TextMesh>> cachedMessages;
  engine::Ref<SlideOnOff> slideOnOff;
  engine::Ref<engine::Renderer> backgroundRenderer;
  engine::Ref<SlideOnOff> showHideSlideOnOff;  // slides the whole info panel

  // State: the meshes of the last message displayed (empty before the first).
  std::unordered_map<std::string, engine::Ref<engine::TextMesh>> cachedMessagedMap;
  engine::Ref<engine::TextMesh> currentTextMesh;
  engine::Ref<engine::TextMesh> currentSecondaryTextMesh1;
  engine::Ref<engine::TextMesh> currentSecondaryTextMesh2;
  std::deque<QueuedMessage> queuedMessages;

  [[nodiscard]] static InfoMessage* GetInstance() { return infoMessageInstance.Get(); }

  // Each answers the seconds of the slide-on, or 0 when the same texts are on screen already.
  float Display(const std::string& message, bool autoSlideOff, bool background);
  float Display(const std::string& message, bool autoSlideOff, float additionalDisplayTime, bool background);
  float Display(const std::string& message, const std::string& secondaryMessage1,
                const std::string& secondaryMessage2, bool autoSlideOff, bool background);
  float Display(const std::string& message, const std::string& secondaryMessage1,
                const std::string& secondaryMessage2, bool autoSlideOff, float additionalDisplayTime,
                bool background);
  // Shows at once, sliding off by itself, when the banner is off screen; else queues.
  void QueueDisplay(const std::string& message, bool background);
  void QueueDisplay(const std::string& message, const std::string& secondaryMessage1,
                    const std::string& secondaryMessage2, bool background);
  // Slides the banner off when it shows these texts (in any letter case); answers the seconds
  // until it is off, 0 when it shows something else.
  float HideMessage(const std::string& message);
  float HideMessage(const std::string& message, const std::string& secondaryMessage1,
                    const std::string& secondaryMessage2);
  float ForceHideMessage();
  void InstantOff();
  void Show();
  void Hide();
  [[nodiscard]] float GetFullDisplayTime() const;
  [[nodiscard]] bool OnScreen() const;

  void Awake() override;
  void Update() override;

 private:
  float CoreDisplay(std::string_view message, std::string_view secondaryMessage1, std::string_view secondaryMessage2,
                    bool autoSlideOff, float additionalDisplayTime, bool background);
  void UpperCaseAll(std::string_view message, std::string_view secondaryMessage1, std::string_view secondaryMessage2);
  [[nodiscard]] bool ShowsUpperTexts() const;

  // Upper-cased texts of the current call, kept so that the per-frame repeat allocates nothing.
  std::string upperMessage_;
  std::string upperSecondary1_;
  std::string upperSecondary2_;
};

void RegisterInfoMessageClass();

}  // namespace game
