/*
 * In-memory widgets and animations for testing bots without a real window. A test fills the two
 * maps by id, hands the object over as BotTargets and then reads the recorded fields. Lookups
 * return pointers into the maps, which std::map keeps valid while other entries come and go.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/math/Transform.h"
#include "engine/scene/BotTargets.h"

namespace testkit {

// A widget that keeps what the fade bots set.
class FakeWidget : public ZAR::BotWidget {
public:
    void SetVisible(bool value) override { visible = value; }
    void SetAlphaRecursive(float value) override {
        alpha = value;
        // Keeps each value in order, so a test can check the course of a fade and not just its
        // end.
        alphas.push_back(value);
    }

    ZAR::ZS_TRANSFORM3 transform;
    bool visible = true;
    float alpha = 1.0f;
    std::vector<float> alphas;
};

// An animation that plays `length` updates after a restart and then stops.
class FakeAnimation : public ZAR::BotAnimation {
public:
    void Restart() override {
        playing = true;
        ++restarts;
        // Starts at 0 when the flag is set, else at the last frame (3 of 4). Update does not move
        // it.
        frame = reverese ? 0 : frameCount - 1;
        updates = 0;
    }
    int32_t Update() override {
        if (!playing) return 0;
        // The update that reaches the length still returns 1: with length 3, three calls return 1,
        // the third clears playing, and later calls return 0 until Restart.
        if (++updates >= length) playing = false;
        return 1;
    }
    bool IsPlaying() const override { return playing; }

    bool reverese = true;
    bool playing = false;
    int frameCount = 4;
    int frame = -1;
    int length = 3;
    int updates = 0;
    int restarts = 0;
};

// Widgets and animations by id, as a window finds them.
class FakeBotTargets : public ZAR::BotTargets {
public:
    ZAR::ZS_TRANSFORM3* FindBotTransform(int32_t id) override {
        auto found = widgets.find(id);
        return found == widgets.end() ? nullptr : &found->second.transform;
    }
    ZAR::BotAnimation* FindBotAnimation(int32_t id) override {
        auto found = animations.find(id);
        return found == animations.end() ? nullptr : &found->second;
    }
    ZAR::BotWidget* FindBotWidget(int32_t id) override {
        auto found = widgets.find(id);
        return found == widgets.end() ? nullptr : &found->second;
    }

    std::map<int32_t, FakeWidget> widgets;
    std::map<int32_t, FakeAnimation> animations;
};

}  // namespace testkit
