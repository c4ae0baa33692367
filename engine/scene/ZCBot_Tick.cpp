/*
 * Adds up time and completes at the limit; after Finish, that happens on the next update.
 */
#include "engine/scene/ZCBot_Tick.h"

namespace ZAR {

int32_t ZCBot_Tick::Update(float delta) {
    elapsed += delta;
    if (elapsed < time) return kBotRunning;
    CallCompletion();
    return kBotFinished;
}

}  // namespace ZAR
