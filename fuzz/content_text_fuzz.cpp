// Feeds arbitrary bytes to the small content readers, inside a fresh World: the tag and layer
// list, the build list, an audio clip and a scripted input timeline. None may crash, hang or
// throw, however deep or large the text; what the timeline keeps must all be handed over.
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink(nullptr);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  engine::ContentLoader::LoadTagsAndLayers(world, text, "tags_layers.json");
  (void)engine::BuildList::Read(text, "build_list.json");
  engine::AudioClip::FromJson(world, text);

  engine::ScriptedInput script;
  script.LoadJson(text);
  std::vector<engine::InputEvent> events;
  // Every event is due by the end of all frames and all time, however late a script puts it.
  script.TakeDue(UINT64_MAX, std::numeric_limits<double>::infinity(), events);
  if (script.pendingCount() != 0) std::abort();
  return 0;
}
