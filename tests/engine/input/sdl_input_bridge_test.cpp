/*
 * Checks the path from SDL events to the game's input. Helpers push made-up events into SDL's own
 * queue, SdlVideo::Deliver passes them to the bridge, and the next world.Step makes the result
 * visible through Input or as application notifications. The central test plays one timeline
 * twice, once as a JSON script and once as SDL events, and compares what the game sees frame by
 * frame as text. Other tests cover key and button mapping, window scaling, focus and minimising,
 * and the pause menu that comes up when focus is lost.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_bridge.h"
#include "engine/render/screen.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "ui/hud/focus_lost_pause.h"
#include "ui/popups/popup_fixture.h"

namespace {

using engine::KeyCode;
using engine::SdlInputBridge;
using engine::World;
using game::InputData;
using game::InputManager;

// SDL's video and event queue without a display; a machine that cannot start it fails the test.
class SdlVideo {
 public:
  // The driver variable has to be set before SDL starts its video, because SDL reads it at that
  // point. A constructor cannot end a test, so a failed start is recorded here and each test
  // asserts ok() before it goes on.
  SdlVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok_) ADD_FAILURE() << "SDL's offscreen video did not start: " << SDL_GetError();
    Drain();
  }
  ~SdlVideo() {
    // SDL counts the starts of each subsystem, so only a start that succeeded may be matched by a
    // quit.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // A copy would quit the subsystems a second time for one start.
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  // Drops whatever SDL queued by itself (window creation reports its own events).
  static void Drain() {
    // Pumping first moves pending system events into the queue, so that the flush removes them
    // too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Hands every queued event to the bridge, as the desktop frame loop does.
  static void Deliver(SdlInputBridge& bridge) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) bridge.Handle(event);
  }

 private:
  bool ok_ = false;
};

// SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it and
// a negative value on error. A failed ASSERT leaves only this helper, so the calling test carries
// on.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// A motion event ignores the button argument. Window 0 stands for no window, and the play
// comparison relies on such points arriving unscaled.
void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 window = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.windowID = window;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  Push(event);
}

void PushWheel(float y, bool flipped = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  // SDL carries the wheel travel both as an integer and as a float. Both are filled so that they
  // agree for whole steps; a fraction would be cut off in the integer field.
  event.wheel.y = static_cast<Sint32>(y);
  event.wheel.preciseY = y;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  Push(event);
}

void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // Only the key symbol is filled and the scancode stays 0, so these events test a mapping that
  // goes by symbol.
  event.key.keysym.sym = key;
  Push(event);
}

void PushWindow(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  Push(event);
}

// One thing the player does before a frame, in screen pixels from the bottom left.
struct Act {
  // Which fields count depends on the kind: pointer acts use x and y, Wheel keeps its travel in y,
  // and the two key kinds use key alone.
  enum class Kind { Move, Down, Up, Wheel, Key, KeyUp } kind;
  int x = 0;
  int y = 0;
  KeyCode key = KeyCode::None;
};

Act Move(int x, int y) { return {Act::Kind::Move, x, y}; }
Act Down(int x, int y) { return {Act::Kind::Down, x, y}; }
Act Up(int x, int y) { return {Act::Kind::Up, x, y}; }
Act Wheel(int y) { return {Act::Kind::Wheel, 0, y}; }
Act Key(KeyCode key) { return {Act::Kind::Key, 0, 0, key}; }
Act KeyUp(KeyCode key) { return {Act::Kind::KeyUp, 0, 0, key}; }

// Every field of a record, floats exactly, so two runs compare as text and a difference shows.
std::string Describe(const InputData& d) {
  // The {} format prints the shortest text that reads back to the same float, so two values that
  // differ in the last bit give different text. The play test searches for pieces of this line, so
  // a change to the wording or field order has to be carried over there.
  return fmt::format(
      "type {} id {} phase {} valid {} processed {} pos ({}, {}) delta ({}, {}) total ({}, {}) start ({}, {}) "
      "dt {} totalTime {} phaseTime {} frames {} frameTime {} taps {} wasTap {}",
      static_cast<int>(d.type), d.id, static_cast<int>(d.phase), d.valid, d.processed, d.position.x, d.position.y,
      d.deltaPosition.x, d.deltaPosition.y, d.totalDeltaPosition.x, d.totalDeltaPosition.y, d.startPosition.x,
      d.startPosition.y, d.deltaTime, d.totalTime, d.phaseTime, d.frameCount, d.frameTime, d.tapCount, d.wasTap);
}

// What the game sees in one frame.
std::vector<std::string> Observe() {
  std::vector<std::string> seen;
  for (const auto& record : InputManager::inputData()) seen.push_back(Describe(*record));
  // The hover line is added only when there is a hover record, so a run that has one where the
  // other has none differs as well.
  if (const auto& hover = InputManager::HoverData()) seen.push_back("hover " + Describe(*hover));
  const auto mouse = engine::Input::mousePosition();
  seen.push_back(fmt::format("mouse ({}, {}) scroll {} shoot {} jump {} escape {}/{} any {}", mouse.x, mouse.y,
                             engine::Input::mouseScrollDelta().y, engine::Input::GetAxis("Shoot"),
                             engine::Input::GetAxis("Jump"), engine::Input::GetKeyDown(KeyCode::Escape),
                             engine::Input::GetKeyUp(KeyCode::Escape), engine::Input::anyKey()));
  return seen;
}

// Both runs have to use the same step, because the compared records contain times.
constexpr float kFrame = 1.0f / 60.0f;

using Play = std::vector<std::vector<Act>>;  // per frame

// A tap, a drag across the screen with the wheel turned on the way, a quick double tap, jump and back.
const Play kPlay = {
    {Move(100, 600)},
    {Down(100, 600)},
    {},
    {Up(100, 600)},
    {Move(300, 500)},
    {Down(300, 500)},
    {Move(340, 480)},
    {Move(400, 450), Wheel(1)},
    {Move(400, 450)},
    {Wheel(-2)},
    {Up(420, 440)},
    {Down(800, 200)},
    {Up(800, 200)},
    {Down(801, 200)},
    {Up(801, 200)},
    {Key(KeyCode::Space)},
    {},
    {KeyUp(KeyCode::Space), Key(KeyCode::Escape)},
    {KeyUp(KeyCode::Escape)},
    {},
    {},
};

// Writes the play as a script and runs it in a world of its own. Acts at index f get frame f + 1,
// since scripts count frames from 1: Down(100, 600) at index 1 becomes an entry for frame 2 with x
// 100, y 600, button 0 and down true. Frames without acts add no entry but are still stepped and
// observed, which keeps the result as long as the play.
std::vector<std::vector<std::string>> RunScripted(const Play& play) {
  std::string events;
  for (std::size_t f = 0; f < play.size(); ++f) {
    for (const Act& a : play[f]) {
      const auto frame = f + 1;
      std::string entry;
      switch (a.kind) {
        // Doubled braces are how fmt writes a literal brace, so this yields a plain JSON object.
        case Act::Kind::Move: entry = fmt::format(R"("mouse": {{"x": {}, "y": {}}})", a.x, a.y); break;
        case Act::Kind::Down:
        case Act::Kind::Up:
          entry = fmt::format(R"("mouse": {{"x": {}, "y": {}, "button": 0, "down": {}}})", a.x, a.y,
                              a.kind == Act::Kind::Down);
          break;
        case Act::Kind::Wheel: entry = fmt::format(R"("scroll": {{"y": {}}})", a.y); break;
        case Act::Kind::Key:
        case Act::Kind::KeyUp:
          // Any key other than Space is written as Escape, so a play may use just these two keys;
          // the SDL run makes the same choice.
          entry = fmt::format(R"("key": "{}", "down": {})", a.key == KeyCode::Space ? "Space" : "Escape",
                              a.kind == Act::Kind::Key);
          break;
      }
      // Each entry but the first brings its own leading comma, which keeps the array valid JSON.
      events += fmt::format(R"({}{{"frame": {}, {}}})", events.empty() ? "" : ",\n", frame, entry);
    }
  }
  World world;
  game::RegisterGameTypes();
  auto& input = world.GetOrAddSystem<engine::InputSystem>();
  // The script is loaded before the first step so that entries for frame 1 are not late.
  EXPECT_TRUE(input.script().LoadJson("{\"events\": [" + events + "]}"));
  world.CreateGameObject("Managers")->AddComponent<InputManager>();
  std::vector<std::vector<std::string>> frames;
  for (std::size_t f = 0; f < play.size(); ++f) {
    world.Step(kFrame);
    frames.push_back(Observe());
  }
  return frames;
}

// Plays the same acts as SDL events. For each frame the order is push, deliver, step, observe;
// stepping before delivery would show every act one frame later than the script does.
std::vector<std::vector<std::string>> RunThroughSdl(const Play& play) {
  World world;
  game::RegisterGameTypes();
  SdlInputBridge bridge(world);
  world.CreateGameObject("Managers")->AddComponent<InputManager>();
  // The height turns the play's bottom-left coordinates into SDL's rows from the top, and the
  // bridge turns them back. With a height of 720, y 600 would be pushed as row 120.
  const int height = engine::Screen::height();
  std::vector<std::vector<std::string>> frames;
  for (const auto& acts : play) {
    for (const Act& a : acts) {
      // SDL counts rows from the top.
      switch (a.kind) {
        case Act::Kind::Move: PushMouse(SDL_MOUSEMOTION, a.x, height - a.y); break;
        case Act::Kind::Down: PushMouse(SDL_MOUSEBUTTONDOWN, a.x, height - a.y); break;
        case Act::Kind::Up: PushMouse(SDL_MOUSEBUTTONUP, a.x, height - a.y); break;
        case Act::Kind::Wheel: PushWheel(static_cast<float>(a.y)); break;
        case Act::Kind::Key:
        case Act::Kind::KeyUp: PushKey(a.key == KeyCode::Space ? SDLK_SPACE : SDLK_ESCAPE, a.kind == Act::Kind::Key); break;
      }
    }
    SdlVideo::Deliver(bridge);
    world.Step(kFrame);
    frames.push_back(Observe());
  }
  return frames;
}

TEST(SdlInputBridgeTest, MouseEventsThroughSdlGiveTheSameRecordsAsTheScriptOfTheSameTouches) {
  SdlVideo sdl;
  ASSERT_TRUE(sdl.ok());
  // The runs follow one another and each world is destroyed when its function returns, so the
  // static Input functions never have two worlds to answer for.
  const auto scripted = RunScripted(kPlay);
  const auto bridged = RunThroughSdl(kPlay);
  ASSERT_EQ(bridged.size(), scripted.size());
  for (std::size_t f = 0; f < scripted.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    // Every frame is compared as a list of lines, so an act that lands one frame early or late
    // shows up in the frame where it went wrong.
    EXPECT_EQ(bridged[f], scripted[f]);
  }
  // The play is no empty one: the scripted run saw a mouse tap and the drag, with the wheel.
  std::string all;
  // Two runs that both saw nothing would also be equal, so the text is searched for traces of the
  // main acts. "scroll -2" comes from Wheel(-2), "jump 1" from Space, and "escape true/false" from
  // the frame in which Escape went down.
  for (const auto& frame : scripted)
    for (const auto& line : frame) all += line + "\n";
  EXPECT_NE(all.find("type 1 id 0 phase 3 valid true processed false pos (100, 600)"), std::string::npos) << all;
  EXPECT_NE(all.find("wasTap true"), std::string::npos);
  EXPECT_NE(all.find("phase 1 valid true"), std::string::npos) << "a Moved record";
  EXPECT_NE(all.find("scroll -2"), std::string::npos);
  EXPECT_NE(all.find("jump 1"), std::string::npos);
  EXPECT_NE(all.find("escape true/false"), std::string::npos);
}

TEST(SdlInputBridgeTest, KeysMapToTheEngineCodesAndRepeatsAreNoNewPresses) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Several SDL keys may share one engine code: the back key of a phone reads as Escape and the
  // keypad's Enter as Return. Keys without an engine code, such as Caps Lock, map to None.
  const Case cases[] = {
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},      {SDLK_SPACE, KeyCode::Space},   {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab}, {SDLK_DELETE, KeyCode::Delete},
      {SDLK_UP, KeyCode::UpArrow},    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},       {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_LALT, KeyCode::LeftAlt},  {SDLK_PAUSE, KeyCode::Pause},   {SDLK_CAPSLOCK, KeyCode::None},
      {SDLK_KP_5, KeyCode::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlInputBridge::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  }

  SdlVideo sdl;
  ASSERT_TRUE(sdl.ok());
  World world;
  SdlInputBridge bridge(world);
  PushKey(SDLK_SPACE, true);
  // Caps Lock is never released, so the anyKey check at the end, made after Space went up, would
  // fail if it had been counted as a held key.
  PushKey(SDLK_CAPSLOCK, true);
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Space));
  EXPECT_EQ(engine::Input::GetAxis("Jump"), 1.0f);
  // Held keys repeat; the engine sees one press.
  PushKey(SDLK_SPACE, true, true);
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(engine::Input::GetKey(KeyCode::Space));
  PushKey(SDLK_SPACE, false);
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::Space));
  EXPECT_EQ(engine::Input::GetAxis("Jump"), 0.0f);
  EXPECT_FALSE(engine::Input::anyKey()) << "an unnamed key presses nothing";
}

TEST(SdlInputBridgeTest, MouseButtonsWheelAndTheShootAxis) {
  // SDL numbers left, middle and right as 1, 2 and 3 while the engine uses 0 for left, 1 for right
  // and 2 for middle, so the last two swap places. The buttons after them are lowered by one, so 7
  // gives 6, the engine's last button. Numbers outside 1 to 7 give -1.
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(SDL_BUTTON_X1), 3);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(SDL_BUTTON_X2), 4);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(7), 6);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(8), -1);
  EXPECT_EQ(SdlInputBridge::MouseButtonFor(0), -1);

  SdlVideo sdl;
  ASSERT_TRUE(sdl.ok());
  World world;
  SdlInputBridge bridge(world);
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
  PushWheel(3.0f, true);
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(1));
  EXPECT_EQ(engine::Input::GetAxis("Shoot"), 0.0f) << "only the primary button shoots";
  EXPECT_EQ(engine::Input::mouseScrollDelta().y, -3.0f) << "a flipped wheel is turned back";
  // The second frame swaps the buttons, left down and right up, and has no wheel event, so the
  // scroll has to fall back to 0.
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT);
  PushMouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT);
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_EQ(engine::Input::GetAxis("Shoot"), 1.0f);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(1));
  EXPECT_EQ(engine::Input::mouseScrollDelta().y, 0.0f);
}

// The screen has twice the window's size in each direction, so the window point (100, 50) becomes
// (200, 100) from the top left. Flipping the rows gives 720 - 100 = 620 from the bottom.
TEST(SdlInputBridgeTest, PointsOfAScaledWindowBecomeScreenPixelsFromTheBottomLeft) {
  SdlVideo sdl;
  ASSERT_TRUE(sdl.ok());
  World world;
  engine::Screen::SetResolution(1280, 720, false);
  SDL_Window* window = SDL_CreateWindow("bridge", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // Creating the window queues events of its own, which would otherwise reach the bridge together
  // with the motion event.
  SdlVideo::Drain();
  SdlInputBridge bridge(world);
  // The real window id lets the bridge look up the size to scale from.
  PushMouse(SDL_MOUSEMOTION, 100, 50, 0, SDL_GetWindowID(window));
  SdlVideo::Deliver(bridge);
  world.Step(kFrame);
  EXPECT_EQ(engine::Input::mousePosition(), engine::Vector3(200.0f, 620.0f, 0.0f));
  // The window has to go before the SdlVideo object at the top of the test shuts down the video
  // subsystem.
  SDL_DestroyWindow(window);
}

// Hears the application notifications, in order.
class Notified final : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// The application counts as paused while it lacks focus or is minimised or hidden, and a
// notification goes out only when focus or that combined state changes. Several events in one
// frame are replayed in order and do not cancel out.
TEST(SdlInputBridgeTest, FocusAndMinimiseSendEachChangeOfFocusAndPauseOnce) {
  struct Step {
    std::vector<SDL_WindowEventID> events;
    std::vector<std::string> heard;
  };
  // Each step starts from the state the one before it left. After the first two, focus is lost and
  // the window is minimised, so regaining focus alone gives "focus" and the pause ends only with
  // the restore. When the restore comes first, nothing is sent until focus returns, hence "focus"
  // before "resume". In the last two steps, hiding and minimising together pause once, and a
  // single shown event ends both.
  const Step steps[] = {
      {{SDL_WINDOWEVENT_FOCUS_LOST}, {"blur", "pause"}},
      {{SDL_WINDOWEVENT_MINIMIZED}, {}},
      {{SDL_WINDOWEVENT_FOCUS_GAINED}, {"focus"}},
      {{SDL_WINDOWEVENT_RESTORED}, {"resume"}},
      {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED}, {}},
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}, {"pause", "blur"}},
      {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}, {"focus", "resume"}},
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"blur", "pause", "focus", "resume"}},
      {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}, {"pause"}},
      {{SDL_WINDOWEVENT_SHOWN}, {"resume"}},
  };
  SdlVideo sdl;
  ASSERT_TRUE(sdl.ok());
  World world;
  SdlInputBridge bridge(world);
  auto* notified = world.CreateGameObject("Listener")->AddComponent<Notified>();
  world.Step(kFrame);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Clearing before the events are pushed lets the check after delivery show that nothing was
    // sent ahead of the step.
    notified->heard.clear();
    for (const auto what : steps[i].events) PushWindow(what);
    SdlVideo::Deliver(bridge);
    EXPECT_TRUE(notified->heard.empty()) << "the notifications wait for the next frame";
    world.Step(kFrame);
    EXPECT_EQ(notified->heard, steps[i].heard);
  }
  EXPECT_FALSE(bridge.applicationPaused());
}

// The game's own listener: leaving the window during play brings up the pause menu.
struct SdlFocusLostPauseTest : popup_testing::PopupWorld {
  // The default values and the sdl member are set up before this body runs, so the menu pointers
  // assigned here are not overwritten by their nullptr initialisers.
  SdlFocusLostPauseTest() {
    hud = MakeMenu("HUD");
    pause = MakeMenu("Pause");
    manager = MakeManager("Menus", {hud, pause}, true);
    world->BeginBuild();
    auto* focus = world->CreateGameObject("Focus")->AddComponent<game::FocusLostPause>();
    focus->pauseMenu = pause;
    focus->actionMenus = {engine::Ref<game::UIMenu>(hud)};
    world->EndBuild();
    // A few frames run before the first transition, and BackToPlay then leaves the HUD as the only
    // menu on the stack, which the test asserts as its starting point.
    Frames(2);
    BackToPlay();
  }
  // Clears the stack down to the HUD and lets half a second pass for the transition. The test
  // calls it again between its two halves.
  void BackToPlay() {
    manager->TransitionToMenu("HUD", game::TransitionType::Forward, game::StackOptions::Clear);
    Seconds(0.5f);
  }

  SdlVideo sdl;
  game::UIMenu* hud = nullptr;
  game::UIMenu* pause = nullptr;
  game::UIMenuManager* manager = nullptr;
};

TEST_F(SdlFocusLostPauseTest, LosingFocusOrMinimisingDuringPlayBringsUpThePauseMenu) {
  ASSERT_TRUE(sdl.ok());
  SdlInputBridge bridge(*world);
  ASSERT_EQ(Stack(*manager), (std::vector<std::string>{"HUD"}));
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  SdlVideo::Deliver(bridge);
  // Delivery only hands the event to the bridge; the notification and the menu change happen in
  // the frames stepped here.
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD", "Pause"}));
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  SdlVideo::Deliver(bridge);
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD", "Pause"})) << "coming back leaves the pause menu up";

  // Without this the pause menu from the first half would still be up, and the check after
  // minimising would pass whatever the event did. Focus was regained above, so minimising is the
  // sole cause in this half.
  BackToPlay();
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  SdlVideo::Deliver(bridge);
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD", "Pause"}));
}

}  // namespace
