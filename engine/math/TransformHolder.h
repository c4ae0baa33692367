#pragma once

#include <memory>

#include "engine/math/Transform.h"

namespace ZAR {

// The transform an object draws with: either borrowed (someone else's, never deleted here) or
// a transform of its own. Each call gives the pointer the object should use from then on.
class TransformHolder {
public:
    // A fresh transform of its own.
    ZS_TRANSFORM3* Own() {
        owned_ = std::make_unique<ZS_TRANSFORM3>();
        return owned_.get();
    }
    // Borrows `wanted`, or owns a fresh transform when there is none. Asking again for the
    // transform in use keeps it as it is.
    ZS_TRANSFORM3* Use(ZS_TRANSFORM3* current, ZS_TRANSFORM3* wanted) {
        if (wanted && wanted == current) return current;
        owned_.reset();
        return wanted ? wanted : Own();
    }
    // What a copy of another object uses: a copy of its own transform, or the same borrowed one.
    ZS_TRANSFORM3* CopyOf(const TransformHolder& other, ZS_TRANSFORM3* otherCurrent) {
        if (!other.owned_) {
            owned_.reset();
            return otherCurrent;
        }
        owned_ = std::make_unique<ZS_TRANSFORM3>(*other.owned_);
        return owned_.get();
    }
    bool Owns() const { return owned_ != nullptr; }

private:
    std::unique_ptr<ZS_TRANSFORM3> owned_;
};

}  // namespace ZAR
