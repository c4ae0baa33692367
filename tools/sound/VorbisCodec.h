#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound/Wave.h"

namespace soundtool {

// Encodes a wave as Ogg Vorbis (VBR quality -0.1 .. 1.0). The stream serial number is given,
// so that the same wave always gives the same bytes. Samples are clamped to [-1, 1].
std::vector<uint8_t> EncodeVorbis(const Wave& wave, float quality, int serial,
                                  const std::string& title);

// Decodes Ogg Vorbis bytes into a wave; none when the bytes are not a Vorbis stream.
std::optional<Wave> DecodeVorbis(const std::vector<uint8_t>& bytes);

}  // namespace soundtool
