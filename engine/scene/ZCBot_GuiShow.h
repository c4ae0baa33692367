#pragma once

#include "engine/scene/ZCBot.h"
#include "engine/scene/ZIBotTargets.h"

namespace ZAR {

class ZCPropertyMap;

// Fades a widget and its children in: hidden when built, visible from the start, alpha
// from 0 to 1 over its time.
class ZCBot_GuiShow : public ZCBot {
public:
    ZCBot_GuiShow(float time, float delay, ZIBotWidget* widget);
    // From a bot description ("delay", "time"); none without a widget.
    static ZCBot_GuiShow* CreateFromProperties(const ZCPropertyMap& description,
                                               ZIBotWidget* widget);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    ZIBotWidget* widget;
};

// Fades a widget and its children out and hides them.
class ZCBot_GuiHide : public ZCBot {
public:
    ZCBot_GuiHide(float time, float delay, ZIBotWidget* widget);
    static ZCBot_GuiHide* CreateFromProperties(const ZCPropertyMap& description,
                                               ZIBotWidget* widget);

    void Start() override;
    int32_t Update(float delta) override;
    void Finish() override;

    float time;
    ZIBotWidget* widget;
};

}  // namespace ZAR
