// Feeds arbitrary bytes to the scene file reader, inside a fresh World, as a scene and as a
// template. Beyond not crashing: whatever a scene read built, written out, must read back without
// a problem and write out the same again, unless the writer said it could not name something.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::Ref;

enum class FuzzMode { Off, On };

// Ref<class FuzzProbe> also declares FuzzProbe in the enclosing namespace, so the record can point
// back to a class defined after it.
struct FuzzLink {
  Ref<engine::GameObject> target;
  float weight = 0.0f;
  std::vector<Ref<class FuzzProbe>> peers;
};

// A field of every kind the class table knows.
class FuzzProbe : public engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  std::uint64_t large = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  engine::Vector2 v2{0.0f};
  engine::Vector3 v3{0.0f};
  engine::Vector4 v4{0.0f};
  engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color tint;
  engine::LayerMask mask;
  FuzzMode mode = FuzzMode::Off;
  Ref<engine::GameObject> target;
  Ref<FuzzProbe> peer;
  Ref<engine::Transform> anchor;
  Ref<engine::Object> anything;
  std::vector<Ref<engine::GameObject>> list;
  std::vector<std::vector<int>> grid;
  std::vector<bool> bits;
  FuzzLink link;
  // Records in a list, each with its own list of references: the deepest nesting the probe offers
  // the reader.
  std::vector<FuzzLink> links;
};

// Registers the probe types, writes the two templates to disk and returns the folder that holds
// them. The caller keeps the result in a static, so this runs once a process.
std::filesystem::path Setup() {
  engine::Log::SetSink(nullptr);
  using engine::ClassDB;
  ClassDB::Enum<FuzzMode>("FuzzMode", {{"Off", FuzzMode::Off}, {"On", FuzzMode::On}});
  // The strings are the keys used in JSON. The templates below spell "count", "target" and "peer",
  // so a rename has to be made in both places.
  ClassDB::Record<FuzzLink>("FuzzLink")
      .Field("target", &FuzzLink::target)
      .Field("weight", &FuzzLink::weight)
      .Field("peers", &FuzzLink::peers);
  ClassDB::Class<FuzzProbe, engine::Behaviour>("FuzzProbe")
      .Field("flag", &FuzzProbe::flag)
      .Field("count", &FuzzProbe::count)
      .Field("small", &FuzzProbe::small)
      .Field("large", &FuzzProbe::large)
      .Field("speed", &FuzzProbe::speed)
      .Field("precise", &FuzzProbe::precise)
      .Field("label", &FuzzProbe::label)
      .Field("v2", &FuzzProbe::v2)
      .Field("v3", &FuzzProbe::v3)
      .Field("v4", &FuzzProbe::v4)
      .Field("turn", &FuzzProbe::turn)
      .Field("tint", &FuzzProbe::tint)
      .Field("mask", &FuzzProbe::mask)
      .Field("mode", &FuzzProbe::mode)
      .Field("target", &FuzzProbe::target)
      .Field("peer", &FuzzProbe::peer)
      .Field("anchor", &FuzzProbe::anchor)
      .Field("anything", &FuzzProbe::anything)
      .Field("list", &FuzzProbe::list)
      .Field("grid", &FuzzProbe::grid)
      .Field("bits", &FuzzProbe::bits)
      .Field("link", &FuzzProbe::link)
      .Field("links", &FuzzProbe::links);

  // Templates the input may instantiate or name: "T", and "Sub/U" which names "T".
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("coverfire-scene-fuzz-" + std::to_string(::getpid()));
  // Replays in the test run start a process each: leave no folder behind.
  std::atexit([] {
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving an exit handler would end the process through std::terminate.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
  // The process id in the root's name keeps parallel runs out of each other's files.
  const std::filesystem::path resources = root / "resources";
  // An ofstream creates no directories, so both levels must exist before the writes.
  std::filesystem::create_directories(resources / "Sub");
  // T refers to its own child in two ways: target by path alone, peer by path and component. The
  // temporary stream closes at the end of the statement, so the file is complete before any read.
  std::ofstream(resources / "T.json") << R"({"objects": [{"name": "T", "components": [{"type": "FuzzProbe",
      "fields": {"count": 1, "target": "T/C", "peer": {"ref": "T/C", "component": "FuzzProbe"}}}],
      "children": [{"name": "C", "components": [{"type": "FuzzProbe"}]}]}]})";
  std::ofstream(resources / "Sub" / "U.json") << R"({"kind": "Template", "objects": [{"name": "U",
      "components": [{"type": "FuzzProbe", "fields": {"target": {"template": "T"}}}]}]})";
  return resources;
}

// Gives each World the same tag, layer name and resources folder, so a difference between two
// reads can't come from their setup.
void Prepare(engine::World& world, const std::filesystem::path& resources) {
  world.DefineTag("Enemy");
  world.SetLayerName(8, "Disabled");
  engine::Resources::SetFolder(world, resources);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path resources = Setup();
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  {
    // The result is dropped, since the template read only has to survive. The scope destroys this
    // World before the next one is made.
    engine::World world;
    Prepare(world, resources);
    engine::SceneFile::Read(world, text, "fuzz.json", engine::SceneReadTarget::Assets);
  }

  // Declared outside the scope because the JSON has to outlive the World it was written from.
  nlohmann::json written;
  {
    engine::World world;
    Prepare(world, resources);
    const engine::SceneReadResult read = engine::SceneFile::Read(world, text, "fuzz.json");
    // Taken after the read, so only the writer's warnings count: 3 before and 3 after goes on, 3
    // and then 4 ends the run.
    const std::uint64_t warnings = engine::Log::WarningCount();
    written = engine::SceneFile::Write(read.roots);
    if (!read.parsed || engine::Log::WarningCount() != warnings) return 0;
  }
  engine::World world;
  Prepare(world, resources);
  const engine::SceneReadResult again = engine::SceneFile::ReadDocument(world, written, "written.json");
  // The input may have problems of its own, but a document the writer produced without a warning
  // may not.
  if (!again.problems.empty()) std::abort();
  // Compares JSON values, not text.
  if (engine::SceneFile::Write(again.roots) != written) std::abort();
  return 0;
}
