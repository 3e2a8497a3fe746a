/*
 * Turns each display request into three upper-cased texts, compares them with what the banner
 * shows, and only when they differ swaps the meshes and starts the slide-on. The public Display
 * overloads and the queue all funnel into CoreDisplay, which picks a prebuilt or writable mesh for
 * the main line and hands the timing to the SlideOnOff presenter. Whether the banner is on screen
 * is asked of that presenter each time, never stored here. Queued messages leave from Update, one
 * at a time, once the presenter is off screen. Awake must have indexed the prebuilt meshes before
 * they can be found.
 */
#include "ui/hud/info_message.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/hud/slide_on_off.h"

namespace game {

engine::Ref<InfoMessage> InfoMessage::infoMessageInstance;

namespace {

// The callback empties the static reference, which does not belong to any single banner object and
// so is not reset along with one.
engine::ResetOnWorld reset([] { InfoMessage::infoMessageInstance = nullptr; });

// Upper-cases the basic Latin letters and those of the Latin-1 supplement (with ÿ becoming Ÿ), the
// same in every locale; every other byte is copied.
void UpperCaseInto(std::string_view text, std::string& out) {
  // The output is cleared before the input is read, so text must not be a view into out. Every
  // branch below writes as many bytes as it consumes, so the result has the length of the input.
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, in which case a byte such as 0xC3 would be negative and the
    // comparisons below would fail.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - ('a' - 'A'));
      continue;
    }
    // In UTF-8, 0xC3 leads the two-byte letters U+00C0 to U+00FF. The length check keeps a 0xC3 at
    // the very end from reading past the text; it is then copied as it is.
    if (c == 0xC3 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      // Lower and upper case lie 0x20 apart here: é is C3 A9 and becomes C3 89. The excluded 0xB7
      // is the division sign, which has no case, and ß (C3 9F) lies below the range, so both are
      // copied unchanged.
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
        out += static_cast<char>(0xC3);
        out += static_cast<char>(next - 0x20);
        ++i;
        continue;
      }
      // The capital of ÿ lies outside the Latin-1 supplement, so subtracting 0x20 does not reach
      // it and its two bytes are written out.
      if (next == 0xBF) {
        out += "\xC5\xB8";
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
}

// Accepts null because the current meshes are empty before the first message and optional lines
// may be unset. Only the renderer is switched; the mesh keeps its text, which Shows compares
// later.
void SetRendererOf(engine::TextMesh* mesh, bool on) {
  if (!mesh) return;
  if (auto* renderer = mesh->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(on);
}

// A missing mesh shows the empty text: a banner without secondary lines still knows its message
// again, so that a repeat does not restart it.
bool Shows(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
  const engine::TextMesh* m = mesh.Get();
  return m ? m->text == text : text.empty();
}

// Answers the mesh it was given, or null when there is none, so that the caller can store the
// result as the current mesh. An equal text is not assigned again.
engine::TextMesh* WriteText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
  engine::TextMesh* m = mesh.Get();
  if (m && m->text != text) m->text = text;
  return m;
}

}  // namespace

void InfoMessage::Awake() {
  infoMessageInstance = this;
  SetRendererOf(textObject.Get(), false);
  cachedMessagedMap.reserve(10);
  for (const auto& cached : cachedMessages) {
    engine::TextMesh* mesh = cached.Get();
    if (!mesh) continue;
    // The key is the mesh's own text, and lookups use upper-cased messages, so a mesh authored
    // with lower-case basic letters would never be found. When two meshes carry the same text, the
    // later one in the list wins, and both are hidden.
    cachedMessagedMap[mesh->text] = cached;
    SetRendererOf(mesh, false);
  }
}

void InfoMessage::Update() {
  if (queuedMessages.empty() || OnScreen()) return;
  // The message is moved out before its queue entry is destroyed. CoreDisplay receives views, and
  // this local keeps the characters alive for the whole call.
  const QueuedMessage next = std::move(queuedMessages.front());
  queuedMessages.pop_front();
  // Queued messages slide off automatically, which lets the queue advance without anyone hiding
  // the banner.
  CoreDisplay(next.message, next.secondaryMessage1, next.secondaryMessage2, true, 0.0f, next.background);
}

bool InfoMessage::OnScreen() const {
  const SlideOnOff* presenter = slideOnOff.Get();
  return presenter && presenter->OnScreen();
}

float InfoMessage::Display(const std::string& message, bool autoSlideOff, bool background) {
  return CoreDisplay(message, "", "", autoSlideOff, 0.0f, background);
}

float InfoMessage::Display(const std::string& message, bool autoSlideOff, float additionalDisplayTime,
                           bool background) {
  return CoreDisplay(message, "", "", autoSlideOff, additionalDisplayTime, background);
}

float InfoMessage::Display(const std::string& message, const std::string& secondaryMessage1,
                           const std::string& secondaryMessage2, bool autoSlideOff, bool background) {
  return CoreDisplay(message, secondaryMessage1, secondaryMessage2, autoSlideOff, 0.0f, background);
}

float InfoMessage::Display(const std::string& message, const std::string& secondaryMessage1,
                           const std::string& secondaryMessage2, bool autoSlideOff, float additionalDisplayTime,
                           bool background) {
  return CoreDisplay(message, secondaryMessage1, secondaryMessage2, autoSlideOff, additionalDisplayTime, background);
}

float InfoMessage::CoreDisplay(std::string_view message, std::string_view secondaryMessage1,
                               std::string_view secondaryMessage2, bool autoSlideOff, float additionalDisplayTime,
                               bool background) {
  UpperCaseAll(message, secondaryMessage1, secondaryMessage2);
  // A repeat leaves before anything is changed: the background, the automatic slide-off and the
  // extra time of the message on screen stay in force, even if this call asks for others.
  if (OnScreen() && ShowsUpperTexts()) return 0.0f;
  if (engine::Renderer* renderer = backgroundRenderer.Get()) renderer->SetEnabled(background);
  // The old meshes are hidden while the current references still point at them. The previous main
  // line may be a prebuilt mesh and the next one textObject, so without this step both could be
  // drawn over each other.
  SetRendererOf(currentTextMesh.Get(), false);
  SetRendererOf(currentSecondaryTextMesh1.Get(), false);
  SetRendererOf(currentSecondaryTextMesh2.Get(), false);
  // A hit uses the prebuilt mesh and leaves the text of textObject alone; a miss writes the
  // message into textObject.
  if (const auto cached = cachedMessagedMap.find(upperMessage_); cached != cachedMessagedMap.end()) {
    currentTextMesh = cached->second;
  } else {
    currentTextMesh = WriteText(textObject, upperMessage_);
  }
  currentSecondaryTextMesh1 = WriteText(secondaryTextObject1, upperSecondary1_);
  currentSecondaryTextMesh2 = WriteText(secondaryTextObject2, upperSecondary2_);
  SetRendererOf(currentTextMesh.Get(), true);
  // An empty secondary text is still written to its mesh, so that the next comparison sees it, but
  // its renderer stays off.
  SetRendererOf(currentSecondaryTextMesh1.Get(), !upperSecondary1_.empty());
  SetRendererOf(currentSecondaryTextMesh2.Get(), !upperSecondary2_.empty());
  SlideOnOff* presenter = slideOnOff.Get();
  if (!presenter) return 0.0f;
  // Both settings must be in place before SlideOn, which reads them to arm the slide-off. With a
  // slide-on of 0.5 seconds and 2 extra seconds, the slide-off is armed for 2.5 seconds while the
  // call answers 0.5.
  presenter->automaticSlideOff = autoSlideOff;
  presenter->additionalOnTime = additionalDisplayTime;
  return presenter->SlideOn();
}

void InfoMessage::QueueDisplay(const std::string& message, bool background) {
  QueueDisplay(message, "", "", background);
}

void InfoMessage::QueueDisplay(const std::string& message, const std::string& secondaryMessage1,
                               const std::string& secondaryMessage2, bool background) {
  if (!OnScreen()) {
    CoreDisplay(message, secondaryMessage1, secondaryMessage2, true, 0.0f, background);
    return;
  }
  queuedMessages.push_back({message, secondaryMessage1, secondaryMessage2, background});
}

float InfoMessage::HideMessage(const std::string& message) { return HideMessage(message, "", ""); }

// The one-text overload passes empty secondary texts, so it does not match a banner that shows
// secondary lines. Waiting messages stay in the queue, and the next one follows once the banner is
// off.
float InfoMessage::HideMessage(const std::string& message, const std::string& secondaryMessage1,
                               const std::string& secondaryMessage2) {
  UpperCaseAll(message, secondaryMessage1, secondaryMessage2);
  if (!OnScreen() || !ShowsUpperTexts()) return 0.0f;
  // The presenter is used without a null check because OnScreen is true only when there is one.
  // Unforced, the slide-off waits for a slide-on still under way.
  return slideOnOff->SlideOff(false);
}

float InfoMessage::ForceHideMessage() { return OnScreen() ? slideOnOff->SlideOff(false) : 0.0f; }

// Jumps to the hidden pose without playing the slide-off and cancels any pending one. The queue is
// kept, so Update can bring up the next message.
void InfoMessage::InstantOff() {
  if (OnScreen()) slideOnOff->ResetAtEndOfOff();
}

// Show and Hide drive the second presenter, the one for the whole panel, and touch neither the
// banner's texts nor its queue.
void InfoMessage::Show() {
  if (SlideOnOff* panel = showHideSlideOnOff.Get()) panel->SlideOn();
}

void InfoMessage::Hide() {
  if (SlideOnOff* panel = showHideSlideOnOff.Get()) panel->SlideOff();
}

float InfoMessage::GetFullDisplayTime() const {
  const SlideOnOff* presenter = slideOnOff.Get();
  return presenter ? presenter->GetSlideOnLength() + presenter->GetSlideOffLength() : 0.0f;
}

// The three buffers are shared by displaying and hiding, so they describe the latest request and
// not what is on screen. ShowsUpperTexts is meaningful only right after this call.
void InfoMessage::UpperCaseAll(std::string_view message, std::string_view secondaryMessage1,
                               std::string_view secondaryMessage2) {
  UpperCaseInto(message, upperMessage_);
  UpperCaseInto(secondaryMessage1, upperSecondary1_);
  UpperCaseInto(secondaryMessage2, upperSecondary2_);
}

bool InfoMessage::ShowsUpperTexts() const {
  return Shows(currentTextMesh, upperMessage_) && Shows(currentSecondaryTextMesh1, upperSecondary1_) &&
         Shows(currentSecondaryTextMesh2, upperSecondary2_);
}

void RegisterInfoMessageClass() {
  using Message = const std::string&;
  engine::ClassDB::Record<InfoMessage::QueuedMessage>("InfoMessage.QueuedMessage")
      .Field("message", &InfoMessage::QueuedMessage::message)
      .Field("secondaryMessage1", &InfoMessage::QueuedMessage::secondaryMessage1)
      .Field("secondaryMessage2", &InfoMessage::QueuedMessage::secondaryMessage2)
      .Field("background", &InfoMessage::QueuedMessage::background);
  // Display, QueueDisplay and HideMessage are overloaded, so each registration needs a cast to
  // select one signature. A changed parameter list must be changed in its cast too.
  engine::ClassDB::Class<InfoMessage, engine::Behaviour>("InfoMessage")
      .Field("textObject", &InfoMessage::textObject)
      .Field("secondaryTextObject1", &InfoMessage::secondaryTextObject1)
      .Field("secondaryTextObject2", &InfoMessage::secondaryTextObject2)
      .Field("cachedMessages", &InfoMessage::cachedMessages)
      .Field("slideOnOff", &InfoMessage::slideOnOff)
      .Field("backgroundRenderer", &InfoMessage::backgroundRenderer)
      .Field("showHideSlideOnOff", &InfoMessage::showHideSlideOnOff)
      .Method("Display", static_cast<float (InfoMessage::*)(Message, bool, bool)>(&InfoMessage::Display))
      .Method("Display", static_cast<float (InfoMessage::*)(Message, bool, float, bool)>(&InfoMessage::Display))
      .Method("Display",
              static_cast<float (InfoMessage::*)(Message, Message, Message, bool, bool)>(&InfoMessage::Display))
      .Method("Display", static_cast<float (InfoMessage::*)(Message, Message, Message, bool, float, bool)>(
                             &InfoMessage::Display))
      .Method("QueueDisplay", static_cast<void (InfoMessage::*)(Message, bool)>(&InfoMessage::QueueDisplay))
      .Method("QueueDisplay",
              static_cast<void (InfoMessage::*)(Message, Message, Message, bool)>(&InfoMessage::QueueDisplay))
      .Method("HideMessage", static_cast<float (InfoMessage::*)(Message)>(&InfoMessage::HideMessage))
      .Method("HideMessage",
              static_cast<float (InfoMessage::*)(Message, Message, Message)>(&InfoMessage::HideMessage))
      .Method("ForceHideMessage", &InfoMessage::ForceHideMessage)
      .Method("InstantOff", &InfoMessage::InstantOff)
      .Method("Show", &InfoMessage::Show)
      .Method("Hide", &InfoMessage::Hide)
      .Method("GetFullDisplayTime", &InfoMessage::GetFullDisplayTime);
}

}  // namespace game
