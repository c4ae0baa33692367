/*
 * Each update places the target's x and y for the elapsed share of the time and calls the
 * completion at the end. Finish only sets elapsed to the full time, so the end position and the
 * completion come with the next update.
 */
#include "engine/scene/ZCBot_Move.h"

#include "engine/core/ZCPropertyMap.h"
#include "engine/math/Curves.h"

namespace ZAR {

ZS_VECTOR3 BotDescriptionPoint(const ZCPropertyMap& description, const char* key) {
    ZS_VECTOR3 point;
    // Looked up first, so an absent key gives the default point without a report.
    if (!description.Find(key)) return point;
    const std::string text = description.GetString(key);
    if (!DescriptionNumbers(text, 3, "bot", key).empty()) point.Parse(text);
    return point;
}

ZCBot_Move::ZCBot_Move(ZS_TRANSFORM3* target, const ZS_VECTOR3& begin, const ZS_VECTOR3& end,
                       float time, float delay)
    : ZCBot(delay), begin(begin), end(end), time(time), target(target) {
    // Done at construction, so the target is already at begin while a delay runs.
    if (target != nullptr) {
        target->posX = begin.x;
        target->posY = begin.y;
    }
}

ZCBot_Move* ZCBot_Move::CreateFromProperties(const ZCPropertyMap& description,
                                             ZS_TRANSFORM3* target) {
    if (target == nullptr) return nullptr;
    return new ZCBot_Move(target, BotDescriptionPoint(description, "position_begin"),
                          BotDescriptionPoint(description, "position_end"),
                          description.GetFloat("time"), description.GetFloat("delay"));
}

int32_t ZCBot_Move::Update(float delta) {
    elapsed += delta;
    // A time of 0 (or none given) is the end at once.
    const float t = time > 0.0f ? elapsed / time : 1.0f;
    // With time 2, an elapsed 0.5 gives t 0.25 and keeps running; 2.1 gives 1.05 and finishes.
    if (target != nullptr) {
        target->posX = ClampedMix(begin.x, end.x, t);
        target->posY = ClampedMix(begin.y, end.y, t);
    }
    if (elapsed < time) return kBotRunning;
    CallCompletion();
    return kBotFinished;
}

}  // namespace ZAR
