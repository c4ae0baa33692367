#pragma once

#include <string_view>

namespace ZAR {

// Bad description data that the reader skips, keeping its value: one line on stderr,
// `file: element "attribute": problem`, without the file where the reader does not know it.
void WarnDescription(std::string_view element, std::string_view attribute, std::string_view problem,
                     std::string_view file = {});

}  // namespace ZAR
