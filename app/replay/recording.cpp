#include "app/replay/recording.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <typeinfo>

#include "app/replay/kept_replays.h"
#include "app/scene_manager.h"
#include "app/replay/state_digest.h"
#include "characters/character_manager.h"
#include "characters/forms.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "services/atomic_file.h"
#include "services/session.h"

namespace pravonel {
namespace {

bool ClearShown() {
  bool shown = false;
  ObjectManager::Instance().ForEachMain([&shown](const Object& object) {
    if (typeid(object) == typeid(EndingObject)) shown = true;
  });
  return shown;
}

}  // namespace

void Recording::AfterFrame(std::int64_t frame) {
  recorder_.Observe(frame);
  frames_ = frame + 1;
  // A stage built at this frame's end is a new game (START GAME or RETRY
  // GAME); the game it replaces has ended.
  const int built = SceneManager::Instance().stagesBuilt;
  if (built != stagesSeen_) {
    if (inGame_) Keep(cleared_ ? "clear" : "retry");
    stagesSeen_ = built;
    inGame_ = true;
    cleared_ = false;
    practiceForm_ = Session::Instance().practiceForm;
    hits_ = 0;
    return;
  }
  if (!inGame_) return;
  if (const PlayerCharacter* ship = CharacterManager::Instance().player.get())
    hits_ = ship->hitCount;
  if (!cleared_ && ClearShown()) cleared_ = true;
}

void Recording::Keep(const char* outcome) {
  if (keptDir_.empty()) return;
  // Kept from start-up: a game after RETRY GAME only plays again after the games before it.
  // The end time in UTC, in the name and in the header: the order of the
  // kept replays does not change with the time zone.
  const std::time_t now = std::time(nullptr);
  DemoHeader header;
  header.seed = seed_;
  header.frames = frames_;
  header.more = {EndedHeaderLine(now)};
  // A practice names its form: the game it keeps is that form alone.
  if (practiceForm_ >= 0) header.more.push_back(std::string("practice: ") + FormShortName(practiceForm_));
  const std::string text = RecordedDemoText(recorder_.Events(), header, StateDigest(), false);
  const std::string problem = KeepReplay(keptDir_, KeptReplayName(now, outcome, hits_), text);
  // The game goes on: a replay that cannot be kept is no reason to stop.
  if (!problem.empty()) std::fprintf(stderr, "pravonel: cannot keep the replay: %s\n", problem.c_str());
}

bool Recording::End() {
  const bool quit = Session::Instance().quitRequested;
  if (inGame_) Keep(cleared_ ? "clear" : quit ? "exit" : "closed");
  if (recordPath_.empty()) return true;
  DemoHeader header;
  header.seed = seed_;
  header.frames = frames_;
  const std::string problem = WriteFileAtomically(
      recordPath_, RecordedDemoText(recorder_.Events(), header, StateDigest(), !quit));
  if (problem.empty()) return true;
  std::fprintf(stderr, "pravonel: cannot write the demo: %s\n", problem.c_str());
  return false;
}

}  // namespace pravonel
