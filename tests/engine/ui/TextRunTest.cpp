#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextRun.h"

using namespace Orv::Engine;

namespace {
std::string Joined(const std::vector<TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}
}  // namespace

TEST(TextRun, StylesFollowTheTagsAndTheRunsHoldTheShownText) {
  auto runs = ParseRichText("<b>Bold</b> <i>it<color=#ff0000>red</color></i><size=50%>small</size><size=+4>big", 20.0f);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "Bold");
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].text, " ");
  EXPECT_FALSE(runs[1].bold);
  EXPECT_TRUE(runs[2].italic);
  EXPECT_FALSE(runs[2].hasColor);
  EXPECT_EQ(runs[3].text, "red");
  EXPECT_TRUE(runs[3].hasColor && runs[3].italic);
  EXPECT_EQ(runs[3].color, Vector4(1, 0, 0, 1));
  EXPECT_EQ(runs[4].size, 10.0f);
  EXPECT_EQ(runs[5].size, 24.0f);
}

TEST(TextRun, MarkupIsDroppedExactlyAsTheLabelCountsIt) {
  for (const char* text : {"<color=red>A</color><noparse><b>x</b></noparse>", "<#00ff00>green</color> <sprite=3> x",
                           "<unknown>tag stays</unknown>", "a < b > c", "<align=center>mid\n<line-height=0>next",
                           "<alpha=#80>half <size=bad>same</size>"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Joined(ParseRichText(text, 10.0f)), RichText::Strip(text));
  }
  EXPECT_EQ(Joined(ParseRichText("<b>raw</b>", 10.0f, false)), "<b>raw</b>");
}

TEST(TextRun, ColoursAlphaAndAlignment) {
  Vector4 c;
  EXPECT_TRUE(ParseColor("#ff000080", c));
  EXPECT_NEAR(c.w, 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(ParseColor("\"white\"", c));
  EXPECT_FALSE(ParseColor("#12", c));
  EXPECT_FALSE(ParseColor("chartreuse-ish", c));
  auto runs = ParseRichText("<alpha=#00>gone</alpha><align=right>right", 10.0f);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color.w, 0.0f);
  EXPECT_EQ(runs[1].align, TextAlign::Right);
  EXPECT_FALSE(runs[1].hasColor);
}
