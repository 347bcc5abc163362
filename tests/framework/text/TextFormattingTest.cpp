/*
 * Checks FormatText, which fills numbered placeholders in a pattern, and NumberText, which writes
 * numbers in one fixed form whatever the locale.
 */
#include <locale>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/text/FormatText.h"
#include "framework/text/NumberText.h"

using namespace Orv::Common;

namespace {

TEST(FormatTextTest, FillsNumberedPlaceholders) {
  struct Case {
    const char* pattern;
    std::string expected;
  };
  // Every pattern gets Fire as {0} and Slime as {1}. Doubled braces come out single, and braces
  // without a number or without an end pass through unchanged.
  const Case cases[] = {
      {"Cast {0} on {1}.", "Cast Fire on Slime."},
      {"{1} before {0}, {0} again", "Slime before Fire, Fire again"},
      {"{{0}} is literal", "{0} is literal"},
      {"Not a placeholder: {x} {} {0", "Not a placeholder: {x} {} {0"},
      {"Price: {0}G", "Price: FireG"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, "Fire", std::string("Slime")), c.expected) << c.pattern;
}

TEST(FormatTextTest, PlaceholderWithoutArgumentStaysAndIsLogged) {
  Orv::Engine::Log::Capture log;
  EXPECT_EQ(FormatText("Overwrite {0}? {2}", "saveslot2"), "Overwrite saveslot2? {2}");
  EXPECT_TRUE(log.Contains(Orv::Engine::LogLevel::Warning, "{2}"));
}

TEST(NumberTextTest, GeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // Seven digits round 123456789 to 1.234568E+08. The exponent form starts at 1e7 for large values
  // and is used for 0.00001, while 9999999 and 0.0001 are still written out. Negative zero loses
  // its sign.
  const Case cases[] = {
      {25.0f, "25"},           {12.5f, "12.5"},         {0.05f, "0.05"},         {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.3333333"}, {1234567.0f, "1234567"}, {9999999.0f, "9999999"}, {1e7f, "1E+07"},
      {123456789.0f, "1.234568E+08"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"},    {-0.0f, "0"},
      {0.1f + 0.2f, "0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
  EXPECT_EQ(NumberText(-42), "-42");
}

TEST(NumberTextTest, IgnoresTheProcessLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet, so nothing deletes it here. The previous locale is restored before
  // the check, so the comma form does not reach later output.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  std::string text = NumberText(12.5f);
  std::locale::global(previous);
  EXPECT_EQ(text, "12.5");
}

}  // namespace
