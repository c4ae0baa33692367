#pragma once

#include "engine/scene/BotTargets.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

class ZCPropertyMap;

// Fades a widget and its children in: hidden when built, visible from the start, alpha
// from 0 to 1 over its time.
class ZCBot_GuiShow : public ZCBot {
public:
    ZCBot_GuiShow(float time, float delay, BotWidget* widget);
    // From a bot description ("delay", "time"); none without a widget.
    static ZCBot_GuiShow* CreateFromProperties(const ZCPropertyMap& description, BotWidget* widget);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    BotWidget* widget;
};

// Fades a widget and its children out and hides them.
class ZCBot_GuiHide : public ZCBot {
public:
    ZCBot_GuiHide(float time, float delay, BotWidget* widget);
    static ZCBot_GuiHide* CreateFromProperties(const ZCPropertyMap& description, BotWidget* widget);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    BotWidget* widget;
};

}  // namespace ZAR
