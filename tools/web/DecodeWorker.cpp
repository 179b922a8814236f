// The page's decoding worker (quillmoor-decoder.js): the pictures and sounds
// the game reads ahead at its splash, decoded off the page's thread by the
// page's own guarded decoders. DecodeWorker.post.js takes the page's
// messages; this side holds one file and one result at a time.
#include "platform/common/PngDecoder.h"
#include "platform/web/OggVorbis.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Kind { kPicture = 1, kSound = 2 };

std::vector<std::uint8_t> g_file;
std::vector<std::uint8_t> g_result;
int g_info[2] = {0, 0};

} // namespace

extern "C" {

// Room for the next file of `length` bytes, which the script writes there.
EMSCRIPTEN_KEEPALIVE std::uint8_t* quillmoor_file_room(int length) {
    g_file.assign(length > 0 ? std::size_t(length) : 0, 0);
    return g_file.data();
}

// Decodes the file as a picture (RGBA rows; info: width, height) or a sound
// (16-bit samples; info: channels, rate). The result's length in bytes, or
// -1 when the decoder refuses the file: the page then decodes it itself and
// says why.
EMSCRIPTEN_KEEPALIVE int quillmoor_decode(int kind) {
    g_result.clear();
    if (kind == kPicture) {
        platform::DecodedPng png = platform::DecodePng(g_file.data(), g_file.size());
        if (!png.refusal.empty()) return -1;
        g_info[0] = png.picture.width;
        g_info[1] = png.picture.height;
        g_result = std::move(png.picture.rgba);
    } else if (kind == kSound) {
        platform::web::DecodedSound sound;
        std::string reason;
        if (!platform::web::DecodeOggVorbis(g_file.data(), g_file.size(), sound, reason)) return -1;
        g_info[0] = sound.channels;
        g_info[1] = sound.rate;
        g_result.resize(sound.samples.size() * sizeof(std::int16_t));
        std::memcpy(g_result.data(), sound.samples.data(), g_result.size());
    } else {
        return -1;
    }
    return int(g_result.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* quillmoor_result() { return g_result.data(); }
EMSCRIPTEN_KEEPALIVE int quillmoor_result_info(int index) { return index == 0 || index == 1 ? g_info[index] : 0; }

} // extern "C"
