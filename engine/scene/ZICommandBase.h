#pragma once

#include <string>

namespace ZAR {

// An undoable command. A command may run over several frames; IsComplete says when its
// work is done.
class ZICommandBase {
public:
    ZICommandBase() = default;
    explicit ZICommandBase(std::string name) : name(std::move(name)) {}
    virtual ~ZICommandBase() = default;

    // False: the command did nothing and is not kept.
    virtual bool Execute() = 0;
    virtual void Undo() = 0;
    virtual bool IsComplete() = 0;

    std::string name;
};

}  // namespace ZAR
