/*
 * Converts whichever form is set into the others, so that readers only fetch a stored member. The
 * notifying setters call back last, when all the forms have been updated.
 */
#include "engine/core/ZCProperty.h"

#include <cmath>

#include "engine/math/Vector.h"
#include "engine/text/NumberText.h"

namespace ZAR {

void ZCProperty::Changed() {
    if (changeCallback) changeCallback(owner, this);
}

void ZCProperty::SetBool(bool value) {
    int_ = value ? 1 : 0;
    unsigned_ = value ? 1u : 0u;
    float_ = value ? 1.0f : 0.0f;
    text_.assign(1, value ? '1' : '0');
    pair_ = {};
}

void ZCProperty::SetInt(int32_t value) {
    int_ = value;
    unsigned_ = static_cast<uint32_t>(value);
    float_ = static_cast<float>(value);
    text_ = IntToString(value);
    pair_ = {};
    Changed();
}

void ZCProperty::SetUnsigned(uint32_t value) {
    int_ = static_cast<int32_t>(value);
    unsigned_ = value;
    float_ = static_cast<float>(value);
    text_ = UnsignedToString(value);
    pair_ = {};
    Changed();
}

// 3e9 gives int 2147483647 and unsigned 3000000000; -1.5 gives -1 and 4294967295. NaN and
// infinities give 0 in both integers, while the float keeps the value itself.
void ZCProperty::SetFloat(float value) {
    // Out-of-range floats saturate instead of invoking undefined conversions.
    const double truncated = std::isfinite(value) ? std::trunc(static_cast<double>(value)) : 0.0;
    const double clampedInt = std::fmax(-2147483648.0, std::fmin(2147483647.0, truncated));
    // The bound stays inside int64_t, so the cast is defined; narrowing to 32 bits then wraps
    // modulo 2^32 instead of saturating.
    const double clamped64 = std::fmax(-9.2e18, std::fmin(9.2e18, truncated));
    int_ = static_cast<int32_t>(clampedInt);
    unsigned_ = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(clamped64)));
    float_ = value;
    text_ = FloatToString(value);
    pair_ = {};
    Changed();
}

void ZCProperty::SetString(const std::string& text) {
    TryParseInt(text, int_);
    TryParseUnsigned(text, unsigned_);
    TryParseFloat(text, float_);
    text_ = text;
    // Cleared first so that nothing of the previous pair survives a text that Parse can't read.
    pair_ = {};
    pair_.Parse(text);
    Changed();
}

}  // namespace ZAR
