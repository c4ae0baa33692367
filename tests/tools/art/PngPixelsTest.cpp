/*
 * Checks ReadRgbaPng against PNG files that the test assembles itself, byte by byte, so writer and
 * reader share no code of the tool. Png filters the rows, compresses them with zlib and wraps the
 * result in chunks, and Write puts the bytes into the temporary folder for the reader. One test
 * compares the pixels after a round trip, the other expects a refusal for files that are foreign,
 * damaged or absent.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>

#include "tools/art/PngPixels.h"

namespace arttool {
namespace {

namespace fs = std::filesystem;

// PNG numbers have their highest byte first: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// The checksum covers the type and the data but not the length, which is why start is taken after
// the length is written.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, static_cast<uint32_t>(
                          crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Gives the value a PNG row filter subtracts, from the bytes to the left (a), above (b) and above
// left (c). For filter 4 with a = 10, b = 20, c = 15, p is 15, the distances are 5, 5 and 0, and c
// is chosen.
int Predict(int filter, int a, int b, int c) {
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            return (a + b) / 2;
        case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Ties go to a, then b, then c. The reader must break them in the same order or its
            // pixels drift from here on.
            return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        }
        default:
            return 0;
    }
}

// A PNG of the RGBA rows, row y filtered with filter y % 5, split over two IDAT chunks.
std::vector<uint8_t> Png(unsigned width, const std::vector<uint8_t>& rgba, uint8_t colourType = 6) {
    const size_t stride = size_t(width) * 4;
    const unsigned height = static_cast<unsigned>(rgba.size() / stride);
    std::vector<uint8_t> raw;
    for (unsigned y = 0; y < height; ++y) {
        const int filter = y % 5;
        raw.push_back(static_cast<uint8_t>(filter));
        for (size_t i = 0; i < stride; ++i) {
            // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
            // picture count as 0.
            const int a = i >= 4 ? rgba[y * stride + i - 4] : 0;
            const int b = y ? rgba[(y - 1) * stride + i] : 0;
            const int c = y && i >= 4 ? rgba[(y - 1) * stride + i - 4] : 0;
            // The difference wraps modulo 256, so 5 less a prediction of 10 is stored as 251.
            raw.push_back(static_cast<uint8_t>(rgba[y * stride + i] - Predict(filter, a, b, c)));
        }
    }
    // The buffer starts at zlib's upper bound, and compress overwrites size with the length really
    // used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    std::vector<uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutChunk(out, "IHDR", header);
    // The cut falls inside one zlib stream, so the reader has to join the chunks before it can
    // unpack them.
    PutChunk(out, "IDAT", std::vector<uint8_t>(packed.begin(), packed.begin() + size / 2));
    PutChunk(out, "IDAT", std::vector<uint8_t>(packed.begin() + size / 2, packed.end()));
    PutChunk(out, "IEND", {});
    return out;
}

fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = fs::path(testing::TempDir()) / name;
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(PngPixelsTest, ReadsBackPixelsThroughEveryRowFilter) {
    const unsigned width = 3;
    std::vector<uint8_t> rgba;
    // 3 * 4 * 6 gives 72 bytes, or six rows: filters 0 to 4 once each, then 0 again.
    for (int i = 0; i < int(width) * 4 * 6; ++i)
        rgba.push_back(static_cast<uint8_t>(i * 37 + i / 7));
    RgbaPixels pixels;
    std::string error;
    ASSERT_TRUE(ReadRgbaPng(Write("filters.png", Png(width, rgba)), pixels, error)) << error;
    EXPECT_EQ(pixels.width, width);
    EXPECT_EQ(pixels.height, 6u);
    EXPECT_EQ(pixels.bytes, rgba);
    EXPECT_EQ(pixels.Alpha(2, 5), rgba.back());
}

TEST(PngPixelsTest, RefusesOtherFormatsAndDamagedFiles) {
    const std::vector<uint8_t> rgba(2 * 4 * 2, 200);
    std::vector<uint8_t> truncated = Png(2, rgba);
    // The closing IEND chunk takes 12 bytes, so the other 18 come off the image data before it.
    truncated.resize(truncated.size() - 30);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"text.png", {'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'}, "not a PNG"},
        {"rgb.png", Png(2, rgba, 2), "not an 8-bit RGBA PNG without interlacing"},
        {"truncated.png", truncated, "damaged PNG image data"},
    };
    for (const auto& c : cases) {
        RgbaPixels pixels;
        std::string error;
        EXPECT_FALSE(ReadRgbaPng(Write(c.name, c.bytes), pixels, error)) << c.name;
        // The messages are compared whole, so rewording one in the reader means changing it here.
        EXPECT_EQ(error, c.error) << c.name;
    }
    RgbaPixels pixels;
    std::string error;
    EXPECT_FALSE(ReadRgbaPng(fs::path(testing::TempDir()) / "missing.png", pixels, error));
}

}  // namespace
}  // namespace arttool
