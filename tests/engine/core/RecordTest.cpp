#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FieldRange.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

using namespace Orv::Engine;

namespace {

using FloatLimits = std::numeric_limits<float>;

struct Numbers {
  float f = 0.0f;
  double d = 0.0;
  int32_t i = 0;
  int64_t ticks = 0;
  uint64_t u = 0;
  Vector3 at{0.0f};
  template <class V>
  void Fields(V& v) {
    v("f", f);
    v("d", d);
    v("i", i);
    v("ticks", ticks);
    v("u", u);
    v("at", at);
  }
};

Numbers ReadBack(const std::string& text, std::vector<std::string>* errors = nullptr) {
  Numbers back;
  auto problems = FromJson(Json::parse(text), back);
  if (errors) *errors = problems;
  else EXPECT_TRUE(problems.empty()) << text << ": " << problems.front();
  return back;
}

struct Held {
  std::unordered_map<std::string, int> counts;
  std::map<std::string, int> ordered;
  template <class V>
  void Fields(V& v) {
    v("counts", counts);
    v("ordered", ordered);
  }
};

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

// Each float is written in the shortest text that reads back as the same bits, whatever the
// process locale, and the text reads back as those bits.
TEST(RecordNumbers, FloatsWriteShortAndReadBackBitForBit) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {1e20f, "1e+20"},
      {FloatLimits::max(), "3.4028235e+38"},
      {-FloatLimits::max(), "-3.4028235e+38"},
      {FloatLimits::min(), "1.1754944e-38"},
      {FloatLimits::denorm_min(), "1e-45"},
      {std::bit_cast<float>(0x007FFFFFu), "1.1754942e-38"},  // the largest denormal
      {std::bit_cast<float>(0x3F800001u), "1.0000001"},
      // Its text reads as the double halfway to its even neighbour.
      {std::bit_cast<float>(0x15AE43FDu), "7.038531e-26"},
      {std::bit_cast<float>(0x95AE43FDu), "-7.038531e-26"},
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  for (const Case& c : cases) {
    Numbers n;
    n.f = c.value;
    n.at = Vector3(c.value, -c.value, c.value);
    const std::string text = ToJsonText(n);
    EXPECT_NE(text.find(std::string("\"f\":") + c.text + ","), std::string::npos) << text;
    const Numbers back = ReadBack(text);
    EXPECT_EQ(std::bit_cast<uint32_t>(back.f), std::bit_cast<uint32_t>(c.value)) << c.text;
    EXPECT_EQ(std::bit_cast<uint32_t>(back.at.y), std::bit_cast<uint32_t>(-c.value)) << c.text;
    EXPECT_EQ(ToJsonText(back), text) << "written again, the same text";
  }
  std::locale::global(previous);
}

// Whole numbers stay whole numbers: a tick count above 2^53 keeps its last digit.
TEST(RecordNumbers, SixtyFourBitIntegersStayExact) {
  Numbers n;
  n.ticks = 639332030450000000 + 1;
  n.u = std::numeric_limits<uint64_t>::max();
  n.i = std::numeric_limits<int32_t>::min();
  n.d = 0.1;
  const std::string text = ToJsonText(n);
  EXPECT_EQ(text, R"({"f":0,"d":0.1,"i":-2147483648,"ticks":639332030450000001,"u":18446744073709551615,"at":[0,0,0]})");
  const Numbers back = ReadBack(text);
  EXPECT_EQ(back.ticks, 639332030450000001);
  EXPECT_EQ(back.u, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(back.i, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(back.d, 0.1);

  n.ticks = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(ReadBack(ToJsonText(n)).ticks, std::numeric_limits<int64_t>::min());
}

// What a file may hold for a number: texts of earlier versions (1.0, the largest float's
// shortest text, null for a value that was not a number) read as the game meant them; values
// beyond a type's range are refused and leave the member as it was.
TEST(RecordNumbers, ReadingTakesTheNearestValueOrRefusesWithTheField) {
  struct Case {
    const char* json;
    float f;
    const char* error;  // empty: read cleanly
  };
  const Case cases[] = {
      {R"({"f": 1.0})", 1.0f, ""},
      {R"({"f": 3.4028235e+38})", FloatLimits::max(), ""},
      {R"({"f": -3.4028235e38})", -FloatLimits::max(), ""},
      {R"({"f": 3.40282356e38})", FloatLimits::max(), ""},  // just below where it would round up
      {R"({"f": 1e-50})", 0.0f, ""},
      {R"({"f": 7})", 7.0f, ""},
      {R"({"f": 18446744073709551615})", 18446744073709551615.0f, ""},
      {R"({"f": null})", 0.0f, "field 'f': null read as 0"},
      {R"({"f": 3.4028236e38})", 5.0f, "field 'f': 3.4028236e+38 is out of range"},
      {R"({"f": 1e39})", 5.0f, "field 'f': 1e+39 is out of range"},
      {R"({"f": -1e39})", 5.0f, "field 'f': -1e+39 is out of range"},
      {R"({"i": 2147483648})", 5.0f, "field 'i': 2147483648 is out of range"},
      {R"({"ticks": 9223372036854775808})", 5.0f, "field 'ticks': 9223372036854775808 is out of range"},
      {R"({"u": -1})", 5.0f, "field 'u': -1 is out of range"},
      {R"({"at": [1, null, 2]})", 5.0f, "field 'at[1]': null read as 0"},
      {R"({"at": [1, 1e39, 2]})", 5.0f, "field 'at[1]': 1e+39 is out of range"},
  };
  for (const Case& c : cases) {
    Numbers n;
    n.f = 5.0f;
    n.at = Vector3(9.0f);
    auto problems = FromJson(Json::parse(c.json), n);
    if (*c.error) {
      ASSERT_EQ(problems.size(), 1u) << c.json;
      EXPECT_EQ(problems[0], c.error);
    } else {
      EXPECT_TRUE(problems.empty()) << c.json << ": " << problems.front();
    }
    EXPECT_EQ(n.f, c.f) << c.json;
  }
  Numbers n;
  FromJson(Json::parse(R"({"at": [1, null, 2]})"), n);
  EXPECT_EQ(n.at, Vector3(1.0f, 0.0f, 2.0f));
  FromJson(Json::parse(R"({"at": [1, 1e39, 2]})"), n);
  EXPECT_EQ(n.at, Vector3(1.0f, 0.0f, 2.0f)) << "a vector with a component beyond the range keeps its value";
}

// A value that is not a number or infinite is written as a finite one, with a warning naming
// the field, so that the file reads back.
TEST(RecordNumbers, NonFiniteValuesAreWrittenFiniteWithAWarning) {
  Numbers n;
  n.f = FloatLimits::quiet_NaN();
  n.d = -std::numeric_limits<double>::infinity();
  n.at = Vector3(FloatLimits::infinity(), 1.0f, 2.0f);
  Log::Capture log;
  const std::string text = ToJsonText(n);
  EXPECT_EQ(text, R"({"f":0,"d":-1.7976931348623157e+308,"i":0,"ticks":0,"u":0,"at":[3.4028235e+38,1,2]})");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field 'f' holds no number; written as 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field 'd' holds an infinity"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field 'at' holds an infinity"));
  const Numbers back = ReadBack(text);
  EXPECT_EQ(back.d, std::numeric_limits<double>::lowest());
  EXPECT_EQ(back.at.x, FloatLimits::max());
}

// Maps come out sorted by key (bytes of the UTF-8 text), whatever their kind; unordered sets
// sorted too, so a file never depends on hashing.
TEST(RecordMaps, MapsAndSetsAreWrittenSortedByKey) {
  Held held;
  std::unordered_set<std::string> tags;
  for (const char* key : {"z", "\xF0\x9F\x98\x80", "caf\xC3\xA9", "a", "B", "cafe"}) {
    held.counts[key] = static_cast<int>(held.counts.size());
    held.ordered[key] = 1;
    tags.insert(key);
  }
  const std::string sorted = "\"B\",\"a\",\"cafe\",\"caf\xC3\xA9\",\"z\",\"\xF0\x9F\x98\x80\"";
  const Json j = ToJson(held);
  auto keysOf = [](const Json& map) {
    std::string keys;
    for (const auto& [key, value] : map.items()) keys += (keys.empty() ? "\"" : ",\"") + key + "\"";
    return keys;
  };
  EXPECT_EQ(keysOf(j["counts"]), sorted);
  EXPECT_EQ(keysOf(j["ordered"]), sorted);
  EXPECT_EQ(JsonText(ToJson(tags)), "[" + sorted + "]");
  Held back;
  EXPECT_TRUE(FromJson(j, back).empty());
  EXPECT_EQ(back.counts, held.counts);
}

// Compact text has no spaces or line breaks; the indented layout is the settings file's,
// two spaces a level, as it has always been written.
TEST(RecordText, CompactAndIndentedLayouts) {
  const Json j = Json::parse(R"({"name": "caf\u00e9 \"x\"\n", "list": [1, -2, [], {}], "inner": {"on": true, "none": null},
                                 "big": 18446744073709551615, "half": 0.5})");
  EXPECT_EQ(JsonText(j), "{\"name\":\"caf\xC3\xA9 \\\"x\\\"\\n\",\"list\":[1,-2,[],{}],\"inner\":{\"on\":true,\"none\":null},"
                         "\"big\":18446744073709551615,\"half\":0.5}");
  EXPECT_EQ(JsonText(j, JsonLayout::Indented), j.dump(2));
  EXPECT_EQ(JsonText(Json::array()), "[]");
}

namespace {
struct Ranged {
  int32_t count = 0;
  int64_t ticks = 0;
  float speed = 1.0f;
  std::vector<int32_t> progress;
  template <class V>
  void Fields(V& v) {
    RangedField(v, "count", count, Range{0, 99});
    RangedField(v, "ticks", ticks, Range<int64_t>{0, std::numeric_limits<int64_t>::max()});
    RangedField(v, "speed", speed, Range{0.0f, 1000.0f});
    RangedField(v, "progress", progress, Range{0, 5});
  }
};
}  // namespace

// A field with a range reads a value beyond it as the nearest end and names the field; one
// within it, or one the file leaves out, reads as it stands; writing ignores the range.
TEST(RecordNumbers, RangedFieldsReadWithinTheirRange) {
  struct Case {
    const char* json;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {R"({"count": 99, "ticks": 639332030450000001, "speed": 0, "progress": [0, 5]})", {}},
      {R"({})", {}},
      {R"({"count": -2147483648})", {"field 'count': -2147483648 is below 0; read as 0"}},
      {R"({"count": 100, "ticks": -1})",
       {"field 'count': 100 is above 99; read as 99", "field 'ticks': -1 is below 0; read as 0"}},
      {R"({"speed": 3.4028235e38})", {"field 'speed': 3.4028235e+38 is above 1000; read as 1000"}},
      {R"({"progress": [1, -1, 6]})",
       {"field 'progress[1]': -1 is below 0; read as 0", "field 'progress[2]': 6 is above 5; read as 5"}},
  };
  for (const Case& c : cases) {
    Ranged r;
    EXPECT_EQ(FromJson(Json::parse(c.json), r), c.problems) << c.json;
    EXPECT_TRUE(r.count >= 0 && r.count <= 99 && r.ticks >= 0 && r.speed >= 0.0f && r.speed <= 1000.0f) << c.json;
    for (int32_t p : r.progress) EXPECT_TRUE(p >= 0 && p <= 5) << c.json;
  }
  Ranged r;
  r.count = 500;  // a value set in play is the rules' business: written as it is
  EXPECT_EQ(ToJsonText(r), R"({"count":500,"ticks":0,"speed":1,"progress":[]})");
}
