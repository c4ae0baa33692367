/*
 * Checks that FatalLoadError hands its caption to the installed handler, and that without one it
 * ends the process.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/FatalLoadError.h"
#include "engine/platform/PlatformMessageBox.h"

using namespace ZAR;

TEST(FatalLoadError, ReportsTheCaptionThroughTheHandler) {
    std::string seen;
    SetFatalLoadErrorHandlerForTesting([&](const std::string& caption) {
        seen = caption;
        throw std::runtime_error("fatal");
    });
    EXPECT_THROW(FatalLoadError("edition.gameplay"), std::runtime_error);
    // Back to the default, so that later tests do not meet a handler bound to a dead local.
    SetFatalLoadErrorHandlerForTesting({});
    EXPECT_EQ(seen, "edition.gameplay");
    const std::string text = FatalLoadErrorText("fonts.xml");
    EXPECT_EQ(text.rfind("Ошибка загрузки \"fonts.xml\".\n", 0), 0u);
    EXPECT_NE(text.find("не закрыт какой-либо узел"), std::string::npos);
}

TEST(FatalLoadErrorDeath, EndsTheProcessWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code -1 arrives as 255, since the system keeps its low eight bits.
    EXPECT_EXIT(
        {
            SetMessageBoxHandlerForTesting([](const std::string&, const std::string&) {});
            FatalLoadError("x.xml");
        },
        ::testing::ExitedWithCode(255), "");
}
