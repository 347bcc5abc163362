#pragma once
#include <string>
#include <string_view>

namespace Orv::Engine {

// The rich-text markup of labels: "<name>", "<name=value>" and "</name>" for a known set of tag
// names (colour, size, alignment, line height, bold and the like), "<#rrggbb>" for a colour, and
// "<noparse>" ... "</noparse>" around text whose tags are shown as they are. Anything else in
// angle brackets is plain text. A "<sprite=...>" tag shows as one character.
namespace RichText {

// The text as shown, without markup (a sprite is written as U+FFFC).
std::string Strip(std::string_view text);
// Characters shown (code points, markup not counted): what a label's maximum visible character
// count is measured in.
int VisibleLength(std::string_view text);
// The first `count` shown characters, without markup.
std::string VisiblePrefix(std::string_view text, int count);
// Length of the tag at `pos` (which holds '<') in bytes, or 0 when it is not markup.
std::size_t TagLength(std::string_view text, std::size_t pos);

// What a tag says, from what is between its angle brackets: its name in lower case (empty for
// "#rrggbb") and whether it closes ("</name>"). Tag names are read without regard to case.
struct Tag {
  std::string name;
  bool close = false;
};
Tag ReadTag(std::string_view inner);

}  // namespace RichText
}  // namespace Orv::Engine
