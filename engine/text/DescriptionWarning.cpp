#include "engine/text/DescriptionWarning.h"

#include <cstdio>
#include <string>

namespace ZAR {

void WarnDescription(std::string_view element, std::string_view attribute, std::string_view problem,
                     std::string_view file) {
    std::string line;
    if (!file.empty()) line.append(file).append(": ");
    line.append(element.empty() ? "description" : element);
    line.append(" \"").append(attribute).append("\": ").append(problem);
    // Data may hold line breaks: the message stays one line.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace ZAR
