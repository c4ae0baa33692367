/*
 * Builds one heap-allocated scene behind a function-local static, so later calls skip the setup.
 */
#include "tests/support/ProcessScene.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "tests/support/EngineScopes.h"

namespace testkit {

RecordingScene& ProcessScene() {
    static RecordingScene* scene = [] {
        auto* made = new RecordingScene;
        made->resources.LeaveCurrentFolder();
        static FatalLoadErrorsThrow fatal;
        static FrameDeltaScope delta(1.0f / 30.0f);
        // The handler reads scene at exit, once it is assigned; the error_code keeps a failed
        // removal from throwing.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scene->resources.Root(), ignored);
        });
        return made;
    }();
    return *scene;
}

}  // namespace testkit
