#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/text/WideFormat.h"

namespace ZAR {
class ZC_GUI_WLABEL;
}

// A label that shows numbers inside its own text: the text it has when first filled is kept
// as the format, and every fill writes the format with typed arguments (a conversion without
// its argument ends the text there), at most capacity - 1 characters.
class LabelFormat {
public:
    explicit LabelFormat(size_t capacity) : capacity_(capacity) {}

    // Nothing for no label.
    void Fill(ZAR::ZC_GUI_WLABEL* label, std::initializer_list<ZAR::FormatArg> args);
    const std::wstring& Format() const { return format_; }
    bool IsKept() const { return kept_; }

private:
    size_t capacity_;
    std::wstring format_;
    bool kept_ = false;
};
