#pragma once

#include <cstdint>

#include "engine/scene/ZICommandBase.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcElement.h"

namespace ZAR {
class gBroadcaster;
}

// The undoable command that opens a list of cells one after another with a tool. Each cell
// reports when it opens (events 18 and 19); the last report ends the command (20 or 21);
// undo closes the cells again (22). The cells are not owned.
class gcCommand_Open : public ZAR::ZICommandBase {
public:
    gcCommand_Open(float delayStep, const CellList& cells, GEElement::Type tool,
                   ZAR::gBroadcaster& hub);

    // Schedules every cell that accepts, the k-th accepted one k delay steps from now; false
    // when none did.
    bool Execute() override;
    void Undo() override;
    bool IsComplete() override { return reported == cells.size(); }

    void OnCellOpened(gcElement* cell, bool correct);
    static void ReportCellOpened(gcCommand_Open* command, gcElement* cell, uint8_t correct);

    CellList cells;
    GEElement::Type tool;
    float delayStep;
    bool allCorrect = true;
    size_t reported = 0;

private:
    ZAR::gBroadcaster& hub_;
};
