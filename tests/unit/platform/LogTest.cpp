/*
 * Checks that a ScopedLogCapture takes the log lines while it lives and hands back the sink
 * installed before it when it ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace tovos {
namespace {

TEST(LogTest, CaptureSeesLinesAndRestoresPreviousSink) {
    std::vector<std::string> outer;
    LogSink previous =
        setLogSink([&](LogLevel, std::string_view line) { outer.emplace_back(line); });
    {
        ScopedLogCapture capture;
        logError("Level 3 Loaded");
        EXPECT_TRUE(capture.contains("Level 3"));
        EXPECT_FALSE(capture.contains("Level 4"));
    }
    logInfo("after");
    // The sink refers to the local outer, so it must be replaced before the test returns.
    setLogSink(previous);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

}  // namespace
}  // namespace tovos
