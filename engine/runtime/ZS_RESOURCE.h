#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/ZipArchive.h"

namespace pugi {
class xml_document;
}

namespace ZAR {

struct ZS_TEXTURE;
class ZC_SOUND_STREAM;
class ZC_RESOURCE_REPOSITORY;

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

    std::unique_ptr<uint8_t[]> bytes;         // raw bytes; a sound keeps decoding from them
    ZS_ARCHIVE_POSITION archivePosition;      // where a zip entry's record sits
    ZC_RESOURCE_REPOSITORY* owner = nullptr;  // whose factories make its objects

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
    ZC_RESOURCE_REPOSITORY* Owner() const;
    void FreeObject();
    void Forget();
};

// A new resource with that entry name, empty container and password, all else 0.
std::unique_ptr<ZS_RESOURCE> CreateResource(const std::string& entryName);

}  // namespace ZAR
