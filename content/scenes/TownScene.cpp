/*
 * Builds the town and runs the talks that play in it. The builder lays out houses, doorways, quest
 * board and guide stand below one level root, ties six shops to the town menu, and switches the
 * root on at the end. The talks component then picks a talk by the game's flags when its
 * conditions are verified, remembers it while the dialogue plays, and applies its flags and quests
 * when the interaction finishes. Those flags feed the next choice, so the town's story moves
 * forward through the game variables rather than through the component.
 */
#include "content/scenes/TownScene.h"

#include <algorithm>
#include <array>

#include "app/screens/TownMenuUI.h"
#include "content/scenes/LevelParts.h"
#include "content/scenes/ShellInterface.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/display/ShapeRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/script/StateGraph.h"
#include "framework/core/Tags.h"
#include "framework/game/GameToolbox.h"
#include "rpg/data/RefTo.h"
#include "rpg/items/Inventory.h"
#include "rpg/items/ShopTable.h"
#include "world/cutscene/DialogUI.h"
#include "world/events/StateGraphEventInteraction.h"
#include "world/level/SceneChangerTrigger.h"
#include "world/quests/QuestTracker.h"
#include "world/quests/QuestTriggers.h"

namespace Orv::Content {

using namespace Engine;

namespace {

// Must not exceed the number of shop handles listed in BuildTownScene, which are indexed by this
// count.
constexpr int kShops = 6;
constexpr Vector3 kPortalAt{12.0f, 0.0f, 8.0f};
constexpr Vector3 kArcadeDoorAt{-4.0f, 0.0f, -14.0f};
// The arcade door's pad ends at z -13. Arriving at z -10 keeps the party 3 units clear of it, so
// it is not sent straight back inside.
constexpr Vector3 kFromArcadeAt{-4.0f, 0.0f, -10.0f};
constexpr Vector3 kRiverPathAt{8.0f, 0.0f, -14.0f};
// Before the hall, either side of the way up to it.
constexpr Vector3 kQuestBoardAt{4.0f, 0.0f, 12.0f};
constexpr Vector3 kGuideStandAt{-4.0f, 0.0f, 12.0f};
constexpr Vector3 kGuideRugAt{-4.0f, 0.0f, 10.0f};
constexpr float kBoardReach = 1.8f;

// `at` is the middle of the house's footprint on the ground; Building raises the box by half its
// height.
struct House {
  const char* name;
  Vector3 at;
  Vector3 size;
  Vector4 color;
};
constexpr std::array<House, 5> kHouses = {{
    {"Inn", {-10.0f, 0.0f, 10.0f}, {8.0f, 5.0f, 6.0f}, {0.75f, 0.55f, 0.35f, 1.0f}},
    {"Shop", {10.0f, 0.0f, 14.0f}, {7.0f, 4.0f, 6.0f}, {0.55f, 0.6f, 0.75f, 1.0f}},
    {"Hall", {0.0f, 0.0f, 20.0f}, {10.0f, 6.0f, 7.0f}, {0.7f, 0.7f, 0.65f, 1.0f}},
    {"House", {-16.0f, 0.0f, -6.0f}, {6.0f, 4.0f, 5.0f}, {0.65f, 0.5f, 0.45f, 1.0f}},
    {"House", {16.0f, 0.0f, -8.0f}, {6.0f, 4.0f, 5.0f}, {0.6f, 0.55f, 0.4f, 1.0f}},
}};

GameObject& Building(Transform& parent, const House& h) {
  auto& go = GameObject::Create(h.name, &parent);
  go.transform().SetPosition(h.at + Vector3{0.0f, h.size.y * 0.5f, 0.0f});
  // The scale sizes the drawn box and its collider together, so a house is one solid block: the
  // inn is 8 by 5 by 6 with its centre at y 2.5.
  go.transform().SetLocalScale(h.size);
  go.AddComponent<BoxCollider>();
  go.AddComponent<ShapeRenderer>().color = h.color;
  return go;
}

// A pad the leader walks onto to go to `scene`.
void Doorway(Transform& parent, const char* name, Vector3 at, const char* scene) {
  auto& door = GameObject::Create(name, &parent);
  door.transform().SetPosition(at + Vector3{0.0f, 0.1f, 0.0f});
  door.transform().SetLocalScale({2.0f, 0.2f, 2.0f});
  door.AddComponent<ShapeRenderer>().color = {0.9f, 0.85f, 0.4f, 1.0f};
  auto& volume = door.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // Measured in the pad's own scale: 20 times 0.2 makes a trigger 4 units tall over a pad that is
  // itself nearly flat.
  volume.size = {1.0f, 20.0f, 1.0f};
  auto& changer = door.AddComponent<Rpg::SceneChangerTrigger>();
  changer.sceneName = scene;
  // The scene behind a doorway built here must have a spawn named "Default"; both the arcade and
  // the river do.
  changer.spawnName = "Default";
}

// The arcade's house with its door, and the path down to the river.
void Outskirts(Transform& parent) {
  // The house is centred at z -18 and 5 deep, so its front is at z -15.5. The door's pad starts at
  // z -15, which leaves it free of the house's solid collider.
  Building(parent, {"Arcade", kArcadeDoorAt + Vector3{0.0f, 0.0f, -4.0f}, {7.0f, 4.0f, 5.0f}, {0.45f, 0.3f, 0.6f, 1.0f}});
  Doorway(parent, "ArcadeDoor", kArcadeDoorAt, "Arcade");
  Doorway(parent, "RiverPath", kRiverPathAt, "River_1");
}

// A coloured box of `size` under `parent`, its foot at `at` (local).
GameObject& Piece(Transform& parent, const char* name, Vector3 at, Vector3 size, Vector4 color) {
  // Placed in the parent's space, unlike Building. The parent should be unscaled, or its scale
  // would stretch the piece and its offset.
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at + Vector3{0.0f, size.y * 0.5f, 0.0f});
  go.transform().SetLocalScale(size);
  go.AddComponent<ShapeRenderer>().color = color;
  return go;
}

// The job board, where the townsfolk's errands are paid: reading it plays its scripted scene,
// which turns in every errand whose tasks are done.
void QuestBoard(Transform& parent) {
  // The board object itself stays unscaled, so that its pieces, its collider and its reach can be
  // given in plain units.
  auto& board = GameObject::Create("QuestBoard", &parent);
  board.SetTag(Common::Tags::interactable);
  board.transform().SetPosition(kQuestBoardAt);
  for (float side : {-0.9f, 0.9f})
    Piece(board.transform(), "Post", {side, 0.0f, 0.0f}, {0.15f, 2.0f, 0.15f}, {0.45f, 0.3f, 0.15f, 1.0f});
  Piece(board.transform(), "Board", {0.0f, 0.9f, 0.0f}, {2.0f, 1.0f, 0.1f}, {0.6f, 0.45f, 0.25f, 1.0f});
  // The board's face is at z -0.05. The notice spans z -0.09 to -0.07 and so hangs just in front
  // of the wood instead of inside it.
  Piece(board.transform(), "Notice", {-0.4f, 1.05f, -0.08f}, {0.5f, 0.6f, 0.02f}, {0.95f, 0.92f, 0.8f, 1.0f});
  Piece(board.transform(), "Notice", {0.35f, 1.15f, -0.08f}, {0.45f, 0.5f, 0.02f}, {0.9f, 0.85f, 0.7f, 1.0f});
  auto& body = board.AddComponent<BoxCollider>();
  body.size = {2.0f, 2.0f, 0.3f};
  // Half the collider's height of 2, which puts its foot on the ground, where the board's origin
  // is.
  body.center = {0.0f, 1.0f, 0.0f};
  AddReach(board, kBoardReach);
  board.AddComponent<StateGraph>().SetGraph(AssetDatabase::Main().Get<StateGraphAsset>("QuestBoardScene"));
  auto& read = board.AddComponent<Rpg::StateGraphEventInteraction>();
  read.eventType = Rpg::EventInteractionType::ButtonPress;
  read.interactionType = Rpg::StateGraphEventInteractionType::Read;
  read.eventFaceStarter = false;
}

// The guide-book stand with the rug before it: stepping onto the rug takes the free guide.
void GuideStand(Transform& parent) {
  auto& stand = Piece(parent, "GuideStand", kGuideStandAt, {0.3f, 1.1f, 0.3f}, {0.45f, 0.3f, 0.15f, 1.0f});
  stand.AddComponent<BoxCollider>();
  // Raised by 1.1, the height of the stand, so that the books rest on its top.
  Piece(parent, "GuideBooks", kGuideStandAt + Vector3{0.0f, 1.1f, 0.0f}, {0.9f, 0.25f, 0.6f},
        {0.25f, 0.45f, 0.8f, 1.0f});
  auto& rug = Piece(parent, "GuideRug", kGuideRugAt, {2.0f, 0.05f, 2.0f}, {0.3f, 0.6f, 0.7f, 1.0f});
  auto& volume = rug.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  // 40 times 0.05 gives a volume 2 units tall, centred near the floor, of which about 1 unit
  // stands above it.
  volume.size = {1.0f, 40.0f, 1.0f};  // the rug is thin: the volume reaches up through the walker
  rug.AddComponent<Rpg::QuestCustomEventTrigger>().eventName = "FREE_GUIDE";
}

}  // namespace

const TownTalk* NextTownTalk(const std::vector<const TownTalk*>& talks,
                             const std::function<bool(const std::string&)>& hasFlag) {
  // Order is priority. A talk without required or blocking flags is ready at once, since all_of
  // holds and any_of fails on an empty list, so it hides the talks listed after it. Empty entries
  // are passed over.
  for (const TownTalk* talk : talks) {
    if (!talk) continue;
    const bool ready = std::all_of(talk->requiredFlags.begin(), talk->requiredFlags.end(), hasFlag);
    const bool blocked = std::any_of(talk->blockedBy.begin(), talk->blockedBy.end(), hasFlag);
    if (ready && !blocked) return talk;
  }
  return nullptr;
}

// More than a test: it also chooses the talk and stores it in `playing` and `dialog`, which
// FinishInteraction and the base class work from. With no talk to play both are emptied. A chosen
// talk whose dialogue cannot be found gives false, and later talks are not tried in its place.
bool TownTalks::VerifyConditions() {
  // Without the dialogue box nothing could be heard, and the talk waits for the next visit.
  if (!Common::GameToolbox::Instance() || !Cutscene::DialogUI::Instance()) return false;
  const Common::GameVariables& flags = Common::GameToolbox::Variables();
  std::vector<const TownTalk*> list;
  // References that lead to nothing go in as null, which NextTownTalk skips.
  for (const auto& talk : talks) list.push_back(talk.Get());
  const TownTalk* next = NextTownTalk(list, [&](const std::string& key) { return flags.HasFlag(key); });
  playing = Rpg::RefTo(next);
  dialog = next ? next->dialog : Engine::AssetRef<Cutscene::Dialog>();
  return next && dialog.Get();
}

// Applies the effects of the talk after the base class has ended the dialogue. A talk stays
// eligible afterwards unless one of the flags set here blocks it, so a talk meant to be heard once
// must list such a flag in its blockedBy.
void TownTalks::FinishInteraction() {
  DialogEventInteraction::FinishInteraction();
  const TownTalk* talk = playing.Get();
  if (!talk || !Common::GameToolbox::Instance()) return;
  Common::GameVariables& flags = Common::GameToolbox::Variables();
  for (const auto& key : talk->setsFlags) flags.AddFlag(key);
  // Quests already taken are left alone, so a repeated talk does not hand them out again.
  if (Rpg::QuestTracker* quests = Rpg::QuestTracker::OfParty())
    for (const auto& quest : talk->givesQuests)
      if (quest.Get() && quests->IsNotTaken(quest.Get())) quests->AddQuest(quest.Get());
  // Emptied so that finishing again without a new choice applies nothing twice.
  playing = {};
}

void BuildTownScene(Scene&) {
  const auto& db = AssetDatabase::Main();
  LevelOptions options;
  options.fieldMusic = db.Get<AudioClip>("Music_Town");
  Rpg::SceneRoot& level = BuildLevelRoot(options);
  Transform& root = level.transform();
  AddGround(root, {0.0f, 0.0f, 0.0f}, {60.0f, 60.0f}, {0.35f, 0.55f, 0.3f, 1.0f});
  for (const char* name : {"Default", "DefaultSpawn"}) AddSpawn(root, name, {0.0f, 0.0f, 0.0f});
  AddSpawn(root, "Portal", kPortalAt);
  AddSpawn(root, "Arcade", kFromArcadeAt, 180.0f);
  for (const House& house : kHouses) Building(root, house);
  Outskirts(root);
  QuestBoard(root);
  GuideStand(root);

  Vellora::TownMenuUI& menu = BuildTownInterface();
  // Pointers to the menu's handles let the loop fill them by number: shop1 goes to index 0, shop6
  // to index 5.
  Engine::Handle<Rpg::ShopTable>* menuShops[] = {&menu.shop1, &menu.shop2, &menu.shop3,
                                                 &menu.shop4, &menu.shop5, &menu.shop6};
  auto& shops = GameObject::Create("Shops", &root);
  for (int n = 1; n <= kShops; ++n) {
    const std::string name = "shop" + std::to_string(n);
    auto& shop = GameObject::Create(name, &shops.transform());
    shop.AddComponent<Rpg::Inventory>();
    auto& table = shop.AddComponent<Rpg::ShopTable>();
    *menuShops[n - 1] = table;
    // The object's name is also the key of its stock in the data. If the table is missing, the
    // error is logged and the shop stays in the menu without stock terms.
    if (const ShopStock* stock = db.Get<ShopStock>(name)) {
      table.stock = stock->Terms();
    } else {
      Engine::Log::Error("Town: no stock table '" + name + "'");
    }
  }

  auto& talk = GameObject::Create("TownTalks", &root);
  talk.SetTag(Common::Tags::NPC);
  auto& talks = talk.AddComponent<TownTalks>();
  // The order of the database becomes the order in which NextTownTalk tries the talks.
  for (const TownTalk* t : db.All<TownTalk>()) talks.talks.push_back(Rpg::RefTo(t));
  // Switched on last, because the talks start by themselves and must find their list, the shops
  // and the menu already in place.
  level.gameObject().SetActive(true);
}

}  // namespace Orv::Content
