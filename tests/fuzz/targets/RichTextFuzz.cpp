// Rich text as labels get it from language tables and typed names: split into styled runs, stripped
// and measured. The runs hold exactly the stripped text; sizes and line heights stay usable.
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRun.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace Orv;
using Orv::Fuzz::Check;

ORV_FUZZ_TARGET(rich_text) {
  const std::string_view text = input.substr(0, 4096);
  std::string joined;
  for (const Engine::TextRun& run : Engine::ParseRichText(text, 36.0f)) {
    joined += run.text;
    Check(std::isfinite(run.size) && run.size > 0.0f, "a run's size is not a size");
    Check(std::isfinite(run.lineHeight.value) && run.lineHeight.value >= 0.0f, "a line height is not a length");
  }
  Check(joined == Engine::RichText::Strip(text), "the runs do not hold the stripped text");
  Engine::Label label;
  label.text = std::string(text);
  const Engine::Vector2 size = label.GetPreferredValues(300.0f, 1e9f);
  Check(std::isfinite(size.x) && std::isfinite(size.y) && size.y > 0.0f, "the measured size is not a size");
}
