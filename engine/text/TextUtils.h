#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZAR {

// Splits at every delimiter: an empty text gives no pieces, a delimiter at the start or two in
// a row give an empty piece, a delimiter at the very end gives none after it. With
// dropDelimiter false each piece but the last keeps its delimiter.
std::vector<std::string> SplitString(const std::string& text, char delimiter, bool dropDelimiter);
void SplitWords(const std::string& text, std::vector<std::string>& out, char delimiter,
                bool dropDelimiter);
std::vector<std::string> SplitStringAt(const std::string& text, const std::string& delimiter,
                                       bool dropDelimiter);

// "HS_UL" 0 ... "HS_DR" 8, compared exactly; anything else 4.
int HotSpotFromName(const std::string& name);
// First character only: O/o 1, I/i 2, A/a 3, else 0. Codes 0 and 1 are the desktop platforms.
int PlatformFromName(const std::string& name);

// "mm:ss", or "hh:mm:ss" from one hour on.
std::wstring FormatTime(float seconds);

std::wstring IntToWString(int32_t value);
std::wstring UnsignedToWString(uint32_t value);
// Hexadecimal reading ("0x" allowed); 0 when the text is not hexadecimal.
uint32_t HexToUnsigned(const std::string& text);
void ReplaceBackslashes(std::string& text);

}  // namespace ZAR
