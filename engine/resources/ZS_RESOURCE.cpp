/*
 * Turns a resource's bytes into an XML document, texture or sound on first request, and frees the
 * object again. A getter returns the object already loaded, or has LoadResource fill the bytes and
 * builds the object from them; XML and textures then drop the bytes. The data pointer serves both
 * stages, so kind has to be checked before it is cast. The getters never raise the reference
 * count, but Release refuses to free while it is above 0.
 */
#include "engine/resources/ZS_RESOURCE.h"

#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "engine/resources/SoundFactory.h"
#include "engine/resources/TextureFactory.h"
#include "engine/resources/ZC_PACKED_FILE.h"
#include "engine/resources/ZS_PATHS.h"

namespace ZAR {

namespace fs = std::filesystem;

namespace {

int LoadFromArchive(const std::string& archivePath, ZS_RESOURCE& resource) {
    // An empty entry name counts as read but leaves no bytes, which is why a result of 1 alone
    // does not prove that there is data.
    if (resource.entryName.empty()) return 1;
    ResourceBytes bytes;
    const int result = ReadArchiveEntry(archivePath, resource.entryName, resource.archivePassword,
                                        &resource.archivePosition, bytes);
    if (result != 1) return result;
    resource.SetBytes(std::move(bytes.data), bytes.size);
    return 1;
}

// A folder file gets one zero byte after its data, and the zero byte is counted.
int LoadFromFolder(ZC_PACKED_FILE& file, ZS_RESOURCE& resource) {
    const size_t size = file.Size();
    // The extra byte holds the terminator: a file of 10 bytes ends up with a size of 11.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size + 1]);
    if (!file.Read(buffer.get())) return -109;
    buffer[size] = 0;
    file.Close();
    resource.SetBytes(std::move(buffer), static_cast<uint32_t>(size + 1));
    return 1;
}

}  // namespace

// The reference count is not consulted here: destroying the resource frees its object even if it
// is still counted as held.
ZS_RESOURCE::~ZS_RESOURCE() {
    if (loaded) FreeObject();
}

const ResourceFactories* ZS_RESOURCE::Factories() const {
    return factories ? factories : EngineResourceFactories();
}

void ZS_RESOURCE::SetBytes(std::unique_ptr<uint8_t[]> raw, uint32_t byteSize) {
    bytes = std::move(raw);
    size = byteSize;
    data = bytes.get();
    kind = kResourceBytes;
}

void ZS_RESOURCE::FreeBytes() {
    // Only when data points at the raw bytes is it cleared with them; a loaded object's pointer
    // and kind stay as they are.
    if (kind == kResourceBytes) {
        data = nullptr;
        kind = kResourceNothing;
    }
    bytes.reset();
    size = 0;
}

pugi::xml_document* ZS_RESOURCE::GetXml() {
    if (loaded) return kind == kResourceXml ? static_cast<pugi::xml_document*>(data) : nullptr;
    if (GetPaths().LoadResource(this) != 1 || !bytes) {
        FreeBytes();
        return nullptr;
    }
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        document->load_buffer(bytes.get(), size, pugi::parse_default, pugi::encoding_auto);
    // load_buffer parses from its own copy, so the raw bytes can go before the document is used,
    // and they go whether or not parsing succeeded.
    FreeBytes();
    if (!parsed) return nullptr;
    data = document.release();
    kind = kResourceXml;
    loaded = true;
    referenceCount = 0;
    return static_cast<pugi::xml_document*>(data);
}

ZS_TEXTURE* ZS_RESOURCE::GetTexture() {
    const ResourceFactories* makers = Factories();
    TextureFactory* factory = makers ? makers->textures : nullptr;
    // The default texture is fetched up front because it answers three cases: an object of another
    // kind, a failed read and a failed decode. None of them marks the resource loaded, so after a
    // failed load the next call tries again.
    ZS_TEXTURE* fallback = factory ? factory->DefaultTexture() : nullptr;
    if (loaded) return kind == kResourceTexture ? static_cast<ZS_TEXTURE*>(data) : fallback;
    if (!factory) return nullptr;
    if (GetPaths().LoadResource(this) != 1) {
        FreeBytes();
        return fallback;
    }
    ZS_TEXTURE* texture = factory->LoadTextureFromMemory(bytes.get(), size, entryName);
    FreeBytes();
    if (!texture) return fallback;
    data = texture;
    kind = kResourceTexture;
    loaded = true;
    return texture;
}

// Both parameters matter only on the call that creates the stream; later calls return the existing
// one unchanged.
ZC_SOUND_STREAM* ZS_RESOURCE::GetSound(int bufferCount, bool streamed) {
    if (loaded) return kind == kResourceSound ? static_cast<ZC_SOUND_STREAM*>(data) : nullptr;
    const ResourceFactories* makers = Factories();
    SoundFactory* factory = makers ? makers->sounds : nullptr;
    if (!factory) return nullptr;
    if (GetPaths().LoadResource(this) != 1 || !bytes) {
        FreeBytes();
        return nullptr;
    }
    ZC_SOUND_STREAM* sound = factory->CreateStream(bytes.get(), size, bufferCount, streamed);
    if (!sound) {
        FreeBytes();
        return nullptr;
    }
    // The sound decodes from the raw bytes, so they stay.
    data = sound;
    kind = kResourceSound;
    loaded = true;
    return sound;
}

// True also when nothing was loaded: the result says that no reference stood in the way.
bool ZS_RESOURCE::Release() {
    if (referenceCount > 0) return false;
    if (loaded) FreeObject();
    Forget();
    return true;
}

void ZS_RESOURCE::FreeObject() {
    const ResourceFactories* makers = Factories();
    switch (kind) {
        case kResourceTexture: {
            TextureFactory* factory = makers ? makers->textures : nullptr;
            auto* texture = static_cast<ZS_TEXTURE*>(data);
            // The default texture is shared by other resources, so it is never released through
            // one of them.
            if (factory && texture != factory->DefaultTexture()) factory->ReleaseTexture(texture);
            break;
        }
        case kResourceSound: {
            // The sound is stopped and removed before the bytes it decodes from are freed.
            SoundFactory* factory = makers ? makers->sounds : nullptr;
            if (factory) factory->RemoveStream(static_cast<ZC_SOUND_STREAM*>(data));
            break;
        }
        case kResourceXml:
            delete static_cast<pugi::xml_document*>(data);
            break;
        default:
            break;
    }
    data = nullptr;
}

// Names, password and archive position survive, so the next getter can load the resource again.
void ZS_RESOURCE::Forget() {
    bytes.reset();
    size = 0;
    data = nullptr;
    referenceCount = 0;
    kind = kResourceNothing;
    loaded = false;
}

std::unique_ptr<ZS_RESOURCE> CreateResource(const std::string& entryName) {
    return std::make_unique<ZS_RESOURCE>(entryName);
}

// The paths record's read lives with the resource it fills, so the paths know no resources.
int ZS_PATHS::LoadResource(ZS_RESOURCE* resource) const {
    if (!resource) return -1;
    // The main repository has an empty container name, so its path is the Resources folder itself,
    // already ending in "/".
    const std::string containerPath = resources + resource->containerName;
    // An entry listed from a zip archive goes straight to it. Other reads are mostly folder
    // files: try the file first, and look at the container only when that fails.
    if (resource->archivePosition.known) return LoadFromArchive(containerPath, *resource);
    std::string filePath = containerPath;
    // A container "Maps" needs the separator before the entry name; the main repository's path
    // does not get a second one.
    if (filePath.empty() || filePath.back() != '/') filePath += '/';
    filePath += resource->entryName;
    ZC_PACKED_FILE file;
    if (file.Open(filePath)) return LoadFromFolder(file, *resource);
    std::error_code error;
    // The file did not open, so the container decides the result: missing gives -1, a folder gives
    // -108, and anything else is read as an archive, by scanning since no position is known.
    const fs::file_status status = fs::status(containerPath, error);
    if (error || !fs::exists(status)) return -1;
    if (fs::is_directory(status)) return -108;
    return LoadFromArchive(containerPath, *resource);
}

}  // namespace ZAR
