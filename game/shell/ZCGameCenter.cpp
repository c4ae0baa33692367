/*
 * Holds the one shared service as a static inside Instance.
 */
#include "game/shell/ZCGameCenter.h"

ZCGameCenter& ZCGameCenter::Instance() {
    static ZCGameCenter service;
    return service;
}
