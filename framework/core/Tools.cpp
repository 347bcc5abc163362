#include "framework/core/Tools.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace Orv::Common {

namespace {
RandomGenerator& ProcessGenerator() {
  static RandomGenerator generator([] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }());
  return generator;
}
RandomSource* g_source = nullptr;

// Decodes one code point of UTF-8; a malformed byte counts alone, as its own value.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t extra = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = b & (0x3Fu >> extra);
  bool ok = extra > 0 && i + extra < s.size();
  for (std::size_t k = 1; ok && k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    ok = (c & 0xC0) == 0x80;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  if (!ok) {
    ++i;
    return b;
  }
  i += extra + 1;
  return cp;
}

// Simple lower-case mapping of the Latin, Greek and Cyrillic letters that item, ability and
// quest names use.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper and lower case as even and odd, except around U+0138..U+0148
    // and U+0178..U+017E, where the pairs are odd and even.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isUpper = oddPairs ? (c % 2 == 1) : (c % 2 == 0);
    return isUpper ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}
}  // namespace

RandomSource& Tools::Source() { return g_source ? *g_source : ProcessGenerator(); }
void Tools::SeedRandom(uint64_t seed) { ProcessGenerator().Seed(seed); }
void Tools::SetRandomSource(RandomSource* source) { g_source = source; }

bool Tools::Roll(float chance) { return static_cast<float>(Random(0, 100)) <= chance; }

int32_t Tools::Random(int32_t min, int32_t max) {
  if (min == max) return min;
  if (min < max) return Source().Range(min, max);
  // Mirrored: a draw from [max, min) reflected onto (max, min].
  return static_cast<int32_t>(static_cast<int64_t>(max) + min - Source().Range(max, min));
}

float Tools::Random(float max) { return Random(0.0f, max); }

float Tools::Random(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return std::nanf("");
  if (max < min) std::swap(min, max);
  return Source().Range(min, max);
}

std::string Tools::GenerateGUID() {
  uint64_t hi = Source().Bits();
  uint64_t lo = Source().Bits();
  // Version 4 (random) with the standard variant bits.
  hi = (hi & ~0xF000ull) | 0x4000ull;
  lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

Engine::Vector3 Tools::GetCenterPosition(const std::vector<Engine::Vector3>& list) {
  Engine::Vector3 sum(0.0f);
  if (list.empty()) return sum;
  for (const auto& p : list) sum += p;
  return sum / static_cast<float>(list.size());
}

bool Tools::IsEqualString(std::string_view s1, std::string_view s2) {
  std::size_t i = 0, j = 0;
  while (i < s1.size() && j < s2.size())
    if (Fold(NextCodePoint(s1, i)) != Fold(NextCodePoint(s2, j))) return false;
  return i == s1.size() && j == s2.size();
}

std::string Tools::ToTimeStampString(int64_t time) {
  // The magnitude as unsigned, so that the most negative count cannot overflow.
  const uint64_t span = time < 0 ? 0 - static_cast<uint64_t>(time) : static_cast<uint64_t>(time);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", time < 0 ? "-" : "",
                static_cast<unsigned long long>(span / 3600), static_cast<unsigned long long>(span / 60 % 60),
                static_cast<unsigned long long>(span % 60));
  return buf;
}

}  // namespace Orv::Common
