#pragma once
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/script/SequencePlayer.h"
#include "engine/script/StateAction.h"
#include "framework/text/LocalizedText.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogUI.h"
#include "world/cutscene/DialogVoice.h"

namespace Orv::Cutscene {

// Shows one line of a dialogue in the dialogue box and finishes when the box closes. A line
// that cannot be shown (no box, no dialogue, an index past its lines) is logged and the action
// finishes at once, so the cutscene goes on.
class DialogCutsceneAction : public Engine::StateAction {
 public:
  Engine::AssetRef<Dialog> dialog;
  Engine::AssetRef<DialogVoice> dialogVoice;  // optional; entry i speaks line i
  int index = 0;
  bool showActor = true;
  Engine::OwnerOrObject actor;  // the speaker
  DialogPosition dialogPosition = DialogPosition::actor;
  bool isNotification = false;  // centred, no speaker, portrait or voice

  template <class V>
  void Fields(V& v) {
    v("dialog", dialog);
    v("dialogVoice", dialogVoice);
    v("index", index);
    v("showActor", showActor);
    v("actor", actor);
    v("dialogPosition", dialogPosition);
    v("isNotification", isNotification);
  }
  ORV_ACTION_FIELDS()

  void OnEnter() override;
  void OnExit() override { m_closed.Disconnect(); }

 private:
  Engine::ActionConnection m_closed;
};

// Switches off the graph that runs it: the cutscene is over.
class EndCutsceneAction : public Engine::StateAction {
 public:
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// A line on the title banner.
class NotificationTextUIAction : public Engine::StateAction {
 public:
  Common::LocalizedText message;
  template <class V>
  void Fields(V& v) {
    v("message", message);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// A title card with a subtitle on the title banner.
class NotificationTitleUIAction : public Engine::StateAction {
 public:
  Common::LocalizedText title;
  Common::LocalizedText subtitle;
  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("subtitle", subtitle);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Logs the source type of each output of the player's sequence, then starts it. It never
// finishes: the graph leaves its state by another event.
class PlaySequenceAction : public Engine::StateAction {
 public:
  Engine::ComponentRef<Engine::SequencePlayer> sequencePlayer;
  template <class V>
  void Fields(V& v) {
    v("sequencePlayer", sequencePlayer);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

enum class SequenceBindType : int32_t { animator = 0, cameraBrain = 1, sceneObject = 2 };

// Keeps the sequence player of its target object. The bindings it lists are authored but
// applied to no track. It never finishes.
class SequenceBindAction : public Engine::StateAction {
 public:
  struct Bindings {
    Engine::ObjectVar actor;
    std::string bindingTrack;
    SequenceBindType bindType = SequenceBindType::animator;
    template <class V>
    void Fields(V& v) {
      v("actor", actor);
      v("bindingTrack", bindingTrack);
      v("bindType", bindType);
    }
  };

  Engine::OwnerOrObject targetObject;
  Engine::Handle<Engine::SequencePlayer> sequencePlayer;  // filled on entry
  std::vector<Bindings> bindings;

  template <class V>
  void Fields(V& v) {
    v("targetObject", targetObject);
    v("bindings", bindings);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

// Puts a unit's navigation agent at a location at once, optionally turned as the location is.
class TeleportNavAgentAction : public Engine::StateAction {
 public:
  Engine::ObjectVar unit;
  Engine::OwnerOrObject location;
  bool copyRotation = true;
  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("location", location);
    v("copyRotation", copyRotation);
  }
  ORV_ACTION_FIELDS()
  void OnEnter() override;
};

}  // namespace Orv::Cutscene
