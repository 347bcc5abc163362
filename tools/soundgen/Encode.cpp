/*
 * Turns float samples into the bytes of a WAV or Ogg Vorbis file in memory. Both encoders first
 * pass each sample through Safe, so values out of range or not finite never reach the output.
 */
#include "tools/soundgen/Encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "tools/soundgen/Synth.h"

namespace Orv::Tools::Sound {

namespace {

void PutLE(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A sample within [-1, 1]; anything not a number is silence.
float Safe(float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; }

// Scaling by 32767 keeps both ends symmetric: 1 gives 32767, -1 gives -32767, and 0.5 rounds to
// 16384.
int16_t Pcm(float s) { return static_cast<int16_t>(std::lround(Safe(s) * 32767.0f)); }

}  // namespace

std::string EncodeWav(const std::vector<float>& samples) {
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 samples are 200 data bytes, so 236 is
  // stored and the file has 244.
  PutLE(out, 36 + bytes, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, 1, 2);  // mono
  PutLE(out, kRate, 4);
  PutLE(out, kRate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  out += "data";
  PutLE(out, bytes, 4);
  // The cast to unsigned keeps the two's complement bits, so -1 is written as FF FF.
  for (float s : samples) PutLE(out, static_cast<uint16_t>(Pcm(s)), 2);
  return out;
}

std::string EncodeOgg(const std::vector<float>& samples, unsigned serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder does not start");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

  std::string out;
  ogg_page page;
  auto flush = [&](bool all) {
    // Pageout yields a page once enough data has gathered, flush forces out what is left. The page
    // points into the stream's memory, so it is copied before the next call.
    while (all ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Vorbis requires audio to begin on a fresh page, so the headers are forced out first.
  flush(true);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        flush(false);
      }
    }
  };
  constexpr std::size_t kChunk = 1024;
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) buffer[0][i] = Safe(samples[at + i]);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // Lets the encoder release its last blocks and mark the final packet, so a drain and a full
  // flush must follow.
  vorbis_analysis_wrote(&vd, 0);  // the end of the stream
  drain();
  flush(true);
  // Torn down from the dependent objects to the info they refer to.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace Orv::Tools::Sound
