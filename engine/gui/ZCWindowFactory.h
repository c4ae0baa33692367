#pragma once

#include <memory>
#include <string>

namespace ZAR {

class ZCWindow;

// The window classes by type name ("_type", compared exactly). The engine's own entry, the
// confirmation, is part of the table from its first use, so it survives any linking; the game
// registers its classes during static initialisation, and a later registration under a name
// replaces the earlier.
class ZCWindowFactory {
public:
    using Creator = std::unique_ptr<ZCWindow> (*)();

    static void Register(const std::string& type, Creator creator);
    // A new window of the registered class; none for an unregistered name.
    static std::unique_ptr<ZCWindow> Create(const std::string& type);
    static bool IsRegistered(const std::string& type);
    static void UnregisterForTesting(const std::string& type);
};

}  // namespace ZAR
