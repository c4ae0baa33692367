#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/ZipArchive.h"

namespace pugi {
class xml_document;
}

namespace ZAR {

struct ZS_TEXTURE;
class ZC_SOUND_STREAM;
class TextureFactory;
class SoundFactory;

// What makes a resource's textures and sounds (the render device's and the sound system's).
// A repository keeps one record and points each of its resources at it.
struct ResourceFactories {
    TextureFactory* textures = nullptr;
    SoundFactory* sounds = nullptr;
};

enum ResourceKind : int32_t {
    kResourceNothing = 0,
    kResourceBytes = 1,
    kResourceTexture = 2,
    kResourceSound = 3,
    kResourceXml = 4,
};

// One resource of the repository: where its bytes live and the object loaded from them.
struct ZS_RESOURCE {
    std::string entryName;
    std::string containerName;  // empty for the main repository
    std::string archivePassword;
    uint32_t size = 0;
    void* data = nullptr;  // the raw bytes (kind 1) or the loaded object
    int32_t referenceCount = 0;
    int32_t kind = kResourceNothing;
    bool loaded = false;
    bool unloadMark = false;

    std::unique_ptr<uint8_t[]> bytes;              // raw bytes; a sound keeps decoding from them
    ArchivePosition archivePosition;               // where a zip entry's record sits
    const ResourceFactories* factories = nullptr;  // its repository's; none: the engine's

    ZS_RESOURCE() = default;
    explicit ZS_RESOURCE(std::string name) : entryName(std::move(name)) {}
    ~ZS_RESOURCE();
    ZS_RESOURCE(const ZS_RESOURCE&) = delete;
    ZS_RESOURCE& operator=(const ZS_RESOURCE&) = delete;

    // The loaded object, loaded on first use; none (or the default texture) when it cannot be
    // read, does not parse, or the resource holds an object of another kind.
    pugi::xml_document* GetXml();
    ZS_TEXTURE* GetTexture();
    ZC_SOUND_STREAM* GetSound(int bufferCount, bool streamed);

    // Frees the loaded object when nobody holds it (reference count not above 0).
    bool Release();

    // Takes raw bytes as kind 1.
    void SetBytes(std::unique_ptr<uint8_t[]> raw, uint32_t byteSize);
    void FreeBytes();

private:
    const ResourceFactories* Factories() const;
    void FreeObject();
    void Forget();
};

// A new resource with that entry name, empty container and password, all else 0.
std::unique_ptr<ZS_RESOURCE> CreateResource(const std::string& entryName);

// The factories of the engine's repository (g_Repository), for a resource that no repository
// made; none without one.
const ResourceFactories* EngineResourceFactories();

}  // namespace ZAR
