#include "tests/game/shell/ShellFixtures.h"

#include <fstream>
#include <sstream>

#include "engine/platform/PlatformClock.h"
#include "engine/loop/Engine.h"
#include "engine/resources/ZS_PATHS.h"
#include "game/shell/ZCPlayer.h"

namespace shell_testing {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path ShippedResources() {
    return fs::path(SOURCE_DIR) / "Resources";
}

fs::path ShellTestFiles() {
    return fs::path(SOURCE_DIR) / "tests" / "game" / "shell";
}

FakeWallClock::FakeWallClock(int64_t start) : now_(start) {
    ZAR::SetPlatformWallClockForTesting([this] { return now_; });
}

FakeWallClock::~FakeWallClock() {
    ZAR::SetPlatformWallClockForTesting({});
}

void RecordingPlayerDelegate::OnPlayerSelected(ZCPlayerManager*, ZCPlayer* profile) {
    calls.push_back("selected " + profile->GetNameUtf8());
}

void RecordingPlayerDelegate::OnPlayersLoaded(ZCPlayerManager*) {
    calls.push_back("loaded");
}

RepositoryScope::RepositoryScope(const fs::path& startFolder)
    : previousFolder_(fs::current_path()) {
    fs::current_path(startFolder);
    ZAR::ResetPathsForTesting();
    ZAR::GetPaths();
    previousRepository_ = ZAR::g_Repository;
    ZAR::g_Repository = &repository_;
}

RepositoryScope::~RepositoryScope() {
    repository_.CollectResourceGarbage();
    ZAR::g_Repository = previousRepository_;
    fs::current_path(previousFolder_);
    ZAR::ResetPathsForTesting();
}

}  // namespace shell_testing
