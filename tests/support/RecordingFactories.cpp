/*
 * Hands out addresses of small ints cast to engine types: they serve as distinct identities, and
 * must not be used as real textures or sounds.
 */
#include "tests/support/RecordingFactories.h"

#include "tests/support/TestFiles.h"

namespace testkit {

ZAR::ZS_TEXTURE* RecordingTextureFactory::LoadTextureFromMemory(const uint8_t* bytes, size_t size,
                                                                const std::string& name) {
    created.push_back(name);
    contents[name] = ToText(bytes, size);
    // The request is recorded by now, so failed decodes appear in created too.
    if (failDecode) return DefaultTexture();
    textures_.push_back(std::make_unique<int>(0));
    return reinterpret_cast<ZAR::ZS_TEXTURE*>(textures_.back().get());
}

void RecordingTextureFactory::ReleaseTexture(ZAR::ZS_TEXTURE* texture) {
    // The int stays allocated, so a later texture cannot get the same address.
    released.push_back(texture);
}

ZAR::ZS_TEXTURE* RecordingTextureFactory::DefaultTexture() {
    return reinterpret_cast<ZAR::ZS_TEXTURE*>(&default_);
}

ZAR::ZC_SOUND_STREAM* RecordingSoundFactory::CreateStream(const uint8_t* bytes, size_t size,
                                                          int bufferCount, bool whole) {
    if (refuse) return nullptr;
    streams.push_back({bytes, size, ToText(bytes, size), bufferCount, whole});
    // Holds the stream's index, 0 for the first, which RemoveStream reads back to find its entry.
    sounds_.push_back(std::make_unique<int>(static_cast<int>(streams.size() - 1)));
    return reinterpret_cast<ZAR::ZC_SOUND_STREAM*>(sounds_.back().get());
}

void RecordingSoundFactory::RemoveStream(ZAR::ZC_SOUND_STREAM* sound) {
    const Stream& stream = streams.at(*reinterpret_cast<int*>(sound));
    // Reading the bytes here is what a stopping decoder does; ASan catches a freed buffer.
    removedWithBytes.push_back(ToText(stream.bytes, stream.size));
}

}  // namespace testkit
