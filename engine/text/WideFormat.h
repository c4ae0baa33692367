#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace ZAR {

// One typed argument of the wide formatter. Formats come from data, so arguments are
// typed: a conversion that finds no argument, or one of another kind, can never read
// past the arguments.
class FormatArg {
public:
    FormatArg(int value) : value_(static_cast<int32_t>(value)) {}
    FormatArg(unsigned value) : value_(static_cast<int32_t>(value)) {}
    FormatArg(long value) : value_(static_cast<int32_t>(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(float value) : value_(static_cast<double>(value)) {}
    FormatArg(const wchar_t* text) : value_(std::wstring(text ? text : L"")) {}
    FormatArg(std::wstring text) : value_(std::move(text)) {}

    bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
    bool IsDouble() const { return std::holds_alternative<double>(value_); }
    bool IsText() const { return std::holds_alternative<std::wstring>(value_); }
    int32_t Int() const;
    double Double() const;
    const std::wstring* Text() const { return std::get_if<std::wstring>(&value_); }

private:
    std::variant<int32_t, double, std::wstring> value_;
};

// The engine's wide formatter: %d %i %s %f with an optional 0 flag, width and precision
// ("%%" writes "%", any other letter is copied). Widths are held at 256 and precisions at 64,
// since formats come from data. Writes at most capacity - 1 characters and a 0.
// Returns the number written, -1 when the buffer filled before the format ended, 0 when the
// capacity is 0, the format is missing, or a conversion has no matching argument (the
// buffer then ends where that conversion began).
int FormatWideV(wchar_t* buffer, size_t capacity, const wchar_t* format, const FormatArg* args,
                size_t count);

inline int FormatWide(wchar_t* buffer, size_t capacity, const wchar_t* format,
                      std::initializer_list<FormatArg> args = {}) {
    return FormatWideV(buffer, capacity, format, args.begin(), args.size());
}

// The conversion letters of a format in order, as the formatter reads them ("+%d of %s" gives
// "ds"; "%%" and letters it copies are not conversions).
std::wstring FormatConversions(const std::wstring& format);

// Convenience: the formatted text (at most 1023 characters).
std::wstring FormatWideString(const std::wstring& format, std::initializer_list<FormatArg> args);

}  // namespace ZAR
