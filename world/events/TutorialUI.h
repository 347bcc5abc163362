#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/Services.h"
#include "framework/core/Singleton.h"
#include "rpg/services/RpgServices.h"

namespace Orv::Common {
class OrvButton;
class UIController;
}  // namespace Orv::Common

namespace Orv::Rpg {

// The tutorial pages, each shown once per saved game: requests queue by key and one page at a
// time opens once the field has been free for a second, freezing the field until it is closed.
class TutorialUI : public Common::Singleton<TutorialUI>, public ITutorialQueue {
 public:
  static constexpr const char* TUTORIAL_MOVE = "TUTORIAL_MOVE";
  static constexpr const char* TUTORIAL_LV = "TUTORIAL_LV";
  static constexpr const char* TUTORIAL_EQUIP = "TUTORIAL_EQUIP";
  static constexpr const char* TUTORIAL_BATTLE = "TUTORIAL_BATTLE";
  static constexpr const char* TUTORIAL_HEALING = "TUTORIAL_HEALING";
  static constexpr float kFreeFieldSeconds = 1.0f;

  Engine::Handle<Engine::GameObject> movement, lv, equip, battle, healing;  // the pages
  Engine::Handle<Common::OrvButton> closeButton;
  Engine::Handle<Common::UIController> uiController;
  std::map<std::string, Engine::Handle<Engine::GameObject>> tutorials;
  std::deque<std::string> tutorialQueue;
  bool isShowing = false;  // waiting for the free second, or a page is open
  std::string currentKey;
  float ctr = 0.0f;

  // One of the five keys above.
  static bool IsTutorialKey(const std::string& key);

  // Queues the key unless it was seen in this saved game or is queued already; a key outside
  // the table is refused (it has no page to close).
  void RunTutorial(const std::string& key) override;
  void ShowTutorial(const std::string& key);
  void CloseTutorial();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool FieldIsFree() const;
  Common::Services::Registration m_provided;
  bool m_holdsGlobal = false;
};

// A trigger volume that asks for its tutorial when anything enters it.
class TutorialTrigger : public Engine::Component {
 public:
  std::string tutorialKey;

  TutorialTrigger() { DoesNotStep(); }
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Orv::Rpg
