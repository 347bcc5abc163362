/*
 * Turns a session's input into frame runs, stores them as a line-based text and plays them back
 * into a world, checking on the way that the state still matches. While a world runs, the
 * recorder's Actions and Window gather into one pending frame, and FrameDone completes it and
 * appends it to the recording. The replayer fills the same three calls from the recording instead,
 * moving a cursor of run and position within the run. Both index digests by the number of frames
 * done, taken before that count is raised, so the digests line up. Write and Read share one strict
 * item order, so a change to either needs the same change in the other.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Orv::Engine {

namespace {

constexpr std::string_view kMagic = "vellora-input";
// A character's index here is its 6-bit value, which Base64 looks up forwards and FromBase64
// backwards with find. The padding sign '=' is not among them and is handled apart.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Read computes the exact length of every digest line from this number, so changing it changes the
// file format.
constexpr int kDigestsPerLine = 32;
// Frame times beyond this are no frames a front end steps; a file that says so is broken.
constexpr float kLongestFrame = 3600.0f;

// Packs three bytes into 24 bits and writes them as four 6-bit characters, with '=' where the last
// group lacks a byte. "Hi" gives n = 0x486900, whose sextets 18, 6 and 36 become "SGk", then one
// '=' makes "SGk=". Empty input gives an empty string.
std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to an unsigned byte keeps a char of 0x80 or more from being sign-extended over the
    // other bits of n.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

// The reverse of Base64. It may leave a partial result in `out` when it returns false, so callers
// drop it then. Empty text decodes to no bytes and succeeds, which is how an empty file of the
// data folder reads back.
bool FromBase64(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  out.clear();
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last group, as its fourth character or as its third and fourth
      // together. It shifts in six zero bits so that the bytes before it still sit at their usual
      // places in n.
      if (c == '=' && i + 4 == text.size() && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        ++pad;
        n <<= 6;
        continue;
      }
      const auto at = kBase64.find(c);
      if (at == std::string_view::npos || pad > 0) return false;
      n = (n << 6) | static_cast<uint32_t>(at);
    }
    out += static_cast<char>((n >> 16) & 0xFF);
    // One '=' leaves two bytes and two leave one: "SGk=" has a pad of 1, so the bytes 0x48 and
    // 0x69 are written and the third is not.
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return true;
}

// Without a precision, to_chars writes the shortest text that from_chars reads back to the same
// float, so 0.1f becomes "0.1". It also ignores the locale, so the decimal sign is a point on
// every machine.
std::string Number(float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, end);
}

// DeviceOf reads these letters back, so a new controller type needs a case in both functions. '-'
// stands for no active controller.
char DeviceLetter(const std::optional<ControllerType>& device) {
  if (!device) return '-';
  switch (*device) {
    case ControllerType::Keyboard: return 'k';
    case ControllerType::Mouse: return 'm';
    case ControllerType::Joystick: return 'j';
    case ControllerType::Custom: return 'c';
  }
  return '-';
}

bool DeviceOf(std::string_view letter, std::optional<ControllerType>& out) {
  if (letter.size() != 1) return false;
  switch (letter[0]) {
    case '-': out.reset(); return true;
    case 'k': out = ControllerType::Keyboard; return true;
    case 'm': out = ControllerType::Mouse; return true;
    case 'j': out = ControllerType::Joystick; return true;
    case 'c': out = ControllerType::Custom; return true;
    default: return false;
  }
}

// Succeeds only when the whole text is the number: "12x", " 12" and "+12" fail, and so does a
// value that does not fit T. "-1" reads only into a signed T. On "12x" `out` has already become
// 12, so its value means nothing after a false result.
template <class T>
bool Whole(std::string_view text, T& out, int base = 10) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Float(std::string_view text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also accepts "inf" and "nan" in full, so the finite check is what keeps them out of
  // frame times, action values and scrolls.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Splits at single blanks; an empty word (two blanks, a blank at either end) is malformed.
std::vector<std::string_view> Words(std::string_view line) {
  // Empty words are kept in the list, and the code that uses a word decides on it. The result
  // holds at least one word, even for an empty line, so words[0] can be read unchecked. Read
  // counts on the empty word too: an empty file is written as "file PATH " with nothing after the
  // blank and still splits into three words.
  std::vector<std::string_view> words;
  std::size_t from = 0;
  while (true) {
    const auto blank = line.find(' ', from);
    words.push_back(line.substr(from, blank == std::string_view::npos ? std::string_view::npos : blank - from));
    if (blank == std::string_view::npos) break;
    from = blank + 1;
  }
  return words;
}

// The text after the first `n` words of the line.
std::string_view After(std::string_view line, int n) {
  // Keeps the rest exactly as written, with inner double blanks that Words would split: two words
  // after the start of "ask 12 new game" comes "new game". With too few words it gives an empty
  // view.
  std::size_t at = 0;
  for (int i = 0; i < n && at != std::string_view::npos; ++i) {
    at = line.find(' ', at);
    if (at != std::string_view::npos) ++at;
  }
  return at == std::string_view::npos ? std::string_view() : line.substr(at);
}

// Hands out the text line by line as views into it, so the text must outlive the reader and its
// lines. It counts the lines so that Fail can name the one read last. A final line without '\n'
// still counts as a line, while a '\n' at the very end opens no further one.
class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& line) {
    if (m_at >= m_text.size()) return false;
    const auto end = m_text.find('\n', m_at);
    line = m_text.substr(m_at, end == std::string_view::npos ? std::string_view::npos : end - m_at);
    m_at = end == std::string_view::npos ? m_text.size() : end + 1;
    ++m_line;
    return true;
  }
  bool Fail(const std::string& what, std::string* error) const {
    if (error) *error = "line " + std::to_string(std::max(m_line, 1)) + ": " + what;
    return false;
  }

 private:
  std::string_view m_text;
  std::size_t m_at = 0;
  int m_line = 0;
};

// Both directions use this table. Each word must start with a small letter, as ReadRun tells
// window input by that from keys, which start with '#', and from actions, which start with a
// number.
constexpr std::pair<WindowInput::Kind, std::string_view> kWindowWords[] = {
    {WindowInput::Kind::PointerOver, "over"}, {WindowInput::Kind::PointerDown, "down"},
    {WindowInput::Kind::PointerUp, "up"},     {WindowInput::Kind::Scroll, "scroll"},
    {WindowInput::Kind::Text, "text"},        {WindowInput::Kind::Backspace, "backspace"},
};

std::string_view WordOf(WindowInput::Kind kind) {
  for (const auto& [k, word] : kWindowWords)
    if (k == kind) return word;
  return "?";
}

// over=PLACE | down=B@PLACE | up=B@PLACE | scroll=X,Y@PLACE | text=BASE64 | backspace, with "-"
// for no object.
std::string WriteWindow(const RecordedWindowInput& w) {
  std::string out(WordOf(w.kind));
  const std::string place = w.target.empty() ? "-" : w.target;
  switch (w.kind) {
    case WindowInput::Kind::PointerOver:
      return out + "=" + place;
    case WindowInput::Kind::PointerDown:
    case WindowInput::Kind::PointerUp:
      // Button 1 pressed on the object at 0/2/5 is written as "down=1@0/2/5".
      return out + "=" + std::to_string(w.button) + "@" + place;
    case WindowInput::Kind::Scroll:
      return out + "=" + Number(w.scrollX) + "," + Number(w.scrollY) + "@" + place;
    case WindowInput::Kind::Text:
      return out + "=" + Base64(w.text);
    case WindowInput::Kind::Backspace:
      return out;
  }
  return out;
}

// Expects a freshly made `w`: fields the kind has no use for, and the target when the place is
// "-", are left as they were. "scroll=0,-1@1/0/3" splits at '=' into the kind and the value, at
// '@' into "0,-1" and the place, and at the comma into the two amounts.
bool ReadWindow(std::string_view item, RecordedWindowInput& w) {
  const auto eq = item.find('=');
  const std::string_view word = item.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
  const auto known =
      std::find_if(std::begin(kWindowWords), std::end(kWindowWords), [&](const auto& k) { return k.second == word; });
  if (known == std::end(kWindowWords)) return false;
  w.kind = known->first;
  if (w.kind == WindowInput::Kind::Backspace) return eq == std::string_view::npos;
  if (eq == std::string_view::npos) return false;
  if (w.kind == WindowInput::Kind::Text) return FromBase64(value, w.text) && !w.text.empty();
  const auto at = value.rfind('@');
  // Without an '@' the place comes out empty, which IsPlace refuses, so a press or scroll must
  // name its place or "-".
  const std::string_view place = w.kind == WindowInput::Kind::PointerOver
                                     ? value
                                     : value.substr(at == std::string_view::npos ? value.size() : at + 1);
  if (place != "-" && !InputRecording::IsPlace(place)) return false;
  if (place != "-") w.target = std::string(place);
  if (w.kind == WindowInput::Kind::PointerOver) return true;
  if (at == std::string_view::npos) return false;
  const std::string_view before = value.substr(0, at);
  if (w.kind == WindowInput::Kind::Scroll) {
    const auto comma = before.find(',');
    return comma != std::string_view::npos && Float(before.substr(0, comma), w.scrollX) &&
           Float(before.substr(comma + 1), w.scrollY);
  }
  // A single character leaves no room for a sign or a leading zero, so the button is one digit
  // below kButtons and cannot be negative.
  return before.size() == 1 && Whole(before, w.button) && w.button < WindowInput::kButtons;
}

// Reads one run such as "2 0.016 k 7=1 1:7=-0.5 #32 over=0/1": two frames of 0.016 s with the
// keyboard active, action 7 at 1 for player 0 and at -0.5 for player 1, key 32 held and the
// pointer over an object. Actions, keys and window input must come in that order. `framesBefore`
// is the sum of the runs already read, and on failure `why` gets the reason.
bool ReadRun(std::string_view line, RecordedRun& run, int64_t framesBefore, std::string* why) {
  const auto words = Words(line);
  if (words.size() < 3) return (*why = "a frame run needs a count, a frame time and a device", false);
  // Comparing with what is left of the limit, instead of adding first, keeps a huge count from
  // overflowing. The total in Read thus stays at kMaxFrames or less.
  if (!Whole(words[0], run.count) || run.count < 1 || run.count > InputRecording::kMaxFrames - framesBefore)
    return (*why = "the frame count '" + std::string(words[0]) + "' is not a count of 1 or more within the limit", false);
  if (!Float(words[1], run.frame.seconds) || run.frame.seconds < 0.0f || run.frame.seconds > kLongestFrame)
    return (*why = "the frame time '" + std::string(words[1]) + "' is not a number of seconds from 0 to 3600", false);
  if (!DeviceOf(words[2], run.frame.device)) return (*why = "the device '" + std::string(words[2]) + "' is not one of k m j c -", false);
  for (std::size_t i = 3; i < words.size(); ++i) {
    const std::string_view item = words[i];
    if (!item.empty() && item.front() >= 'a' && item.front() <= 'z') {
      RecordedWindowInput w;
      if (!ReadWindow(item, w))
        return (*why = "the window input '" + std::string(item.substr(0, 40)) +
                       "' is not over=PLACE, down=B@PLACE, up=B@PLACE, scroll=X,Y@PLACE, text=BASE64 or backspace",
                false);
      run.frame.window.push_back(std::move(w));
      continue;
    }
    if (!run.frame.window.empty()) return (*why = "the window input comes after the actions and the keys", false);
    if (item.starts_with('#')) {
      // Strictly rising keys rule out duplicates and give HoldKeys the sorted list its binary
      // search needs.
      int key = 0;
      if (!Whole(item.substr(1), key) || key <= 0 || key >= RecordedFrame::kKeys ||
          (!run.frame.keys.empty() && run.frame.keys.back() >= key))
        return (*why = "the key '" + std::string(item) + "' is not #code, 1 to 511, in rising order", false);
      run.frame.keys.push_back(key);
      continue;
    }
    if (!run.frame.keys.empty()) return (*why = "the actions come before the keys", false);
    const auto eq = item.find('=');
    const auto colon = item.find(':');
    RecordedAction a;
    // A colon counts as the player's separator only before the '='. Without one the player stays
    // 0, the form Write uses for player 0.
    const bool named = colon != std::string_view::npos && colon < eq;
    if (eq == std::string_view::npos || (named && !Whole(item.substr(0, colon), a.player)) ||
        !Whole(item.substr(named ? colon + 1 : 0, eq - (named ? colon + 1 : 0)), a.action) ||
        !Float(item.substr(eq + 1), a.value) || a.value < -1.0f || a.value > 1.0f || a.value == 0.0f)
      return (*why = "the action '" + std::string(item) + "' is not [player:]action=value with a value of -1 to 1, not 0", false);
    // Comparing player first and action second gives each set of actions just one valid order. A
    // repeated pair fails as well, since the test is >= and not >.
    const auto key = [](const RecordedAction& x) { return std::pair{x.player, x.action}; };
    if (!run.frame.actions.empty() && key(run.frame.actions.back()) >= key(a))
      return (*why = "the actions are not in order of player and action, each once", false);
    run.frame.actions.push_back(a);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- the record

int64_t InputRecording::FrameCount() const {
  int64_t n = 0;
  for (const auto& run : runs) n += run.count;
  return n;
}

// Frames join only when everything is equal, the frame time included. Three equal frames give one
// run with a count of 3, while a slightly different time in the second gives three runs.
void InputRecording::AddFrame(RecordedFrame frame) {
  if (!runs.empty() && runs.back().frame == frame) ++runs.back().count;
  else runs.push_back({1, std::move(frame)});
}

uint64_t InputRecording::Hash(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    // The unsigned cast makes bytes of 0x80 and above hash the same whether char is signed on the
    // platform or not.
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// XORs the four 16-bit quarters, so every bit of the hash has a say: 0x0001000200030004 gives
// 1^2^3^4 = 0x0004. Different hashes can fold to the same value, so equal digests do not prove
// equal states.
uint16_t InputRecording::Fold(uint64_t hash) {
  return static_cast<uint16_t>(hash ^ (hash >> 16) ^ (hash >> 32) ^ (hash >> 48));
}

bool InputRecording::IsPlainPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t from = 0;
  while (true) {
    const auto slash = path.find('/', from);
    const std::string_view name = path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    // A leading, trailing or doubled '/' produces an empty name and fails here, which rules out
    // absolute paths. "." and ".." are refused so that a path cannot climb out of the data folder.
    if (name.empty() || name == "." || name == "..") return false;
    // Blanks must be refused because they separate the words of a file line. Bytes beyond ASCII
    // fail one of the first two tests, whether char is signed or not.
    for (const char c : name)
      if (c <= ' ' || c > '~' || c == '\\' || c == ':') return false;
    if (slash == std::string_view::npos) return true;
    from = slash + 1;
  }
}

bool InputRecording::IsPlace(std::string_view place) {
  // At most nine digits always fit an int, which lets AtPlace convert an index without checking.
  // Refusing leading zeros leaves one spelling for each place.
  auto number = [](std::string_view n) {
    return !n.empty() && n.size() <= 9 &&
           std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           (n.size() == 1 || n[0] != '0');
  };
  const auto slash = place.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view scene = place.substr(0, slash);
  if (scene != "p" && !number(scene)) return false;
  for (std::size_t from = slash + 1;;) {
    const auto next = place.find('/', from);
    if (!number(place.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from)))
      return false;
    if (next == std::string_view::npos) return true;
    from = next + 1;
  }
}

// Climbs from the object to its root, noting each sibling index, then adds the root's index and
// writes the list backwards. For child 3 of root 0 in loaded scene 1 the list is 3, 0 and the
// result "1/0/3". A root its scene does not list, or a scene that is not loaded, gives the empty
// text, the same as no object.
std::string InputRecording::PlaceOf(World& world, const GameObject* object) {
  if (!object) return "";
  std::vector<int> indices;
  const Transform* t = &object->transform();
  for (; t->parent(); t = t->parent()) indices.push_back(t->GetSiblingIndex());
  const Scene& scene = t->gameObject().scene();
  const auto& roots = scene.rootObjects();
  const auto root = std::find(roots.begin(), roots.end(), &t->gameObject());
  if (root == roots.end()) return "";
  indices.push_back(static_cast<int>(root - roots.begin()));
  std::string out;
  if (&scene == &world.PersistentScene()) {
    out = "p";
  } else {
    const auto loaded = world.LoadedScenes();
    const auto at = std::find(loaded.begin(), loaded.end(), &scene);
    if (at == loaded.end()) return "";
    out = std::to_string(at - loaded.begin());
  }
  for (auto i = indices.rbegin(); i != indices.rend(); ++i) out += "/" + std::to_string(*i);
  return out;
}

// Walks down from the scene, checking each index against the count at its level before using it,
// so a hierarchy that has changed shape gives nullptr. If another object now stands at that place,
// that one is returned: a place is a position, not an identity.
GameObject* InputRecording::AtPlace(World& world, std::string_view place) {
  if (!IsPlace(place)) return nullptr;
  const auto slash = place.find('/');
  const std::string_view sceneWord = place.substr(0, slash);
  const Scene* scene = nullptr;
  if (sceneWord == "p") {
    scene = &world.PersistentScene();
  } else {
    const auto loaded = world.LoadedScenes();
    std::size_t index = 0;
    if (!Whole(sceneWord, index) || index >= loaded.size()) return nullptr;
    scene = loaded[index];
  }
  GameObject* object = nullptr;
  for (std::size_t from = slash + 1;;) {
    const auto next = place.find('/', from);
    int index = 0;
    Whole(place.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from), index);
    // While `object` is still null the index picks a root of the scene; after that each index
    // picks a child of the object found so far.
    if (!object) {
      if (index >= scene->rootCount()) return nullptr;
      object = scene->rootObjects()[static_cast<std::size_t>(index)];
    } else {
      if (index >= object->transform().childCount()) return nullptr;
      object = &object->transform().GetChild(index)->gameObject();
    }
    if (next == std::string_view::npos) return object;
    from = next + 1;
  }
}

// Everything up to the asks must be written before "frames", as Read takes those items only until
// then, and the digests and results only after. `start` and the asks' words go out unescaped as
// the rest of their line, so the host must keep line breaks out of them.
std::string InputRecording::Write() const {
  std::string out;
  out += std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  out += "clock " + std::to_string(clock) + "\n";
  if (!start.empty()) out += "start " + start + "\n";
  for (const auto& [path, bytes] : files) out += "file " + path + " " + Base64(bytes) + "\n";
  for (const auto& ask : asks) out += "ask " + std::to_string(ask.frame) + " " + ask.words + "\n";
  // This is the number of run lines that follow, not of frames: 600 equal frames make "frames 1"
  // and one line starting with 600.
  out += "frames " + std::to_string(runs.size()) + "\n";
  for (const auto& run : runs) {
    out += std::to_string(run.count) + " " + Number(run.frame.seconds) + " " + DeviceLetter(run.frame.device);
    for (const auto& a : run.frame.actions) {
      out += ' ';
      if (a.player != 0) out += std::to_string(a.player) + ":";
      out += std::to_string(a.action) + "=" + Number(a.value);
    }
    for (const int key : run.frame.keys) out += " #" + std::to_string(key);
    for (const auto& w : run.frame.window) out += " " + WriteWindow(w);
    out += '\n';
  }
  out += "digests " + std::to_string(digests.size()) + "\n";
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < digests.size(); ++i) {
    // Highest digit first and always four of them, so 0x0a3f becomes "0a3f". Read cuts the line
    // every four characters and depends on the leading zeros.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(digests[i] >> shift) & 15];
    // The second test ends a last line that is not full: 33 digests make one line of 32 and one of
    // 1. With no digests no line is written at all.
    if ((i + 1) % kDigestsPerLine == 0 || i + 1 == digests.size()) out += '\n';
  }
  for (const auto& [path, file] : results) {
    char hash[17];
    for (int k = 0; k < 16; ++k) hash[k] = kHex[(file.hash >> (60 - 4 * k)) & 15];
    hash[16] = 0;
    out += "result " + path + " " + std::to_string(file.size) + " " + hash + "\n";
  }
  out += "end\n";
  return out;
}

// Fills a local recording and moves it to `out` only at the very end, so a failure at any point
// leaves the caller's recording as it was. The two flags for frames and digests enforce the order
// of the items.
bool InputRecording::Read(std::string_view text, InputRecording& out, std::string* error) {
  Reader reader(text);
  std::string_view line;
  InputRecording r;
  const std::string magic = std::string(kMagic) + " ", head = magic + std::to_string(kVersion);
  const bool read = reader.Next(line);
  // Another version gets its own message, apart from the one below for text that is no recording
  // at all.
  if (read && line.starts_with(magic) && line != head)
    return reader.Fail("a recording of version '" + std::string(line.substr(magic.size(), 20)) +
                           "', which this game does not replay: it reads version " + std::to_string(kVersion) +
                           " (record it again)",
                       error);
  if (!read || line != head)
    return reader.Fail("not a recording of version " + std::to_string(kVersion) + " (it starts '" + head + "')", error);
  bool haveFrames = false, haveDigests = false, ended = false;
  int64_t frames = 0;
  std::string why;
  while (!ended && reader.Next(line)) {
    const auto words = Words(line);
    const std::string_view item = words[0];
    if (item == "seed" && words.size() == 2 && !haveFrames) {
      if (!Whole(words[1], r.seed)) return reader.Fail("the seed is not a whole number of 0 to 2^64-1", error);
    } else if (item == "clock" && words.size() == 2 && !haveFrames) {
      if (!Whole(words[1], r.clock)) return reader.Fail("the clock is not a whole 64-bit number", error);
    } else if (item == "start" && words.size() >= 2 && !haveFrames) {
      r.start = std::string(After(line, 1));
    } else if (item == "file" && words.size() == 3 && !haveFrames) {
      if (!IsPlainPath(words[1])) return reader.Fail("the file '" + std::string(words[1]) + "' is no plain path below the data folder", error);
      if (r.files.contains(std::string(words[1]))) return reader.Fail("the file '" + std::string(words[1]) + "' comes twice", error);
      std::string bytes;
      if (!FromBase64(words[2], bytes)) return reader.Fail("the content of '" + std::string(words[1]) + "' is not base64", error);
      r.files.emplace(std::string(words[1]), std::move(bytes));
    } else if (item == "ask" && words.size() >= 3 && !haveFrames) {
      RecordedAsk ask;
      if (!Whole(words[1], ask.frame) || ask.frame < 0 || (!r.asks.empty() && ask.frame < r.asks.back().frame))
        return reader.Fail("the ask's frame '" + std::string(words[1]) + "' is not a frame index in order", error);
      ask.words = std::string(After(line, 2));
      r.asks.push_back(std::move(ask));
    } else if (item == "frames" && words.size() == 2 && !haveFrames) {
      int64_t count = 0;
      if (!Whole(words[1], count) || count < 0) return reader.Fail("the number of frame runs is not a count", error);
      haveFrames = true;
      for (int64_t i = 0; i < count; ++i) {
        if (!reader.Next(line)) return reader.Fail("the recording ends within its frames", error);
        RecordedRun run;
        if (!ReadRun(line, run, frames, &why)) return reader.Fail(why, error);
        frames += run.count;
        r.runs.push_back(std::move(run));
      }
    } else if (item == "digests" && words.size() == 2 && haveFrames && !haveDigests) {
      int64_t count = 0;
      // One digest belongs to the state before each frame and one to the state at the end, so 3
      // frames allow up to 4.
      if (!Whole(words[1], count) || count < 0 || count > frames + 1)
        return reader.Fail("the number of digests is not a count of at most one more than the frames", error);
      haveDigests = true;
      // The count is only a claim of the file. As each digest takes four characters, a quarter of
      // the text's size caps the memory reserved for it.
      r.digests.reserve(static_cast<std::size_t>(std::min<int64_t>(count, static_cast<int64_t>(text.size()) / 4)));
      while (static_cast<int64_t>(r.digests.size()) < count) {
        if (!reader.Next(line)) return reader.Fail("the recording ends within its digests", error);
        const auto want = std::min<int64_t>(kDigestsPerLine, count - static_cast<int64_t>(r.digests.size()));
        if (static_cast<int64_t>(line.size()) != want * 4) return reader.Fail("a line of digests holds " + std::to_string(want) + " of 4 hexadecimal digits", error);
        for (int64_t k = 0; k < want; ++k) {
          uint16_t d = 0;
          if (!Whole(line.substr(static_cast<std::size_t>(k) * 4, 4), d, 16)) return reader.Fail("a digest is not 4 hexadecimal digits", error);
          r.digests.push_back(d);
        }
      }
    } else if (item == "result" && words.size() == 4 && haveFrames) {
      RecordedFile file;
      if (!IsPlainPath(words[1])) return reader.Fail("the result '" + std::string(words[1]) + "' is no plain path below the data folder", error);
      if (!Whole(words[2], file.size) || words[3].size() != 16 || !Whole(words[3], file.hash, 16))
        return reader.Fail("the result of '" + std::string(words[1]) + "' is not a size and 16 hexadecimal digits", error);
      if (!r.results.emplace(std::string(words[1]), file).second) return reader.Fail("the result '" + std::string(words[1]) + "' comes twice", error);
    } else if (item == "end" && words.size() == 1 && haveFrames) {
      ended = true;
    } else {
      return reader.Fail("'" + std::string(line.substr(0, 40)) + "' is not an item of a recording here", error);
    }
  }
  if (!ended) return reader.Fail("the recording has no end (a cut file?)", error);
  // A single empty line after "end" is allowed; a second line of any kind, or one with text, is
  // refused.
  if (reader.Next(line) && !(line.empty() && !reader.Next(line))) return reader.Fail("there is more after the end", error);
  // The asks stand before the frames in the text, so the total is known only now. An ask whose
  // frame equals the total passes: the host made it after the last frame.
  for (const auto& ask : r.asks)
    if (ask.frame > frames) return reader.Fail("an ask comes after the last frame (" + std::to_string(ask.frame) + ")", error);
  out = std::move(r);
  return true;
}

// ---------------------------------------------------------------- recording

InputRecorder::InputRecorder(World& world, InputRecording& into, StateDigest digest)
    : m_world(world), m_into(into), m_digest(std::move(digest)) {
  // The recorder adds to `into` without clearing it, and digests are looked up by frame number, so
  // the recording should start with no runs or digests. It is held by reference and must outlive
  // the recorder.
  m_world.System<InputSystem>().SetTap(this);
}

InputRecorder::~InputRecorder() {
  InputSystem& input = m_world.System<InputSystem>();
  // Another tap may have taken this one's place by now, and that one must stay. Destruction
  // without Finish leaves the recording without its final digest.
  if (input.Tap() == this) input.SetTap(nullptr);
}

// Stamps the words with the number of frames done, which only grows, so the asks come out in the
// order Read demands.
void InputRecorder::Ask(std::string words) { m_into.asks.push_back({m_done, std::move(words)}); }

void InputRecorder::Actions(InputPlayer& player, std::map<int, float>& raw) {
  for (const auto& [action, value] : raw) {
    // The values are kept in the range ReadRun accepts: 1.7 is stored as 1, and zeros and NaN are
    // left out. On replay a missing action means zero. `raw` itself is not changed, so recording
    // does not alter play.
    const float v = Math::Clamp(value, -1.0f, 1.0f);
    if (v != 0.0f && !std::isnan(v)) m_frame.actions.push_back({player.id(), action, v});
  }
}

// Stores each input in a form ReadWindow takes back: empty text is dropped, scrolls that are not
// finite become 0 and buttons are clamped to the known ones. The target becomes a place at once,
// against the hierarchy as it is now; the replayer looks it up in the same call of its frame.
void InputRecorder::Window(std::vector<WindowInput>& inputs) {
  for (const WindowInput& in : inputs) {
    RecordedWindowInput w;
    w.kind = in.kind;
    switch (in.kind) {
      case WindowInput::Kind::Text:
        if (in.text.empty()) continue;
        w.text = in.text;
        break;
      case WindowInput::Kind::Backspace:
        break;
      case WindowInput::Kind::Scroll:
        w.scrollX = std::isfinite(in.scroll.x) ? in.scroll.x : 0.0f;
        w.scrollY = std::isfinite(in.scroll.y) ? in.scroll.y : 0.0f;
        [[fallthrough]];
      default:
        w.target = InputRecording::PlaceOf(m_world, in.target.Get());
        if (in.kind != WindowInput::Kind::Scroll) w.button = std::clamp(in.button, 0, WindowInput::kButtons - 1);
        break;
    }
    m_frame.window.push_back(std::move(w));
  }
}

// Closes the frame that Actions and Window have been filling. The digest comes first and is number
// m_done, the state after that many frames. With 3 frames, FrameDone adds digests 0 to 2 and
// Finish adds digest 3.
void InputRecorder::FrameDone(InputSystem& input) {
  if (m_finished) return;
  if (m_digest) m_into.digests.push_back(InputRecording::Fold(m_digest()));
  // Sorting by player, then action, gives equal input an equal frame, which AddFrame needs to join
  // runs, and it is the order ReadRun insists on.
  std::sort(m_frame.actions.begin(), m_frame.actions.end(),
            [](const RecordedAction& a, const RecordedAction& b) { return std::pair{a.player, a.action} < std::pair{b.player, b.action}; });
  m_frame.seconds = m_world.frameSeconds();
  const InputPlayer* p0 = input.GetPlayer(0);
  const InputController* active = p0 ? p0->GetLastActiveController() : nullptr;
  m_frame.device = active ? std::optional(active->type()) : std::nullopt;
  // Counting upwards yields the keys already sorted. Key 0 is skipped, and ReadRun refuses it too.
  for (int key = 1; key < RecordedFrame::kKeys; ++key)
    if (input.Keyboard().GetElement(key) >= InputSystem::kButtonThreshold) m_frame.keys.push_back(key);
  m_into.AddFrame(std::move(m_frame));
  // Makes the moved-from frame empty again, so that nothing of it reaches the next one.
  m_frame = {};
  ++m_done;
}

// Adds the digest of the end state once, however often it is called. From then on FrameDone
// records nothing.
void InputRecorder::Finish() {
  if (m_finished) return;
  if (m_digest) m_into.digests.push_back(InputRecording::Fold(m_digest()));
  m_finished = true;
  InputSystem& input = m_world.System<InputSystem>();
  if (input.Tap() == this) input.SetTap(nullptr);
}

// ---------------------------------------------------------------- replay

InputReplayer::InputReplayer(World& world, const InputRecording& recording, StateDigest digest)
    : m_world(world), m_recording(recording), m_digest(std::move(digest)) {
  InputSystem& input = m_world.System<InputSystem>();
  input.SetTap(this);
  // Key writes count only from the next update, so the first frame's keys must be set before the
  // host steps at all.
  HoldKeys(input, nullptr, FrameAt(0, 0, 0));
}

// Gives the frame `step` frames past a position, or nullptr beyond the end. With runs of 3 and 2
// frames, run 0, position 2 and step 1 make 3, which is not below the first count, so it moves on
// to position 0 of run 1.
const RecordedFrame* InputReplayer::FrameAt(std::size_t run, int64_t inRun, int64_t step) const {
  inRun += step;
  while (run < m_recording.runs.size() && inRun >= m_recording.runs[run].count) {
    inRun -= m_recording.runs[run].count;
    ++run;
  }
  return run < m_recording.runs.size() ? &m_recording.runs[run].frame : nullptr;
}

void InputReplayer::HoldKeys(InputSystem& input, const RecordedFrame* before, const RecordedFrame* next) {
  // Elements written now count from the next update, the frame `next` is.
  static const std::vector<int> kNone;
  const std::vector<int>& was = before ? before->keys : kNone;
  const std::vector<int>& will = next ? next->keys : kNone;
  // Unchanged keys need no write, as they stay held. Otherwise the keys that dropped out are
  // released first: from 10, 20 to 20, 30, key 10 goes to 0 and 20 and 30 are set to 1. After the
  // last frame `next` is null, which releases them all.
  if (was == will) return;
  for (const int key : was)
    if (!std::binary_search(will.begin(), will.end(), key)) input.Keyboard().SetElement(key, 0.0f);
  for (const int key : will) input.Keyboard().SetElement(key, 1.0f);
}

InputReplayer::~InputReplayer() {
  InputSystem& input = m_world.System<InputSystem>();
  if (input.Tap() == this) input.SetTap(nullptr);
}

std::optional<float> InputReplayer::NextFrameSeconds() const {
  if (m_finished || m_run >= m_recording.runs.size()) return std::nullopt;
  return m_recording.runs[m_run].frame.seconds;
}

// Hands out every ask up to the number of frames done and moves past it. Call it before stepping
// each frame, and once more after the last, since an ask may carry the total frame count.
std::vector<std::string> InputReplayer::DueAsks() {
  std::vector<std::string> due;
  while (m_ask < m_recording.asks.size() && m_recording.asks[m_ask].frame <= m_done) due.push_back(m_recording.asks[m_ask++].words);
  return due;
}

void InputReplayer::Actions(InputPlayer& player, std::map<int, float>& raw) {
  // Cleared before the check for the end, so the real devices add nothing, even when the frames
  // have run out and Finish has not been called.
  raw.clear();
  if (m_finished || m_run >= m_recording.runs.size()) return;
  for (const auto& a : m_recording.runs[m_run].frame.actions)
    if (a.player == player.id()) raw[a.action] = a.value;
}

void InputReplayer::Window(std::vector<WindowInput>& inputs) {
  inputs.clear();
  if (m_finished || m_run >= m_recording.runs.size()) return;
  for (const RecordedWindowInput& w : m_recording.runs[m_run].frame.window) {
    // Pointer serves here as a plain builder for every kind; the scroll, text and target are
    // filled in after it.
    WindowInput in = WindowInput::Pointer(w.kind, nullptr, w.button);
    in.scroll = {w.scrollX, w.scrollY};
    in.text = w.text;
    if (!w.target.empty()) {
      GameObject* object = InputRecording::AtPlace(m_world, w.target);
      if (!object) {
        // The recorded run had an object there: this one went otherwise before.
        if (!m_firstDifference) m_firstDifference = m_done;
        // The input is dropped instead of being sent with no target, which would be a different
        // input from the recorded one.
        continue;
      }
      in.target = object;
    }
    inputs.push_back(std::move(in));
  }
}

// Looks only for the first difference: once one is noted, the host's digest is no longer called.
// It also ends quietly when the recording holds no digest for this frame count.
void InputReplayer::Compare() {
  if (!m_digest || m_firstDifference || m_done >= static_cast<int64_t>(m_recording.digests.size())) return;
  if (InputRecording::Fold(m_digest()) != m_recording.digests[static_cast<std::size_t>(m_done)]) m_firstDifference = m_done;
}

// Compares before m_done is raised, to match the index the recorder used for its digest. Then it
// sets the active controller and the next frame's keys, and moves the cursor last.
void InputReplayer::FrameDone(InputSystem& input) {
  if (m_finished || m_run >= m_recording.runs.size()) return;
  Compare();
  const auto& device = m_recording.runs[m_run].frame.device;
  if (InputPlayer* p0 = input.GetPlayer(0)) {
    InputController* pick = nullptr;
    if (device) {
      for (InputController* c : p0->Controllers())
        if (c->type() == *device) {
          pick = c;
          break;
        }
      // A recording made with a pad replays on a machine without one.
      if (!pick && *device == ControllerType::Joystick) pick = &input.ConnectJoystick("Replayed controller");
    }
    // A frame recorded with no active controller clears it here. If the recorded type is not found
    // among player 0's controllers, the current one stays.
    if (pick || !device) p0->SetLastActiveController(pick);
  }
  // Must run before the cursor moves: it needs the current run's keys as the old set and the frame
  // one step on as the new.
  HoldKeys(input, &m_recording.runs[m_run].frame, FrameAt(m_run, m_inRun, 1));
  ++m_done;
  if (++m_inRun >= m_recording.runs[m_run].count) {
    ++m_run;
    m_inRun = 0;
  }
}

void InputReplayer::Finish() {
  if (m_finished) return;
  // Checks the state after the last frame stepped, which no FrameDone has compared. If the host
  // stops early, the index is still the number of frames done, so the right digest is used.
  Compare();
  m_finished = true;
  InputSystem& input = m_world.System<InputSystem>();
  if (input.Tap() == this) input.SetTap(nullptr);
}

}  // namespace Orv::Engine
