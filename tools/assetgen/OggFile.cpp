/*
 * Encodes mono float samples to an Ogg Vorbis file in one pass: samples go into the analysis
 * buffer, come out as blocks, then packets, then pages, and the pages go to disk. The three header
 * packets must be flushed before any audio is fed in. Write failures are gathered in one flag and
 * reported after the file is closed, while the encoder's state is freed on every way out.
 */
#include "tools/assetgen/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { (void)std::fclose(f); } // only a file given up on
};

// Owns the libvorbis/libogg encoder state for one file.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; before that, a failed encoder set-up must
    // clear only info and comment.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Taken down in reverse order of set-up: dsp keeps a pointer to info, so info has to go
        // last.
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The members hold heap memory and pointers to one another, so a copy would free the same
    // memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// A short write of either part counts as a failure.
bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
               static_cast<std::size_t>(page.body_len);
}

} // namespace

std::string writeOgg(const std::vector<float>& samples, int sampleRate, const std::string& path) {
    Encoder enc;
    // One channel at variable bit rate, quality 0.3.
    if (vorbis_encode_init_vbr(&enc.info, 1, sampleRate, 0.3f) != 0) {
        return "cannot set up the Vorbis encoder";
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "quillmoor-assetgen");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    // A fixed serial number keeps the files identical from run to run.
    ogg_stream_init(&enc.stream, 0x51554c4c);
    enc.analysing = true;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return "cannot write " + path;
    }
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &headerComment);
    ogg_stream_packetin(&enc.stream, &headerCode);
    ogg_page page;
    bool ok = true;
    // Flushing forces the headers out even though their page is not full, so the audio starts on a
    // fresh page, as Vorbis requires. After a failed write nothing more is written, but the loop
    // still drains the stream.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        ok = ok && writePage(file.get(), page);
    }

    constexpr std::size_t kChunk = 1024;
    std::size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 2500 samples go in as 1024, 1024 and 452, followed by a turn with 0 that marks the end.
        // Empty input goes straight to that last turn.
        const std::size_t n = std::min(kChunk, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&enc.dsp, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = samples[done + i];
            }
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            done += n;
        }
        // A chunk may complete no block or several, so everything ready is drained before more
        // samples are fed in.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
                ogg_stream_packetin(&enc.stream, &packet);
                // This yields a page only once enough data has gathered; the rest waits in the
                // stream for later packets or the final flush.
                while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = ok && writePage(file.get(), page);
                    if (ogg_page_eos(&page) != 0) {
                        finished = true;
                    }
                }
            }
        }
        // The turn that signals the end is the last one, even if the closing page has not come out
        // yet.
        if (n == 0) {
            finished = true;
        }
    }
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        ok = ok && writePage(file.get(), page);
    }
    // A file smaller than the stdio buffer is only written here.
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok) {
        return "cannot write " + path;
    }
    return {};
}

} // namespace assetgen
