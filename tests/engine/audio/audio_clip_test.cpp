/*
 * Checks how audio clips are made from JSON text and through the reflected class table. Unusable
 * values are logged and replaced by defaults, while text that is no JSON object gives no clip at
 * all. LogCapture collects the messages so that their wording and order can be compared.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioClip;
using engine::LogCapture;
using engine::World;

TEST(AudioClipTest, ReadsNameLengthAndFormatFromJson) {
  World world;
  AudioClip* clip = AudioClip::FromJson(world, R"({"name": "Reload", "length": 1.25, "channels": 2,
                                                    "frequency": 22050})");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "Reload");
  EXPECT_FLOAT_EQ(clip->length(), 1.25f);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(engine::Ref<AudioClip>(clip).Get(), clip) << "owned by the world's object table";
}

// Separates faults that can be repaired from one that cannot: a bad length, channel count or
// missing name still gives a clip, but an array gives null.
TEST(AudioClipTest, BadValuesAreLoggedAndTakeTheirDefaults) {
  World world;
  LogCapture log;
  AudioClip* clip = AudioClip::FromJson(world, R"({"name": "Hiss", "length": -2, "channels": 0})");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.0f);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(AudioClip::FromJson(world, "[1, 2]"), nullptr);
  EXPECT_EQ(AudioClip::FromJson(world, R"({"length": 3})")->GetName(), "");
  const std::vector<std::string> expected = {
      "AudioClip.FromJson(): the clip \"Hiss\" has the length -2, which is no time; 0 is used",
      "AudioClip.FromJson(): the clip \"Hiss\" has the channels 0, which is no count; 1 is kept",
      "AudioClip.FromJson(): the text is not a JSON object; no clip was made",
      "AudioClip.FromJson(): the clip has no \"name\" text; it is left unnamed",
  };
  // The size is asserted first because the loop indexes the captured lines by the expected count
  // and would run past the end if fewer had been logged.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.Lines()[i].text, expected[i]);
}

TEST(AudioClipTest, AResourceLoaderCanMakeOneThroughTheClassTable) {
  World world;
  const engine::ClassInfo* cls = engine::ClassDB::Find("AudioClip");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<engine::Object> made = cls->CreateObject();
  ASSERT_NE(made, nullptr);
  void* field = nullptr;
  // FindField works on the class's own self pointer, hence SelfOf, and hands back the address of
  // the field in its last argument. The set call below needs that address, so it is valid only
  // after a successful lookup.
  const engine::FieldInfo* length = cls->FindField("length", cls->SelfOf(made.get()), &field);
  ASSERT_NE(length, nullptr);
  EXPECT_TRUE(length->type->set(field, engine::Value(2.5f)));
  EXPECT_FLOAT_EQ(static_cast<AudioClip*>(made.get())->length(), 2.5f);
}

}  // namespace
