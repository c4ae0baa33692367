#pragma once

#include <functional>
#include <string>

#include "engine/scene/ZCBot.h"

// Where command strings go: the game's command router. Until the game object installs its
// own, commands are dropped. Main thread only.
using GameCommandRouter = std::function<void(const std::string& command)>;
void SetGameCommandRouter(GameCommandRouter router);
void RouteGameCommand(const std::string& command);

// Sends a command string once its delay has passed, then ends; finished early (message 45)
// it sends the command at once and calls its completion. The command is sent once.
class gcBot_Message : public ZAR::ZCBot {
public:
    gcBot_Message(float delay, std::string command);
    void Start() override { Send(); }
    int32_t Update(float) override { return ZAR::kBotFinished; }
    void Finish() override;

    std::string command;

private:
    void Send();
    bool sent_ = false;
};
