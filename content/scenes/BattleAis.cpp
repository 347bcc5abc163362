/*
 * Turns the settings of a battle AI into a component on a game object, filling members of many
 * unrelated classes by name. A table maps each kind to a function that adds that class and copies
 * the given values through pointers to members, since C++ cannot look up a member by its name at
 * run time. AddBattleAi finds the row, the function made by Kind adds the component, and Assign
 * fills it group by group. Names that do not fit are appended to the caller's problem list and
 * skipped, so an AI is added even when some of its data is wrong.
 */
#include "content/scenes/BattleAis.h"

#include <functional>
#include <map>
#include <memory>

#include "battle/ai/UnitBattleAIRandomSpell.h"
#include "battle/ai/bosses/UnitBattleAIBahumot.h"
#include "battle/ai/bosses/UnitBattleAIBatKing.h"
#include "battle/ai/bosses/UnitBattleAIBird.h"
#include "battle/ai/bosses/UnitBattleAIBop.h"
#include "battle/ai/bosses/UnitBattleAIBunch.h"
#include "battle/ai/bosses/UnitBattleAICrab.h"
#include "battle/ai/bosses/UnitBattleAIDargon.h"
#include "battle/ai/bosses/UnitBattleAIFish.h"
#include "battle/ai/bosses/UnitBattleAIFury.h"
#include "battle/ai/bosses/UnitBattleAIGoblinBoss.h"
#include "battle/ai/bosses/UnitBattleAIKingSlime.h"
#include "battle/ai/bosses/UnitBattleAIKoohii.h"
#include "battle/ai/bosses/UnitBattleAILich.h"
#include "battle/ai/bosses/UnitBattleAIOneSpecial.h"
#include "battle/ai/bosses/UnitBattleAIRita.h"
#include "battle/ai/bosses/UnitBattleAIRock.h"
#include "battle/ai/bosses/UnitBattleAISamuraiKing.h"
#include "battle/ai/bosses/UnitBattleAIShiftySlime.h"
#include "battle/ai/bosses/UnitBattleAISkeletonArcher.h"
#include "battle/ai/bosses/UnitBattleAISkeletonKing.h"
#include "battle/ai/bosses/UnitBattleAISlime.h"
#include "battle/ai/bosses/UnitBattleAISpider.h"
#include "battle/ai/bosses/UnitBattleAISpiderKing.h"
#include "battle/ai/bosses/UnitBattleAIStalker.h"
#include "battle/ai/bosses/UnitBattleAISuccubus.h"
#include "battle/ai/bosses/UnitBattleAIWisp.h"
#include "battle/ai/bosses/UnitBattleAIWolf.h"
#include "battle/ai/bosses/UnitBattleAIWolfKing.h"
#include "battle/ai/bosses/UnitBattleAIWorm.h"
#include "battle/ai/bosses/UnitBattleAIZombieKing.h"

namespace Orv::Content {

namespace {

using Vellora::ItemList;
using Vellora::ItemRef;
using Vellora::SlotList;

// The editor fields of one AI class, by the names the data uses.
template <class T>
struct Fields {
  // Each map leads from a name in the data to a pointer to a member of T, which is applied to an
  // object later with `ai.*pointer`. The `{}` defaults let a table row name only the groups it
  // needs. Rows use designated initializers, which must follow the order of declaration here, so
  // moving these lines breaks the rows.
  std::map<std::string, Rpg::AbilitySlot T::*> slots{};
  std::map<std::string, SlotList T::*> slotLists{};
  std::map<std::string, ItemRef T::*> items{};
  // The group follows from the member's type, not from its meaning. `web` is a slot in
  // UnitBattleAISpider but an item in UnitBattleAISpiderKing, so the data has to list it under a
  // different group for each of the two.
  std::map<std::string, ItemList T::*> itemLists{};
  // Floats and ints are separate because a pointer to member fits one type only. The data does not
  // make that split: both are filled from the single `numbers` group of the settings.
  std::map<std::string, float T::*> floats{};
  std::map<std::string, int32_t T::*> ints{};
  std::map<std::string, bool T::*> flags{};
};

// One template serves every group whose value can be assigned directly to the member. `group` and
// `kind` are used only to word the problem, and the value type is checked by the compiler when the
// template is used with a given pair of maps.
template <class Map, class Members, class T>
void Assign(const char* group, const Map& given, const Members& members, T& ai, const std::string& kind,
            std::vector<std::string>& problems) {
  // Goes through what the data gives, not through what the class has. A member the data leaves out
  // is therefore not touched and not reported; it keeps the value the component was created with.
  for (const auto& [field, value] : given) {
    auto it = members.find(field);
    // An unknown name costs only that one field, and the loop goes on. A slot "bite" given to
    // UnitBattleAIWolf reads: ai.slots.bite: UnitBattleAIWolf has no such field.
    if (it == members.end()) problems.push_back("ai." + std::string(group) + "." + field + ": " + kind + " has no such field");
    else ai.*(it->second) = value;
  }
}

using Adder = std::function<Rpg::UnitBattleAI&(Engine::GameObject&, const BattleAiSettings&, std::vector<std::string>&)>;

// Hides the type T behind the common Adder signature, so that rows for different classes fit in
// one map. T must derive from Rpg::UnitBattleAI, since the function returns it as a reference to
// that base.
template <class T>
Adder Kind(Fields<T> fields) {
  // The maps are moved into the lambda and live as long as the table row does. Capturing them by
  // reference would leave the row pointing at a parameter that is gone once Kind returns.
  return [fields = std::move(fields)](Engine::GameObject& go, const BattleAiSettings& s,
                                      std::vector<std::string>& problems) -> Rpg::UnitBattleAI& {
    // The component comes first because the member pointers need an object to write to. It is
    // added before any name is checked, so a problem further down does not take it away again.
    T& ai = go.AddComponent<T>();
    // These calls also set the order in which problems are listed: slots, slotLists, items,
    // itemLists, flags and last numbers. The text passed as group has to match the name the data
    // uses, or the message points to the wrong place.
    Assign("slots", s.slots, fields.slots, ai, s.kind, problems);
    Assign("slotLists", s.slotLists, fields.slotLists, ai, s.kind, problems);
    Assign("items", s.items, fields.items, ai, s.kind, problems);
    Assign("itemLists", s.itemLists, fields.itemLists, ai, s.kind, problems);
    Assign("flags", s.flags, fields.flags, ai, s.kind, problems);
    // Numbers cannot go through Assign, as each one may belong to either of two maps. Floats are
    // searched first, so a name present in both would fill only the float. With UnitBattleAIRock,
    // hardenChance is found among the floats, while quakeCooldown misses there and is found among
    // the ints.
    for (const auto& [field, value] : s.numbers) {
      if (auto f = fields.floats.find(field); f != fields.floats.end()) ai.*(f->second) = value;
      else if (auto i = fields.ints.find(field); i != fields.ints.end()) ai.*(i->second) = static_cast<int32_t>(value);
      else problems.push_back("ai.numbers." + field + ": " + s.kind + " has no such field");
    }
    return ai;
  };
}

// The fields the cooldown bosses share: mags, two specials, their chances and cooldowns.
template <class T>
Fields<T> Cooldowns(Fields<T> fields) {
  // Adds the shared names to the ones the row brings along. `insert` leaves an existing key alone,
  // so an entry the row has already made under the same name wins over the shared one. T needs
  // every member named here, with the type of its group; a class that lacks one does not compile.
  fields.items.insert({{"special1", &T::special1}, {"special2", &T::special2}});
  fields.itemLists.insert({"mags", &T::mags});
  fields.floats.insert({{"magChance", &T::magChance}, {"special1Chance", &T::special1Chance}, {"special2Chance", &T::special2Chance}});
  // The cooldowns are ints while the chances above are floats, so a fraction given for special1cd
  // is lost but one for special1Chance is kept.
  fields.ints.insert({{"special1cd", &T::special1cd}, {"special2cd", &T::special2cd}});
  fields.flags.insert({{"canSpecial1", &T::canSpecial1}, {"canSpecial2", &T::canSpecial2}});
  // `fields` was taken by value, so the row's own list and the shared one leave here as a single
  // set, ready for Kind. For UnitBattleAIDargon the item lists are then buffs, nerfs, summons and
  // mags.
  return fields;
}

// The fields the skeleton summoners share: four summons and whether the stronger two come.
template <class T>
Fields<T> Summoner(Fields<T> fields) {
  // Works like Cooldowns, for another family of classes. UnitBattleAIBunch has two of these
  // summons as well but lists them itself, because this helper asks for all four and for
  // allowTier2.
  fields.slots.insert({{"summonSkeleton", &T::summonSkeleton},
                       {"summonSkeletonArcher", &T::summonSkeletonArcher},
                       {"summonSkeletonArmor", &T::summonSkeletonArmor},
                       {"summonSkeletonMage", &T::summonSkeletonMage}});
  fields.flags.insert({"allowTier2", &T::allowTier2});
  return fields;
}

// One row per AI class the content uses.
const std::map<std::string, Adder>& Table() {
  using namespace Vellora;
  // Built on the first call and shared by all later ones; the language makes that first build
  // happen once even with several threads. The key is matched exactly, case included, against the
  // kind in the settings. A new class needs its header above and a row here. Renaming a member
  // breaks the build at its pointer, but the quoted name beside it is what the data uses and must
  // change only together with the data.
  static const std::map<std::string, Adder> table = {
      {"", Kind<Rpg::UnitBattleAI>({})},
      {"UnitBattleAIRandomSpell", Kind<Rpg::UnitBattleAIRandomSpell>({.flags = {{"spellOnly", &Rpg::UnitBattleAIRandomSpell::spellOnly}}})},
      {"UnitBattleAISlime",
       Kind<UnitBattleAISlime>({.slots = {{"stare", &UnitBattleAISlime::stare}, {"mainSpell", &UnitBattleAISlime::mainSpell}},
                                .floats = {{"baseStareChance", &UnitBattleAISlime::baseStareChance}}})},
      {"UnitBattleAIOneSpecial",
       Kind<UnitBattleAIOneSpecial>({.items = {{"special", &UnitBattleAIOneSpecial::special}},
                                     .floats = {{"specialChance", &UnitBattleAIOneSpecial::specialChance}}})},
      {"UnitBattleAIWolf", Kind<UnitBattleAIWolf>({.items = {{"roar", &UnitBattleAIWolf::roar}},
                                                   .floats = {{"roarChance", &UnitBattleAIWolf::roarChance}}})},
      {"UnitBattleAISpider", Kind<UnitBattleAISpider>({.slots = {{"web", &UnitBattleAISpider::web}},
                                                       .floats = {{"webChance", &UnitBattleAISpider::webChance}}})},
      {"UnitBattleAIWorm",
       Kind<UnitBattleAIWorm>({.slots = {{"earth", &UnitBattleAIWorm::earth}, {"earthAll", &UnitBattleAIWorm::earthAll}},
                               .floats = {{"magChance", &UnitBattleAIWorm::magChance},
                                          {"earthAllChance", &UnitBattleAIWorm::earthAllChance}}})},
      {"UnitBattleAIWisp",
       Kind<UnitBattleAIWisp>({.slots = {{"buff", &UnitBattleAIWisp::buff}, {"mag", &UnitBattleAIWisp::mag}},
                               .floats = {{"buffChance", &UnitBattleAIWisp::buffChance},
                                          {"magChance", &UnitBattleAIWisp::magChance}}})},
      {"UnitBattleAIBird",
       Kind<UnitBattleAIBird>({.items = {{"fly", &UnitBattleAIBird::fly}},
                               .itemLists = {{"singleMags", &UnitBattleAIBird::singleMags},
                                             {"multiMags", &UnitBattleAIBird::multiMags}},
                               .floats = {{"magChance", &UnitBattleAIBird::magChance},
                                          {"multiMagChance", &UnitBattleAIBird::multiMagChance}},
                               .flags = {{"canFly", &UnitBattleAIBird::canFly}}})},
      {"UnitBattleAISkeletonArcher",
       Kind<UnitBattleAISkeletonArcher>({.itemLists = {{"specialArrow", &UnitBattleAISkeletonArcher::specialArrow}},
                                         .floats = {{"specialChance", &UnitBattleAISkeletonArcher::specialChance}}})},
      {"UnitBattleAIStalker",
       Kind<UnitBattleAIStalker>({.itemLists = {{"bursts", &UnitBattleAIStalker::bursts}},
                                  .floats = {{"burstsChance", &UnitBattleAIStalker::burstsChance},
                                             {"burstTurn", &UnitBattleAIStalker::burstTurn}}})},
      {"UnitBattleAIKingSlime",
       Kind<UnitBattleAIKingSlime>({.slots = {{"stare", &UnitBattleAIKingSlime::stare},
                                              {"harden", &UnitBattleAIKingSlime::harden},
                                              {"soften", &UnitBattleAIKingSlime::soften}},
                                    .slotLists = {{"abilities", &UnitBattleAIKingSlime::abilities}},
                                    .floats = {{"baseStareChance", &UnitBattleAIKingSlime::baseStareChance},
                                               {"levelStareChance", &UnitBattleAIKingSlime::levelStareChance}}})},
      {"UnitBattleAIBatKing",
       Kind<UnitBattleAIBatKing>({.slots = {{"blind", &UnitBattleAIBatKing::blind}, {"silence", &UnitBattleAIBatKing::silence}},
                                  .floats = {{"nerfChance", &UnitBattleAIBatKing::nerfChance}}})},
      {"UnitBattleAISpiderKing",
       Kind<UnitBattleAISpiderKing>({.items = {{"poisonBite", &UnitBattleAISpiderKing::poisonBite},
                                               {"web", &UnitBattleAISpiderKing::web},
                                               {"summonSpiderling", &UnitBattleAISpiderKing::summonSpiderling}},
                                     .floats = {{"summonTurnCounter", &UnitBattleAISpiderKing::summonTurnCounter},
                                                {"magChance", &UnitBattleAISpiderKing::magChance}},
                                     .flags = {{"allowSummon", &UnitBattleAISpiderKing::allowSummon}}})},
      {"UnitBattleAIWolfKing",
       Kind<UnitBattleAIWolfKing>({.items = {{"barrage", &UnitBattleAIWolfKing::barrage},
                                             {"enrage", &UnitBattleAIWolfKing::enrage},
                                             {"roar", &UnitBattleAIWolfKing::roar}},
                                   .floats = {{"barrageChance", &UnitBattleAIWolfKing::barrageChance},
                                              {"enrageChance", &UnitBattleAIWolfKing::enrageChance},
                                              {"roarChance", &UnitBattleAIWolfKing::roarChance}}})},
      {"UnitBattleAIGoblinBoss", Kind<UnitBattleAIGoblinBoss>({.slots = {{"bomb", &UnitBattleAIGoblinBoss::bomb}},
                                                               .ints = {{"bombTurn", &UnitBattleAIGoblinBoss::bombTurn}}})},
      {"UnitBattleAIBahumot",
       Kind<UnitBattleAIBahumot>({.items = {{"fire", &UnitBattleAIBahumot::fire}, {"fireAll", &UnitBattleAIBahumot::fireAll}},
                                  .itemLists = {{"statusAttacks", &UnitBattleAIBahumot::statusAttacks},
                                                {"buffs", &UnitBattleAIBahumot::buffs}},
                                  .floats = {{"attackChance", &UnitBattleAIBahumot::attackChance},
                                             {"statusChance", &UnitBattleAIBahumot::statusChance},
                                             {"fireChance", &UnitBattleAIBahumot::fireChance}}})},
      {"UnitBattleAIBop",
       Kind<UnitBattleAIBop>({.itemLists = {{"buffs", &UnitBattleAIBop::buffs},
                                            {"mags", &UnitBattleAIBop::mags},
                                            {"summons", &UnitBattleAIBop::summons}},
                              .floats = {{"summonChance", &UnitBattleAIBop::summonChance},
                                         {"buffChance", &UnitBattleAIBop::buffChance},
                                         {"magChance", &UnitBattleAIBop::magChance},
                                         {"attackChance", &UnitBattleAIBop::attackChance}}})},
      {"UnitBattleAIBunch",
       Kind<UnitBattleAIBunch>({.slots = {{"summonSkeletonArmor", &UnitBattleAIBunch::summonSkeletonArmor},
                                          {"summonSkeletonMage", &UnitBattleAIBunch::summonSkeletonMage}},
                                .items = {{"ice", &UnitBattleAIBunch::ice},
                                          {"iceAll", &UnitBattleAIBunch::iceAll},
                                          {"earth", &UnitBattleAIBunch::earth},
                                          {"earthAll", &UnitBattleAIBunch::earthAll}},
                                .floats = {{"attackChance", &UnitBattleAIBunch::attackChance}}})},
      {"UnitBattleAICrab",
       Kind<UnitBattleAICrab>({.slots = {{"bubble", &UnitBattleAICrab::bubble}, {"slam", &UnitBattleAICrab::slam}},
                               .floats = {{"attackChance", &UnitBattleAICrab::attackChance},
                                          {"bubbleChance", &UnitBattleAICrab::bubbleChance},
                                          {"slamChance", &UnitBattleAICrab::slamChance}}})},
      {"UnitBattleAIDargon", Kind<UnitBattleAIDargon>(Cooldowns<UnitBattleAIDargon>({
                                 .itemLists = {{"buffs", &UnitBattleAIDargon::buffs},
                                               {"nerfs", &UnitBattleAIDargon::nerfs},
                                               {"summons", &UnitBattleAIDargon::summons}},
                                 .floats = {{"buffChance", &UnitBattleAIDargon::buffChance},
                                            {"nerfChance", &UnitBattleAIDargon::nerfChance}}}))},
      {"UnitBattleAIFish",
       Kind<UnitBattleAIFish>({.items = {{"barrage", &UnitBattleAIFish::barrage},
                                         {"nerf", &UnitBattleAIFish::nerf},
                                         {"bubbles", &UnitBattleAIFish::bubbles}},
                               .floats = {{"barrageChance", &UnitBattleAIFish::barrageChance},
                                          {"nerfChance", &UnitBattleAIFish::nerfChance},
                                          {"bubblesChance", &UnitBattleAIFish::bubblesChance}}})},
      {"UnitBattleAIFury",
       Kind<UnitBattleAIFury>({.items = {{"grenadeAttack", &UnitBattleAIFury::grenadeAttack},
                                         {"lightning", &UnitBattleAIFury::lightning},
                                         {"lightningAll", &UnitBattleAIFury::lightningAll}},
                               .itemLists = {{"statusAttacks", &UnitBattleAIFury::statusAttacks}},
                               .floats = {{"attackChance", &UnitBattleAIFury::attackChance},
                                          {"statusChance", &UnitBattleAIFury::statusChance},
                                          {"grenadeChance", &UnitBattleAIFury::grenadeChance},
                                          {"lightningChance", &UnitBattleAIFury::lightningChance}}})},
      {"UnitBattleAIKoohii",
       Kind<UnitBattleAIKoohii>({.items = {{"grenadeAttack", &UnitBattleAIKoohii::grenadeAttack},
                                           {"grenadeAllAttack", &UnitBattleAIKoohii::grenadeAllAttack}},
                                 .itemLists = {{"statusAttacks", &UnitBattleAIKoohii::statusAttacks},
                                               {"buffs", &UnitBattleAIKoohii::buffs}},
                                 .floats = {{"attackChance", &UnitBattleAIKoohii::attackChance},
                                            {"statusChance", &UnitBattleAIKoohii::statusChance},
                                            {"grenadeChance", &UnitBattleAIKoohii::grenadeChance},
                                            {"grenadeAllChance", &UnitBattleAIKoohii::grenadeAllChance}}})},
      {"UnitBattleAILich", Kind<UnitBattleAILich>(Summoner<UnitBattleAILich>({
                               .itemLists = {{"magic", &UnitBattleAILich::magic}},
                               .floats = {{"magicChance", &UnitBattleAILich::magicChance}}}))},
      {"UnitBattleAIRita", Kind<UnitBattleAIRita>(Cooldowns<UnitBattleAIRita>({
                               .items = {{"summonKing", &UnitBattleAIRita::summonKing}},
                               .itemLists = {{"buffs", &UnitBattleAIRita::buffs}, {"nerfs", &UnitBattleAIRita::nerfs}},
                               .floats = {{"buffChance", &UnitBattleAIRita::buffChance},
                                          {"nerfChance", &UnitBattleAIRita::nerfChance}}}))},
      {"UnitBattleAIRock",
       Kind<UnitBattleAIRock>({.slots = {{"throwRock", &UnitBattleAIRock::throwRock},
                                         {"shockwave", &UnitBattleAIRock::shockwave},
                                         {"harden", &UnitBattleAIRock::harden},
                                         {"counter", &UnitBattleAIRock::counter}},
                               .floats = {{"magChance", &UnitBattleAIRock::magChance},
                                          {"throwRockChance", &UnitBattleAIRock::throwRockChance},
                                          {"shockwaveChance", &UnitBattleAIRock::shockwaveChance},
                                          {"hardenChance", &UnitBattleAIRock::hardenChance},
                                          {"counterChance", &UnitBattleAIRock::counterChance}},
                               .ints = {{"quakeCooldown", &UnitBattleAIRock::quakeCooldown}}})},
      {"UnitBattleAISamuraiKing",
       Kind<UnitBattleAISamuraiKing>({.items = {{"cleave", &UnitBattleAISamuraiKing::cleave},
                                                {"armorDown", &UnitBattleAISamuraiKing::armorDown},
                                                {"counter", &UnitBattleAISamuraiKing::counter}},
                                      .floats = {{"cleaveChance", &UnitBattleAISamuraiKing::cleaveChance},
                                                 {"nerfChance", &UnitBattleAISamuraiKing::nerfChance},
                                                 {"counterChance", &UnitBattleAISamuraiKing::counterChance}}})},
      {"UnitBattleAIShiftySlime",
       Kind<UnitBattleAIShiftySlime>({.slots = {{"earthChange", &UnitBattleAIShiftySlime::earthChange},
                                                {"fireChange", &UnitBattleAIShiftySlime::fireChange},
                                                {"waterChange", &UnitBattleAIShiftySlime::waterChange},
                                                {"earthSpell", &UnitBattleAIShiftySlime::earthSpell},
                                                {"fireSpell", &UnitBattleAIShiftySlime::fireSpell},
                                                {"waterSpell", &UnitBattleAIShiftySlime::waterSpell},
                                                {"stare", &UnitBattleAIShiftySlime::stare}},
                                      .ints = {{"elementChange", &UnitBattleAIShiftySlime::elementChange}},
                                      .flags = {{"addAttack", &UnitBattleAIShiftySlime::addAttack}}})},
      {"UnitBattleAISkeletonKing", Kind<UnitBattleAISkeletonKing>(Summoner<UnitBattleAISkeletonKing>({
                                       .items = {{"doubleSlice", &UnitBattleAISkeletonKing::doubleSlice}},
                                       .floats = {{"doubleSliceChance", &UnitBattleAISkeletonKing::doubleSliceChance}}}))},
      {"UnitBattleAISuccubus",
       Kind<UnitBattleAISuccubus>({.items = {{"charm", &UnitBattleAISuccubus::charm}},
                                   .floats = {{"charmChance", &UnitBattleAISuccubus::charmChance}}})},
      {"UnitBattleAIZombieKing",
       Kind<UnitBattleAIZombieKing>({.slots = {{"bite", &UnitBattleAIZombieKing::bite}, {"summon", &UnitBattleAIZombieKing::summon}},
                                     .floats = {{"biteChance", &UnitBattleAIZombieKing::biteChance}},
                                     .flags = {{"canSummon", &UnitBattleAIZombieKing::canSummon}}})},
  };
  // The table is static, so the reference stays valid after the call and callers need no copy of
  // the many maps inside it.
  return table;
}

}  // namespace

// Problems are appended and the vector is not cleared, so one list can collect those of several
// units. The result is always a reference to a component that was just added; calling this twice
// on one object asks for a second AI.
Rpg::UnitBattleAI& AddBattleAi(Engine::GameObject& go, const BattleAiSettings& settings, std::vector<std::string>& problems) {
  const auto& table = Table();
  auto it = table.find(settings.kind);
  // An unknown kind still yields a working unit: it gets the plain Rpg::UnitBattleAI, and the
  // problem line tells which name was not found.
  if (it == table.end()) {
    problems.push_back("ai.kind: no battle AI is called '" + settings.kind + "'");
    // Default settings take the place of the caller's here. The plain AI's row has no fields, so
    // passing the original ones would report each of them as unknown and bury the real cause, the
    // kind. The row has to stay in the table, since `at` throws when the key is missing.
    return table.at("")(go, BattleAiSettings{}, problems);
  }
  // Calls the stored function with the caller's settings; wrong field names are found only in
  // there, after the kind has been accepted.
  return it->second(go, settings, problems);
}


}  // namespace Orv::Content
