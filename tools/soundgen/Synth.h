#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/Recipes.h"

namespace Orv::Tools::Sound {

inline constexpr int kRate = 22050;  // every sound is mono at this rate

// How one note sounds: an oscillator (or noise) through an envelope, an optional frequency
// modulator, vibrato and a simple filter.
struct Instrument {
  std::string wave = "sine";  // sine, square, saw, triangle, pulse, noise
  float duty = 0.5f;          // pulse width
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;  // seconds; sustain is a level
  float volume = 0.5f;
  float vibrato = 0.0f, vibratoDepth = 0.0f;  // Hz, semitones
  float fmRatio = 0.0f, fmIndex = 0.0f, fmDecay = 0.0f;  // modulator at fmRatio x the pitch; index fades over fmDecay s
  float cutoff = 0.0f, cutoffTo = 0.0f;  // low-pass in Hz (0: open), sweeping to cutoffTo over the note
  float highpass = 0.0f;                 // Hz (0: none)
  float detune = 0.0f;                   // cents of a second oscillator beside the first
};

// One sounding note.
struct Note {
  double start = 0.0;  // seconds
  float length = 0.1f;  // seconds the key is held; the release follows
  float frequency = 440.0f, frequencyTo = 0.0f;  // a slide when frequencyTo > 0
  float slide = 0.0f;                             // seconds of the slide (0: over the whole note)
  float velocity = 1.0f;
  uint64_t seed = 1;  // for noise
};

// Mixes notes into a buffer. A looping buffer wraps every note's tail to its start, so the
// loop joins without a click.
class Mixer {
 public:
  Mixer(std::size_t samples, bool loop) : m_samples(samples, 0.0f), m_loop(loop) {}
  // A note longer than a looping buffer rings for one round of it.
  void Add(const Instrument& instrument, const Note& note);
  std::size_t notes() const { return m_notes; }
  std::vector<float>& samples() { return m_samples; }
  // A feedback echo (`delay` seconds, each repeat `feedback` times the last), wrapping when looping.
  void Echo(float delay, float feedback);
  // Takes out any constant offset (a lopsided wave's).
  void RemoveOffset();
  // Scales the whole to the given peak (nothing when silent).
  void Normalize(float peak);

 private:
  std::vector<float> m_samples;
  bool m_loop;
  std::size_t m_notes = 0;
};

// Seconds a note sounds in all: held, then released.
float NoteSpan(const Instrument& instrument, const Note& note);

// "A4" is 440 Hz; names run C, C#/Db ... B with an octave number. False for anything else.
bool NoteFrequency(std::string_view name, float& hz);
// Semitones above C of a key name ("C", "F#", "Bb"); false for anything else.
bool KeyOffset(std::string_view name, int& semitones);
// The semitone steps of a named scale ("major", "minor", "dorian", "phrygian", "harmonic",
// "pentatonic", "blues", "chromatic"); empty for an unknown name.
std::vector<int> ScaleSteps(std::string_view name);
// The semitones above the root of a chord's notes, from a chord name ("Am", "F#7", "Cmaj7",
// "Bdim", "Gsus4"), and the root's semitones above C. False for anything else.
bool ChordNotes(std::string_view name, int& root, std::vector<int>& intervals);

// The drum kit: kick, snare, hat, openhat, clap, tom, crash, shaker.
const std::vector<std::string>& DrumNames();
void AddDrum(Mixer& mixer, const std::string& drum, double start, float velocity, uint64_t seed);

// Reads an instrument's fields (those above), starting from `base`.
Instrument ReadInstrument(Fields& fields, Instrument base);

}  // namespace Orv::Tools::Sound
