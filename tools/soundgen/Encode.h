#pragma once
#include <string>
#include <vector>

namespace Orv::Tools::Sound {

// 16-bit mono PCM WAV at kRate; samples clipped to [-1, 1] and rounded.
std::string EncodeWav(const std::vector<float>& samples);
// Ogg Vorbis, mono at kRate, at a fixed quality and stream serial number, so the same samples
// give the same bytes. Decoders return exactly the samples given (a loop keeps its length).
std::string EncodeOgg(const std::vector<float>& samples, unsigned serial);

}  // namespace Orv::Tools::Sound
