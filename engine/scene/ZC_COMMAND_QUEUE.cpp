/*
 * Keeps an undo history: a command enters after its Execute succeeds and leaves through UndoLast
 * or Clear.
 */
#include "engine/scene/ZC_COMMAND_QUEUE.h"

namespace ZAR {

bool ZC_COMMAND_QUEUE::Push(ZICommandBase* command) {
    if (command == nullptr) return false;
    // Owned from here on, so a command that refuses or throws is freed as well. The caller must
    // not use the pointer after a false result.
    std::unique_ptr<ZICommandBase> owned(command);
    if (!owned->Execute()) return false;
    commands_.push_back(std::move(owned));
    if (observer_ != nullptr) observer_->OnCommandPushed(command);
    return true;
}

bool ZC_COMMAND_QUEUE::UndoLast() {
    for (auto it = commands_.end(); it != commands_.begin();) {
        --it;
        if (!(*it)->IsComplete()) continue;
        // Unlinked before it is undone, so that the undo cannot reach it through the queue.
        std::unique_ptr<ZICommandBase> command = std::move(*it);
        commands_.erase(it);
        command->Undo();
        if (observer_ != nullptr) observer_->OnCommandUndone(Last());
        return true;
    }
    return false;
}

void ZC_COMMAND_QUEUE::Clear() {
    std::list<std::unique_ptr<ZICommandBase>> doomed;
    // Emptied first, so that a command's destructor that looks at the queue finds nothing in it.
    doomed.swap(commands_);
}

}  // namespace ZAR
