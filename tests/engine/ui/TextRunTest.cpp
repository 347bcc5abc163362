/*
 * Checks how rich text is split into runs of equal style, and how those runs carry size, colour,
 * alignment and line height. Most tests parse a short string at a given label size and read the
 * runs, often just the last one, which shows the style in force at the end. The shown text is also
 * compared with what RichText::Strip gives, since both must drop the same markup. The last step is
 * a Label measuring itself without a renderer, where line heights have to add up.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRun.h"

using namespace Orv::Engine;

namespace {
// Puts the runs' text back together, so it can be compared with the stripped string whatever the
// number of runs.
std::string Joined(const std::vector<TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}
}  // namespace

TEST(TextRun, StylesFollowTheTagsAndTheRunsHoldTheShownText) {
  // Six runs: Bold, a space, it, red, small, big. At label size 20, 50% gives 10 and +4 gives 24;
  // the open size tag at the end holds to the end of the text.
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
                           "<alpha=#80>half <size=bad>same</size>",
                           // Tag names in any case, and with values or spaces, are read alike.
                           "<NoParse><b>x</b></NOPARSE>y", "<SPRITE=1>z", "<noparse=1><i>a</i>",
                           "<noparse><b></noparse more>b"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Joined(ParseRichText(text, 10.0f)), RichText::Strip(text));
  }
  // With the last argument false, tags are plain text and stay in the run.
  EXPECT_EQ(Joined(ParseRichText("<b>raw</b>", 10.0f, false)), "<b>raw</b>");
  EXPECT_EQ(RichText::Strip("<NoParse><b>x</b></NOPARSE>y"), "<b>x</b>y");
  // The sprite counts as one visible character, and z is the other.
  EXPECT_EQ(RichText::VisibleLength("<SPRITE=1>z"), 2);
}

TEST(TextRun, ColoursAlphaAndAlignment) {
  Vector4 c;
  EXPECT_TRUE(ParseColor("#ff000080", c));
  EXPECT_NEAR(c.w, 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(ParseColor("\"white\"", c));
  EXPECT_FALSE(ParseColor("#12", c));
  EXPECT_FALSE(ParseColor("chartreuse-ish", c));
  // The closing alpha tag ends the override, so the second run reports no colour of its own.
  auto runs = ParseRichText("<alpha=#00>gone</alpha><align=right>right", 10.0f);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color.w, 0.0f);
  EXPECT_EQ(runs[1].align, TextAlign::Right);
  EXPECT_FALSE(runs[1].hasColor);
  for (const char* kept : {"<alpha= >", "<alpha=>", "<alpha=\"\">", "<alpha=80>", "<alpha=#zz>"}) {
    SCOPED_TRACE(kept);
    // Reading the last run keeps the check valid whether or not the bad tag splits the text.
    runs = ParseRichText(std::string("<alpha=#80>a") + kept + "b", 10.0f);
    EXPECT_NEAR(runs.back().color.w, 128.0f / 255.0f, 1e-6f) << "the alpha in force stays";
  }
}

// A line height holds for the breaks after it; a stat row's label and value share one line.
TEST(TextRun, LineHeightsHoldForTheBreaksAfterThem) {
  using Kind = LineHeight::Kind;
  struct Case {
    const char* tag;
    LineHeight want;
  };
  // A length no case asks for, so a rejected value can be told from a reset or a newly set one.
  const LineHeight before{Kind::Length, 7.0f};
  for (Case c : {Case{"<line-height=0.01>", {Kind::Length, 0.01f}}, Case{"<line-height=1em>", {Kind::Length, 20.0f}},
                 Case{"<line-height=1.5em>", {Kind::Length, 30.0f}}, Case{"<line-height=50%>", {Kind::Share, 0.5f}},
                 Case{"<line-height=12px>", {Kind::Length, 12.0f}}, Case{"<line-height=\"0\">", {Kind::Length, 0.0f}},
                 Case{"</line-height>", {}}, Case{"<line-height=-3>", before}, Case{"<line-height=tall>", before},
                 Case{"<line-height=inf>", before}, Case{"<line-height=nan%>", before}}) {
    SCOPED_TRACE(c.tag);
    auto runs = ParseRichText(std::string("<line-height=7>a") + c.tag + "\nb", 20.0f);
    // A tag that changes the height starts a new run at the break. A rejected one changes no
    // style, so both letters stay in a single run.
    ASSERT_EQ(runs.back().text, runs.size() == 1 ? "a\nb" : "\nb");
    EXPECT_EQ(runs.back().lineHeight, c.want);
  }

  // The break after HP advances by 0.01, so 35 lands on practically the same line, aligned right.
  // The break after 35 then moves on by 1em, which is 20 here.
  auto row = ParseRichText("<align=left>HP<line-height=0.01>\n<align=right>35<line-height=1em>\nnext", 20.0f);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].text, "HP");
  EXPECT_EQ(row[0].lineHeight, LineHeight{});
  EXPECT_EQ(row[1].text, "\n");
  EXPECT_EQ(row[1].lineHeight, (LineHeight{Kind::Length, 0.01f}));
  EXPECT_EQ(row[2].text, "35");
  EXPECT_EQ(row[2].align, TextAlign::Right);
  EXPECT_EQ(row[3].text, "\nnext");
  EXPECT_EQ(row[3].lineHeight, (LineHeight{Kind::Length, 20.0f}));

  EXPECT_FLOAT_EQ((LineHeight{Kind::Length, 0.5f}).Advance(30.0f, 3.0f), 1.5f) << "label units times pixels per unit";
  EXPECT_FLOAT_EQ((LineHeight{Kind::Share, 0.5f}).Advance(30.0f, 3.0f), 15.0f);
  EXPECT_FLOAT_EQ(LineHeight{}.Advance(30.0f, 3.0f), 30.0f);
}

// The size a label asks for without a renderer counts the line heights too: two stat rows are
// two lines high, not four.
TEST(TextRun, AStatSheetIsMeasuredAsOneLinePerRow) {
  Label label;
  label.fontSize = 20.0f;
  label.text = "<align=left>HP<line-height=0.01>\n<align=right>35<line-height=1em>\n"
               "<align=left>MP<line-height=0.01>\n<align=right>7<line-height=1em>";
  Vector2 size = label.GetPreferredValues(0.0f, 1e9f);
  // The first line takes the natural 24 of size 20, then the three breaks add 0.01, 20 and 0.01,
  // making 44.02.
  EXPECT_FLOAT_EQ(size.y, 24.0f + 0.01f + 20.0f + 0.01f);
  label.text = "one\ntwo";
  EXPECT_FLOAT_EQ(label.GetPreferredValues(0.0f, 1e9f).y, 48.0f);
}

// <size> values: percent and em of the label's size, plain units, steps; what is no size keeps
// the size in force.
TEST(TextRun, SizesReadFromTheLabelsOwnSize) {
  struct Case {
    const char* value;
    float want;
  };
  // Relative values start from the label's 20, not from the 7 in force: 80% is 16 and +4 is 24.
  // The step -30 would give -10 and is held at 1. 1e38em overflows a float, so it is refused like
  // zero, inf and nan, and 7 stays.
  for (Case c : {Case{"80%", 16.0f}, Case{"1.5em", 30.0f}, Case{"12", 12.0f}, Case{"12px", 12.0f}, Case{"+4", 24.0f},
                 Case{"-30", 1.0f}, Case{"\"50%\"", 10.0f}, Case{"0%", 7.0f}, Case{"0", 7.0f}, Case{"1e38em", 7.0f},
                 Case{"inf", 7.0f}, Case{"nan%", 7.0f}, Case{"big", 7.0f}}) {
    SCOPED_TRACE(c.value);
    auto runs = ParseRichText(std::string("<size=7>a<size=") + c.value + ">b", 20.0f);
    EXPECT_EQ(runs.back().size, c.want);
  }
}
