// Screenshots and the window, through the built program: what a player or a CI job gets from
// coverfire --screenshot and coverfire --window.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "engine/storage/temp_folder.h"
#include "run_coverfire.h"

namespace {

namespace fs = std::filesystem;
using app_testing::RunCoverfire;
using app_testing::RunResult;

// Each test runs the built program in a temporary folder and judges it by exit status, printed
// text and the PNG files left behind. ReadPng decodes a screenshot into four bytes per pixel, and
// the colour predicates are then applied to single points or counted over the whole picture.
// Colours are checked within ranges, but two runs that should agree are compared exactly. Runs
// started through Shoot within one test share that test's data folder.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Rows are stored one after another without padding, so in a 1280 wide image (640, 360) starts
  // at byte (360 * 1280 + 640) * 4 = 1845760. There is no bounds check: x and y must lie inside
  // the image.
  [[nodiscard]] const std::uint8_t* At(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  // The predicate gets a pointer to the first of a pixel's four bytes, in the order red, green,
  // blue, alpha.
  template <typename Test>
  [[nodiscard]] std::size_t Count(Test test) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) n += test(rgba.data() + i) ? 1 : 0;
    return n;
  }
  // Compares alpha as well as colour. An image without pixels counts as all alike, and `pixel` is
  // then not read.
  [[nodiscard]] bool AllLike(const std::uint8_t* pixel) const {
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      if (!std::equal(pixel, pixel + 4, rgba.data() + i)) return false;
    return true;
  }
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Image ReadPng(const fs::path& file) {
  Image image;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, which is what makes the size
  // computed below right; `channels` only receives the file's own count.
  stbi_uc* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) {
    // Marks the test as failed but lets it go on, since a helper that returns a value cannot use
    // the fatal macros. The caller gets an image without pixels and must not call At() on it for a
    // colour.
    ADD_FAILURE() << "no PNG at " << file;
    return image;
  }
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

// Red gets wide margins because the box is drawn through a shader; blue is the plain clear colour
// and has to come out almost exact.
bool IsRed(const std::uint8_t* p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }
bool IsBlue(const std::uint8_t* p) { return p[0] < 10 && p[1] < 10 && p[2] > 245; }
// The content's looks: the hero's blue body (lit, so only its hue is sure) and the flat green ground.
bool IsHeroBlue(const std::uint8_t* p) { return p[2] > 150 && p[0] < 80 && p[1] < 120; }
bool IsGroundGreen(const std::uint8_t* p) { return p[1] > 110 && p[1] < 145 && p[0] > 75 && p[0] < 110 && p[2] < 85; }

struct WindowTest : testing::Test {
  engine::test_support::TempFolder folder;
  fs::path data = folder.Path() / "data";
  const fs::path content = COVERFIRE_SOURCE_CONTENT;

  // A copy of the content whose start-up scene is a camera clearing to blue and a red box from the
  // built-in meshes straight ahead of it.
  fs::path BoxContent() {
    const fs::path copy = folder.Path() / "content";
    // Without an overwrite option the copy throws when a file already exists, so BoxContent() can
    // be called only once per test; a test with two runs keeps the returned path.
    fs::copy(content, copy, fs::copy_options::recursive);
    fs::create_directories(copy / "resources" / "Materials");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program is started.
    std::ofstream(copy / "resources" / "Materials" / "WindowTestRed.json")
        << R"({"kind": "Material", "shader": "Standard", "colors": {"_Color": [1, 0, 0, 1]}})";
    std::ofstream(copy / "scenes" / "00_splash.json") << R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -3], "components": [
        {"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1]}}]},
      {"name": "Box", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"resource": "Meshes/Box"}}},
        {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"resource": "Materials/WindowTestRed"}]}}]}]})";
    return copy;
  }

  // Puts the options of every screenshot run first and the test's own after them. A run that must
  // go without --screenshot has to call RunCoverfire itself.
  RunResult Shoot(const fs::path& shots, std::vector<std::string> more, std::vector<std::string> environment = {}) {
    std::vector<std::string> arguments = {"--seed", "1", "--quiet", "--data", data.string(), "--screenshot", shots.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunCoverfire(folder.Path(), arguments, app_testing::Output::File, environment);
  }
};

// Scene 2 when the content has it; until then the start-up scene, which holds cameras but nothing
// they draw, so only the sameness of the two images is checked there.
TEST_F(WindowTest, AHeadlessRunWritesTheSameScreenshotTwiceForTheSameSeedAndInput) {
  // With 120 frames and a screenshot every 120, exactly one file is due, frame_000120.png.
  std::vector<std::string> arguments = {"--frames", "120", "--screenshot-every", "120", "--input",
                                        (content / "input" / "tap_first_button.json").string()};
  const bool levelScene = fs::exists(content / "scenes" / "02_chapter1_briefing.json");
  if (levelScene) arguments.insert(arguments.end(), {"--scene", "2"});
  std::vector<std::string> images;
  for (const char* name : {"first", "second"}) {
    const fs::path shots = folder.Path() / name;
    const RunResult run = Shoot(shots, arguments);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const fs::path file = shots / "frame_000120.png";
    ASSERT_TRUE(fs::exists(file)) << run.err;
    // Only the frame asked for is written.
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
    const Image image = ReadPng(file);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    if (levelScene) {
      EXPECT_FALSE(image.AllLike(image.At(0, 0))) << "scene 2 drew nothing";
      // Out of 1280 * 720 = 921600 pixels the hero needs more than 500, about 0.05 percent, and
      // the ground more than 100000, about 11 percent.
      EXPECT_GT(image.Count(IsHeroBlue), 500u) << "the hero does not show";
      EXPECT_GT(image.Count(IsGroundGreen), 100000u) << "the ground does not show";
    }
    images.push_back(ReadBytes(file));
  }
  // Compares the files byte for byte, so the PNG encoding has to repeat as well as the pixels.
  EXPECT_EQ(images[0], images[1]);
}

TEST_F(WindowTest, ABoxFromTheBuiltInMeshesShowsInTheScreenshotOverTheClearColour) {
  const fs::path shots = folder.Path() / "shots";
  // Four frames at a rate of two give frames 2 and 4; the missing frame 1 is checked at the end.
  const RunResult run = Shoot(shots, {"--content", BoxContent().string(), "--frames", "4", "--screenshot-every", "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* name : {"frame_000002.png", "frame_000004.png"}) {
    const Image image = ReadPng(shots / name);
    // A missing file leaves the width at 0, so this ends the test before At() reads outside an
    // empty buffer.
    ASSERT_EQ(image.width, 1280);
    EXPECT_TRUE(IsRed(image.At(640, 360))) << name;
    // Two opposite corners in the clear colour show that the box does not simply fill the picture.
    EXPECT_TRUE(IsBlue(image.At(0, 0))) << name;
    EXPECT_TRUE(IsBlue(image.At(1279, 719))) << name;
  }
  EXPECT_FALSE(fs::exists(shots / "frame_000001.png"));
}

// SDL's offscreen video driver gives the window a GL context without a display.
TEST_F(WindowTest, TheWindowDrawsTheSameFrameAsTheHeadlessRun) {
  const fs::path box = BoxContent();
  const fs::path windowed = folder.Path() / "windowed";
  // Both runs get the same content, seed, frame count and frame time, so only the window differs
  // between them.
  const RunResult window = Shoot(windowed, {"--content", box.string(), "--window", "--frames", "3",
                                            "--screenshot-every", "3", "--frame-time", "0.001"},
                                 {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(window.status, 0) << window.err << window.out;
  const fs::path headless = folder.Path() / "headless";
  const RunResult run = Shoot(headless, {"--content", box.string(), "--frames", "3", "--screenshot-every", "3",
                                         "--frame-time", "0.001"});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const Image a = ReadPng(windowed / "frame_000003.png");
  const Image b = ReadPng(headless / "frame_000003.png");
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_TRUE(IsRed(a.At(a.width / 2, a.height / 2)));
  // Compares decoded pixels with no tolerance; the red centre checked before it rules out two
  // equally blank pictures.
  EXPECT_EQ(a.rgba, b.rgba);
}

// Without a display SDL would hand over its offscreen video, a window nobody sees that, without
// --frames, plays on until killed; the frames given here only keep a wrong outcome from hanging.
TEST_F(WindowTest, AWindowWithNoDisplayIsRefusedUnlessTheOffscreenVideoIsAskedFor) {
  const RunResult run = RunCoverfire(folder.Path(), {"--quiet", "--data", data.string(), "--window", "--frames", "3"},
                                     app_testing::Output::File,
                                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("DesktopWindow.Open(): no display to open the window on"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("coverfire: frames="), std::string::npos) << "no frame is played";
}

TEST_F(WindowTest, TheOptionsAreNamedInTheHelpAndAScreenshotRateNeedsAFolder) {
  const RunResult help = RunCoverfire(folder.Path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--window", "--screenshot", "--screenshot-every"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  // Started without Shoot, which would add the very --screenshot option whose absence is tested
  // here.
  const RunResult refused = RunCoverfire(folder.Path(), {"--frames", "1", "--screenshot-every", "5"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--screenshot-every needs --screenshot"), std::string::npos) << refused.err;
}

}  // namespace
