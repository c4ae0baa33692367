/*
 * Checks how ZS_PATHS sets up its folders and how LoadResource fills a ZS_RESOURCE from a folder
 * or an archive. GetPaths builds its object on first use, creates the Resources folder if needed,
 * raises a notice when it does and makes that folder the working directory. The path tests
 * therefore depend on the process's current directory and on global callback slots, which are put
 * back afterwards. The loading tests skip the repository: they fill in container, entry and
 * password by hand and look at the result code and bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/resources/ZS_RESOURCE.h"
#include "tests/support/Archives.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace testkit;
using namespace ZAR;

// At namespace scope because the callback is a plain function without a context of its own.
int g_notices = 0;
intptr_t CountNotice(intptr_t) {
    return ++g_notices;
}

// Installs a counting record in slot 1 for the test's lifetime.
class NoticeCounter {
public:
    NoticeCounter() {
        g_notices = 0;
        g_EngineCallbacks.slots[kSlotResourcesNotice] = CreateCallback(CountNotice);
    }
    // Deletes the record and clears the slot, so that a later notice does not reach freed memory.
    ~NoticeCounter() {
        delete g_EngineCallbacks.slots[kSlotResourcesNotice];
        g_EngineCallbacks.slots[kSlotResourcesNotice] = nullptr;
    }
};

TEST(ZS_PATHS, CreatesTheResourcesFolderOnceAndMakesItCurrent) {
    // Declared first, so the counter is in place before GetPaths creates the folder and is removed
    // after the scope and the temporary folder have gone.
    NoticeCounter notices;
    testkit::TempDir temp("paths");
    testkit::PathsScope scope(temp.path());

    // Has to be read before GetPaths, which moves the working directory into Resources.
    const std::string start = fs::current_path().string();
    ZS_PATHS& paths = GetPaths();
    EXPECT_EQ(paths.root, start + "/");
    EXPECT_EQ(paths.resources, start + "/Resources/");
    EXPECT_EQ(paths.current, paths.resources);
    EXPECT_TRUE(paths.spare.empty());
    EXPECT_TRUE(fs::is_directory(temp.path() / "Resources"));
    EXPECT_EQ(fs::current_path(), fs::path(start) / "Resources");
    EXPECT_EQ(g_notices, 1);
    EXPECT_EQ(&GetPaths(), &paths) << "built once";
    EXPECT_EQ(g_notices, 1);

    // With the folder already there nothing is raised.
    fs::current_path(temp.path());
    ResetPathsForTesting();
    GetPaths();
    EXPECT_EQ(g_notices, 1);
    // No slash at the end here, unlike the root and resources fields.
    EXPECT_EQ(GetWorkingDirectory(), start + "/Resources");
}

class LoadResourceTest : public ::testing::Test {
protected:
    ResourceFolder folder_;

    // Carries a copy of the bytes, because the ZS_RESOURCE that owns them is destroyed when Load
    // returns.
    struct Loaded {
        int result;
        std::string text;
        uint32_t size;
        int32_t kind;
    };
    // An empty container means the resources folder itself; otherwise it names a subfolder, which
    // may be nested, or an archive.
    Loaded Load(const std::string& container, const std::string& entry,
                const std::string& password = "") {
        ZS_RESOURCE resource(entry);
        resource.containerName = container;
        resource.archivePassword = password;
        const int result = GetPaths().LoadResource(&resource);
        return {result, ToText(resource.bytes.get(), resource.size), resource.size, resource.kind};
    }
};

TEST_F(LoadResourceTest, FolderFilesGetACountedZeroByteAndZipEntriesDoNot) {
    folder_.Write("ten.txt", "0123456789");
    folder_.Write("data/en/ten.txt", "0123456789");
    WriteZip(folder_.Resources() / "pack.zip", {{"ten.txt", ToBytes("0123456789"), "", true}});

    const Loaded main = Load("", "ten.txt");
    EXPECT_EQ(main.result, 1);
    // Ten characters and the added zero byte. The size includes that byte, so a caller that wants
    // the file's own length has to subtract one; for an archive entry it must not.
    EXPECT_EQ(main.size, 11u);
    EXPECT_EQ(main.text, std::string("0123456789\0", 11));
    EXPECT_EQ(main.kind, kResourceBytes);
    EXPECT_EQ(Load("data/en", "ten.txt").size, 11u);

    const Loaded zipped = Load("pack.zip", "ten.txt");
    EXPECT_EQ(zipped.result, 1);
    EXPECT_EQ(zipped.size, 10u);
    EXPECT_EQ(zipped.text, "0123456789");
}

TEST_F(LoadResourceTest, UnpacksPackedFolderFilesOnly) {
    const Bytes noise = NoiseBytes(40000, 2);
    const Bytes packed = PackLzo(noise);
    folder_.Write("packed.bin", packed);
    WriteZip(folder_.Resources() / "pack.zip", {{"packed.bin", packed, "", true}});

    const Loaded fromFolder = Load("", "packed.bin");
    EXPECT_EQ(fromFolder.result, 1);
    // From a folder the block is unpacked, giving 40000 bytes and the added zero. From the archive
    // the same entry comes back still packed, header included.
    EXPECT_EQ(fromFolder.size, noise.size() + 1);
    EXPECT_EQ(fromFolder.text.substr(0, noise.size()), ToText(noise.data(), noise.size()));
    EXPECT_EQ(Load("pack.zip", "packed.bin").text, ToText(packed.data(), packed.size()));
}

TEST_F(LoadResourceTest, GivesTheFailureCodes) {
    Bytes truncated = PackLzo(NoiseBytes(3000, 4));
    // Half the file still holds the whole header, so opening succeeds and the unpacking fails:
    // -109 instead of -108.
    truncated.resize(truncated.size() / 2);
    folder_.Write("truncated.bin", truncated);
    folder_.Write("magic.bin", "zarlzo");
    folder_.Write("not-a-zip", "plain text");
    WriteZip(folder_.Resources() / "pack.zip",
             {{"secret", ToBytes("words"), "PlenquistByDovrant", true}});

    // The code tells where a load stopped: -108 when a folder file does not open, which covers a
    // missing file and a bad header, -109 when it opens but does not unpack, and -1 for a
    // container that cannot be used or an archive entry that is absent or locked without its
    // password.
    struct Case {
        const char* container;
        const char* entry;
        const char* password;
        int result;
    } cases[] = {
        {"missing", "a.xml", "", -1},   {"", "missing.xml", "", -108},
        {"", "magic.bin", "", -108},    {"", "truncated.bin", "", -109},
        {"not-a-zip", "a", "", -1},     {"pack.zip", "missing", "", -1},
        {"pack.zip", "secret", "", -1}, {"pack.zip", "secret", "PlenquistByDovrant", 1},
        {"pack.zip", "", "", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.container, c.entry, c.password).result, c.result)
            << c.container << " / " << c.entry;
    }
    EXPECT_EQ(GetPaths().LoadResource(nullptr), -1);
}

}  // namespace
