/*
 * Writes a small image with WritePng and walks the file chunk by chunk, using zlib for the CRCs
 * and the unpacking instead of a PNG reader. The walk gathers the chunk types and the packed data,
 * which is then inflated and compared byte for byte.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "tools/levels/PngWriter.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

// PNG stores its numbers high byte first. The caller must keep at + 3 inside the vector, as the
// index is not checked.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Reads the chunks back, checks every CRC and inflates the pixel rows.
TEST(PngWriterTest, WritesChunksThatReadBackToThePixels) {
    RgbaImage image(3, 2);
    image.Fill(1, 0, 2, 1, 0x11223344);
    image.Fill(-1, 1, 2, 9, 0xffffffff);  // clipped to the image
    fs::path file = fs::path(LEVELS_TEST_TMP) / "PngWriterTest.png";
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(WritePng(file, image, error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    std::vector<std::string> types;
    std::vector<uint8_t> packed;
    // Length, type and CRC take 4 bytes each, so a chunk is its data plus 12.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        uint32_t length = BigEndian(bytes, at);
        std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data, but not the length.
        uLong crc = crc32(0L, bytes.data() + at + 4, length + 4);
        EXPECT_EQ(BigEndian(bytes, at + 8 + length), crc) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(bytes, at + 8), 3u);
            EXPECT_EQ(BigEndian(bytes, at + 12), 2u);
            EXPECT_EQ(bytes[at + 16], 8);  // bits
            EXPECT_EQ(bytes[at + 17], 6);  // RGBA
        }
        if (type == "IDAT") packed.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + length);
        types.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::vector<uint8_t> raw(2 * (1 + 3 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    // Each row is a filter byte of 0 and three RGBA pixels. The second fill spans columns -1 and 0
    // from row 1 down, so it leaves its mark on pixel (0, 1) alone.
    std::vector<uint8_t> expected = {0,    0,    0,    0,    0, 0x11, 0x22, 0x33, 0x44,
                                     0x11, 0x22, 0x33, 0x44, 0, 0xff, 0xff, 0xff, 0xff,
                                     0,    0,    0,    0,    0, 0,    0,    0};
    EXPECT_EQ(raw, expected);
}

}  // namespace
}  // namespace levels
