#pragma once

#include <string>

namespace ZAR {

// Four floats in the order written; their meaning is the user's.
struct ZS_RECTf {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    void Parse(const std::string& text);
};

}  // namespace ZAR
