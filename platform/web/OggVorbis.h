#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::web {

// A sound decoded to 16-bit samples, channels interleaved.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// The most a sound file may hold: larger ones are refused unread.
constexpr std::size_t kMostOggBytes = 8u << 20;
// The longest sound decoded, in seconds.
constexpr int kMostOggSeconds = 600;

// Decodes an Ogg Vorbis file held in memory (stb_vorbis). A damaged or
// hostile file is refused with a reason, never a crash: its pages are checked
// first (the capture pattern, sizes, checksums, one stream opening with a
// Vorbis identification header of 1 or 2 channels and a whole comment
// header), the decoder's tables live in a fixed arena (nothing it allocates
// is freed one by one, none of it outlives the call), and the samples stop
// at the length the last page gives. One call at a time: the arena is shared.
bool DecodeOggVorbis(const std::uint8_t* data, std::size_t size, DecodedSound& sound, std::string& reason);

// The cheap structural check alone: empty when the file looks whole, else
// what is wrong. `frames` gets the length in samples per channel that the
// last page gives.
std::string CheckOggVorbisPages(const std::uint8_t* data, std::size_t size, std::uint64_t& frames);

// The checksum an Ogg page of `length` bytes carries at its bytes 22..25.
std::uint32_t OggPageChecksum(const std::uint8_t* page, std::size_t length);

} // namespace platform::web
