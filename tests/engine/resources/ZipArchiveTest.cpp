/*
 * Tests zip reading end to end: the fixture writes a six-entry archive to a temporary directory,
 * and the tests list, read, damage and rewrite such archives. Most reads go through ReadEntry,
 * which turns one ReadArchiveEntry call into result code, text and size. The codes checked are 1
 * for success, -1 for an entry that is not found or a password that is refused, and -109 for data
 * that turns out damaged. An archive stays open between reads, so a test that rewrites a path
 * lists or closes the archive before reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/resources/ZipArchive.h"
#include "tests/support/Archives.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace testkit;
using namespace ZAR;

const std::string kPassword = "PlenquistByDovrant";

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

struct Read {
    int result;
    std::string text;
    uint32_t size;
};

// Looks the entry up by name alone, with no position hint. The text is copied with its explicit
// size before the local buffer goes, so zero bytes inside an entry survive the comparison.
Read ReadEntry(const fs::path& zip, const std::string& name, const std::string& password) {
    ResourceBytes bytes;
    const int result = ReadArchiveEntry(zip.string(), name, password, nullptr, bytes);
    return {result, ToText(bytes.data.get(), bytes.size), bytes.size};
}

class ZipArchiveTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: zip_ is built from temp_, and noiseText_ from
    // noise_.
    testkit::TempDir temp_{"zip"};
    fs::path zip_ = temp_.path() / "archive.zip";
    Bytes noise_ = NoiseBytes(3000, 5);
    std::string noiseText_ = ToText(noise_.data(), noise_.size());

    void SetUp() override {
        // The third field is the password, empty for no encryption, and the last chooses deflate
        // or plain storing. Tests rely on this order and count, with sub/stored.txt at index 1 and
        // packed.bin at index 4.
        WriteZip(zip_, {{"first.xml", ToBytes("<a>first</a>"), "", true},
                        {"sub/stored.txt", ToBytes("0123456789"), "", false},
                        {"secret.bin", noise_, kPassword, true},
                        {"secret-stored.txt", ToBytes("hidden words"), kPassword, false},
                        {"packed.bin", PackLzo(noise_), "", true},
                        {"empty", {}, "", true}});
    }
};

TEST_F(ZipArchiveTest, ListsEveryEntryInArchiveOrder) {
    // The name already in the list must survive, since listing appends to the vector.
    std::vector<std::string> names{"kept"};
    ListArchive(zip_.string(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "first.xml", "sub/stored.txt", "secret.bin",
                                               "secret-stored.txt", "packed.bin", "empty"}));
    std::vector<std::string> none;
    ListArchive((temp_.path() / "missing.zip").string(), none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ZipArchiveTest, ReadsEntriesWithThePasswordOnlyWhereEncrypted) {
    // A password given for plain entries must not garble them.
    for (const std::string& password : {std::string(), kPassword}) {
        EXPECT_EQ(ReadEntry(zip_, "first.xml", password).text, "<a>first</a>");
        EXPECT_EQ(ReadEntry(zip_, "sub/stored.txt", password).text, "0123456789");
        // An empty entry is a success of size 0, so failure has to be told by the result and not
        // by the size.
        const Read empty = ReadEntry(zip_, "empty", password);
        EXPECT_EQ(empty.result, 1);
        EXPECT_EQ(empty.size, 0u);
    }
    const Read secret = ReadEntry(zip_, "secret.bin", kPassword);
    EXPECT_EQ(secret.result, 1);
    EXPECT_EQ(secret.text, noiseText_);
    EXPECT_EQ(ReadEntry(zip_, "secret-stored.txt", kPassword).text, "hidden words");
    // A packed file inside a zip is read unchanged.
    const Bytes packed = PackLzo(noise_);
    // The expected bytes come from a second PackLzo call, which works because it gives the same
    // output for the same input. The zip layer undoes its own deflate and leaves the LZO packing
    // in place.
    EXPECT_EQ(ReadEntry(zip_, "packed.bin", "").text, ToText(packed.data(), packed.size()));
}

TEST_F(ZipArchiveTest, FailsEncryptedEntriesWithoutTheRightPassword) {
    EXPECT_EQ(ReadEntry(zip_, "secret.bin", "").result, -1);
    EXPECT_EQ(ReadEntry(zip_, "secret-stored.txt", "").result, -1);
    // A wrong password fails the header's check byte (-1) or, one time in 256, the CRC (-109).
    for (const char* wrong : {"wrong", "PlenquistByDovranT", "x"}) {
        // The second wrong password differs from kPassword just in the case of its last letter, so
        // a near miss has to fail too.
        for (const char* name : {"secret.bin", "secret-stored.txt"}) {
            const Read read = ReadEntry(zip_, name, wrong);
            EXPECT_TRUE(read.result == -1 || read.result == -109) << wrong << " " << name;
            EXPECT_EQ(read.size, 0u);
        }
    }
}

TEST_F(ZipArchiveTest, FindsEntriesByExactNameAndUsesPositionHints) {
    // Names are matched with case and with their folder part. A missing archive gives the same -1
    // as a missing entry.
    EXPECT_EQ(ReadEntry(zip_, "FIRST.XML", "").result, -1);
    EXPECT_EQ(ReadEntry(zip_, "stored.txt", "").result, -1);
    EXPECT_EQ(ReadEntry(temp_.path() / "missing.zip", "first.xml", "").result, -1);

    std::vector<ArchiveEntry> entries;
    ListArchiveEntries(zip_.string(), entries);
    ASSERT_EQ(entries.size(), 6u);
    ResourceBytes bytes;
    ASSERT_EQ(ReadArchiveEntry(zip_.string(), "sub/stored.txt", "", &entries[1].position, bytes),
              1);
    EXPECT_EQ(ToText(bytes.data.get(), bytes.size), "0123456789");
    // A stale hint (another entry's position) falls back to the scan.
    ASSERT_EQ(ReadArchiveEntry(zip_.string(), "first.xml", "", &entries[4].position, bytes), 1);
    EXPECT_EQ(ToText(bytes.data.get(), bytes.size), "<a>first</a>");
    ArchivePosition nonsense{123456789, 99, true};
    ASSERT_EQ(ReadArchiveEntry(zip_.string(), "first.xml", "", &nonsense, bytes), 1);
}

TEST_F(ZipArchiveTest, AnArchiveRewrittenInPlaceReadsAfreshOnceListedAgain) {
    ASSERT_EQ(ReadEntry(zip_, "first.xml", "").text, "<a>first</a>");  // now kept open
    // The same path gets new contents while the earlier archive is still held open, and the
    // padding moves first.xml to another place.
    WriteZip(zip_, {{"padding", NoiseBytes(500, 1), "", false},
                    {"first.xml", ToBytes("<a>second version</a>"), "", true}});
    std::vector<std::string> names;
    // Listing is what makes the reader notice the new file, so it has to come before the reads
    // below.
    ListArchive(zip_.string(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"padding", "first.xml"}));
    EXPECT_EQ(ReadEntry(zip_, "first.xml", "").text, "<a>second version</a>");
    EXPECT_EQ(ReadEntry(zip_, "secret.bin", kPassword).result, -1);
    CloseArchives();
    EXPECT_EQ(ReadEntry(zip_, "first.xml", "").text, "<a>second version</a>");
}

TEST_F(ZipArchiveTest, FailsDamagedArchivesWithoutCrashing) {
    const Bytes whole = FileBytes(zip_);
    // Flip one byte of the stored entry's data: the CRC catches it.
    Bytes flipped = whole;
    const std::string marker = "0123456789";
    // The entry is stored, so its text can be found in the file as it is. The flip below turns '3'
    // (0x33) into '2' (0x32).
    const auto at = std::search(flipped.begin(), flipped.end(), marker.begin(), marker.end());
    ASSERT_NE(at, flipped.end());
    *(at + 3) ^= 0x01;
    const fs::path damaged = temp_.path() / "damaged.zip";
    WriteFile(damaged, flipped);
    EXPECT_EQ(ReadEntry(damaged, "sub/stored.txt", "").result, -109);
    EXPECT_EQ(ReadEntry(damaged, "first.xml", "").result, 1);

    // Every truncation either fails cleanly or still reads the right bytes.
    const fs::path cut = temp_.path() / "cut.zip";
    for (size_t length = 0; length < whole.size(); length += 37) {
        WriteFile(cut, Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        std::vector<std::string> names;
        // The cut file reuses one path, so it is listed before each read to drop the shorter one
        // from the round before.
        ListArchive(cut.string(), names);
        const Read read = ReadEntry(cut, "secret.bin", kPassword);
        if (read.result == 1) {
            EXPECT_EQ(read.text, noiseText_);
        }
    }
}

// The start of an entry's data: its local header, then the name and the extra field.
size_t EntryData(const Bytes& zip, const std::string& name) {
    // The first match is the local header's name, because the central directory with its second
    // copy of the names follows the entries' data.
    const auto at = std::search(zip.begin(), zip.end(), name.begin(), name.end());
    EXPECT_NE(at, zip.end()) << name;
    const size_t nameAt = static_cast<size_t>(at - zip.begin());
    // The two bytes before the name hold the extra field's length, low byte first: 0x1C 0x00 gives
    // 28. For first.xml at the start of an archive, with no extra field, the data begins at 30 + 9
    // + 0 = 39.
    const size_t extra = zip[nameAt - 2] | zip[nameAt - 1] << 8;
    return nameAt + name.size() + extra;
}

TEST_F(ZipArchiveTest, DamagedEntryDataIsAFailedReadNeverWrongBytes) {
    // One byte flipped behind the entry's header (an encrypted entry's 12 bytes included):
    // the CRC or the inflater catches it, whatever the entry's kind.
    struct Case {
        const char* entry;
        // Counted from the start of the entry's data. Encrypted entries add 12 to step over their
        // header, so the check byte still matches and the code is -109, not -1; 12 + 11 is the
        // last byte of "hidden words".
        size_t offset;
        const char* password;
    } cases[] = {
        {"sub/stored.txt", 3, ""},
        {"first.xml", 2, ""},
        {"secret.bin", 12 + 100, kPassword.c_str()},
        {"secret.bin", 12, kPassword.c_str()},
        {"secret-stored.txt", 12 + 3, kPassword.c_str()},
        {"secret-stored.txt", 12 + 11, kPassword.c_str()},
    };
    const Bytes whole = FileBytes(zip_);
    const fs::path damaged = temp_.path() / "damaged.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " +" + std::to_string(c.offset));
        Bytes flipped = whole;
        flipped[EntryData(flipped, c.entry) + c.offset] ^= 0x10;
        WriteFile(damaged, flipped);
        // Each case writes the same path, so an archive left open from the case before has to be
        // closed first.
        CloseArchive(damaged.string());
        EXPECT_EQ(ReadEntry(damaged, c.entry, c.password).result, -109);
        EXPECT_EQ(ReadEntry(damaged, "empty", "").result, 1);  // the rest still reads
    }
}

TEST(ZipArchiveDamage, ADeflateStreamEndingBeforeItsSizeFails) {
    // Cut short by a few bytes or by most of it, plain or encrypted: -109, and the read ends.
    testkit::TempDir temp("zipcut");
    const Bytes text = NoiseBytes(6000, 11);
    for (size_t cut : {5, 100, 5000}) {
        for (const std::string password : {"", "key"}) {
            SCOPED_TRACE(std::to_string(cut) + " " + password);
            const fs::path zip = temp.path() / "cut.zip";
            ZipEntry entry{"text.txt", text, password, true};
            entry.cutDeflate = cut;
            WriteZip(zip, {entry, {"after", ToBytes("whole"), "", true}});
            CloseArchive(zip.string());
            EXPECT_EQ(ReadEntry(zip, "text.txt", password).result, -109);
            EXPECT_EQ(ReadEntry(zip, "after", "").text, "whole");
        }
    }
}

TEST(ZipArchiveDamage, StreamedEncryptedEntriesCheckTheTimeByte) {
    // With flag bit 3 (what a streaming writer such as Info-ZIP's zip sets with a password)
    // the header's check byte is the high byte of the entry's time, not of its CRC.
    testkit::TempDir temp("zipstream");
    const fs::path zip = temp.path() / "streamed.zip";
    const Bytes noise = NoiseBytes(5000, 3);
    ZipEntry deflated{"noise.bin", noise, kPassword, true};
    deflated.dataDescriptor = true;
    ZipEntry stored{"note.txt", ToBytes("streamed words"), kPassword, false};
    stored.dataDescriptor = true;
    stored.dosDate = 0x12345678;
    WriteZip(zip, {deflated, stored});
    EXPECT_EQ(ReadEntry(zip, "noise.bin", kPassword).text, ToText(noise.data(), noise.size()));
    // A reader that compared the check byte with the CRC instead would refuse the right password
    // here, unless the two bytes happened to be equal.
    EXPECT_EQ(ReadEntry(zip, "note.txt", kPassword).text, "streamed words");
    EXPECT_EQ(ReadEntry(zip, "note.txt", "").result, -1);
}

TEST(SniffFileKind, RecognisesZipArchivesOnly) {
    testkit::TempDir temp("sniff");
    struct Case {
        const char* name;
        Bytes head;
        // A zip is recognised by the four bytes 50 4B 03 04 at its start. The bare end record of
        // an empty zip and a file too short for the signature both count as unknown, which is 0.
        int kind;
    } cases[] = {
        {"zip", {0x50, 0x4B, 0x03, 0x04, 0x14}, kZipArchiveKind},
        {"rar", ToBytes("Rar!\x1a\x07"), 0},
        {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 0},
        {"empty-zip", {0x50, 0x4B, 0x05, 0x06}, 0},
        {"two-bytes", {0x50, 0x4B}, 0},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        WriteFile(temp.path() / c.name, c.head);
        EXPECT_EQ(SniffFileKind((temp.path() / c.name).string()), c.kind) << c.name;
    }
    // A missing file gives -1, apart from the 0 for an existing file of another kind.
    EXPECT_EQ(SniffFileKind((temp.path() / "missing").string()), -1);
}

// An archive made by Info-ZIP's zip, plain and with a password, reads back byte for byte.
TEST(ZipArchiveTool, ReadsArchivesMadeByAStandardZipTool) {
    if (!fs::exists("/usr/bin/zip")) GTEST_SKIP() << "no /usr/bin/zip (Debian package zip)";
    testkit::TempDir temp("ziptool");
    const fs::path source = temp.path() / "source";
    fs::create_directories(source / "folder");
    const Bytes noise = NoiseBytes(20000, 9);
    Bytes text;
    for (int i = 0; i < 500; ++i) {
        const Bytes line = ToBytes("line " + std::to_string(i) + " of a text that repeats\n");
        text.insert(text.end(), line.begin(), line.end());
    }
    WriteFile(source / "noise.bin", noise);
    WriteFile(source / "folder" / "text.txt", text);
    WriteFile(source / "tiny", ToBytes("x"));

    // Changing into the source folder first makes the tool store relative names such as
    // folder/text.txt.
    const std::string command = "cd '" + source.string() + "' && /usr/bin/zip -q -r ";
    ASSERT_EQ(std::system((command + "'" + (temp.path() / "plain.zip").string() + "' .").c_str()),
              0);
    ASSERT_EQ(std::system((command + "-P " + kPassword + " '" +
                           (temp.path() / "locked.zip").string() + "' .")
                              .c_str()),
              0);

    for (const char* archive : {"plain.zip", "locked.zip"}) {
        const fs::path zip = temp.path() / archive;
        std::vector<std::string> names;
        ListArchive(zip.string(), names);
        // Searched for and not compared as a full list, since the order and any folder entries are
        // the tool's choice.
        EXPECT_NE(std::find(names.begin(), names.end(), "folder/text.txt"), names.end()) << archive;
        EXPECT_EQ(ReadEntry(zip, "noise.bin", kPassword).text, ToText(noise.data(), noise.size()))
            << archive;
        EXPECT_EQ(ReadEntry(zip, "folder/text.txt", kPassword).text,
                  ToText(text.data(), text.size()))
            << archive;
        EXPECT_EQ(ReadEntry(zip, "tiny", kPassword).text, "x") << archive;
    }
    EXPECT_EQ(ReadEntry(temp.path() / "locked.zip", "noise.bin", "").result, -1);
    // Either -1 or -109 may come back, depending on whether the wrong password happens to pass the
    // check byte.
    EXPECT_LT(ReadEntry(temp.path() / "locked.zip", "noise.bin", "wrong").result, 0);
}

}  // namespace
