/*
 * Encodes an RGBA image as a PNG, with zlib doing the compression and the checksums. WritePng
 * builds the scanlines, packs them, wraps the parts in chunks through PutChunk and writes the
 * finished bytes in one go, so a compression failure leaves the target file untouched.
 */
#include "tools/levels/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>

namespace levels {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// The length counts the data alone, while the checksum covers type and data; start marks where the
// type begins. The type must have four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

// The rectangle is clipped to the image, so parts outside it are dropped. Pixels are replaced, not
// blended: 0x2f3b5cff stores the bytes 2f, 3b, 5c, ff.
void RgbaImage::Fill(int x, int y, int w, int h, uint32_t rgba) {
    for (int row = std::max(0, y); row < std::min(height, y + h); ++row) {
        for (int column = std::max(0, x); column < std::min(width, x + w); ++column) {
            uint8_t* p = &pixels[(static_cast<size_t>(row) * width + column) * 4];
            p[0] = uint8_t(rgba >> 24);
            p[1] = uint8_t(rgba >> 16);
            p[2] = uint8_t(rgba >> 8);
            p[3] = uint8_t(rgba);
        }
    }
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    std::vector<uint8_t> raw;
    size_t stride = static_cast<size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row) {
        // PNG wants a filter byte ahead of each scanline, so a 128-pixel row takes 1 + 512 bytes.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), image.pixels.begin() + row * stride,
                   image.pixels.begin() + (row + 1) * stride);
    }
    // The upper bound for the packed size; compress2 then stores the real size in the same
    // variable, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK) {
        error = file.string() + ": compression failed";
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(image.width));
    PutBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    if (!stream) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace levels
