// Documents of the start-up folder are opened only when their path stays inside it and names
// a file; the opener is a recorder here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/StartupDocument.h"
#include "engine/resources/ZS_PATHS.h"
#include "tests/support/ResourceFolder.h"

namespace {

// Replaces the document opener for as long as it lives and notes each path passed to it. The
// installed function holds `this`, so the object must stay where it was built; the destructor
// takes the function out before the members go.
struct RecordingOpener {
    RecordingOpener() {
        ZAR::SetDocumentOpenerForTesting([this](const std::string& path) {
            opened.push_back(path);
            return result;
        });
    }
    ~RecordingOpener() { ZAR::SetDocumentOpenerForTesting({}); }
    std::vector<std::string> opened;
    // What the opener reports back; false plays a handler that fails to start.
    bool result = true;
};

TEST(StartupDocument, OnlyFilesInsideTheStartupFolderAreOpened) {
    testkit::ResourceFolder folder;  // its root is the start-up folder
    testkit::WriteFile(folder.Root() / "readme.txt", "read me");
    testkit::WriteFile(folder.Root() / "docs/manual.html", "<html/>");
    // This file exists, so refusing it below is due to its place and not to its absence.
    testkit::WriteFile(folder.Root().parent_path() / "outside.txt", "not ours");
    // Used as a prefix without adding a slash, so it has to end in one.
    const std::string root = ZAR::GetPaths().root;
    RecordingOpener opener;

    struct Case {
        std::string relative;
        std::string opened;  // empty: refused
    };
    // The opener gets the full path with the dots resolved and backslashes turned into slashes.
    // Leading out of the folder, an absolute path, a missing file and a folder are each refused.
    for (const Case& c : std::vector<Case>{
             {"readme.txt", root + "readme.txt"},
             {"docs\\manual.html", root + "docs/manual.html"},
             {"docs/../readme.txt", root + "readme.txt"},
             {"../outside.txt", ""},
             {"docs/../../outside.txt", ""},
             {(folder.Root() / "readme.txt").string(), ""},  // absolute
             {"missing.txt", ""},
             {"docs", ""},  // a folder
         }) {
        opener.opened.clear();
        testing::internal::CaptureStderr();
        const bool result = ZAR::OpenStartupDocument(c.relative);
        const std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, !c.opened.empty()) << c.relative;
        // A refused path must not reach the opener, and the message on the error stream quotes it
        // as given. A path that is opened leaves that stream empty.
        if (c.opened.empty()) {
            EXPECT_TRUE(opener.opened.empty()) << c.relative;
            EXPECT_NE(complaint.find("\"" + c.relative + "\" not opened"), std::string::npos)
                << c.relative << ": " << complaint;
        } else {
            EXPECT_EQ(opener.opened, std::vector<std::string>{c.opened}) << c.relative;
            EXPECT_EQ(complaint, "") << c.relative;
        }
    }

    // A handler that cannot be started is said so.
    opener.result = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ZAR::OpenStartupDocument("readme.txt"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be started"),
              std::string::npos);
}

}  // namespace
