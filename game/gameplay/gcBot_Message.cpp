/*
 * Hands command strings to one process-wide router, at most once per message object, whether it
 * starts normally or is finished early.
 */
#include "game/gameplay/gcBot_Message.h"

namespace {

GameCommandRouter& Router() {
    static GameCommandRouter router;
    return router;
}

}  // namespace

void SetGameCommandRouter(GameCommandRouter router) {
    Router() = std::move(router);
}

void RouteGameCommand(const std::string& command) {
    if (Router()) Router()(command);
}

gcBot_Message::gcBot_Message(float delay, std::string command)
    : ZCBot(delay), command(std::move(command)) {}

void gcBot_Message::Send() {
    if (sent_) return;
    // Set before routing, so a command that leads back here cannot send twice.
    sent_ = true;
    RouteGameCommand(command);
}

void gcBot_Message::Finish() {
    Send();
    CallCompletion();
}
