/*
 * Checks the rules on which source folder may include which header, at three levels. CheckInclude
 * judges one include and returns an empty message when it is allowed, CheckSource finds the broken
 * includes in a text with their lines, and CheckTree walks a directory and prints what it finds.
 * The first two tests are tables run through ExpectCases, so a new rule is mostly a new row. The
 * last two build their input as a string and as a temporary tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tools/includecheck/IncludeRules.h"

namespace includecheck {
namespace {

struct Case {
    const char* file;
    const char* header;
    bool angled;
    const char* broken;  // a piece of the message, or "" when the include keeps the rule
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The checks below do not stop the loop, so one run reports every wrong row, each with its
        // file and header.
        const std::string message = CheckInclude(c.file, c.header, c.angled);
        // The empty case needs its own branch: find("") succeeds at position 0 of any message, so
        // a broken include would pass as allowed.
        if (*c.broken == '\0')
            EXPECT_EQ(message, "") << c.file << " -> " << c.header;
        else
            EXPECT_NE(message.find(c.broken), std::string::npos)
                << c.file << " -> " << c.header << ": \"" << message << "\"";
    }
}

// Direction matters, so several pairs appear both ways round: engine/math may include engine/text,
// but not the reverse. A header of the same folder passes, with its full path or as a bare name.
// An engine folder that is not in the known order fails on either side of the include, so adding a
// folder means adding it to the rules as well. Files under tests may reach engine/loop and SDL.
TEST(IncludeRules, FoldersIncludeOnlyFoldersBelowThem) {
    const std::vector<Case> cases = {
        {"engine/math/Vector.cpp", "engine/text/TextUtils.h", false, ""},
        {"engine/text/TextUtils.cpp", "engine/math/Vector.h", false, "engine/math is above"},
        {"engine/platform/PlatformGlBackend.h", "engine/platform/RenderBackend.h", false, ""},
        {"engine/platform/PlatformGlBackend.h", "engine/render/ZS_TEXTURE.h", false,
         "engine/render is above engine/platform"},
        {"engine/resources/ZS_RESOURCE.cpp", "engine/core/Instances.h", false, ""},
        {"engine/resources/ZC_RESOURCE_REPOSITORY.cpp", "engine/loop/Engine.h", false,
         "engine/loop is above"},
        {"engine/render/MessagePump.cpp", "engine/loop/Engine.h", false, "above"},
        {"engine/sound/ZC_SOUND_SYSTEM.cpp", "engine/render/ZC_WINDOW.h", false, ""},
        {"engine/render/ZC_WINDOW.cpp", "engine/sound/SoundLock.h", false, "above"},
        {"engine/graphics/ZC_FONT.cpp", "engine/scene/ZC_BASE.h", false, ""},
        {"engine/scene/ZC_BASE.h", "engine/graphics/ZS_QUAD.h", false, "above"},
        {"engine/gui/Widget.h", "game/shell/Game.h", false, "game/shell is above"},
        {"game/screens/Title.cpp", "game/shell/Game.h", false, ""},
        {"game/gameplay/Board.cpp", "game/screens/Title.h", false, "above"},
        {"engine/core/Random.cpp", "Random.h", false, ""},
        {"engine/core/Random.cpp", "tests/support/TestFiles.h", false, "test or tool code"},
        {"engine/core/Random.cpp", "tools/levels/LevelFile.h", false, "test or tool code"},
        {"engine/widgets/Button.cpp", "engine/core/Random.h", false, "not a folder"},
        {"engine/core/Random.cpp", "engine/widgets/Button.h", false, "no folder"},
        {"tests/engine/core/RandomTest.cpp", "engine/loop/Engine.h", false, ""},
        {"tests/engine/platform/PlatformEventsTest.cpp", "SDL.h", true, ""},
    };
    ExpectCases(cases);
}

// SDL, OpenGL and the POSIX headers belong to engine/platform, and OpenAL, Vorbis and Ogg to
// engine/sound. Being allowed one library gives no right to another: engine/platform may not
// include AL/alc.h. Standard headers such as thread pass in engine/core. Game code may include
// engine/render but not engine/platform, although that folder lies lower still, so here the order
// of folders alone does not decide.
TEST(IncludeRules, LibrariesStayInTheirFolders) {
    const std::vector<Case> cases = {
        {"engine/platform/PlatformWindow.cpp", "SDL.h", true, ""},
        {"engine/platform/PlatformImage.cpp", "SDL_image.h", true, ""},
        {"engine/platform/PlatformGlBackend.cpp", "epoxy/gl.h", true, ""},
        {"engine/platform/PlatformClock.cpp", "unistd.h", true, ""},
        {"engine/render/ZC_RENDER_DEVICE.cpp", "SDL.h", true, "engine/platform only"},
        {"engine/render/ZC_RENDER_DEVICE.cpp", "SDL2/SDL_video.h", true, "engine/platform only"},
        {"engine/render/ZC_RENDER_DEVICE.cpp", "epoxy/gl.h", true, "engine/platform only"},
        {"engine/render/ZC_RENDER_DEVICE.cpp", "GL/gl.h", true, "engine/platform only"},
        {"engine/resources/DirectoryListing.cpp", "dirent.h", true, "engine/platform only"},
        {"engine/core/ZS_THREAD.cpp", "pthread.h", true, "engine/platform only"},
        {"engine/core/ZS_THREAD.cpp", "sys/resource.h", true, "engine/platform only"},
        {"engine/sound/ZC_SOUND_STREAM.h", "AL/al.h", true, ""},
        {"engine/sound/ZC_SOUND_STREAM.cpp", "vorbis/vorbisfile.h", true, ""},
        {"engine/platform/PlatformClock.cpp", "AL/alc.h", true, "engine/sound only"},
        {"engine/graphics/G_PARTICLES.cpp", "ogg/ogg.h", true, "engine/sound only"},
        {"engine/resources/ZipArchive.cpp", "minizip/unzip.h", true, ""},
        {"engine/core/ZS_THREAD.cpp", "thread", true, ""},
        {"game/shell/Game.cpp", "SDL.h", true, "engine/platform only"},
        {"game/shell/Game.cpp", "AL/al.h", true, "engine/sound only"},
        {"game/shell/Game.cpp", "engine/platform/PlatformClock.h", false, "never includes"},
        {"game/shell/Game.cpp", "engine/render/ZC_WINDOW.h", false, ""},
    };
    ExpectCases(cases);
}

// Lines count from 1 and blank lines count too. The first include stays in its own folder and
// passes; the third line shows that blanks around the # do not hide a directive, and the fifth
// that a trailing comment does not either.
TEST(IncludeRules, SourceTextGivesTheLineOfEachBrokenInclude) {
    const std::string text =
        "#include \"engine/render/ZC_WINDOW.h\"\n"
        "\n"
        "  #  include <SDL.h>\n"
        "#include <string>\n"
        "#include \"engine/loop/Engine.h\"  // the loop\n";
    const auto violations = CheckSource("engine/render/ZC_WINDOW.cpp", text);
    // Stops the test on a wrong count, because the next lines index both entries.
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_EQ(violations[0].line, 3);
    EXPECT_EQ(violations[1].line, 5);
}

TEST(IncludeRules, TreeCheckFindsTheBadFileInSubFolders) {
    testkit::TempDir tree("includecheck");
    const auto write = [&](const std::string& relative, const std::string& text) {
        // An ofstream does not create folders, and a failed open would drop the text without a
        // word, so the parents come first.
        std::filesystem::create_directories((tree.path() / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // CheckTree reads it.
        std::ofstream(tree.path() / relative) << text;
    };
    write("engine/core/Good.h", "#include \"engine/math/Vector.h\"\n");
    write("engine/scene/deep/Bad.cpp", "#include <string>\n#include \"engine/gui/Widget.h\"\n");
    write("tests/engine/Any.cpp", "#include <SDL.h>\n");   // outside the rule
    write("engine/core/Notes.txt", "#include <SDL.h>\n");  // not a source
    std::ostringstream out;
    int files = 0;
    EXPECT_EQ(CheckTree(tree.path(), out, &files), 1);
    // Good.h and Bad.cpp count; the file under tests and the text file do not.
    EXPECT_EQ(files, 2);
    // rfind with position 0 can match at the very start only, so the output has to begin with the
    // path relative to the tree.
    EXPECT_EQ(out.str().rfind("engine/scene/deep/Bad.cpp:2: ", 0), 0u) << out.str();
}

}  // namespace
}  // namespace includecheck
