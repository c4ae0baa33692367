#pragma once

#include <cstdint>

namespace ZAR {

// The 3 by 3 codes that place a hot spot or align a text: the code's column (code mod 3) is
// left, middle or right, its row (code div 3) top, middle or bottom. Codes outside 0 to 8
// have neither.
enum HotSpotCode : int32_t {
    kHotSpotUpperLeft = 0,
    kHotSpotUpperMiddle = 1,
    kHotSpotUpperRight = 2,
    kHotSpotMiddleLeft = 3,
    kHotSpotCentre = 4,
    kHotSpotMiddleRight = 5,
    kHotSpotLowerLeft = 6,
    kHotSpotLowerMiddle = 7,
    kHotSpotLowerRight = 8,
};

constexpr bool IsHotSpotCode(int32_t code) {
    return code >= kHotSpotUpperLeft && code <= kHotSpotLowerRight;
}
// 0 left, 1 middle, 2 right; -1 outside the codes.
constexpr int HotSpotColumn(int32_t code) {
    return IsHotSpotCode(code) ? code % 3 : -1;
}
// 0 top, 1 middle, 2 bottom; -1 outside the codes.
constexpr int HotSpotRow(int32_t code) {
    return IsHotSpotCode(code) ? code / 3 : -1;
}

// How far the code's point lies from the left (top) edge of a box of the given width (height):
// nothing, half of it (an integer halves by truncation) or all of it; nothing outside the codes.
template <class T>
constexpr T HotSpotPart(int place, T extent) {
    return place == 1 ? extent / 2 : place == 2 ? extent : T{0};
}
template <class T>
constexpr T HotSpotX(int32_t code, T width) {
    return HotSpotPart(HotSpotColumn(code), width);
}
template <class T>
constexpr T HotSpotY(int32_t code, T height) {
    return HotSpotPart(HotSpotRow(code), height);
}

}  // namespace ZAR
