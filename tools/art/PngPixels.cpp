/*
 * Decodes a PNG that is read whole into memory. ReadRgbaPng walks the chunks, takes the size from
 * IHDR and joins the IDAT payloads, which together form one zlib stream. Inflate unpacks that
 * stream and Unfilter turns its filtered rows into pixels. The order matters: the unpacked size
 * comes from the header, and Unfilter indexes its input on the strength of Inflate having
 * delivered exactly that many bytes.
 */
#include "tools/art/PngPixels.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace arttool {

namespace {

// Also keeps the sizes within zlib's 32-bit counters: 16384 x 16384 pixels unpack to (16384 * 4 +
// 1) * 16384 = 1073758208 bytes.
constexpr unsigned kMaxSide = 16384;
constexpr unsigned kChannels = 4;

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Inflates the image data; it must come to exactly `size` bytes.
bool Inflate(const std::vector<uint8_t>& packed, size_t size, std::vector<uint8_t>& raw) {
    raw.assign(size, 0);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = raw.data();
    stream.avail_out = static_cast<uInt>(raw.size());
    // Z_FINISH expects the whole stream in one call, which works because the output already has
    // its full size. Data that is cut short or too long does not reach Z_STREAM_END; data that
    // ends early fails the total_out test.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole;
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a=10, b=20, c=12 the
// estimate is 18, the distances are 8, 2 and 6, and b is returned.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes the per-row filters of the inflated data into the pixel rows.
bool Unfilter(const std::vector<uint8_t>& raw, RgbaPixels& pixels) {
    const size_t stride = size_t(pixels.width) * kChannels;
    pixels.bytes.assign(stride * pixels.height, 0);
    for (unsigned y = 0; y < pixels.height; ++y) {
        // A filter byte precedes each row, hence stride + 1: at width 2 the stride is 8 and row 1
        // has its filter at byte 9 and its pixels from byte 10.
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* out = &pixels.bytes[y * stride];
        const uint8_t* up = y ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The neighbours are read from the restored output, not the input, so rows must run
            // downwards and bytes left to right. Those outside the picture count as 0.
            const int a = i >= kChannels ? out[i - kChannels] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= kChannels ? up[i - kChannels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The sum wraps modulo 256, as PNG filters require: 200 + 100 gives 44.
            out[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    return true;
}

}  // namespace

bool ReadRgbaPng(const std::filesystem::path& path, RgbaPixels& pixels, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that cannot be opened reads as empty and gets this error too.
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "not a PNG";
        return false;
    }
    std::vector<uint8_t> packed;
    bool header = false;
    // Besides its payload a chunk takes 12 bytes: length, type and checksum, four each.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(&file[at]);
        // The loop condition keeps this subtraction from going below zero, and adding the length
        // to `at` instead could overflow a 32-bit size_t.
        if (length > file.size() - at - 12) break;
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            pixels.width = BigEndian(data);
            pixels.height = BigEndian(data + 4);
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) {
                error = "not an 8-bit RGBA PNG without interlacing";
                return false;
            }
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (!header || pixels.width == 0 || pixels.height == 0 || pixels.width > kMaxSide ||
        pixels.height > kMaxSide) {
        error = "no usable PNG header";
        return false;
    }
    std::vector<uint8_t> raw;
    const size_t size = (size_t(pixels.width) * kChannels + 1) * pixels.height;
    if (!Inflate(packed, size, raw) || !Unfilter(raw, pixels)) {
        error = "damaged PNG image data";
        return false;
    }
    return true;
}

}  // namespace arttool
