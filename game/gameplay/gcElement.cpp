/*
 * Takes a cell from a scheduled opening to its report. OpenWithDelay stores the command and the
 * callback and queues a tick, Update runs the queue, and the tick calls Open, which marks the
 * cell, starts the animation of its type and calls back. The queue doubles as the busy state, so
 * no second opening can overwrite a pending one.
 */
#include "game/gameplay/gcElement.h"

#include "engine/scene/ZCBot_Tick.h"
#include "game/gameplay/gcGridSettings.h"

namespace {

void OpenCell(void* cell) {
    static_cast<gcElement*>(cell)->Open();
}

// A copy of the template placed on the cell's transform.
template <class Sprite>
void CopyOnto(Sprite& target, const Sprite* source, ZAR::ZS_TRANSFORM3& cellTransform) {
    if (source) target = *source;
    // Linked after the copy, so the cell is the parent whatever the template brought along.
    target.transform->parent = &cellTransform;
}

}  // namespace

GEElement::Type TypeFromToolName(const std::string& name) {
    // Any name other than "cross" gives Square, an empty one included.
    return name == "cross" ? GEElement::Cross : GEElement::Square;
}

gcElement::gcElement(GEElement::Type type, int32_t row, int32_t column)
    : column(column), row(row), type(type) {}

void gcElement::LoadSkin(const gcGridSettings& settings) {
    CopyOnto(squareAnimation, settings.FindAnimation("square"), transform);
    CopyOnto(crossAnimation, settings.FindAnimation("cross"), transform);
    CopyOnto(fillSelectionSprite, &settings.fillSelectionSprite, transform);
    CopyOnto(crossSelectionSprite, &settings.crossSelectionSprite, transform);
}

void gcElement::ReleaseSkin() {
    squareAnimation.ReleaseTexture();
    crossAnimation.ReleaseTexture();
    fillSelectionSprite.ReleaseTexture();
    crossSelectionSprite.ReleaseTexture();
    effectAnimation.ReleaseTexture();
}

bool gcElement::OpenWithDelay(GEElement::Type tool, float delay, gcCommand_Open* command,
                              CellOpenReport function) {
    if (opened || IsBusy()) return false;
    pendingCommand = command;
    pendingFunction = function;
    auto* tick = new ZAR::ZCBot_Tick(delay, 0.0f);
    tick->userValue = this;
    tick->completion = &OpenCell;
    botQueue.Add(tick);
    // Judged by the tool used, while Open reveals by the true type: a Square tool on a Cross cell
    // plays the cross and reports 0.
    correct = tool == type;
    return true;
}

void gcElement::Open() {
    // Set before the report, so the callback already finds the cell opened.
    opened = true;
    if (type == GEElement::Square) squareAnimation.Restart();
    if (type == GEElement::Cross) crossAnimation.Restart();
    if (pendingFunction) pendingFunction(pendingCommand, this, correct ? 1 : 0);
}

void gcElement::PlayEffect(const ZAR::G_ANIMATION& animation) {
    effectAnimation = animation;
    effectAnimation.transform->parent = &transform;
    effectAnimation.Restart();
}

void gcElement::Update() {
    botQueue.Update();
    squareAnimation.Update();
    crossAnimation.Update();
    effectAnimation.Update();
}
