/*
 * Checks the sound generator from note names up to encoded bytes. Recipe texts go through One and
 * MakeClip to give samples or, by way of Failure, an error text. The encoders are tested on
 * samples made by hand: Ogg is decoded again with libvorbisfile from memory, and WAV is read at
 * its fixed header offsets. Lossy output is judged by average error, and everything else by exact
 * values or peaks.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "tools/soundgen/Encode.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

using namespace Orv::Tools;
using namespace Orv::Tools::Sound;

namespace {

// Returns the first recipe of the text. at() throws when nothing was parsed, where plain indexing
// would be undefined.
Recipe One(const std::string& text) {
  std::vector<std::string> errors;
  auto recipes = ParseRecipes(text, "music.json", errors);
  EXPECT_TRUE(errors.empty());
  return recipes.at(0);
}

// Returns the message of the RecipeError, or "" when the clip is made. Messages begin with
// "music.json" even for the folder "ui", because One passes that file name.
std::string Failure(const std::string& text) {
  try {
    MakeClip(One(text), {});
  } catch (const RecipeError& e) {
    return e.what();
  }
  return "";
}

// Decodes Ogg Vorbis bytes held in memory.
struct Memory {
  // Points to the caller's bytes without owning them, so they must outlive the decoding.
  const std::string* bytes;
  std::size_t at = 0;
};
// Follows the contract of fread: it copies what is left, up to the amount asked for, and returns
// the number of whole items. At the end that is 0, which the decoder takes as the end of the
// stream.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto& m = *static_cast<Memory*>(source);
  const std::size_t n = std::min(size * count, m.bytes->size() - m.at);
  std::memcpy(out, m.bytes->data() + m.at, n);
  m.at += n;
  return size == 0 ? 0 : n / size;
}

std::vector<float> DecodeOgg(const std::string& bytes) {
  Memory memory{&bytes};
  OggVorbis_File file;
  // With no seek function the decoder treats the bytes as a stream to be read once from front to
  // back; with no close function ov_clear leaves the source alone.
  ov_callbacks io{ReadMemory, nullptr, nullptr, nullptr};
  std::vector<float> out;
  // A failed open gives an empty result, which the caller's size check then reports.
  if (ov_open_callbacks(&memory, &file, nullptr, 0, io) != 0) return out;
  float** pcm = nullptr;
  int section = 0;
  // The samples belong to the decoder, so they are copied before the next read. Only the first
  // channel is taken, and the loop ends at 0 (end) or a negative value (error).
  for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;) out.insert(out.end(), pcm[0], pcm[0] + n);
  ov_clear(&file);
  return out;
}

}  // namespace

TEST(SoundTool, NotesKeysAndChordsByName) {
  // The octave belongs to the letter and the sharp or flat is applied afterwards: B#4 sounds as C5
  // (523.251) and Cb4 as the B of octave 3 (246.942).
  const std::pair<const char*, float> notes[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f},
                                                 {"B#4", 523.251f}, {"Cb4", 246.942f}, {"A0", 27.5f}};
  for (const auto& [name, hz] : notes) {
    float got = 0.0f;
    EXPECT_TRUE(NoteFrequency(name, got)) << name;
    EXPECT_NEAR(got, hz, 0.01f) << name;
  }
  for (const char* bad : {"H4", "A9", "A", "A44", "c4", "#4", ""}) {
    float got = 0.0f;
    EXPECT_FALSE(NoteFrequency(bad, got)) << bad;
  }
  int root = 0;
  std::vector<int> notesOf;
  ASSERT_TRUE(ChordNotes("Am", root, notesOf));
  // Roots are semitones above C, so A is 9 and F# is 6; the chord's notes are counted from its
  // root, so a minor chord is 0, 3, 7 for any root.
  EXPECT_EQ(root, 9);
  EXPECT_EQ(notesOf, (std::vector<int>{0, 3, 7}));
  ASSERT_TRUE(ChordNotes("F#7", root, notesOf));
  EXPECT_EQ(root, 6);
  EXPECT_EQ(notesOf, (std::vector<int>{0, 4, 7, 10}));
  EXPECT_FALSE(ChordNotes("Cx", root, notesOf));
  EXPECT_FALSE(ChordNotes("", root, notesOf));
}

TEST(SoundTool, ALoopIsWholeBarsAndRingsIntoItsStart) {
  // One long note on the last step: a loop carries its ring-out to its own start.
  const std::string piece = R"({"folder": "music", "recipes": [{"id": "p", "kind": "music", "tempo": 120, "bars": 1,
      "steps": 1, "loop": LOOP, "tracks": [{"part": "melody", "pattern": ". . . 1",
      "instrument": {"attack": 0.0, "decay": 0.0, "sustain": 1.0, "release": 0.8}}]}]})";
  // Puts true or false in place of LOOP in a copy of the text, so the two clips differ in nothing
  // else.
  auto make = [&](bool loop) {
    std::string text = piece;
    text.replace(text.find("LOOP"), 4, loop ? "true" : "false");
    return MakeClip(One(text), {});
  };
  const Clip looped = make(true), once = make(false);
  EXPECT_EQ(looped.samples.size(), LoopSamples(120.0f, 1, 4));
  // One bar of four beats at 120 a minute lasts 2 seconds. The note starts at 1.5 s and its 0.8 s
  // release runs past that end.
  EXPECT_EQ(looped.samples.size(), static_cast<std::size_t>(kRate * 2));
  EXPECT_TRUE(looped.loop);
  // Gives the highest absolute sample from `from` up to, but not including, `to`.
  auto loudness = [](const Clip& c, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(c.samples[i]));
    return peak;
  };
  EXPECT_GT(loudness(looped, 100, 2000), 0.1f) << "the last note rings on after the loop's end";
  EXPECT_LT(loudness(once, 100, 2000), 0.001f) << "a piece that ends starts in silence";
  EXPECT_GT(once.samples.size(), looped.samples.size()) << "and gets a tail";
}

TEST(SoundTool, OggDecodesToExactlyTheSamplesGiven) {
  // The odd 123 samples keep the length from being a round number, so padding left by the encoder
  // would show in the size.
  std::vector<float> tone(kRate + 123);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 2.0f * 3.14159265f * 330.0f / kRate);
  const std::string bytes = EncodeOgg(tone, 42);
  EXPECT_EQ(bytes, EncodeOgg(tone, 42)) << "the same samples give the same bytes";
  const auto decoded = DecodeOgg(bytes);
  // The lengths must agree before the loop below indexes both lists.
  ASSERT_EQ(decoded.size(), tone.size());
  double error = 0.0;
  for (std::size_t i = 0; i < tone.size(); ++i) error += (decoded[i] - tone[i]) * (decoded[i] - tone[i]);
  // Vorbis is lossy, so the root mean square error is bounded: 0.03 against a tone whose own level
  // is about 0.35 (0.5 / sqrt 2).
  EXPECT_LT(std::sqrt(error / static_cast<double>(tone.size())), 0.03);
}

TEST(SoundTool, WavIsMono16BitAtTheRate) {
  const std::string wav = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, std::nanf("")});
  // memcpy reads a value at any offset without alignment trouble. It takes the machine's byte
  // order to be little-endian, as in the WAV format.
  auto u32 = [&](std::size_t at) {
    uint32_t v;
    std::memcpy(&v, wav.data() + at, 4);
    return v;
  };
  auto i16 = [&](std::size_t at) {
    int16_t v;
    std::memcpy(&v, wav.data() + at, 2);
    return v;
  };
  // The header takes 44 bytes and five samples take two bytes each.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own 8 leading bytes, so it is 46 here.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(i16(22), 1) << "mono";
  EXPECT_EQ(u32(24), static_cast<uint32_t>(kRate));
  EXPECT_EQ(i16(34), 16);
  EXPECT_EQ(u32(40), 10u);
  EXPECT_EQ((std::vector<int>{i16(44), i16(46), i16(48), i16(50), i16(52)}), (std::vector<int>{0, 32767, -32767, 32767, 0}))
      << "clipped, and what is not a number is silence";
}

TEST(SoundTool, RecipeMistakesAreNamed) {
  EXPECT_EQ(Failure(R"({"folder": "music", "recipes": [{"id": "p", "kind": "music", "steps": 1,
      "tracks": [{"part": "melody", "pattern": "1 2 Q 4"}]}]})"),
            "music.json: recipe 'p': track 1: field 'pattern': step 3 ('Q') is no scale degree or note");
  EXPECT_EQ(Failure(R"({"folder": "music", "recipes": [{"id": "p", "kind": "music", "chords": ["Am", "Hm"],
      "tracks": [{"part": "pad"}]}]})"),
            "music.json: recipe 'p': field 'chords': 'Hm' is no chord (\"C\", \"Am\", \"G7\", \"Fmaj7\", \"Bdim\")");
  // At 30 beats a minute a beat lasts 2 s, so 64 bars of four beats would take 512 s.
  EXPECT_EQ(Failure(R"({"folder": "music", "recipes": [{"id": "p", "kind": "music", "tempo": 30, "bars": 64,
      "tracks": [{"part": "pad"}]}]})"),
            "music.json: recipe 'p': field 'bars': make a piece longer than 60 s");
  EXPECT_EQ(Failure(R"({"folder": "ui", "recipes": [{"id": "e", "kind": "effect",
      "voices": [{"wave": "sine", "length": 0.1}, {"notes": ["C5", "X5"]}]}]})"),
            "music.json: recipe 'e': voice 2: field 'notes': 'X5' is no note");
  // One sounding of 30 s is within the limit; the repeats carry the whole past it.
  EXPECT_EQ(Failure(R"({"folder": "ui", "recipes": [{"id": "e", "kind": "effect",
      "voices": [{"wave": "sine", "length": 30, "repeat": 4, "every": 10}]}]})"),
            "music.json: recipe 'e': field 'voices': sound for longer than 60 s");
}
