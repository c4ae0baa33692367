#pragma once

#include <cstdint>

// The numbered events of the event hub that the level and the windows over it fire and hear.
namespace GEGame {

enum Event : int32_t {
    kLevelStarted = 4,  // no payload
    kLevelEnded = 5,
    kLevelCompleted = 6,  // a won level, before its finish window
    kPaused = 7,          // queued
    kResumed = 8,         // queued
    kGridEntered = 9,
    kGridLeft = 10,
    kPurchase = 11,            // payload: the item's name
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
    kHintStarted = 23,  // no payload
    kHintApplied = 24,  // queued
    kShopOpening = 25,  // the shop begins to show
    kShopOpened = 26,   // queued: the shop is shown
    kShopClosed = 27,   // queued: the shop closed during a level
};

}  // namespace GEGame
