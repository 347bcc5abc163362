/*
 * Turns one recipe into finished, named pictures. MakePictures picks the maker for the recipe's
 * kind and hands it a single Fields reader. The maker reads size and style through that reader,
 * calls CheckAllUsed, and then allocates the canvas and draws. Every field must therefore be read
 * before CheckAllUsed, and a bad recipe fails before any drawing is done.
 */
#include "tools/artgen/ArtRecipes.h"

#include <algorithm>

#include "tools/artgen/Enemies.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/Interface.h"
#include "tools/artgen/Tiles.h"
#include "tools/artgen/Portraits.h"
#include "tools/artgen/Story.h"
#include "tools/artgen/Style.h"

namespace Orv::Tools::Art {

namespace {

struct Size {
  int width, height;
};

// An oversized fallback is scaled by its longer side in whole numbers: 640x360 under a limit of
// 320 becomes 320x180. An explicit size is never scaled; one out of range fails instead.
Size ReadSize(Fields& f, Size fallback, int maxSide) {
  const auto* v = f.Get("size");
  if (!v) {
    // A kind's own size is held to the limit too, keeping its shape.
    const int longest = std::max(fallback.width, fallback.height);
    if (longest <= maxSide) return fallback;
    return {std::max(8, fallback.width * maxSide / longest), std::max(8, fallback.height * maxSide / longest)};
  }
  auto side = [&](const nlohmann::json& n) {
    // The range is tested on the 64-bit value, so a huge number cannot wrap into the valid range
    // in the cast below.
    if (!n.is_number_integer() || n.get<int64_t>() < 8 || n.get<int64_t>() > maxSide)
      f.Fail("size", "must be a whole number of pixels within [8, " + std::to_string(maxSide) + "]");
    return static_cast<int>(n.get<int64_t>());
  };
  if (v->is_array() && v->size() == 2) return {side((*v)[0]), side((*v)[1])};
  if (v->is_array()) f.Fail("size", "must be one side or [width, height]");
  const int s = side(*v);
  return {s, s};
}

Picture Portrait(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  const Size size = ReadSize(f, {256, 256}, lib.maxSide);
  const Look look = ReadLook(f);
  f.CheckAllUsed();
  Picture pic{r.folder + "/" + r.id + ".png", Canvas(size.width, size.height)};
  Painter p(pic.canvas);
  // Canvas units are picture heights, so x runs from 0 to the aspect. The shift centres the unit
  // square: at 512x256 the aspect is 2 and the origin moves 0.5 to the right.
  p.Push({(pic.canvas.Aspect() - 1.0f) * 0.5f, 0.0f}, 1.0f);
  DrawPortrait(p, look, lib.font);
  return pic;
}

Picture Blank(const Recipe& r, const std::string& id, Size size) {
  return {r.folder + "/" + id + ".png", Canvas(size.width, size.height)};
}

std::vector<Picture> Icons(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  const Size size = ReadSize(f, {128, 128}, lib.maxSide);
  // The hash depends on folder and id, not on the recipe's place in a list, so reordering recipes
  // leaves it unchanged.
  const IconStyle style = ReadIcon(f, HashText(r.folder + "/" + r.id));
  std::vector<std::string> qualities;
  // This also decides the naming: a list of one quality still gets the "_quality" suffix, while a
  // plain "quality" keeps the bare id.
  const bool several = f.Has("qualities");
  if (several) {
    qualities = f.Strings("qualities", {});
    if (qualities.empty()) f.Fail("qualities", "must name at least one quality");
    for (const auto& q : qualities)
      if (std::find(QualityNames().begin(), QualityNames().end(), q) == QualityNames().end())
        f.Fail("qualities", "'" + q + "' is no quality");
  } else {
    qualities = {f.Choice("quality", "common", QualityNames())};
  }
  f.CheckAllUsed();
  std::vector<Picture> out;
  for (const auto& q : qualities) {
    Picture pic = Blank(r, several ? r.id + "_" + q : r.id, size);
    Painter p(pic.canvas);
    p.Push({(pic.canvas.Aspect() - 1.0f) * 0.5f, 0.0f}, 1.0f);
    DrawIcon(p, style, q, lib.font);
    out.push_back(std::move(pic));
  }
  return out;
}

Picture Enemy(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  const Size size = ReadSize(f, {256, 256}, lib.maxSide);
  const Creature creature = ReadCreature(f, HashText(r.folder + "/" + r.id));
  f.CheckAllUsed();
  Picture pic = Blank(r, r.id, size);
  Painter p(pic.canvas);
  p.Push({(pic.canvas.Aspect() - 1.0f) * 0.5f, 0.0f}, 1.0f);
  DrawCreature(p, creature);
  return pic;
}

Picture Interface(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  // The piece is read before the size because its type supplies the default size.
  const InterfacePiece piece = ReadInterfacePiece(f);
  Size size{};
  InterfaceSize(piece.piece, size.width, size.height);
  size = ReadSize(f, size, lib.maxSide);
  f.CheckAllUsed();
  Picture pic = Blank(r, r.id, size);
  Painter p(pic.canvas);
  DrawInterfacePiece(p, piece, pic.canvas.Aspect(), lib.font);
  return pic;
}

Picture Tile(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  const Size size = ReadSize(f, {256, 256}, lib.maxSide);
  const TileStyle style = ReadTile(f, HashText(r.folder + "/" + r.id));
  f.CheckAllUsed();
  Picture pic = Blank(r, r.id, size);
  DrawTile(pic.canvas, style);
  return pic;
}

Picture StoryFrame(const Recipe& r, Fields& f, const ArtLibrary& lib) {
  const Size size = ReadSize(f, {640, 360}, lib.maxSide);
  const nlohmann::json* layers = f.Get("layers");
  // The dereference of layers further down relies on Fail not returning.
  if (!layers) f.Fail("layers", "is missing");
  f.CheckAllUsed();
  Picture pic = Blank(r, r.id, size);
  Painter p(pic.canvas);
  DrawStory(p, *layers, r.Where(), pic.canvas.Aspect(), lib, HashText(r.folder + "/" + r.id));
  return pic;
}

}  // namespace

const std::vector<std::string>& PictureKinds() {
  // Built on the first call and kept for the whole run, so callers may hold the reference.
  static const std::vector<std::string> kinds{"portrait", "icon", "enemy", "interface", "tile", "story"};
  return kinds;
}

std::vector<Picture> MakePictures(const Recipe& recipe, const ArtLibrary& library) {
  Fields f(recipe);
  const std::string kind = f.Choice("kind", "", PictureKinds());
  std::vector<Picture> out;
  // At most one of these tests matches. A kind added to PictureKinds needs a branch here too, or
  // its recipes yield an empty list.
  if (kind == "portrait") out.push_back(Portrait(recipe, f, library));
  if (kind == "icon") out = Icons(recipe, f, library);
  if (kind == "enemy") out.push_back(Enemy(recipe, f, library));
  if (kind == "interface") out.push_back(Interface(recipe, f, library));
  if (kind == "tile") out.push_back(Tile(recipe, f, library));
  if (kind == "story") out.push_back(StoryFrame(recipe, f, library));
  return out;
}

}  // namespace Orv::Tools::Art
