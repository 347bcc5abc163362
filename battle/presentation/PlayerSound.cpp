/*
 * Turns battle moments and abilities into voice lines on the hero's audio source. The public calls
 * pick a single clip or a list, PlayRnd draws from a list, and Play drops an empty clip or a
 * missing source, so any gap in the data ends in silence. Awake has to run first, because it finds
 * the source.
 */
#include "battle/presentation/PlayerSound.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Tools.h"
#include "rpg/items/AbilityItemAttribute.h"

namespace Orv::Rpg {

using Common::Tools;

void PlayerSound::Awake() {
  audioSource = GetComponent<Engine::AudioSource>();
  // Every hero is expected to speak at these moments; an empty list is a data fault that
  // leaves the moment silent instead of failing the draw.
  const std::pair<const char*, const AudioClipList*> expected[] = {
      {"intro", &intro},   {"hit", &hit},         {"death", &death},     {"victory", &victory},
      {"attack", &attack}, {"defense", &defense}, {"offense", &offense},
  };
  // The heal, thanks, element and rare victory lines are not checked, since they may be left
  // empty.
  for (const auto& [field, list] : expected)
    if (list->empty())
      Engine::Log::Error("PlayerSound on '" + gameObject().name() + "': '" + field +
                         "' has no clips; that line stays silent");
}

void PlayerSound::Play(const AudioClipRef& clip) {
  if (clip && audioSource) audioSource->PlayOneShot(clip.Get());
}

void PlayerSound::PlayRnd(const AudioClipList& clips) {
  if (!clips.empty()) Play(Tools::Roll(clips));
}

void PlayerSound::PlayIntro() { PlayRnd(intro); }
void PlayerSound::PlayHit() { PlayRnd(hit); }
void PlayerSound::PlayThanks() { PlayRnd(thanks); }
void PlayerSound::PlayDeath() { PlayRnd(death); }

void PlayerSound::PlayAbility(const AbilityItemAttribute* ability) {
  if (!ability) return;
  switch (ability->abilityType) {
    case AbilityType::attack:
      PlayRnd(attack);
      return;
    case AbilityType::buff:
      PlayRnd(defense);
      return;
    case AbilityType::heal:
      // A hero without heal lines uses the defense lines.
      PlayRnd(heal.empty() ? defense : heal);
      return;
    case AbilityType::magic:
    case AbilityType::nerf: {
      const AudioClipRef* element = nullptr;
      switch (ability->elementType) {
        case ElementType::fire: element = &fire; break;
        case ElementType::earth: element = &earth; break;
        case ElementType::ice: element = &ice; break;
        case ElementType::lightning: element = &lightning; break;
        default: break;
      }
      // An element without its own clip, or one not listed above, falls back to a random offense
      // line.
      if (element && *element) Play(*element);
      else PlayRnd(offense);
      return;
    }
    case AbilityType::move:
      return;
  }
}

void PlayerSound::PlayVictory() {
  // The roll is made only when a rare clip is set; at the default chance of 1, about one victory
  // in a hundred plays it.
  if (victoryRare && Tools::Roll(victoryRareChance)) Play(victoryRare);
  else PlayRnd(victory);
}

}  // namespace Orv::Rpg
