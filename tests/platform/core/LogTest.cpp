/*
 * Checks that a capture collects the lines logged while it stands, keeps errors apart from
 * information, and starts empty.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace kf {

TEST(Log, CaptureSeesLinesWithTheirLevelWhileItLives) {
  // This switch is process-wide, so the test turns it back on at its end.
  Log::SetStderrEnabled(false);
  Log::Info("before");
  {
    LogCapture capture;
    Log::Info("[GamePlayManager] start — wave 1");
    Log::Error("[Resources] missing");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Texts()[0], "[GamePlayManager] start — wave 1");
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"[Resources] missing"});
    EXPECT_TRUE(capture.ContainsError("missing"));
    EXPECT_FALSE(capture.ContainsError("wave"));
  }
  LogCapture later;
  Log::Info("after");
  EXPECT_EQ(later.Texts(), std::vector<std::string>{"after"});
  Log::SetStderrEnabled(true);
}

}  // namespace kf
