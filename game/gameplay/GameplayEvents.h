#pragma once

#include <cstdint>

// The numbered events of the event hub that the board fires and listens to.
namespace GEGame {

enum Event : int32_t {
    kLevelStarted = 4,
    kGridEntered = 9,  // no payload
    kGridLeft = 10,
    kSelectionBeginning = 12,  // payload: cell, tool
    kSelectionBegun = 13,
    kSelectionChanging = 14,
    kSelectionChanged = 15,
    kSelectionResetting = 16,  // no payload
    kSelectionReset = 17,
    kCellOpened = 18,  // payload: cell
    kCellWrong = 19,
    kOpenDone = 20,  // payload: the command's cell list
    kOpenDoneWithErrors = 21,
    kOpenUndone = 22,
};

}  // namespace GEGame
