#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/SoundFactory.h"
#include "engine/resources/TextureFactory.h"
#include "tests/support/TestPaths.h"

namespace resource_testing {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& text);
std::string ToText(const uint8_t* data, size_t size);

// A temporary start-up folder made current, with the paths record built for it; the old
// current folder comes back at the end.
class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::filesystem::path& root() const { return temp_.path(); }
    std::filesystem::path resources() const { return temp_.path() / "Resources"; }
    // Writes a file below Resources, creating its folders.
    void Write(const std::string& relative, const Bytes& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path previous_;
    testing_support::TempDir temp_;
};

struct ZipFixtureEntry {
    std::string name;
    Bytes bytes;
    std::string password;  // empty: stored plain
    bool deflate = true;
};

// Writes a zip archive with minizip's zip API.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries);

// "zarlzo", the 32-bit little-endian size and one LZO1X-1 block.
Bytes PackLzo(const Bytes& plain);
Bytes PackLzoWithStoredSize(const Bytes& plain, uint32_t storedSize);

// Bytes that compress poorly and are the same on every run.
Bytes NoiseBytes(size_t size, uint32_t seed);

// Records what the repository asks of the render device.
class RecordingTextureFactory : public ZAR::TextureFactory {
public:
    ZAR::ZS_TEXTURE* LoadTextureFromMemory(const uint8_t* bytes, size_t size,
                                           const std::string& name) override;
    void ReleaseTexture(ZAR::ZS_TEXTURE* texture) override;
    ZAR::ZS_TEXTURE* DefaultTexture() override;

    bool failDecode = false;  // hand out the default texture as a device does for bad bytes
    std::vector<std::string> created;             // names, in order
    std::map<std::string, std::string> contents;  // name -> bytes seen
    std::vector<ZAR::ZS_TEXTURE*> released;

private:
    std::vector<std::unique_ptr<int>> textures_;
    int default_ = 0;
};

// Records what the repository asks of the sound system; checks that a sound's bytes are
// still readable when it is removed.
class RecordingSoundFactory : public ZAR::SoundFactory {
public:
    ZAR::ZC_SOUND_STREAM* CreateStream(const uint8_t* bytes, size_t size, int bufferCount,
                                       bool whole) override;
    void RemoveStream(ZAR::ZC_SOUND_STREAM* sound) override;

    bool refuse = false;  // answer as for bytes that are not Ogg Vorbis
    struct Stream {
        const uint8_t* bytes;
        size_t size;
        std::string copy;
        int bufferCount;
        bool whole;
    };
    std::vector<Stream> streams;
    std::vector<std::string> removedWithBytes;  // what the bytes held at removal

private:
    std::vector<std::unique_ptr<int>> sounds_;
};

}  // namespace resource_testing
