/*
 * Takes an AnimationCurve field through a full round trip: SceneFile reads it from JSON into a
 * registered behaviour, writes it out, and reads the result into a second world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"

namespace {

struct CurveHolder : engine::Behaviour {
  engine::AnimationCurve curve;
};

TEST(AnimationCurveFieldTest, SceneFilesReadAndWriteCurves) {
  // Registration is global to the process, so the flag keeps a repeated run from registering
  // twice. It must come before Read, which finds the component by the name "CurveHolder".
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::ClassDB::Class<CurveHolder, engine::Behaviour>("CurveHolder").Field("curve", &CurveHolder::curve);
  }
  engine::World world;
  engine::LogCapture log;
  const auto result = engine::SceneFile::Read(world, R"({"objects": [{"name": "H", "components": [
      {"type": "CurveHolder", "fields": {"curve": {"keys": [
          {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
          {"time": 2, "value": 10, "inTangent": 0, "outTangent": 0}],
        "postWrapMode": "Loop"}}}]}]})",
                                              "curve.json");
  ASSERT_EQ(result.roots.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  auto* holder = result.roots[0]->GetComponent<CurveHolder>();
  ASSERT_NE(holder, nullptr);
  // Flat tangents make the curve symmetric, so the middle of 0 to 10 is 5. The keys span 2 s, so
  // time 3 loops back to 1.
  EXPECT_FLOAT_EQ(holder->curve.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(holder->curve.PostWrapMode(), engine::WrapMode::Loop);
  EXPECT_FLOAT_EQ(holder->curve.Evaluate(3.0f), 5.0f) << "loops after its end";

  engine::GameObject* roots[] = {result.roots[0]};
  const nlohmann::json written = engine::SceneFile::Write(roots);
  // A fresh world keeps the reread objects apart from the first ones.
  engine::World again;
  const auto reread = engine::SceneFile::ReadDocument(again, written, "again.json");
  ASSERT_EQ(reread.roots.size(), 1u);
  EXPECT_FLOAT_EQ(reread.roots[0]->GetComponent<CurveHolder>()->curve.Evaluate(1.0f), 5.0f);
}

}  // namespace
