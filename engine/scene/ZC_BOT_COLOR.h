#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/scene/BotTween.h"

namespace ZAR {

// Packed ARGB words spread through an array of records, one word per record: the vertex
// colours of a mesh. ColorSpan::Of(vertices, 4, &ZS_VERTEX::color).
struct ColorSpan {
    unsigned char* first = nullptr;
    int32_t count = 0;
    size_t stride = sizeof(uint32_t);

    template <class Record>
    static ColorSpan Of(Record* records, int32_t count, uint32_t Record::*member) {
        if (records == nullptr || count <= 0) return {};
        return {reinterpret_cast<unsigned char*>(&(records->*member)), count, sizeof(Record)};
    }
    static ColorSpan Of(uint32_t* words, int32_t count) {
        if (words == nullptr || count <= 0) return {};
        return {reinterpret_cast<unsigned char*>(words), count, sizeof(uint32_t)};
    }

    bool IsEmpty() const { return first == nullptr || count <= 0; }
    uint32_t Get(int32_t index) const {
        uint32_t word;
        std::memcpy(&word, first + size_t(index) * stride, sizeof word);
        return word;
    }
    void SetAll(uint32_t word) const {
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(first + size_t(i) * stride, &word, sizeof word);
    }
};

// The colour tweens: from the colour found when the start is captured to an end colour,
// channel by channel.
class BotColorBase : public BotTween {
public:
    uint32_t endColor() const { return end_; }

protected:
    BotColorBase(float duration, uint32_t end, float delay);

    virtual bool HasTarget() const = 0;
    virtual uint32_t ReadColor() const = 0;
    virtual void WriteColor(uint32_t argb) = 0;

    int32_t Step(float delta) override;
    void FinishNow() override;
    void CaptureStart() override;
    // Constructors of the final classes capture a start without delay themselves.
    void CaptureIfNoDelay();

private:
    int32_t Finish();

    uint32_t end_;
    int32_t start_[4] = {};
    int32_t difference_[4] = {};
    float duration_;
    float remaining_;
    float elapsed_ = 0.0f;
};

// Tweens the colour of every vertex of a mesh; the start is the colour of vertex 0.
class ZC_BOT_COLOR : public BotColorBase {
public:
    ZC_BOT_COLOR(float duration, const ColorSpan& target, uint32_t end, float delay = 0.0f);
    static ZC_BOT_COLOR* Create(const ColorSpan& target, float duration, float delay, uint32_t end);

protected:
    bool HasTarget() const override { return !target_.IsEmpty(); }
    uint32_t ReadColor() const override { return target_.Get(0); }
    void WriteColor(uint32_t argb) override { target_.SetAll(argb); }

private:
    ColorSpan target_;
};

// Tweens one ARGB word.
class ZC_BOT_COLOR_ZS : public BotColorBase {
public:
    ZC_BOT_COLOR_ZS(float duration, uint32_t* target, uint32_t end, float delay = 0.0f);

protected:
    bool HasTarget() const override { return target_ != nullptr; }
    uint32_t ReadColor() const override { return *target_; }
    void WriteColor(uint32_t argb) override { *target_ = argb; }

private:
    uint32_t* target_;
};

}  // namespace ZAR
