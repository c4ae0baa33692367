#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace ZAR {

class ZCPropertyMap;
class ZCProperty;

using PropertyChangeCallback = void (*)(ZCPropertyMap* owner, ZCProperty* value);

// One value kept in every form at once. Every setter rewrites all five forms; all but the
// boolean one tell the owner through the change callback.
class ZCProperty {
public:
    void SetBool(bool value);
    void SetInt(int32_t value);
    void SetUnsigned(uint32_t value);
    void SetFloat(float value);
    void SetString(const std::string& text);

    int32_t AsInt() const { return int_; }
    uint32_t AsUnsigned() const { return unsigned_; }
    float AsFloat() const { return float_; }
    bool AsBool() const { return int_ != 0; }
    const std::string& AsString() const { return text_; }
    const ZS_VECTOR2& AsVector() const { return pair_; }

    ZCPropertyMap* owner = nullptr;
    PropertyChangeCallback changeCallback = nullptr;

private:
    void Changed();

    int32_t int_ = 0;
    uint32_t unsigned_ = 0;
    float float_ = 0.0f;
    std::string text_;
    ZS_VECTOR2 pair_;
};

}  // namespace ZAR
