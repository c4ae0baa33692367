/*
 * Fades widgets in and out with a lerp bot that each bot puts into its own list and that passes
 * its value to ApplyAlpha. ZCBot updates this list before it calls Update, which takes an empty
 * list as the sign that the fade is over and then calls the completion. Finish ends a running fade
 * first and writes the final state after it.
 */
#include "engine/scene/ZCBot_GuiShow.h"

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_LerpTick.h"

namespace ZAR {

namespace {

void ApplyAlpha(void* widget, const float* alpha) {
    static_cast<BotWidget*>(widget)->SetAlphaRecursive(*alpha);
}

void AddFade(ZC_BOT_LIST& bots, BotWidget* widget, float time, float from, float to) {
    // The fade gets no delay of its own, since the owning bot has already waited.
    bots.Add(new ZCBot_LerpTick<float>(time, from, to, 0.0f, widget, &ApplyAlpha));
}

// A running fade lands on its end value instead of going on after the bot was finished.
void FinishFade(ZCBot& bot) {
    // Until the bot has started, its list holds the delay timer and no fade, so the message is
    // held back.
    if (bot.IsStarted()) bot.bots().Broadcast(kMsgFinishNow, 0.0f, 0.0f, 0.0f, nullptr, 0);
}

}  // namespace

ZCBot_GuiShow::ZCBot_GuiShow(float time, float delay, BotWidget* widget)
    : ZCBot(delay), time(time), widget(widget) {
    if (widget == nullptr) return;
    // Hidden from construction on, so the widget does not show while the delay runs.
    widget->SetVisible(false);
    widget->SetAlphaRecursive(0.0f);
}

ZCBot_GuiShow* ZCBot_GuiShow::CreateFromProperties(const ZCPropertyMap& description,
                                                   BotWidget* widget) {
    if (widget == nullptr) return nullptr;
    return new ZCBot_GuiShow(description.GetFloat("time"), description.GetFloat("delay"), widget);
}

void ZCBot_GuiShow::Start() {
    if (widget == nullptr) return;
    widget->SetVisible(true);
    // Set again because the alpha may have been changed during the delay.
    widget->SetAlphaRecursive(0.0f);
    AddFade(bots_, widget, time, 0.0f, 1.0f);
}

int32_t ZCBot_GuiShow::Update(float) {
    // Other bots placed in the list also hold back the completion.
    if (!bots_.IsEmpty()) return kBotRunning;
    CallCompletion();
    return kBotFinished;
}

void ZCBot_GuiShow::Finish() {
    FinishFade(*this);
    if (widget == nullptr) return;
    widget->SetVisible(true);
    widget->SetAlphaRecursive(1.0f);
}

ZCBot_GuiHide::ZCBot_GuiHide(float time, float delay, BotWidget* widget)
    : ZCBot(delay), time(time), widget(widget) {}

ZCBot_GuiHide* ZCBot_GuiHide::CreateFromProperties(const ZCPropertyMap& description,
                                                   BotWidget* widget) {
    if (widget == nullptr) return nullptr;
    return new ZCBot_GuiHide(description.GetFloat("time"), description.GetFloat("delay"), widget);
}

void ZCBot_GuiHide::Start() {
    if (widget == nullptr) return;
    // No fade is added here, so Update has only the rest of the list to wait for.
    if (time <= 0.0f) {
        widget->SetAlphaRecursive(0.0f);
        widget->SetVisible(false);
        return;
    }
    widget->SetAlphaRecursive(1.0f);
    AddFade(bots_, widget, time, 1.0f, 0.0f);
}

int32_t ZCBot_GuiHide::Update(float) {
    if (!bots_.IsEmpty()) return kBotRunning;
    // Cleared only after the fade, which could not be seen on a hidden widget.
    if (widget != nullptr) widget->SetVisible(false);
    CallCompletion();
    return kBotFinished;
}

void ZCBot_GuiHide::Finish() {
    // Must come before the writes below, so that the last alpha written is the one set here.
    FinishFade(*this);
    if (widget == nullptr) return;
    widget->SetAlphaRecursive(0.0f);
    widget->SetVisible(false);
}

}  // namespace ZAR
