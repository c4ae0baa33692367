/*
 * Starts the desktop's opener as a separate process, with spawn settings that are built first and
 * destroyed on each way out once they exist.
 */
#include "engine/platform/PlatformDocument.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace ZAR {

bool PlatformOpenDocument(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // Detached: its own session, nothing to read from ours.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A new session keeps signals from our terminal, such as Ctrl+C, away from the child.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char program[] = "xdg-open";
    // The argument array needs writable char pointers, hence the local copies.
    std::string argument = path;
    char* arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Zero means only that the process started, not that the document opened.
    return result == 0;
}

}  // namespace ZAR
