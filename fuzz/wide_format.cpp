// Any bytes as a format text of the wide formatter (UTF-8 after the first byte, which picks
// the kinds of four typed arguments), into buffers of several sizes. The result must agree
// with the text written and never pass the capacity.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "engine/text/WideFormat.h"

namespace {

std::vector<ZAR::FormatArg> Arguments(uint8_t kinds) {
    std::vector<ZAR::FormatArg> args;
    for (int k = 0; k < 4; ++k) {
        switch ((kinds >> (2 * k)) & 3) {
            case 0: args.emplace_back(-2147483647 - 1); break;
            case 1: args.emplace_back(k % 2 ? 1e308 : -0.125); break;
            case 2: args.emplace_back(std::wstring(L"%s%d\u0416")); break;
            default: args.emplace_back(k % 2 ? NAN : INFINITY); break;
        }
    }
    return args;
}

void Check(const std::wstring& format, const std::vector<ZAR::FormatArg>& args,
           size_t capacity) {
    static wchar_t buffer[1024];
    const int n = ZAR::FormatWideV(buffer, capacity, format.c_str(), args.data(), args.size());
    const size_t length = std::wcslen(buffer);
    if (length >= capacity) std::abort();
    if (n > 0 && static_cast<size_t>(n) != length) std::abort();
    if (n < -1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    const std::wstring format =
        ZAR::Utf8ToWide(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::vector<ZAR::FormatArg> args = Arguments(data[0]);
    for (size_t capacity : {1024, 601, 16, 1}) Check(format, args, capacity);
    return 0;
}
