// Reading resources through the repository against the bare libraries. The repository's
// time over the bare library's is printed as a ratio at the end of the run.
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"
#include "tests/support/Archives.h"
#include "tests/support/ResourceFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times the repository reading small files, zip entries and one packed file, next to the same
// reads done with file streams, minizip or liblzo2. The benchmarks share TheFixture, which writes
// the data to disk and mounts it. In each one a Timed object spans the loop and on destruction
// stores its nanoseconds per iteration in TheTimings under a name. The Timings destructor looks
// those names up in its table of pairs, so a name changed in one place alone drops its ratio from
// the output.
constexpr int kSmallCount = 1000;
constexpr size_t kPackedPlainSize = size_t{4} << 20;
constexpr size_t kPackedHeaderSize = 10;  // "zarlzo" and the 32-bit size

std::string SmallName(int i) {
    char name[32];
    // Zero padding gives every name the same length: 7 becomes r0007.xml.
    std::snprintf(name, sizeof(name), "r%04d.xml", i);
    return name;
}

std::string SmallText(int i) {
    std::string text = "<resource id=\"" + std::to_string(i) + "\">";
    // Files hold 8 to 15 items, so their sizes vary: i = 3 gives 8 + 3 = 11 items with values 0,
    // 3, 6 and so on up to 30.
    for (int j = 0; j < 8 + i % 8; ++j) text += "<item value=\"" + std::to_string(i * j) + "\"/>";
    return text + "</resource>";
}

std::vector<uint8_t> BigPlain() {
    std::vector<uint8_t> plain;
    plain.reserve(kPackedPlainSize);
    // The fixed seed gives the same bytes in every run, which keeps the times comparable.
    uint32_t x = 1;
    while (plain.size() < kPackedPlainSize) {
        x = x * 1664525u + 1013904223u;
        // The multiplication wraps at 32 bits, and the shift keeps the top ten bits, a number from
        // 0 to 1023. The first pass gives x = 1015568748 and so "word242 ". The repeated words
        // leave LZO something to compress.
        const std::string word = "word" + std::to_string(x >> 22) + " ";
        plain.insert(plain.end(), word.begin(), word.end());
    }
    // The last word may run past the end. The unpacking benchmarks size their buffers by this
    // constant, so the length must be exact.
    plain.resize(kPackedPlainSize);
    return plain;
}

// A Resources folder with 1,000 small files, the same as a zip archive, and a packed 4 MiB file.
struct Fixture {
    // Declared before the repository and so destroyed after it: the folder outlives the repository
    // that has it mounted.
    testkit::ResourceFolder folder;
    std::vector<std::string> names;
    std::vector<uint8_t> packedBlock;  // the LZO block of the packed file, without its header
    ZAR::ZC_RESOURCE_REPOSITORY repository;

    Fixture() {
        std::vector<testkit::ZipEntry> entries;
        for (int i = 0; i < kSmallCount; ++i) {
            names.push_back(SmallName(i));
            const testkit::Bytes text = testkit::ToBytes(SmallText(i));
            folder.Write("small/" + names.back(), text);
            // The archive entry gets the same name and bytes as the loose file, so folder and zip
            // reads deliver equal data.
            entries.push_back({names.back(), text, "", true});
        }
        testkit::WriteZip(folder.Resources() / "small.zip", entries);
        const testkit::Bytes packed = testkit::PackLzo(BigPlain());
        folder.Write("big.bin", packed);
        // BM_PackedLzoInMemory passes this block straight to liblzo2, which expects compressed
        // data from the first byte.
        packedBlock.assign(packed.begin() + kPackedHeaderSize, packed.end());
        // The first two mounts serve the qualified lookups of small files, and the root mount
        // serves the lookup of big.bin by its plain name.
        repository.MountRepository("small");
        repository.MountRepository("small.zip");
        repository.MountRepository("");
    }

    // Gives the bare library benchmarks the disk path of a fixture file. The parts are joined
    // without a separator.
    std::string Path(const std::string& relative) const {
        return ZAR::GetPaths().resources + relative;
    }
};

// Built on the first call and kept until exit, so the files are written once. Benchmarks call this
// before creating their Timed object, which keeps the setup out of the figures.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// Nanoseconds per iteration of each benchmark's last run, and the ratios printed at exit.
struct Timings {
    std::map<std::string, double> ns;
    ~Timings() {
        const std::pair<const char*, const char*> pairs[] = {
            {"folder/repository", "folder/ifstream"},
            {"zip/repository", "zip/minizip"},
            {"zip/repository", "zip/minizip-open-once"},
            {"packed/repository", "packed/fread+lzo"},
            {"packed/repository", "packed/lzo-in-memory"},
        };
        std::printf("\nRatios (repository time / bare library time):\n");
        for (const auto& [ours, bare] : pairs) {
            // A run with a filter leaves some names without a time, and their pairs are skipped.
            // Testing with count first also keeps the ns[] lookups from adding empty entries.
            // Times of 3 ms and 2 ms print as 1.500.
            if (!ns.count(ours) || !ns.count(bare) || ns[bare] <= 0) continue;
            std::printf("  %-20s / %-24s %.3f\n", ours, bare, ns[ours] / ns[bare]);
        }
    }
};

// Created when the first Timed object stores a result and destroyed at exit, which prints the
// table. If nothing was stored, nothing is printed.
Timings& TheTimings() {
    static Timings timings;
    return timings;
}

// Declare it after the setup and right before the loop, because it measures from its construction
// to the end of its scope. It keeps the name as a bare pointer, so the string must outlive it; the
// callers pass literals.
class Timed {
public:
    Timed(benchmark::State& state, const char* name) : state_(state), name_(name) {}
    ~Timed() {
        const double elapsed =
            std::chrono::duration<double, std::nano>(Clock::now() - start_).count();
        // The guard avoids a division by zero when no iteration ran. A later run of the same
        // benchmark overwrites the earlier figure.
        if (state_.iterations() > 0) TheTimings().ns[name_] = elapsed / state_.iterations();
    }

private:
    benchmark::State& state_;
    const char* name_;
    Clock::time_point start_ = Clock::now();
};

void ReadThroughRepository(benchmark::State& state, const std::string& prefix, const char* name) {
    Fixture& fixture = TheFixture();
    std::vector<ZAR::ZS_RESOURCE*> resources;
    for (const std::string& entry : fixture.names) {
        // A qualified name is the mount, a space and the entry, as in "small r0007.xml"; the
        // prefix brings the space. This untimed pass checks that each name is found. After
        // SkipWithError the timed loop does not run, so it never meets a missing resource.
        resources.push_back(fixture.repository.FindQualified(prefix + entry));
        if (!resources.back()) state.SkipWithError("resource missing");
    }
    Timed timed(state, name);
    for (auto _ : state) {
        for (const std::string& entry : fixture.names) {
            // The lookup is part of the time, since BM_FolderIfstream and BM_ZipMinizip also start
            // from a name for each entry.
            ZAR::ZS_RESOURCE* resource = fixture.repository.FindQualified(prefix + entry);
            if (ZAR::GetPaths().LoadResource(resource) != 1) state.SkipWithError("read failed");
            benchmark::DoNotOptimize(resource->data);
            // Pairs with the LoadResource above, before the next entry is loaded.
            resource->Release();
        }
    }
}

void BM_FolderRepository(benchmark::State& state) {
    ReadThroughRepository(state, "small ", "folder/repository");
}

void BM_FolderIfstream(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    const std::string folder = fixture.Path("small/");
    Timed timed(state, "folder/ifstream");
    for (auto _ : state) {
        for (const std::string& entry : fixture.names) {
            std::ifstream in(folder + entry, std::ios::binary);
            in.seekg(0, std::ios::end);
            const size_t size = static_cast<size_t>(in.tellg());
            in.seekg(0);
            // The extra byte holds the closing zero. A plain new char[] leaves the memory unset,
            // so no time goes into clearing it.
            std::unique_ptr<char[]> buffer(new char[size + 1]);
            in.read(buffer.get(), static_cast<std::streamsize>(size));
            buffer[size] = 0;
            benchmark::DoNotOptimize(buffer.get());
        }
    }
}

void BM_ZipRepository(benchmark::State& state) {
    ReadThroughRepository(state, "small.zip ", "zip/repository");
}

// Reads the entry the archive is positioned on, so the caller must first locate it or step to it.
// Returns false if the entry cannot be opened, comes out short or fails its checksum, which
// minizip reports on closing.
bool ReadCurrentEntry(unzFile zip) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[info.uncompressed_size + 1]);
    // The result is the number of bytes read or a negative error code, so the comparison at the
    // end catches both.
    const int got =
        unzReadCurrentFile(zip, buffer.get(), static_cast<unsigned>(info.uncompressed_size));
    benchmark::DoNotOptimize(buffer.get());
    return unzCloseCurrentFile(zip) == UNZ_OK && got == static_cast<int>(info.uncompressed_size);
}

// What a caller does with minizip alone to read one named entry.
void BM_ZipMinizip(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    const std::string path = fixture.Path("small.zip");
    Timed timed(state, "zip/minizip");
    for (auto _ : state) {
        for (const std::string& entry : fixture.names) {
            unzFile zip = unzOpen64(path.c_str());
            // The 1 asks for a case-sensitive match. If the name is not found, the || skips the
            // read, as there is no entry to read.
            if (unzLocateFile(zip, entry.c_str(), 1) != UNZ_OK || !ReadCurrentEntry(zip)) {
                state.SkipWithError("minizip read failed");
            }
            unzClose(zip);
        }
    }
}

// The floor: the archive opened once and its entries read in archive order.
void BM_ZipMinizipOpenOnce(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    const std::string path = fixture.Path("small.zip");
    Timed timed(state, "zip/minizip-open-once");
    for (auto _ : state) {
        // One open serves all the entries of an iteration, where BM_ZipMinizip opens the archive
        // 1,000 times.
        unzFile zip = unzOpen64(path.c_str());
        for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
            if (!ReadCurrentEntry(zip)) state.SkipWithError("minizip read failed");
        }
        unzClose(zip);
    }
}

void BM_PackedRepository(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    // Looked up once outside the timing, unlike the small files, so the loop measures loading
    // alone.
    ZAR::ZS_RESOURCE* resource = fixture.repository.Find("big.bin");
    Timed timed(state, "packed/repository");
    for (auto _ : state) {
        if (ZAR::GetPaths().LoadResource(resource) != 1) state.SkipWithError("unpack failed");
        benchmark::DoNotOptimize(resource->data);
        resource->Release();
    }
    // Counts unpacked bytes, as the other two packed benchmarks do, so their throughput figures
    // compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPackedPlainSize));
}

// Read the packed file and unpack it with liblzo2 alone.
void BM_PackedFreadLzo(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    const std::string path = fixture.Path("big.bin");
    Timed timed(state, "packed/fread+lzo");
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const size_t length = static_cast<size_t>(std::ftell(file));
        // Skips the header, so the 10 here and in the two lengths below must agree with
        // kPackedHeaderSize.
        std::fseek(file, 10, SEEK_SET);
        std::unique_ptr<uint8_t[]> packed(new uint8_t[length - 10]);
        const size_t got = std::fread(packed.get(), 1, length - 10, file);
        std::fclose(file);
        std::unique_ptr<uint8_t[]> plain(new uint8_t[kPackedPlainSize + 1]);
        // On entry the size tells liblzo2 the room in the output buffer, and on return it holds
        // the bytes written.
        lzo_uint size = kPackedPlainSize;
        if (lzo1x_decompress_safe(packed.get(), got, plain.get(), &size, nullptr) != LZO_E_OK) {
            state.SkipWithError("lzo failed");
        }
        benchmark::DoNotOptimize(plain.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPackedPlainSize));
}

// The bare decompression call on a block already in memory, into a buffer already touched.
void BM_PackedLzoInMemory(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    std::vector<uint8_t> plain(kPackedPlainSize);
    Timed timed(state, "packed/lzo-in-memory");
    for (auto _ : state) {
        // Set again in each pass because the call overwrites it with the unpacked length.
        lzo_uint size = plain.size();
        if (lzo1x_decompress_safe(fixture.packedBlock.data(), fixture.packedBlock.size(),
                                  plain.data(), &size, nullptr) != LZO_E_OK) {
            state.SkipWithError("lzo failed");
        }
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPackedPlainSize));
}

BENCHMARK(BM_FolderRepository)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderIfstream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipRepository)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipMinizip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipMinizipOpenOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedRepository)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedFreadLzo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackedLzoInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
