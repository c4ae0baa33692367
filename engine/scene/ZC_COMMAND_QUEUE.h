#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "engine/scene/ZICommandBase.h"

namespace ZAR {

// Told of each kept command and of each undo.
class CommandQueueObserver {
public:
    virtual ~CommandQueueObserver() = default;
    virtual void OnCommandPushed(ZICommandBase* command) = 0;
    // last: the newest command left in the queue, none when it is empty.
    virtual void OnCommandUndone(ZICommandBase* last) = 0;
};

// The commands that ran, oldest first; the queue owns them.
class ZC_COMMAND_QUEUE {
public:
    ZC_COMMAND_QUEUE() = default;
    ZC_COMMAND_QUEUE(const ZC_COMMAND_QUEUE&) = delete;
    ZC_COMMAND_QUEUE& operator=(const ZC_COMMAND_QUEUE&) = delete;

    // Runs the command and keeps it when it ran; a command that did nothing is deleted.
    bool Push(ZICommandBase* command);
    // Undoes and deletes the newest complete command; running newer ones stay.
    bool UndoLast();
    void Clear();

    size_t Count() const { return commands_.size(); }
    ZICommandBase* Last() const { return commands_.empty() ? nullptr : commands_.back().get(); }
    void SetObserver(CommandQueueObserver* observer) { observer_ = observer; }

private:
    std::list<std::unique_ptr<ZICommandBase>> commands_;
    CommandQueueObserver* observer_ = nullptr;
};

}  // namespace ZAR
