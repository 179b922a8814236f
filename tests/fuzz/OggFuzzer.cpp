// The page's Ogg Vorbis decoding on arbitrary files: it never crashes, never
// leaks, and what it accepts is mono or stereo with no more samples than the
// pages say.
#include "platform/web/OggVorbis.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::web::DecodedSound sound;
    std::string reason;
    const bool decoded = platform::web::DecodeOggVorbis(data, size, sound, reason);
    FUZZ_CHECK(decoded == reason.empty());
    FUZZ_CHECK(IsTameErrorLine(reason));
    if (!decoded) return 0;
    std::uint64_t frames = 0;
    FUZZ_CHECK(platform::web::CheckOggVorbisPages(data, size, frames).empty());
    FUZZ_CHECK(sound.channels == 1 || sound.channels == 2);
    FUZZ_CHECK(sound.samples.size() % std::size_t(sound.channels) == 0);
    FUZZ_CHECK(sound.samples.size() <= frames * std::uint64_t(sound.channels) + 8192);
    return 0;
}
