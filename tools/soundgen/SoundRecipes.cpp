/*
 * Builds a Clip of samples from one recipe, either an effect made of voices or a piece of music
 * made of tracks. MakeClip picks the kind; Effect and Music read the shared fields, reject unknown
 * ones, size a Mixer and let EffectVoice or Track add notes to it. Apply then finishes the mix,
 * and the samples move into the Clip. Effects find their length with a trial pass over the voices,
 * while music computes it from tempo, bars and beats. Seeds come from positions in the recipe, so
 * reordering voices or tracks can change the sound.
 */
#include "tools/soundgen/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/soundgen/Synth.h"

namespace Orv::Tools::Sound {

namespace {

// Stands in as the defaults of nested objects. Fields keeps a reference to it, so it has to be a
// lasting object rather than a temporary.
const nlohmann::json kNone = nlohmann::json::object();

std::string Seconds(float s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

// Each line changes only the settings it names and the rest keep Instrument's own defaults.
// "none", or a name without a line here, gives a plain Instrument.
Instrument Preset(const std::string& name) {
  Instrument in;
  if (name == "piano") in.wave = "triangle", in.fmRatio = 1.0f, in.fmIndex = 1.5f, in.fmDecay = 0.3f, in.decay = 0.6f, in.sustain = 0.2f, in.release = 0.3f;
  if (name == "bell") in.fmRatio = 3.5f, in.fmIndex = 3.0f, in.fmDecay = 0.8f, in.attack = 0.002f, in.decay = 1.2f, in.sustain = 0.0f, in.release = 0.5f;
  if (name == "pluck") in.wave = "saw", in.cutoff = 3000.0f, in.cutoffTo = 400.0f, in.attack = 0.002f, in.decay = 0.25f, in.sustain = 0.0f;
  if (name == "pad") in.wave = "saw", in.detune = 12.0f, in.cutoff = 1200.0f, in.attack = 0.3f, in.decay = 0.5f, in.release = 0.6f, in.volume = 0.25f;
  if (name == "lead") in.wave = "square", in.vibrato = 5.0f, in.vibratoDepth = 0.15f, in.cutoff = 4000.0f, in.attack = 0.01f, in.decay = 0.2f, in.sustain = 0.6f;
  if (name == "bass") in.wave = "saw", in.cutoff = 600.0f, in.decay = 0.2f, in.sustain = 0.6f, in.release = 0.08f;
  if (name == "chip") in.wave = "pulse", in.duty = 0.25f, in.attack = 0.002f, in.decay = 0.1f, in.sustain = 0.5f, in.release = 0.05f;
  if (name == "organ") in.fmRatio = 2.0f, in.fmIndex = 0.8f, in.attack = 0.02f, in.sustain = 0.9f;
  if (name == "strings") in.wave = "saw", in.detune = 8.0f, in.cutoff = 2500.0f, in.attack = 0.15f, in.sustain = 0.8f, in.release = 0.4f, in.vibrato = 5.0f, in.vibratoDepth = 0.08f;
  if (name == "brass") in.wave = "saw", in.cutoff = 800.0f, in.cutoffTo = 3000.0f, in.attack = 0.05f, in.decay = 0.2f, in.sustain = 0.7f, in.release = 0.15f;
  if (name == "flute") in.vibrato = 5.0f, in.vibratoDepth = 0.1f, in.attack = 0.08f, in.sustain = 0.8f, in.release = 0.15f;
  return in;
}

// The names recipes may use. It must be kept in step with Preset: a name missing here is rejected,
// and one missing there silently sounds like "none".
const std::vector<std::string> kPresets{"none", "piano", "bell", "pluck", "pad", "lead", "bass", "chip", "organ", "strings", "brass", "flute"};

// An instrument: a preset name, or an object of a preset and its changes.
Instrument ReadInstrumentField(Fields& f, const char* key, const std::string& where) {
  const auto* v = f.Get(key);
  if (!v) return Preset("none");
  if (v->is_string()) {
    const std::string name = v->get<std::string>();
    if (std::find(kPresets.begin(), kPresets.end(), name) == kPresets.end()) f.Fail(key, "'" + name + "' is no instrument");
    return Preset(name);
  }
  if (!v->is_object()) f.Fail(key, "must be an instrument name or an object");
  // A Fields of its own tracks the reads inside the object, so a misspelt setting is reported with
  // the outer field's name in front.
  Fields in(*v, kNone, where + ": field '" + key + "'");
  const Instrument base = Preset(in.Choice("preset", "none", kPresets));
  const Instrument out = ReadInstrument(in, base);
  in.CheckAllUsed();
  return out;
}

float ReadPitch(Fields& f, const char* hzKey, const char* noteKey, float fallback) {
  // The note name wins over the frequency. When both are given, hzKey is not read here, so a later
  // CheckAllUsed reports it unless something else asks for it.
  if (f.Has(noteKey)) {
    const std::string name = f.String(noteKey, "");
    float hz = 0.0f;
    if (!NoteFrequency(name, hz)) f.Fail(noteKey, "'" + name + "' is no note (\"A4\", \"C#5\", \"Bb3\")");
    return hz;
  }
  const float hz = f.Number(hzKey, fallback, 0.0f, 11000.0f);
  // Number already limits the range to 0 to 11000; this cuts out the gap between 0, which means no
  // pitch, and 10.
  if (hz > 0.0f && hz < 10.0f) f.Fail(hzKey, "must be 0 (none) or at least 10 Hz");
  return hz;
}

// One voice of an effect: a note, or a run of notes `step` seconds apart, repeated.
void EffectVoice(Mixer& m, Fields& v, uint64_t seed, float& end, const SoundLimits& limits) {
  // The instrument's settings sit directly among the voice's fields, so both share one Fields and
  // one check at the end.
  Instrument in = ReadInstrument(v, Preset(v.Choice("preset", "none", kPresets)));
  const float at = v.Number("at", 0.0f, 0.0f, 60.0f);
  const float length = v.Number("length", 0.1f, 0.0f, 60.0f);
  const float freq = ReadPitch(v, "freq", "note", 440.0f);
  // ReadPitch lets 0 through for the sake of "to", where it means no slide target; a voice's main
  // pitch cannot be 0.
  if (freq <= 0.0f) v.Fail("freq", "must be at least 10 Hz");
  const float to = ReadPitch(v, "to", "toNote", 0.0f);
  const float slide = v.Number("slide", 0.0f, 0.0f, 60.0f);
  const std::vector<std::string> names = v.Strings("notes", {});
  const float step = v.Number("step", length, 0.0f, 10.0f);  // 0: the notes sound together
  const int repeat = v.Integer("repeat", 1, 1, 64);
  // By default repeats follow on directly: three notes with a step of 0.1 repeat every 0.3
  // seconds, a single note every `length`.
  const float every = v.Number("every", names.empty() ? length : step * static_cast<float>(names.size()), 0.0f, 10.0f);
  const float velocityStep = v.Number("fade", 1.0f, 0.0f, 1.0f);  // each repeat's loudness times this
  std::vector<float> pitches;
  for (const auto& n : names) {
    float hz = 0.0f;
    if (!NoteFrequency(n, hz)) v.Fail("notes", "'" + n + "' is no note");
    pitches.push_back(hz);
  }
  if (pitches.empty()) pitches.push_back(freq);
  float velocity = 1.0f;
  for (int r = 0; r < repeat; ++r, velocity *= velocityStep)
    for (std::size_t i = 0; i < pitches.size(); ++i) {
      Note note;
      // With at 0.2, every 0.3 and step 0.1, the third note of the second round starts at 0.2 +
      // 0.3 + 0.2 = 0.7 seconds.
      note.start = at + r * every + static_cast<float>(i) * step;
      // Notes in a run are cut to the step so that one ends before the next begins; with step 0
      // they sound together at full length.
      note.length = names.empty() || step <= 0.0f ? length : std::min(length, step);
      note.frequency = pitches[i];
      // The slide target applies to a single note only; the notes of a run hold their own pitch.
      note.frequencyTo = names.empty() ? to : 0.0f;
      note.slide = slide;
      note.velocity = velocity;
      note.seed = seed + static_cast<uint64_t>(r * 131 + static_cast<int>(i));
      m.Add(in, note);
      // Tested after each note, so a huge run stops just past the limit instead of being mixed to
      // the end.
      if (m.notes() > static_cast<std::size_t>(limits.maxNotes)) v.Fail("repeat", "makes more than " + std::to_string(limits.maxNotes) + " notes");
      end = std::max(end, static_cast<float>(note.start) + NoteSpan(in, note));
    }
  v.CheckAllUsed();
}

// The fixed part of every effect and piece: loudness, echo, format.
struct Finish {
  float peak = 0.7f;
  // Empty for no echo, else two numbers: the delay in seconds and the gain of each repeat.
  std::vector<float> echo;
  std::string format;
};

Finish ReadFinish(Fields& f, const char* defaultFormat) {
  Finish out;
  out.peak = f.Number("peak", out.peak, 0.0f, 1.0f);
  out.echo = f.Numbers("echo", {}, 2, 2, 0.0f, 2.0f);
  out.format = f.Choice("format", defaultFormat, {"wav", "ogg"});
  return out;
}

void Apply(Mixer& m, const Finish& finish) {
  // Recipes may give a gain up to 2, but at 1 or more the repeats would never fade, so it is
  // capped. The peak is set last because echo and offset removal both change it.
  if (finish.echo.size() == 2) m.Echo(finish.echo[0], std::min(finish.echo[1], 0.95f));
  m.RemoveOffset();
  m.Normalize(finish.peak);
}

Clip Effect(const Recipe& r, Fields& f, const SoundLimits& limits) {
  const Finish finish = ReadFinish(f, "wav");
  const auto* voices = f.Get("voices");
  if (!voices || !voices->is_array() || voices->empty()) f.Fail("voices", "must be a list of at least one voice");
  const float length = f.Number("length", 0.0f, 0.0f, limits.maxSeconds);
  // Comes after the last read of the recipe itself; the fields inside each voice are checked by
  // EffectVoice.
  f.CheckAllUsed();
  // Voices are mixed into the longest span any of them asks for, found by a first pass.
  float end = 0.0f;
  {
    // Has no samples, as this pass serves to find `end` and to raise errors before the real buffer
    // is allocated.
    Mixer probe(0, false);
    for (std::size_t i = 0; i < voices->size(); ++i) {
      Fields v((*voices)[i], kNone, r.Where() + ": voice " + std::to_string(i + 1));
      EffectVoice(probe, v, i, end, limits);
    }
  }
  // Without a set length the echo's repeats ring out too.
  float echoTail = 0.0f;
  // Adds one delay per repeat until the gain drops to 0.01. With echo [0.25, 0.3] the gains 0.3,
  // 0.09 and 0.027 count, giving 0.75 seconds. The limit of about six delays ends the loop for
  // gains that hardly fade or even grow.
  if (finish.echo.size() == 2)
    for (float gain = finish.echo[1]; gain > 0.01f && echoTail < 6.0f * finish.echo[0]; gain *= finish.echo[1]) echoTail += finish.echo[0];
  const float seconds = length > 0.0f ? length : end + echoTail;
  if (seconds > limits.maxSeconds) f.Fail("voices", "sound for longer than " + Seconds(limits.maxSeconds));
  // Rounded up plus one sample, so even a sound of 0 seconds has a buffer that is not empty.
  Mixer m(static_cast<std::size_t>(std::ceil(seconds * kRate)) + 1, false);
  for (std::size_t i = 0; i < voices->size(); ++i) {
    // A new Fields per pass starts with no keys read, and the same index gives the same seeds as
    // in the trial pass.
    Fields v((*voices)[i], kNone, r.Where() + ": voice " + std::to_string(i + 1));
    float unused = 0.0f;
    EffectVoice(m, v, i, unused, limits);
  }
  Apply(m, finish);
  return {r.folder + "/" + r.id + "." + finish.format, std::move(m.samples()), false};
}

// The steps of a pattern: its tokens, "|" and blanks between them ignored; a list of texts is
// read as one pattern.
std::vector<std::string> Tokens(Fields& f, const char* key) {
  std::vector<std::string> out;
  for (const auto& part : f.Strings(key, {})) {
    std::istringstream in(part);
    for (std::string t; in >> t;)
      if (t != "|") out.push_back(t);
  }
  return out;
}

struct Piece {
  float tempo;
  // `steps` counts per beat, so a bar has beats * steps of them.
  int bars, beats, steps;
  // Semitones above C; `scale` below holds semitones above this key.
  int key;
  std::vector<int> scale;
  std::vector<std::pair<int, std::vector<int>>> chords;  // root above C, intervals; one a bar
  // Derived from the rounded sample count rather than the tempo, so the steps fill the loop
  // exactly.
  double stepSeconds;
  int totalSteps;
};

// MIDI numbering, where C4 is 60 and A4 is 69; Hz turns 69 into 440 and 81 into 880.
int Midi(int octave, int semitones) { return (octave + 1) * 12 + semitones; }
float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A melody token: a scale degree ("1".."15", "#4", "b7", "5'" an octave up, "5," down) or a
// note name ("C5"). False for anything else.
bool Degree(const Piece& piece, int octave, std::string t, int& midi) {
  float hz = 0.0f;
  if (NoteFrequency(t, hz)) {
    // The inverse of Hz, rounded to the nearest semitone. A note name carries its own octave, so
    // the track's is ignored.
    midi = static_cast<int>(std::lround(69.0f + 12.0f * std::log2(hz / 440.0f)));
    return true;
  }
  int shift = 0, accidental = 0;
  while (!t.empty() && (t.back() == '\'' || t.back() == ',')) shift += t.back() == '\'' ? 12 : -12, t.pop_back();
  if (!t.empty() && (t[0] == '#' || t[0] == 'b')) accidental = t[0] == '#' ? 1 : -1, t.erase(0, 1);
  if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  // At most two digits remain, so stoi can neither fail nor overflow.
  const int d = std::stoi(t);
  if (d < 1 || d > 15) return false;
  const int n = static_cast<int>(piece.scale.size());
  // Degrees past the scale's size wrap into the next octave. In C major at octave 4, degree 9 has
  // index 8: step 1 of the scale is 2 semitones, plus 12 for the octave, giving 60 + 14 = 74.
  midi = Midi(octave, piece.key + piece.scale[static_cast<std::size_t>((d - 1) % n)] + 12 * ((d - 1) / n)) + shift + accidental;
  return true;
}

// Walks the track's bars step by step, repeating the pattern, and turns each token into notes or a
// drum hit according to the part. Bad tokens are found only when their step is reached.
void Track(Mixer& m, const Piece& piece, Fields& t, std::size_t index, const SoundLimits& limits) {
  const std::string part = t.Choice("part", "melody", {"melody", "bass", "arp", "pad", "drums"});
  const int octave = t.Integer("octave", part == "bass" ? 2 : 4, 0, 8);
  const float gate = t.Number("gate", 0.9f, 0.05f, 4.0f);
  const float volume = t.Number("volume", 1.0f, 0.0f, 4.0f);
  const std::vector<std::string> tokens = Tokens(t, "pattern");
  // Read for drums only, as the instrument is for the other parts, so either one on the wrong part
  // is reported as unknown.
  const std::string drum = part == "drums" ? t.Choice("drum", "kick", DrumNames()) : "";
  Instrument in = part == "drums" ? Instrument{} : ReadInstrumentField(t, "instrument", t.where());
  in.volume *= volume;
  // Bars count from 1 and include both ends. Bars 2 to 3 become from = 1 and to = 3, with `to` one
  // past the last bar.
  const int from = t.Integer("fromBar", 1, 1, piece.bars) - 1;
  const int to = t.Integer("toBar", piece.bars, 1, piece.bars);
  t.CheckAllUsed();
  const int stepsPerBar = piece.beats * piece.steps;
  if (tokens.empty() && part != "pad") t.Fail("pattern", "is missing or empty");
  // A pad without a pattern holds its chord through every bar.
  std::vector<std::string> pattern = tokens;
  if (pattern.empty()) {
    pattern.assign(static_cast<std::size_t>(stepsPerBar), "-");
    pattern[0] = "x";
  }
  for (int s = from * stepsPerBar; s < to * stepsPerBar; ++s) {
    // The position counts from the start of the piece, not from fromBar. A pattern of 6 steps in
    // bars of 16 is thus at its fifth step when bar 2 begins.
    const std::string& tok = pattern[static_cast<std::size_t>(s) % pattern.size()];
    if (tok == "." || tok == "-") continue;
    // Each "-" after a token lengthens it, also across the pattern's wrap, but not past the last
    // bar: "1 - - 3" holds the 1 for three steps.
    int held = 1;
    while (s + held < to * stepsPerBar && pattern[static_cast<std::size_t>(s + held) % pattern.size()] == "-") ++held;
    const double start = s * piece.stepSeconds;
    // One chord a bar, starting over when the list runs out. A note held into the next bar keeps
    // the chord it started with.
    const auto& chord = piece.chords[static_cast<std::size_t>(s / stepsPerBar) % piece.chords.size()];
    auto play = [&](int midi, float velocity) {
      Note n;
      n.start = start;
      // Three steps of 0.125 seconds at a gate of 0.9 last 0.3375 seconds; a gate above 1 lets
      // notes overlap.
      n.length = static_cast<float>(held * piece.stepSeconds) * gate;
      n.frequency = Hz(midi);
      n.velocity = velocity;
      n.seed = index * 7919 + static_cast<uint64_t>(s);
      m.Add(in, n);
      if (m.notes() > static_cast<std::size_t>(limits.maxNotes)) t.Fail("pattern", "makes more than " + std::to_string(limits.maxNotes) + " notes");
    };
    // Names the place within the pattern, counted from 1: step index 18 of a 16-step pattern is
    // "step 3".
    const std::string where = "step " + std::to_string(s % static_cast<int>(pattern.size()) + 1) + " ('" + tok + "')";
    if (part == "drums") {
      float v = 0.0f;
      if (tok == "x") v = 0.8f;
      else if (tok == "X") v = 1.0f;
      else if (tok == "o") v = 0.4f;
      else t.Fail("pattern", where + " is no drum hit (x, X, o, ., -)");
      // Drums bypass the instrument, so the track's volume is applied here, and the note limit is
      // tested again because `play` is not used.
      AddDrum(m, drum, start, v * volume, index * 7919 + static_cast<uint64_t>(s));
      if (m.notes() > static_cast<std::size_t>(limits.maxNotes)) t.Fail("pattern", "makes more than " + std::to_string(limits.maxNotes) + " notes");
    } else if (part == "melody") {
      int midi = 0;
      if (!Degree(piece, octave, tok, midi)) t.Fail("pattern", where + " is no scale degree or note");
      play(midi, 1.0f);
    } else {
      const int root = Midi(octave, chord.first);
      const auto& iv = chord.second;
      if (part == "pad") {
        if (tok != "x") t.Fail("pattern", where + " must be x, . or -");
        for (int i : iv) play(root + i, 0.6f);
      } else if (part == "bass") {
        // The fifth is a fixed 7 semitones whatever the chord, while "3" takes the chord's own
        // second tone, minor or major.
        if (tok == "x") play(root, 1.0f);
        else if (tok == "o") play(root + 7, 1.0f);
        else if (tok == "8") play(root + 12, 1.0f);
        else if (tok == "3") play(root + iv[1], 1.0f);
        else t.Fail("pattern", where + " is no bass note (x root, o fifth, 8 octave, 3 third)");
      } else {  // arp: chord tones by number, climbing octaves past the chord's size
        if (tok.size() != 1 || tok[0] < '1' || tok[0] > '9') t.Fail("pattern", where + " is no chord tone (1-9)");
        // On a major triad (0, 4, 7) token "5" gives k = 4: tone 1 and one octave up, so root + 4
        // + 12.
        const int k = tok[0] - '1', size = static_cast<int>(iv.size());
        play(root + iv[static_cast<std::size_t>(k % size)] + 12 * (k / size), 0.8f);
      }
    }
  }
}

Clip Music(const Recipe& r, Fields& f, const SoundLimits& limits) {
  Piece piece{};
  piece.tempo = f.Number("tempo", 120.0f, 30.0f, 300.0f);
  piece.bars = f.Integer("bars", 4, 1, 64);
  piece.beats = f.Integer("beats", 4, 1, 16);
  piece.steps = f.Integer("steps", 4, 1, 8);
  const std::string keyName = f.String("key", "C");
  if (!KeyOffset(keyName, piece.key)) f.Fail("key", "'" + keyName + "' is no key (\"C\", \"F#\", \"Bb\")");
  const std::string scaleName = f.String("scale", "major");
  piece.scale = ScaleSteps(scaleName);
  if (piece.scale.empty()) f.Fail("scale", "'" + scaleName + "' is no scale");
  // Without chords the key's name serves as a single chord for the whole piece.
  for (const auto& c : f.Strings("chords", {keyName})) {
    int root = 0;
    std::vector<int> iv;
    if (!ChordNotes(c, root, iv)) f.Fail("chords", "'" + c + "' is no chord (\"C\", \"Am\", \"G7\", \"Fmaj7\", \"Bdim\")");
    piece.chords.emplace_back(root, iv);
  }
  const bool loop = f.Flag("loop", true);
  const float tail = f.Number("tail", loop ? 0.0f : 1.5f, 0.0f, 10.0f);
  const Finish finish = ReadFinish(f, "ogg");
  const auto* tracks = f.Get("tracks");
  if (!tracks || !tracks->is_array() || tracks->empty()) f.Fail("tracks", "must be a list of at least one track");
  f.CheckAllUsed();
  // The length in samples is fixed first and the step is derived from it. At tempo 120, 4 bars of
  // 4 beats last 8 seconds; with 4 steps a beat that is 64 steps of 0.125 seconds.
  const std::size_t loopSamples = LoopSamples(piece.tempo, piece.bars, piece.beats);
  const double seconds = static_cast<double>(loopSamples) / kRate + (loop ? 0.0 : tail);
  if (seconds > limits.maxSeconds) f.Fail("bars", "make a piece longer than " + Seconds(limits.maxSeconds));
  piece.totalSteps = piece.bars * piece.beats * piece.steps;
  piece.stepSeconds = static_cast<double>(loopSamples) / kRate / piece.totalSteps;
  // A loop gets exactly its musical length, since extra samples would open a gap at the seam;
  // other pieces get the tail on top.
  Mixer m(loop ? loopSamples : loopSamples + static_cast<std::size_t>(tail * kRate), loop);
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    Fields t((*tracks)[i], kNone, r.Where() + ": track " + std::to_string(i + 1));
    Track(m, piece, t, i, limits);
  }
  Apply(m, finish);
  return {r.folder + "/" + r.id + "." + finish.format, std::move(m.samples()), loop};
}

}  // namespace

// Computed in double and rounded once for the whole piece, so no error builds up over beats. The
// tempo must not be 0; Music allows 30 to 300.
std::size_t LoopSamples(float tempo, int bars, int beats) {
  return static_cast<std::size_t>(std::llround(static_cast<double>(bars) * beats * 60.0 / tempo * kRate));
}

Clip MakeClip(const Recipe& recipe, const SoundLimits& limits) {
  Fields f(recipe);
  // The empty fallback is not among the choices, so a recipe without a kind in its fields or
  // defaults fails here.
  const std::string kind = f.Choice("kind", "", {"effect", "music"});
  return kind == "effect" ? Effect(recipe, f, limits) : Music(recipe, f, limits);
}

}  // namespace Orv::Tools::Sound
