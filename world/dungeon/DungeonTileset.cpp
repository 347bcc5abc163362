/*
 * Checks that a dungeon floor names the pieces it needs, and reports gaps as lines of text instead
 * of failing. NeedList handles one list; Problems and LargeRoomProblems apply it to a tileset's
 * ordinary and large-room lists. Reading a tileset runs AfterRead, which reports the ordinary gaps
 * and a partial cover set, while FloorPieceProblems joins a floor's own gaps with those of its
 * tileset.
 */
#include "world/dungeon/DungeonTileset.h"

#include "world/dungeon/DungeonData.h"

namespace Orv::Rpg {

namespace {
// Appends without clearing, so several calls can share one result. For {"a", ""} only entry [1] is
// reported.
void NeedList(std::vector<std::string>& out, const char* field, const std::vector<std::string>& list) {
  if (list.empty()) {
    out.push_back(std::string("field '") + field + "': the list is empty; a floor needs at least one piece here");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].empty()) out.push_back(std::string("field '") + field + "[" + std::to_string(i) + "]': no piece named");
}
}  // namespace

void DungeonTileset::AfterRead(std::vector<std::string>& problems) {
  for (auto& problem : Problems()) problems.push_back(std::move(problem));
  // A floor without covers is still built, but one or two of them named is a slip.
  const int covers = int{!coverOpen.empty()} + !coverClosed.empty() + !coverDoor.empty();
  // Each named cover adds 1, so 0 (no covers) and 3 (a full set) pass silently.
  if (covers == 1 || covers == 2)
    problems.push_back("fields 'coverOpen', 'coverClosed', 'coverDoor': only " + std::to_string(covers) +
                         " of the three are named, so no floor gets covers");
}

std::vector<std::string> DungeonTileset::Problems() const {
  std::vector<std::string> out;
  NeedList(out, "room1", room1);
  NeedList(out, "room2a", room2a);
  NeedList(out, "room2b", room2b);
  NeedList(out, "room3", room3);
  NeedList(out, "room4", room4);
  if (blank.empty()) out.push_back("field 'blank': no piece named; unwalked cells and the border need it");
  return out;
}

std::vector<std::string> DungeonTileset::LargeRoomProblems() const {
  std::vector<std::string> out;
  NeedList(out, "roomOpen2", roomOpen2);
  NeedList(out, "roomOpen3a", roomOpen3a);
  NeedList(out, "roomOpen3b", roomOpen3b);
  NeedList(out, "roomOpen3c", roomOpen3c);
  NeedList(out, "roomOpen4a", roomOpen4a);
  NeedList(out, "roomOpen4b", roomOpen4b);
  NeedList(out, "roomOpen4c", roomOpen4c);
  return out;
}

std::vector<std::string> FloorPieceProblems(const DungeonData& data) {
  std::vector<std::string> out;
  NeedList(out, "start", data.start);
  NeedList(out, "end", data.end);
  // The label is a temporary that lives until the NeedList call ends, which is enough because
  // NeedList copies the text into its messages.
  for (size_t i = 0; i < data.specialRooms.size(); ++i)
    NeedList(out, ("specialRooms[" + std::to_string(i) + "].room").c_str(), data.specialRooms[i].room);
  const DungeonTileset* tileset = data.tileset.Get();
  // The remaining checks read the tileset, so stop here with the floor's own gaps already
  // collected.
  if (!tileset) {
    out.push_back("field 'tileset': no tileset" +
                  (data.tileset.name().empty() ? std::string() : " named '" + data.tileset.name() + "' is loaded"));
    return out;
  }
  auto add = [&](std::vector<std::string> problems) {
    for (auto& p : problems) out.push_back("tileset '" + tileset->name + "': " + p);
  };
  add(tileset->Problems());
  if (data.hasOpenRooms) add(tileset->LargeRoomProblems());
  return out;
}

}  // namespace Orv::Rpg
