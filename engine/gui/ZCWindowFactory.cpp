/*
 * Keeps one process-wide table from type name to creator function, which registration fills and
 * creation searches, calling the creator it finds.
 */
#include "engine/gui/ZCWindowFactory.h"

#include <map>

#include "engine/gui/ZCWindow.h"
#include "engine/gui/ZCWindow_Confirm.h"

namespace ZAR {

namespace {

using CreatorTable = std::map<std::string, ZCWindowFactory::Creator>;

// Built on first use, which may come from another file's static initialisation.
CreatorTable& Table() {
    static CreatorTable table = {{ZCWindow_Confirm::kType, &ZCWindow_Confirm::Create}};
    return table;
}

}  // namespace

void ZCWindowFactory::Register(const std::string& type, Creator creator) {
    // A null creator is ignored and leaves an earlier entry in place, so Create can call whatever
    // it finds without checking it.
    if (creator) Table()[type] = creator;
}

std::unique_ptr<ZCWindow> ZCWindowFactory::Create(const std::string& type) {
    const auto found = Table().find(type);
    return found == Table().end() ? nullptr : found->second();
}

bool ZCWindowFactory::IsRegistered(const std::string& type) {
    return Table().count(type) != 0;
}

void ZCWindowFactory::UnregisterForTesting(const std::string& type) {
    Table().erase(type);
}

}  // namespace ZAR
