/*
 * Resolves a text at each call; English skips the lookup entirely, so an unresolved key is logged
 * only in other languages.
 */
#include "framework/text/LocalizedText.h"

#include "engine/core/Log.h"
#include "framework/text/Loc.h"

namespace Orv::Common {

std::string LocalizedText::Value() const {
  if (Loc::Language() == Loc::kEnglish) return defaultValue;
  std::string text = Loc::Get(key);
  if (text.empty()) {
    Engine::Log::Warning("LocalizedText [" + key + "] not localized");
    return defaultValue;
  }
  return text;
}

}  // namespace Orv::Common
