#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/shell/ZIPlayerManagerDelegate.h"
#include "tests/support/TestFiles.h"

namespace shell_testing {

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The project's own Resources folder and tests/game/shell.
std::filesystem::path ShippedResources();
std::filesystem::path ShellTestFiles();

// A wall clock that stands still until the test moves it, for the object's life.
class FakeWallClock {
public:
    explicit FakeWallClock(int64_t start);
    ~FakeWallClock();
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    void Set(int64_t seconds) { now_ = seconds; }
    void Advance(int64_t seconds) { now_ += seconds; }
    int64_t Now() const { return now_; }

private:
    int64_t now_;
};

// Writes down what the player manager tells its delegate: "selected <name>" and "loaded".
class RecordingPlayerDelegate : public ZIPlayerManagerDelegate {
public:
    void OnPlayerSelected(ZCPlayerManager* manager, ZCPlayer* profile) override;
    void OnPlayersLoaded(ZCPlayerManager* manager) override;

    std::vector<std::string> calls;
};

// A resource repository at g_Repository over a Resources folder, the current folder for the
// object's life (the previous folder and repository come back at the end).
class RepositoryScope {
public:
    explicit RepositoryScope(const std::filesystem::path& startFolder);
    ~RepositoryScope();
    RepositoryScope(const RepositoryScope&) = delete;
    RepositoryScope& operator=(const RepositoryScope&) = delete;

    int Mount(const std::string& folder) { return repository_.MountRepository(folder.c_str()); }
    ZAR::ZC_RESOURCE_REPOSITORY& Repository() { return repository_; }

private:
    std::filesystem::path previousFolder_;
    ZAR::ZC_RESOURCE_REPOSITORY repository_;
    ZAR::ZC_RESOURCE_REPOSITORY* previousRepository_ = nullptr;
};

}  // namespace shell_testing
