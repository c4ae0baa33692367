#pragma once

#include <string>

namespace ZAR {

// The project's one UTF-8 codec. Invalid or truncated sequences become U+FFFD.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

}  // namespace ZAR
