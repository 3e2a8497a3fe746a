/*
 * Checks that LogCapture sees formatted lines and that errors with an expected prefix stay out of
 * the unexpected count.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, CaptureSeesLinesAndCountsErrors) {
  engine::LogCapture capture;
  // The counter is static, so the test compares with a starting value.
  const auto before = engine::Log::ErrorCount();
  engine::Log::Warning("Thing.Do(): {} kept", 3);
  engine::Log::Error("Thing.Do(): failed");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Thing.Do(): 3 kept"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Thing.Do(): failed"));
  EXPECT_EQ(engine::Log::ErrorCount(), before + 1);
}

TEST(LogTest, ExpectedErrorsAreCountedApart) {
  engine::Log::SetExpectedErrors({"Designed.Line(): "});
  const auto unexpected = engine::Log::UnexpectedErrorCount();
  engine::LogCapture capture;
  engine::Log::Error("Designed.Line(): as specified");
  EXPECT_EQ(engine::Log::UnexpectedErrorCount(), unexpected);
  // The prefixes are static too; emptying the list keeps them from affecting later tests.
  engine::Log::SetExpectedErrors({});
}

}  // namespace
