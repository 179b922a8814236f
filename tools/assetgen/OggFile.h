#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Encodes mono samples (-1..1) as Ogg Vorbis; returns an error, empty on success.
std::string writeOgg(const std::vector<float>& samples, int sampleRate, const std::string& path);

} // namespace assetgen
