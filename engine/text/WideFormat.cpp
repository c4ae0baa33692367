/*
 * Formats typed arguments into a fixed wide buffer supplied by the caller. FormatWideV walks the
 * format once, ReadSpec parses what follows a percent sign, and Writer bounds and terminates what
 * is written. FormatConversions parses with the same ReadSpec, so the letters it lists agree with
 * what the formatter consumes. Arguments are taken in order, and the index moves on only when a
 * conversion accepts its argument.
 */
#include "engine/text/WideFormat.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

namespace ZAR {

// A double loses its fraction and a text reads as 0. FormatWideV checks IsInt before calling, so
// from there the first case applies.
int32_t FormatArg::Int() const {
    if (auto* i = std::get_if<int32_t>(&value_)) return *i;
    if (auto* d = std::get_if<double>(&value_)) return static_cast<int32_t>(*d);
    return 0;
}

// Integers are widened, which is what lets "%f" take an integer argument; a text reads as 0.
double FormatArg::Double() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    if (auto* i = std::get_if<int32_t>(&value_)) return *i;
    return 0.0;
}

namespace {

// Keeps length_ at or below limit_ and a 0 at buffer_[length_], so the buffer is a terminated
// string after every call. The capacity must be at least 1, or capacity - 1 wraps round;
// FormatWideV checks this before it makes a Writer.
class Writer {
public:
    Writer(wchar_t* buffer, size_t capacity) : buffer_(buffer), limit_(capacity - 1) {
        buffer_[0] = 0;
    }
    bool Full() const { return length_ >= limit_; }
    // False when the character did not fit.
    bool Put(wchar_t c) {
        if (Full()) return false;
        buffer_[length_++] = c;
        buffer_[length_] = 0;
        return true;
    }
    // Text that does not fit leaves its beginning in the buffer and returns false.
    bool Put(const std::wstring& text) {
        for (wchar_t c : text)
            if (!Put(c)) return false;
        return true;
    }
    // The length must not exceed what has been written: this shortens the text and never extends
    // it.
    void Truncate(size_t length) {
        length_ = length;
        buffer_[length_] = 0;
    }
    size_t Length() const { return length_; }

private:
    wchar_t* buffer_;
    size_t limit_;
    size_t length_ = 0;
};

// Text already as wide as asked is returned whole, never cut. Zeros go between the sign and the
// digits: "-5" at width 4 gives "-005".
std::wstring Pad(std::wstring text, size_t width, wchar_t fill) {
    if (text.size() >= width) return text;
    const size_t padding = width - text.size();
    if (fill == L'0' && !text.empty() && text[0] == L'-')
        return L"-" + std::wstring(padding, L'0') + text.substr(1);
    return std::wstring(padding, fill) + text;
}

// Fields come from data: a width or precision past these limits is held at them, so no
// format can ask for a huge text or overflow while its digits are read.
constexpr size_t kMaxWidth = 256;
constexpr size_t kMaxPrecision = 64;

// Consumes all the digits even once the limit is reached, so the letter after them is still found.
// "9999" with limit 256 counts 9, 99, 256, 256. No digits gives 0.
size_t ReadCount(const wchar_t*& p, size_t limit) {
    size_t count = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        count = std::min(limit, count * 10 + static_cast<size_t>(*p - L'0'));
    return count;
}

// One conversion after its "%": an optional 0 flag, a width, a precision, an "l", then the
// letter (0 when the format ends first). Leaves p after the letter.
struct Spec {
    bool zero = false;
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
    wchar_t letter = 0;
};

Spec ReadSpec(const wchar_t*& p) {
    Spec spec;
    if (*p == L'0') spec.zero = true, ++p;
    spec.width = ReadCount(p, kMaxWidth);
    // A point without digits still counts as a precision of 0, so "%.f" prints no decimals, while
    // "%f" leaves the library's default of six.
    spec.hasPrecision = *p == L'.';
    if (spec.hasPrecision) ++p;
    spec.precision = ReadCount(p, kMaxPrecision);
    // One "l" is skipped, so "%ls" reads as "%s". In "%lld" the second "l" becomes the letter and
    // is copied, and the "d" is then plain text.
    if (*p == L'l') ++p;
    spec.letter = *p;
    // At the end of the format p stays on the terminator, so the callers' loops stop there.
    if (spec.letter != 0) ++p;
    return spec;
}

bool IsConversion(wchar_t letter) {
    return letter == L'd' || letter == L'i' || letter == L's' || letter == L'f';
}

// "%f" through the C library with the bounded fields: the text of any double fits.
std::wstring FormatFloat(double value, const Spec& spec) {
    std::wstring conversion = spec.zero ? L"%0" : L"%";
    if (spec.width > 0) conversion += std::to_wstring(spec.width);
    if (spec.hasPrecision) conversion += L"." + std::to_wstring(spec.precision);
    conversion += L'f';
    // The largest double has 309 digits before the point; with a sign, the point and 64 decimals
    // that is 375 characters, and the width adds no more than 256 in all.
    wchar_t text[kMaxWidth + kMaxPrecision + 400];
    const int n = std::swprintf(text, std::size(text), conversion.c_str(), value);
    return n > 0 ? std::wstring(text, static_cast<size_t>(n)) : std::wstring();
}

}  // namespace

int FormatWideV(wchar_t* buffer, size_t capacity, const wchar_t* format, const FormatArg* args,
                size_t count) {
    if (capacity == 0 || !format || !buffer) return 0;
    Writer out(buffer, capacity);
    size_t next = 0;
    bool cut = false;  // a conversion's text did not fit
    const wchar_t* p = format;
    while (*p) {
        // Tested only while format remains, so an exact fit succeeds: with capacity 4, "abc"
        // returns 3 and "abcd" returns -1.
        if (out.Full() || cut) return -1;
        if (*p != L'%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.Put(*p++);
            continue;
        }
        const size_t conversionStart = out.Length();
        const Spec spec = ReadSpec(p);
        const bool zero = spec.zero;
        const size_t width = spec.width;
        const wchar_t letter = spec.letter;
        // A format ending inside a conversion is not an error: "5%" writes "5" and returns 1.
        if (letter == 0) break;
        if (letter == L'd' || letter == L'i') {
            if (next >= count || !args[next].IsInt()) {
                out.Truncate(conversionStart);
                return 0;
            }
            cut = !out.Put(Pad(std::to_wstring(args[next++].Int()), width, zero ? L'0' : L' '));
        } else if (letter == L's') {
            const std::wstring* text = next < count ? args[next].Text() : nullptr;
            if (!text) {
                out.Truncate(conversionStart);
                return 0;
            }
            ++next;
            // The 0 flag and the precision have no effect on text: "%.2s" writes the whole string.
            cut = !out.Put(Pad(*text, width, L' '));
        } else if (letter == L'f') {
            if (next >= count || args[next].IsText()) {
                out.Truncate(conversionStart);
                return 0;
            }
            // The width is already applied by FormatFloat, so Pad is not used here.
            cut = !out.Put(FormatFloat(args[next++].Double(), spec));
        } else {
            // The flag, width and precision are dropped and no argument is used: "%5x" writes "x".
            // There is room for it, since the loop began with the buffer not full.
            out.Put(letter);
        }
    }
    // When the last conversion is cut, p is already at the end and the loop does not test again,
    // so cut must be checked here too.
    return (*p || cut) ? -1 : static_cast<int>(out.Length());
}

std::wstring FormatConversions(const std::wstring& format) {
    std::wstring letters;
    const wchar_t* p = format.c_str();
    while (*p) {
        if (*p++ != L'%') continue;
        if (*p == L'%') {
            ++p;
            continue;
        }
        const Spec spec = ReadSpec(p);
        if (IsConversion(spec.letter)) letters += spec.letter;
    }
    return letters;
}

std::wstring FormatWideString(const std::wstring& format, std::initializer_list<FormatArg> args) {
    wchar_t buffer[1024];
    // The result is ignored because the buffer is terminated in every outcome: a format that fails
    // or overflows gives the text written up to that point.
    FormatWideV(buffer, 1024, format.c_str(), args.begin(), args.size());
    return buffer;
}

}  // namespace ZAR
