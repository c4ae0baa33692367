/*
 * Chains ZCBot_Move legs through bots_, each one started from the completion of the last. A
 * finished leg flips goalIsEnd and queues another from where the target stands. Update only checks
 * whether bots_ still holds a leg, so emptying it in Finish ends the loop.
 */
#include "engine/scene/ZCBot_MoveLoop.h"

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_Move.h"

namespace ZAR {

ZCBot_MoveLoop::ZCBot_MoveLoop(ZS_TRANSFORM3* target, const ZS_VECTOR3& begin,
                               const ZS_VECTOR3& end, float time, float delayStep, float delay)
    : ZCBot(delay), begin(begin), end(end), time(time), delayStep(delayStep), target(target) {}

ZCBot_MoveLoop* ZCBot_MoveLoop::CreateFromProperties(const ZCPropertyMap& description,
                                                     ZS_TRANSFORM3* target) {
    if (target == nullptr) return nullptr;
    return new ZCBot_MoveLoop(target, BotDescriptionPoint(description, "position_begin"),
                              BotDescriptionPoint(description, "position_end"),
                              description.GetFloat("time"), description.GetFloat("delay_step"),
                              description.GetFloat("delay"));
}

void ZCBot_MoveLoop::StartLeg(const ZS_VECTOR3& from, float legDelay) {
    // The leg copies its goal and time, so changes to begin, end or time apply from the next leg
    // on.
    auto* leg = new ZCBot_Move(target, from, goalIsEnd ? end : begin, time, legDelay);
    leg->userValue = this;
    leg->completion = &ZCBot_MoveLoop::OnLegFinished;
    bots_.Add(leg);
}

void ZCBot_MoveLoop::Start() {
    goalIsEnd = true;
    StartLeg(begin, 0.0f);
}

void ZCBot_MoveLoop::OnLegFinished(void* loop) {
    auto* self = static_cast<ZCBot_MoveLoop*>(loop);
    self->goalIsEnd = !self->goalIsEnd;
    ZS_VECTOR3 here;
    if (self->target != nullptr)
        here = {self->target->posX, self->target->posY, self->target->posZ};
    // Added while the finished leg is still in bots_, so Update does not find it empty between
    // legs.
    self->StartLeg(here, self->delayStep);
    // Runs last, so a Finish called from the completion also removes the leg just added.
    self->CallCompletion();
}

int32_t ZCBot_MoveLoop::Update(float) {
    return bots_.IsEmpty() ? kBotFinished : kBotRunning;
}

void ZCBot_MoveLoop::Finish() {
    bots_.DeleteAll();
    // Finished while still waiting for its start: the next update reports it finished.
    SkipDelay();
}

}  // namespace ZAR
