// The desktop's document handler is started without a shell: a stand-in "xdg-open" on PATH
// records the one argument it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/PlatformDocument.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// What the stand-in wrote, once it has written it (it runs on its own; a few seconds at most).
std::string WaitForFile(const fs::path& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The writer may still be at it: wait for its last byte, the newline.
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty() && text.str().back() == '\n') return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

TEST(PlatformDocument, TheHandlerGetsThePathAsItsOneArgumentWithoutAShell) {
    testkit::TempDir bin("fake-bin");
    const fs::path record = bin.path() / "opened.txt";
    {
        std::ofstream script(bin.path() / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << record.string() << "\"\n";
    }
    fs::permissions(bin.path() / "xdg-open", fs::perms::owner_all);
    testkit::EnvironmentScope path("PATH", bin.path().string());

    // A shell would split at the blank and the semicolon and expand the substitutions.
    const std::string document = (bin.path() / "a b;$(echo x) `echo y` $HOME.txt").string();
    ASSERT_TRUE(ZAR::PlatformOpenDocument(document));
    EXPECT_EQ(WaitForFile(record), "1|" + document + "\n");
}

TEST(PlatformDocument, WithoutAHandlerNothingStarts) {
    testkit::TempDir empty("empty-bin");
    testkit::EnvironmentScope path("PATH", empty.path().string());
    EXPECT_FALSE(ZAR::PlatformOpenDocument("/tmp/readme.txt"));
}

}  // namespace
