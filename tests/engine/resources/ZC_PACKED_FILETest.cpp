/*
 * Round-trips files through ZC_PACKED_FILE: bytes are packed by PackLzo, or by
 * PackLzoWithStoredSize when the header has to lie, written to a ResourceFolder, then opened,
 * sized, read and closed by ReadAll. Refusal has two stages. Open turns down a header it cannot
 * accept, and Read reports a block that does not unpack to the stored size. An open object must be
 * closed before it can open another file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/ZC_PACKED_FILE.h"
#include "tests/support/Archives.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace testkit;
using ZAR::ZC_PACKED_FILE;

std::string PathOf(const ResourceFolder& folder, const std::string& name) {
    return (folder.Resources() / name).string();
}

// Opens and reads a file whole; empty optional-like result on failure.
bool ReadAll(const std::string& path, Bytes& out) {
    ZC_PACKED_FILE file;
    if (!file.Open(path)) return false;
    // One byte beyond Size() serves as a guard: a three-byte file gets four bytes, and out[3] must
    // still be 0xEE after Read. It also gives an empty file a real buffer.
    out.assign(file.Size() + 1, 0xEE);
    const bool read = file.Read(out.data());
    EXPECT_EQ(out.back(), 0xEE) << "wrote past the stored size";
    out.pop_back();
    file.Close();
    return read;
}

TEST(ZC_PACKED_FILE, ReadsPlainAndPackedFilesWhole) {
    ResourceFolder folder;
    const Bytes text = ToBytes("<root>plain text</root>");
    const Bytes noise = NoiseBytes(70000, 7);
    Bytes zeros(4 << 20, 0);
    folder.Write("plain.xml", text);
    folder.Write("packed.bin", PackLzo(noise));
    folder.Write("zeros.bin", PackLzo(zeros));
    // Shorter than the six-byte magic, so it has to be read as plain bytes, not refused as a
    // broken header.
    folder.Write("short", ToBytes("zar"));
    folder.Write("empty", Bytes{});

    Bytes out;
    ASSERT_TRUE(ReadAll(PathOf(folder, "plain.xml"), out));
    EXPECT_EQ(out, text);
    ASSERT_TRUE(ReadAll(PathOf(folder, "packed.bin"), out));
    EXPECT_EQ(out, noise);
    ASSERT_TRUE(ReadAll(PathOf(folder, "zeros.bin"), out));
    EXPECT_EQ(out, zeros);
    ASSERT_TRUE(ReadAll(PathOf(folder, "short"), out));
    EXPECT_EQ(out, ToBytes("zar"));
    ASSERT_TRUE(ReadAll(PathOf(folder, "empty"), out));
    EXPECT_TRUE(out.empty());

    ZC_PACKED_FILE file;
    ASSERT_TRUE(file.Open(PathOf(folder, "packed.bin")));
    EXPECT_TRUE(file.IsPacked());
    EXPECT_EQ(file.Size(), noise.size());
    EXPECT_FALSE(file.Open(PathOf(folder, "plain.xml"))) << "already open";
    EXPECT_FALSE(file.Read(nullptr));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Read(out.data())) << "closed";
}

TEST(ZC_PACKED_FILE, RefusesBadHeaders) {
    ResourceFolder folder;
    const Bytes packed = PackLzo(NoiseBytes(1000, 3));
    folder.Write("magic-only", ToBytes("zarlzo"));
    // Eight bytes hold the magic and two of the four size bytes, so the header ends too early.
    folder.Write("short-size", ToBytes("zarlzo\x01\x02"));
    // A huge stored size behind a tiny block is refused before anything is allocated.
    folder.Write("oversized", PackLzoWithStoredSize(NoiseBytes(16, 1), 0xFFFFFFF0u));
    folder.Write("beyond-ratio", PackLzoWithStoredSize(NoiseBytes(16, 1), 200000));

    ZC_PACKED_FILE file;
    for (const char* name : {"magic-only", "short-size", "oversized", "beyond-ratio", "missing"}) {
        EXPECT_FALSE(file.Open(PathOf(folder, name))) << name;
    }
}

TEST(ZC_PACKED_FILE, RejectsBlocksThatDoNotUnpackToTheStoredSize) {
    ResourceFolder folder;
    const Bytes plain = NoiseBytes(5000, 11);
    Bytes truncated = PackLzo(plain);
    truncated.resize(truncated.size() - 40);
    Bytes corrupt = PackLzo(plain);
    // Starting at 20 leaves the ten header bytes intact, so the damage lies in the block alone.
    for (size_t i = 20; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
    folder.Write("truncated", truncated);
    folder.Write("corrupt", corrupt);
    // The block unpacks to 5000 bytes. A stored 4000 would overrun the buffer by 1000, which the
    // guard byte in ReadAll watches for, and 6000 leaves it 1000 short.
    folder.Write("stored-smaller", PackLzoWithStoredSize(plain, 4000));
    folder.Write("stored-larger", PackLzoWithStoredSize(plain, 6000));
    // The explicit length of 10 keeps the four zero size bytes; without it the string would end
    // after the magic.
    folder.Write("no-block", ToBytes(std::string("zarlzo\0\0\0\0", 10)));

    Bytes out;
    for (const char* name : {"truncated", "corrupt", "stored-smaller", "stored-larger"}) {
        EXPECT_FALSE(ReadAll(PathOf(folder, name), out)) << name;
    }
    ZC_PACKED_FILE noBlock;
    ASSERT_TRUE(noBlock.Open(PathOf(folder, "no-block"))) << "a whole header with size 0";
    EXPECT_EQ(noBlock.Size(), 0u);
    EXPECT_FALSE(ReadAll(PathOf(folder, "no-block"), out)) << "but no block to unpack";
}

}  // namespace
