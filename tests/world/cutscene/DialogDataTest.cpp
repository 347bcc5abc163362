/*
 * Loads dialog and voice assets from one JSON text, links them by name, then reads them back
 * through the database. The good assets show which fields arrive and which may be left out, and
 * the last one carries a wrongly typed field that must surface as a single error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineAssets.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "world/cutscene/CutsceneTypes.h"
#include "world/cutscene/Dialog.h"
#include "world/cutscene/DialogVoice.h"

using namespace Orv::Cutscene;
using namespace Orv::Engine;

TEST(DialogData, LinesAndVoicesLoadByNameAndBadFieldsAreNamed) {
  RegisterEngineAssetTypes();
  RegisterCutsceneTypes();
  Log::Capture log;
  AssetDatabase db;
  // Inside the raw string \n stays a backslash and an n, so it is the JSON escape that becomes the
  // line break in the message.
  db.LoadText(R"({"assets": [
    {"type": "AudioClip", "name": "Mira_0_0", "length": 1.5},
    {"type": "Dialog", "name": "Intro", "dialogId": "intro", "dialogLines": [
      {"actor": {"key": "Names/Mira", "defaultValue": "Mira"}, "message": {"key": "Dialog/intro/0", "defaultValue": "Hello.\nWelcome."},
       "showPortrait": true, "portrait": "mira_face"},
      {"message": {"defaultValue": "..."}}]},
    {"type": "DialogVoice", "name": "IntroVoice", "dialogId": "intro", "dialogVoices": [
      {"lines": ["Mira_0_0", null]}, {}]},
    {"type": "Dialog", "name": "Broken", "dialogLines": [{"showPortrait": "yes"}]}]})",
              "dialogs.json");
  // Voice entries name their clips as strings, so ClipOf can be compared with the clip itself only
  // after this step.
  db.ResolveReferences();

  const Dialog* intro = db.Get<Dialog>("Intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ("intro", intro->dialogId);
  ASSERT_EQ(2u, intro->dialogLines.size());
  EXPECT_EQ("Mira", intro->dialogLines[0].actor.defaultValue);
  EXPECT_EQ("Dialog/intro/0", intro->dialogLines[0].message.key);
  EXPECT_TRUE(intro->dialogLines[0].showPortrait);
  EXPECT_EQ("mira_face", intro->dialogLines[0].portrait);
  EXPECT_FALSE(intro->dialogLines[1].showPortrait);

  const DialogVoice* voice = db.Get<DialogVoice>("IntroVoice");
  ASSERT_NE(voice, nullptr);
  ASSERT_EQ(2u, voice->dialogVoices.size());
  EXPECT_EQ(db.Get<AudioClip>("Mira_0_0"), voice->dialogVoices[0].ClipOf(0));
  EXPECT_EQ(nullptr, voice->dialogVoices[0].ClipOf(1)) << "an empty entry";
  EXPECT_EQ(nullptr, voice->dialogVoices[0].ClipOf(2)) << "past the list";
  EXPECT_EQ(nullptr, voice->dialogVoices[1].ClipOf(0));

  // A total of one also means that the missing actor, the null voice entry and the empty {} count
  // as valid input.
  ASSERT_EQ(1u, db.Errors().size());
  EXPECT_NE(db.Errors()[0].find("dialogLines[0].showPortrait"), std::string::npos) << db.Errors()[0];
  EXPECT_NE(db.Errors()[0].find("dialogs.json"), std::string::npos) << db.Errors()[0];
}
