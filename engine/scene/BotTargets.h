#pragma once

#include <cstdint>

namespace ZAR {

struct ZS_TRANSFORM3;

// What the show and hide bots need of a widget: visibility and alpha of the widget and of
// all its descendants.
class BotWidget {
public:
    virtual void SetVisible(bool visible) = 0;
    virtual void SetAlphaRecursive(float alpha) = 0;

protected:
    ~BotWidget() = default;
};

// What the animation bot needs of a frame animation.
class BotAnimation {
public:
    // Playing, step +1, no start delay; frame 0 when the "reverese" flag is set, else the last.
    virtual void Restart() = 0;
    // Advances by the frame delta; 1 when the frame counter moved.
    virtual int32_t Update() = 0;
    virtual bool IsPlaying() const = 0;

protected:
    ~BotAnimation() = default;
};

// Finds what a bot description's "gui" ids name (a window answers from its widget tree).
// Each answers none for an unknown id or a widget of the wrong kind.
class BotTargets {
public:
    virtual ZS_TRANSFORM3* FindBotTransform(int32_t id) = 0;
    virtual BotAnimation* FindBotAnimation(int32_t id) = 0;
    virtual BotWidget* FindBotWidget(int32_t id) = 0;

protected:
    ~BotTargets() = default;
};

}  // namespace ZAR
