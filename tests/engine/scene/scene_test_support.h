/*
 * Supplies what scene tests share: component types for scene files to name, a log of lifecycle
 * hooks and a temporary content folder. A test calls RegisterSceneTestTypes before loading content
 * that names these types, writes its JSON through ContentFolder, and reads HookEvents after
 * stepping the world. Registration and the event log last for the whole process, so a test has to
 * clear the log itself.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/temp_folder.h"
#include "support/event_log.h"

namespace scene_test {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;

enum class ProbeMode { Idle, Walk, Run };

// The nested record used by Probe, alone and in a list. Writing "class Probe" inside peers
// declares Probe in this namespace, which lets the two types refer to each other.
struct ProbeLink {
  Ref<GameObject> target;
  float weight = 0.0f;
  std::vector<Ref<class Probe>> peers;
};

// A component with a field of every kind the class table knows.
class Probe : public Behaviour {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  float speed = 0.0f;
  double precise = 0.0;
  std::string label;
  // Present and empty unless a file says null.
  std::optional<std::string> note = std::string();
  engine::Vector2 v2{0.0f};
  engine::Vector3 v3{0.0f};
  engine::Vector4 v4{0.0f};
  engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color tint;
  engine::LayerMask mask;
  ProbeMode mode = ProbeMode::Idle;
  Ref<GameObject> target;
  Ref<Probe> peer;
  Ref<engine::Transform> anchor;
  std::vector<Ref<GameObject>> list;
  std::vector<int> numbers;
  // Unlike the other lists, std::vector<bool> packs its elements and yields proxies, so code that
  // fills it cannot take a bool& to an element.
  std::vector<bool> switches;
  ProbeLink link;
  std::vector<ProbeLink> links;
  // Checked against a range when read.
  float hitPoints = 1.0f;
  std::int32_t level = 3;
};

// Overrides no hooks and so adds nothing to HookEvents; useful as a plain host, for example for a
// coroutine.
class Marker : public Behaviour {
 public:
  int id = 0;
};

// The hooks every HookRecorder saw, as "<object> <hook>".
inline testing_support::EventLog& HookEvents() {
  // Being a static in an inline function, it is one log for all source files that include this
  // header, built on first use.
  static testing_support::EventLog events;
  return events;
}

class HookRecorder : public Behaviour {
 public:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  // Reads the name at the time of the hook, so renaming an object changes its later entries. Awake
  // on FirstRoot gives "FirstRoot Awake".
  void Record(const char* hook) { HookEvents().Add(gameObject()->name() + " " + hook); }
};

inline void RegisterSceneTestTypes() {
  // Fixtures call this for every test, but the class table must receive the types once per
  // process, so later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ClassDB;
  ClassDB::Enum<ProbeMode>("ProbeMode", {{"Idle", ProbeMode::Idle}, {"Walk", ProbeMode::Walk}, {"Run", ProbeMode::Run}});
  ClassDB::Record<ProbeLink>("ProbeLink")
      .Field("target", &ProbeLink::target)
      .Field("weight", &ProbeLink::weight)
      .Field("peers", &ProbeLink::peers);
  // The strings are the keys used in files. The last two fields carry a range, and their defaults,
  // 1 and 3, lie within the bounds given.
  ClassDB::Class<Probe, Behaviour>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("small", &Probe::small)
      .Field("speed", &Probe::speed)
      .Field("precise", &Probe::precise)
      .Field("label", &Probe::label)
      .Field("note", &Probe::note)
      .Field("v2", &Probe::v2)
      .Field("v3", &Probe::v3)
      .Field("v4", &Probe::v4)
      .Field("turn", &Probe::turn)
      .Field("tint", &Probe::tint)
      .Field("mask", &Probe::mask)
      .Field("mode", &Probe::mode)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("anchor", &Probe::anchor)
      .Field("list", &Probe::list)
      .Field("numbers", &Probe::numbers)
      .Field("switches", &Probe::switches)
      .Field("link", &Probe::link)
      .Field("links", &Probe::links)
      .Field("hitPoints", &Probe::hitPoints, engine::FieldRange::Above(0.0, 100.0))
      .Field("level", &Probe::level, engine::FieldRange::Between(0.0, 10.0));
  ClassDB::Class<Marker, Behaviour>("Marker").Field("id", &Marker::id);
  ClassDB::Class<HookRecorder, Behaviour>("HookRecorder");
}

// Tags and layers the test scenes use.
inline void DefineTestTagsAndLayers(engine::World& world) {
  world.DefineTag("Enemy");
  world.SetLayerName(8, "Disabled");
  world.SetLayerName(9, "Hero");
}

// The texts of the lines logged so far.
inline std::vector<std::string> Texts(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines()) out.push_back(line.text);
  return out;
}

// A content folder in the temporary folder, removed at the end.
class ContentFolder {
 public:
  [[nodiscard]] const std::filesystem::path& Path() const { return folder_.Path(); }
  void Write(std::string_view name, std::string_view text) const {
    const std::filesystem::path path = Path() / name;
    // Names may contain folders, as in "scenes/first.json", and std::ofstream does not create
    // missing ones.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings as given on every platform. An existing file is replaced, and
    // the temporary stream closes at the end of the statement, so the text can be read back
    // straight away.
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  engine::test_support::TempFolder folder_;
};

}  // namespace scene_test
