#pragma once

#include "engine/math/Transform.h"
#include "engine/math/Vector.h"
#include "engine/scene/ZCBot.h"

namespace ZAR {

class ZCPropertyMap;

// A point "x y z" of a bot description: (0, 0, 0) without the key; a text of fewer than three
// numbers keeps (0, 0, 0) and is reported on stderr.
ZS_VECTOR3 BotDescriptionPoint(const ZCPropertyMap& description, const char* key);

// Moves a transform's x and y from begin to end over its time; z is left alone.
class ZCBot_Move : public ZCBot {
public:
    // Puts the target at the begin point.
    ZCBot_Move(ZS_TRANSFORM3* target, const ZS_VECTOR3& begin, const ZS_VECTOR3& end, float time,
               float delay);
    // From a bot description ("delay", "time", "position_begin", "position_end"); none
    // without a target.
    static ZCBot_Move* CreateFromProperties(const ZCPropertyMap& description,
                                            ZS_TRANSFORM3* target);

    int32_t Update(float delta) override;
    void Finish() override { elapsed = time; }

    ZS_VECTOR3 begin;
    ZS_VECTOR3 end;
    float time;
    float elapsed = 0.0f;
    ZS_TRANSFORM3* target;
};

}  // namespace ZAR
