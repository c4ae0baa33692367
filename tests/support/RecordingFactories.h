#pragma once

// Texture and sound factories that make nothing and remember what the repository asked.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/SoundFactory.h"
#include "engine/resources/TextureFactory.h"

namespace testkit {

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

}  // namespace testkit
