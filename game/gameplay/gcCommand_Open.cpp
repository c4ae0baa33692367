/*
 * Opens a batch of cells one after another and announces the results on the hub. Execute starts
 * the openings and keeps only the cells that accept; each one reports back through the static
 * callback, and the last report fires the closing event.
 */
#include "game/gameplay/gcCommand_Open.h"

#include <algorithm>

#include "engine/scene/gBroadcaster.h"
#include "game/gameplay/GameplayEvents.h"

gcCommand_Open::gcCommand_Open(float delayStep, const CellList& cells, GEElement::Type tool,
                               ZAR::gBroadcaster& hub)
    : ZICommandBase("open"), cells(cells), tool(tool), delayStep(delayStep), hub_(hub) {}

bool gcCommand_Open::Execute() {
    float delay = 0.0f;
    CellList refused;
    for (gcElement* cell : cells) {
        // Only accepted cells advance the delay: with a step of 0.1 and the second of three
        // refused, the others get 0 and 0.1.
        if (cell->OpenWithDelay(tool, delay, this, &gcCommand_Open::ReportCellOpened))
            delay += delayStep;
        else
            refused.push_back(cell);
    }
    // Removed after the loop, since erasing inside it would invalidate its iterators.
    for (gcElement* cell : refused) {
        const auto first = std::find(cells.begin(), cells.end(), cell);
        if (first != cells.end()) cells.erase(first);
    }
    return !cells.empty();
}

void gcCommand_Open::Undo() {
    // Every flag is cleared before the event, so listeners already see the cells closed.
    for (gcElement* cell : cells) cell->opened = false;
    hub_.FireElements(GEGame::kOpenUndone, &cells);
}

void gcCommand_Open::ReportCellOpened(gcCommand_Open* command, gcElement* cell, uint8_t correct) {
    if (command) command->OnCellOpened(cell, correct != 0);
}

void gcCommand_Open::OnCellOpened(gcElement* cell, bool correct) {
    if (!correct) allCorrect = false;
    hub_.FireElement(correct ? GEGame::kCellOpened : GEGame::kCellWrong, cell);
    ++reported;
    if (reported == cells.size())
        hub_.FireElements(allCorrect ? GEGame::kOpenDone : GEGame::kOpenDoneWithErrors, &cells);
}
