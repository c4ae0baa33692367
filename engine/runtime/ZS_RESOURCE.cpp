/*
 * Turns a resource's raw bytes into an XML document, texture or sound on first request and keeps
 * that object for later calls. The getters follow one path: return the loaded object if its kind
 * matches, otherwise load the bytes, build the object, then set data, kind and loaded together. A
 * failed load leaves loaded false, so the next call tries again. data points at either the raw
 * bytes or the object, and kind says which.
 */
#include "engine/runtime/ZS_RESOURCE.h"

#include <pugixml.hpp>

#include "engine/runtime/Engine.h"
#include "engine/runtime/ZC_RESOURCE_REPOSITORY.h"
#include "engine/runtime/ZISoundFactory.h"
#include "engine/runtime/ZITextureFactory.h"
#include "engine/runtime/ZS_PATHS.h"

namespace ZAR {

ZS_RESOURCE::~ZS_RESOURCE() {
    // Runs before the members are destroyed, so a sound is removed while its bytes still exist.
    if (loaded) FreeObject();
}

ZC_RESOURCE_REPOSITORY* ZS_RESOURCE::Owner() const {
    return owner ? owner : g_Repository;
}

void ZS_RESOURCE::SetBytes(std::unique_ptr<uint8_t[]> raw, uint32_t byteSize) {
    bytes = std::move(raw);
    size = byteSize;
    // data only borrows the pointer; bytes keeps the ownership.
    data = bytes.get();
    kind = kResourceBytes;
}

void ZS_RESOURCE::FreeBytes() {
    // data is cleared only while it points at the raw bytes; once kind names an object, that
    // pointer must survive.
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
    // load_buffer parses its own copy, so the raw bytes can go. This comes before data is set to
    // the document, while kind still says raw bytes.
    FreeBytes();
    if (!parsed) return nullptr;
    // Ownership passes to the untyped data pointer; FreeObject deletes the document by its kind.
    data = document.release();
    kind = kResourceXml;
    loaded = true;
    referenceCount = 0;
    return static_cast<pugi::xml_document*>(data);
}

ZS_TEXTURE* ZS_RESOURCE::GetTexture() {
    ZC_RESOURCE_REPOSITORY* repository = Owner();
    ZITextureFactory* factory = repository ? repository->GetTextureFactory() : nullptr;
    // Fetched first because it answers both a failed load and a resource already loaded as another
    // kind.
    ZS_TEXTURE* fallback = factory ? factory->DefaultTexture() : nullptr;
    if (loaded) return kind == kResourceTexture ? static_cast<ZS_TEXTURE*>(data) : fallback;
    if (!factory) return nullptr;
    if (GetPaths().LoadResource(this) != 1) {
        FreeBytes();
        return fallback;
    }
    ZS_TEXTURE* texture = factory->LoadTextureFromMemory(bytes.get(), size, entryName);
    FreeBytes();
    // The fallback is returned but not stored, so the resource stays unloaded.
    if (!texture) return fallback;
    data = texture;
    kind = kResourceTexture;
    loaded = true;
    return texture;
}

ZC_SOUND_STREAM* ZS_RESOURCE::GetSound(int bufferCount, bool streamed) {
    if (loaded) return kind == kResourceSound ? static_cast<ZC_SOUND_STREAM*>(data) : nullptr;
    ZC_RESOURCE_REPOSITORY* repository = Owner();
    ZISoundFactory* factory = repository ? repository->GetSoundFactory() : nullptr;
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

bool ZS_RESOURCE::Release() {
    // A count of 1 or more blocks the release; a resource that was never loaded passes and is
    // simply reset.
    if (referenceCount > 0) return false;
    if (loaded) FreeObject();
    Forget();
    return true;
}

// Frees by kind and clears only data; Release follows with Forget, which resets the other load
// state and frees a sound's bytes after its stream is gone.
void ZS_RESOURCE::FreeObject() {
    ZC_RESOURCE_REPOSITORY* repository = Owner();
    switch (kind) {
        case kResourceTexture: {
            ZITextureFactory* factory = repository ? repository->GetTextureFactory() : nullptr;
            auto* texture = static_cast<ZS_TEXTURE*>(data);
            // The default texture is shared by every resource that falls back to it, so it is not
            // released here.
            if (factory && texture != factory->DefaultTexture()) factory->ReleaseTexture(texture);
            break;
        }
        case kResourceSound: {
            // The sound is stopped and removed before the bytes it decodes from are freed.
            ZISoundFactory* factory = repository ? repository->GetSoundFactory() : nullptr;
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

}  // namespace ZAR
