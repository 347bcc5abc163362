/*
 * Renders notes into a mono sample buffer and parses note, key, scale and chord names. Mixer::Add
 * runs each note sample by sample through pitch changes, oscillator, filters and envelope, and
 * sums the result into the buffer. Echo, RemoveOffset and Normalize rework that whole buffer in
 * place, so they act only on notes added before them. A looping buffer wraps at its end, while any
 * other drops what falls past it. AddDrum builds its sounds from the same Add call, and
 * NoteFrequency and ChordNotes both rest on KeyOffset.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Orv::Tools::Sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Shape { Sine, Square, Pulse, Saw, Triangle, Noise };

// An unlisted name falls through to a sine, so a wave added to ReadInstrument's choices but not
// here would play as a sine without any error.
Shape ShapeOf(const std::string& wave) {
  if (wave == "square") return Shape::Square;
  if (wave == "pulse") return Shape::Pulse;
  if (wave == "saw") return Shape::Saw;
  if (wave == "triangle") return Shape::Triangle;
  if (wave == "noise") return Shape::Noise;
  return Shape::Sine;
}

// `phase` counts cycles, not radians, and only its fraction matters, so it may grow or run
// backwards. Output stays within -1 to 1 except for the pulse: a duty of 0.25 gives 1.5 for a
// quarter of the cycle and -0.5 for the rest, which averages to zero.
float Wave(Shape wave, double phase, float duty, uint64_t& noise) {
  const double t = phase - std::floor(phase);
  if (wave == Shape::Square) return t < 0.5 ? 1.0f : -1.0f;
  // Centred, so a narrow pulse carries no offset.
  if (wave == Shape::Pulse) return (t < duty ? 1.0f : -1.0f) - (2.0f * duty - 1.0f);
  if (wave == Shape::Saw) return static_cast<float>(2.0 * t - 1.0);
  if (wave == Shape::Triangle) return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
  if (wave == Shape::Noise) {
    // A xorshift step on the caller's state, so noise ignores the phase. The top 53 bits divided
    // by 2^52 lie between 0 and 2, and subtracting 1 centres them.
    noise ^= noise << 13;
    noise ^= noise >> 7;
    noise ^= noise << 17;
    return static_cast<float>(static_cast<double>(noise >> 11) / 4503599627370496.0 - 1.0);
  }
  return static_cast<float>(std::sin(kTwoPi * t));
}

// Level at `t` seconds of a note held for `held` seconds. A zero decay leaves the second branch
// empty, so it never divides by zero. A key let go during the attack fades from the level reached:
// attack 0.1 and held 0.05 release from 0.5, not from 1. The recursive call has t equal to held
// and returns before the release part, so it goes one level deep.
float Envelope(const Instrument& in, float t, float held) {
  float level;
  if (t < in.attack) level = in.attack > 0.0f ? t / in.attack : 1.0f;
  else if (t < in.attack + in.decay) level = 1.0f - (1.0f - in.sustain) * (t - in.attack) / in.decay;
  else level = in.sustain;
  if (t <= held) return level;
  // Released: fade from the level the note had when the key let go.
  const float atRelease = Envelope(in, held, held);
  if (in.release <= 0.0f) return 0.0f;
  return std::max(0.0f, atRelease * (1.0f - (t - held) / in.release));
}

}  // namespace

float NoteSpan(const Instrument& instrument, const Note& note) { return note.length + instrument.release; }

void Mixer::Add(const Instrument& in, const Note& note) {
  // Counted before the size check, so notes() includes notes that leave no samples.
  ++m_notes;
  const std::size_t n = m_samples.size();
  if (n == 0) return;
  const auto first = static_cast<int64_t>(std::llround(note.start * kRate));
  // The release is part of the count, so the tail is rendered too. Outside a loop, a note starting
  // past the end gets a negative count and the loop below does not run.
  int64_t count = static_cast<int64_t>(std::ceil(NoteSpan(in, note) * kRate));
  if (m_loop) count = std::min(count, static_cast<int64_t>(n));
  else count = std::min(count, static_cast<int64_t>(n) - first);
  double phase = 0.0, phase2 = 0.0, modPhase = 0.0;
  // Xorshift can never leave zero; adding 1 keeps a seed of 0 from starting there. The same seed
  // repeats the same noise.
  uint64_t noise = note.seed * 0x9E3779B97F4A7C15ull + 1;
  float low = 0.0f, highIn = 0.0f, highOut = 0.0f;
  // The 1 ms floor keeps a note of zero length from dividing by zero in the slide.
  const float slide = note.slide > 0.0f ? note.slide : std::max(note.length, 1e-3f);
  const Shape shape = ShapeOf(in.wave);
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = first + i;
    // The remainder of a negative number is negative in C++, hence the second step: with n = 100,
    // at = -5 gives -5, then 95.
    if (m_loop) at = ((at % static_cast<int64_t>(n)) + static_cast<int64_t>(n)) % static_cast<int64_t>(n);
    else if (at < 0 || at >= static_cast<int64_t>(n)) continue;
    const float t = static_cast<float>(i) / kRate;
    float f = note.frequency;
    if (note.frequencyTo > 0.0f) {
      const float k = std::min(t / slide, 1.0f);
      // Slides by equal ratios, as pitch is heard: from 100 to 400 Hz the halfway point is 200,
      // not 250. After the slide, k stays at 1 and the target pitch holds.
      f = note.frequency * std::pow(note.frequencyTo / note.frequency, k);
    }
    if (in.vibrato > 0.0f) f *= std::pow(2.0f, in.vibratoDepth / 12.0f * std::sin(static_cast<float>(kTwoPi) * in.vibrato * t));
    // Cycles per sample. Summing these steps, rather than computing the phase from t, keeps the
    // wave continuous while the frequency changes.
    double inc = f / static_cast<double>(kRate);
    if (in.fmRatio > 0.0f && in.fmIndex > 0.0f) {
      const float index = in.fmDecay > 0.0f ? in.fmIndex * std::exp(-t / in.fmDecay) : in.fmIndex;
      modPhase += f * in.fmRatio / static_cast<double>(kRate);
      // The modulator bends the step, not the output. With an index above 2 the step can turn
      // negative and the phase runs backwards, which Wave accepts.
      inc *= 1.0 + index * std::sin(kTwoPi * modPhase) * 0.5;
    }
    phase += inc;
    float s = Wave(shape, phase, in.duty, noise);
    if (in.detune != 0.0f) {
      // Built from the modulated step, so slide, vibrato and modulation move both oscillators
      // together. Averaging the two keeps the level within that of one.
      phase2 += inc * std::pow(2.0, in.detune / 1200.0);
      s = 0.5f * (s + Wave(shape, phase2, in.duty, noise));
    }
    if (in.cutoff > 0.0f) {
      const float c = in.cutoffTo > 0.0f ? in.cutoff * std::pow(in.cutoffTo / in.cutoff, std::min(t / std::max(note.length, 1e-3f), 1.0f))
                                        : in.cutoff;
      // One-pole low-pass coefficient: 1000 Hz gives about 0.25, so each sample moves `low` a
      // quarter of the way to the input. The cutoff is capped at 0.45 of the rate, just below
      // half.
      const float a = 1.0f - std::exp(-static_cast<float>(kTwoPi) * std::min(c, kRate * 0.45f) / kRate);
      low += a * (s - low);
      s = low;
    }
    if (in.highpass > 0.0f) {
      const float rc = 1.0f / (static_cast<float>(kTwoPi) * in.highpass), dt = 1.0f / kRate;
      const float a = rc / (rc + dt);
      highOut = a * (highOut + s - highIn);
      // Must keep the input before `s` is replaced, since the next sample needs the difference
      // between inputs.
      highIn = s;
      s = highOut;
    }
    m_samples[static_cast<std::size_t>(at)] += s * Envelope(in, t, note.length) * in.volume * note.velocity;
  }
}

void Mixer::Echo(float delay, float feedback) {
  const auto d = static_cast<std::size_t>(std::lround(delay * kRate));
  const std::size_t n = m_samples.size();
  if (d == 0 || n == 0 || feedback <= 0.0f) return;
  // Taps read this copy; reading the buffer being written would echo the echoes again.
  const std::vector<float> dry = m_samples;
  float gain = feedback;
  // Stops after six taps or once a repeat is at 1% or less: a feedback of 0.2 gives taps of 0.2
  // and 0.04, then stops before 0.008.
  for (int tap = 1; tap <= 6 && gain > 0.01f; ++tap, gain *= feedback) {
    const std::size_t shift = d * static_cast<std::size_t>(tap);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t to = i + shift;
      if (to < n) m_samples[to] += dry[i] * gain;
      else if (m_loop) m_samples[to % n] += dry[i] * gain;
    }
  }
}

void Mixer::RemoveOffset() {
  // A one-pole high-pass at about 20 Hz. A loop is filtered twice round, the first time only to
  // settle the filter, so its end runs into its start.
  constexpr float kPole = 0.9943f;
  float in = 0.0f, out = 0.0f;
  const int passes = m_loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // The first pass over a loop leaves the samples alone, so the second filters the original
    // signal with settled state.
    const bool write = pass == passes - 1;
    for (float& s : m_samples) {
      const float y = s - in + kPole * out;
      in = s;
      out = y;
      if (write) s = y;
    }
  }
  // A sound that ends, ends at silence.
  if (!m_loop) {
    // The last 64 samples, about 3 ms, ramp down so that the final one is exactly zero.
    const std::size_t fade = std::min<std::size_t>(m_samples.size(), 64);
    for (std::size_t i = 0; i < fade; ++i)
      m_samples[m_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

// Raises quiet sounds as well as lowering loud ones. Anything mixed in later can exceed the peak
// again.
void Mixer::Normalize(float peak) {
  float top = 0.0f;
  for (float s : m_samples) top = std::max(top, std::fabs(s));
  if (top <= 0.0f) return;
  const float k = peak / top;
  for (float& s : m_samples) s *= k;
}

bool KeyOffset(std::string_view name, int& semitones) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
  int s = base[name[0] - 'A'];
  name.remove_prefix(1);
  if (!name.empty() && name[0] == '#') s += 1, name.remove_prefix(1);
  else if (!name.empty() && name[0] == 'b') s -= 1, name.remove_prefix(1);
  if (!name.empty()) return false;
  // Folds into 0 to 11: Cb is -1 and becomes 11, B# is 12 and becomes 0. The octave lost here is
  // put back by NoteFrequency.
  semitones = (s + 12) % 12;
  return true;
}

bool NoteFrequency(std::string_view name, float& hz) {
  // A letter, perhaps a sharp or flat, then one octave digit.
  if (name.size() < 2 || name.size() > 3 || !std::isdigit(static_cast<unsigned char>(name.back()))) return false;
  const std::size_t digits = name.size() - 1;
  int key = 0;
  if (!KeyOffset(name.substr(0, digits), key)) return false;
  const int octave = name.back() - '0';
  if (octave > 8) return false;
  // Sharps and flats at the edges of an octave stay in it (B#4 is C5's pitch, Cb4 is B3's).
  const std::string letters(name.substr(0, digits));
  int semis = key;
  if (letters.size() == 2 && letters[1] == 'b' && letters[0] == 'C') semis -= 12;
  if (letters.size() == 2 && letters[1] == '#' && letters[0] == 'B') semis += 12;
  // MIDI numbering, where A4 is 5 * 12 + 9 = 69. Cb4 has key 11 less 12, giving 59, the number of
  // B3.
  const int midi = (octave + 1) * 12 + semis;
  hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
  return true;
}

std::vector<int> ScaleSteps(std::string_view name) {
  if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
  if (name == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
  if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  if (name == "pentatonic") return {0, 2, 4, 7, 9};
  if (name == "blues") return {0, 3, 5, 6, 7, 10};
  if (name == "chromatic") return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  return {};
}

// A 'b' in second place is read as a flat, so "Bb" is B flat major. On an unknown chord quality
// `root` has already been written, so use the outputs only when this returns true.
bool ChordNotes(std::string_view name, int& root, std::vector<int>& intervals) {
  std::size_t k = 1;
  if (name.size() >= 2 && (name[1] == '#' || name[1] == 'b')) k = 2;
  if (name.empty() || !KeyOffset(name.substr(0, k), root)) return false;
  const std::string_view q = name.substr(k);
  if (q.empty()) intervals = {0, 4, 7};
  else if (q == "m") intervals = {0, 3, 7};
  else if (q == "7") intervals = {0, 4, 7, 10};
  else if (q == "m7") intervals = {0, 3, 7, 10};
  else if (q == "maj7") intervals = {0, 4, 7, 11};
  else if (q == "dim") intervals = {0, 3, 6};
  else if (q == "aug") intervals = {0, 4, 8};
  else if (q == "sus4") intervals = {0, 5, 7};
  else if (q == "sus2") intervals = {0, 2, 7};
  else return false;
  return true;
}

// Keep in step with the branches of AddDrum, which adds nothing and reports nothing for a name it
// does not know.
const std::vector<std::string>& DrumNames() {
  static const std::vector<std::string> names{"kick", "snare", "hat", "openhat", "clap", "tom", "crash", "shaker"};
  return names;
}

void AddDrum(Mixer& m, const std::string& drum, double start, float velocity, uint64_t seed) {
  Instrument in;
  Note note;
  note.start = start;
  note.velocity = velocity;
  note.seed = seed;
  // With no sustain, each drum dies away by its decay alone; the default release still lengthens
  // the rendered span.
  in.sustain = 0.0f;
  in.attack = 0.001f;
  if (drum == "kick") {
    in.decay = 0.28f, in.volume = 0.9f;
    note.frequency = 150.0f, note.frequencyTo = 42.0f, note.slide = 0.12f, note.length = 0.3f;
    m.Add(in, note);
    Instrument click = in;
    // A short noise burst over the sliding sine gives the kick its attack. Noise ignores the
    // frequencies left in `note`.
    click.wave = "noise", click.decay = 0.01f, click.volume = 0.25f, click.cutoff = 3000.0f;
    note.length = 0.02f;
    m.Add(click, note);
  } else if (drum == "snare" || drum == "clap") {
    Instrument n = in;
    n.wave = "noise", n.decay = drum == "clap" ? 0.12f : 0.16f, n.volume = 0.55f, n.highpass = 900.0f, n.cutoff = 7000.0f;
    note.length = n.decay;
    if (drum == "clap") {
      // Three 10 ms bursts start at 0, 11 and 22 ms, and the longer noise tail follows at 33 ms.
      for (int i = 0; i < 3; ++i) {
        Note burst = note;
        burst.start = start + i * 0.011;
        burst.length = 0.01f;
        Instrument b = n;
        b.decay = 0.01f;
        m.Add(b, burst);
      }
      note.start = start + 0.033;
    }
    m.Add(n, note);
    if (drum == "snare") {
      in.decay = 0.08f, in.volume = 0.35f;
      note.frequency = 190.0f, note.frequencyTo = 150.0f, note.length = 0.08f;
      m.Add(in, note);
    }
  } else if (drum == "hat" || drum == "openhat" || drum == "shaker" || drum == "crash") {
    in.wave = "noise";
    in.highpass = drum == "shaker" ? 3500.0f : 6000.0f;
    in.decay = drum == "hat" ? 0.045f : drum == "shaker" ? 0.06f : drum == "openhat" ? 0.22f : 1.1f;
    in.volume = drum == "crash" ? 0.35f : 0.28f;
    if (drum == "shaker") in.attack = 0.015f;
    note.length = in.decay;
    m.Add(in, note);
  } else if (drum == "tom") {
    in.decay = 0.25f, in.volume = 0.7f;
    note.frequency = 140.0f, note.frequencyTo = 90.0f, note.length = 0.25f;
    m.Add(in, note);
  }
}

// `in` is a copy, so the caller's base stays unchanged. The duty limits matter to Wave: a centred
// pulse at 0 or 1 would be silent.
Instrument ReadInstrument(Fields& f, Instrument in) {
  in.wave = f.Choice("wave", in.wave, {"sine", "square", "saw", "triangle", "pulse", "noise"});
  in.duty = f.Number("duty", in.duty, 0.01f, 0.99f);
  in.attack = f.Number("attack", in.attack, 0.0f, 10.0f);
  in.decay = f.Number("decay", in.decay, 0.0f, 10.0f);
  in.sustain = f.Number("sustain", in.sustain, 0.0f, 1.0f);
  in.release = f.Number("release", in.release, 0.0f, 10.0f);
  in.volume = f.Number("volume", in.volume, 0.0f, 4.0f);
  in.vibrato = f.Number("vibrato", in.vibrato, 0.0f, 40.0f);
  in.vibratoDepth = f.Number("vibratoDepth", in.vibratoDepth, 0.0f, 12.0f);
  in.fmRatio = f.Number("fmRatio", in.fmRatio, 0.0f, 16.0f);
  in.fmIndex = f.Number("fmIndex", in.fmIndex, 0.0f, 20.0f);
  in.fmDecay = f.Number("fmDecay", in.fmDecay, 0.0f, 10.0f);
  in.cutoff = f.Number("cutoff", in.cutoff, 0.0f, 20000.0f);
  in.cutoffTo = f.Number("cutoffTo", in.cutoffTo, 0.0f, 20000.0f);
  in.highpass = f.Number("highpass", in.highpass, 0.0f, 20000.0f);
  in.detune = f.Number("detune", in.detune, -100.0f, 100.0f);
  return in;
}

}  // namespace Orv::Tools::Sound
