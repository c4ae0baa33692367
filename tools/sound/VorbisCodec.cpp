/*
 * Converts between Wave and Ogg Vorbis bytes held in memory. Encoding feeds the samples to
 * libvorbis in chunks, and after each chunk the finished packets go through an Ogg stream whose
 * pages are appended to the output. Decoding gives vorbisfile a set of callbacks that read, seek
 * and tell on a byte vector as if it were a file, then copies the decoded blocks into a wave sized
 * beforehand.
 */
#include "tools/sound/VorbisCodec.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace soundtool {

namespace {

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Runs the analysis for whatever blocks are ready and writes the finished pages.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
           std::vector<uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    // One chunk can complete several blocks or none, so the loop runs until libvorbis asks for
    // more input. Packets leave by way of the bitrate calls, and pageout yields only pages that
    // are full enough; the remainder waits in the stream for a later call or the final flush.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
        }
    }
}

// Borrows the vector, which must outlive the decoder using it. pos stays within 0 .. size, and
// ReadMemory relies on that for its unsigned subtraction.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    std::size_t pos = 0;
};

size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    const std::size_t left = file->bytes->size() - file->pos;
    const std::size_t n = std::min(left, size * count);
    if (n > 0) std::memcpy(dst, file->bytes->data() + file->pos, n);
    file->pos += n;
    // Counts whole items as fread does: with 10 bytes left, a request for 4096 items of size 1
    // copies 10 bytes and returns 10. At the end it returns 0.
    return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t pos = offset;
    if (whence == SEEK_CUR) pos = static_cast<ogg_int64_t>(file->pos) + offset;
    if (whence == SEEK_END) pos = size + offset;
    // The position just past the last byte is valid, since vorbisfile seeks to the end to learn
    // the length. A refused seek leaves pos unchanged.
    if (pos < 0 || pos > size) return -1;
    file->pos = static_cast<std::size_t>(pos);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

}  // namespace

std::vector<uint8_t> EncodeVorbis(const Wave& wave, float quality, int serial,
                                  const std::string& title) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, wave.Channels(), wave.SampleRate(), quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    // Decoders expect these three headers first and in this order. Flushing them afterwards makes
    // the audio start on a new page, as Ogg Vorbis requires.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    constexpr std::size_t kChunk = 4096;
    const int channels = wave.Channels();
    for (std::size_t start = 0; start < wave.Frames(); start += kChunk) {
        // The last chunk may be shorter: 10000 frames go in as 4096, 4096 and 1808.
        const std::size_t n = std::min(kChunk, wave.Frames() - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t f = 0; f < n; ++f) {
            for (int c = 0; c < channels; ++c) {
                // libvorbis wants one array per channel, so the interleaved samples are separated
                // here.
                buffer[c][f] = std::clamp(wave.At(start + f, c), -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        Drain(dsp, block, stream, out);
    }
    // A count of zero marks the end of the input; libvorbis then releases its last blocks, which
    // the next Drain collects.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Torn down in reverse order of setup, because the block refers to the dsp state and that
    // refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::optional<Wave> DecodeVorbis(const std::vector<uint8_t>& bytes) {
    MemoryFile file{&bytes};
    OggVorbis_File vf;
    // No close callback is given, as the bytes belong to the caller.
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (!info || total < 0) {
        ov_clear(&vf);
        return std::nullopt;
    }
    Wave wave(info->channels, static_cast<int>(info->rate), static_cast<std::size_t>(total));
    std::size_t frame = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // pcm points into the decoder's own buffers, so samples are copied out before the next
        // call. Float output is not clipped, which keeps peaks above 1 visible to the level check.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n && frame < wave.Frames(); ++i, ++frame) {
            for (int c = 0; c < wave.Channels(); ++c) wave.At(frame, c) = pcm[c][i];
        }
    }
    ov_clear(&vf);
    return wave;
}

}  // namespace soundtool
