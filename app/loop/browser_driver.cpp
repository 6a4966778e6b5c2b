#include "app/loop/browser_driver.h"

#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/loop/frame_budget.h"
#include "app/settings/language_choice.h"
#include "app/settings/player_game.h"
#include "app/sound/sound_director.h"
#include "characters/forms.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// The game between display frames: the host calls back after HostGame has
// returned, so the run lives here.
struct HostedRun {
  explicit HostedRun(GameOptions options) : run(std::move(options)) {}
  GameRun run;
  FrameBudget budget;
  int status = kGameDone;
};

std::unique_ptr<HostedRun>& Hosted() {
  static std::unique_ptr<HostedRun> hosted;
  return hosted;
}

int DisplayFrame(void* user) {
  auto* hosted = static_cast<HostedRun*>(user);
  const int frames = hosted->budget.FramesAt(KitTickMs(), hosted->run.FrameMs());
  for (int i = 0; i < frames; ++i) {
    // Unpaced: the display frames pace the game.
    if (hosted->run.Step(false)) continue;
    hosted->status = hosted->run.Finish();
    return 0;
  }
  return 1;
}

}  // namespace

int HostGame(GameOptions options) {
  Hosted() = std::make_unique<HostedRun>(std::move(options));
  HostedRun& hosted = *Hosted();
  if (!hosted.run.Start()) {
    const int status = hosted.run.Finish();
    Hosted().reset();
    return status;
  }
  KitHostLoop(DisplayFrame, &hosted);
  // Still running in the browser: the run stays for the calls to come.
  if (!hosted.run.Ended()) return kGameDone;
  const int status = hosted.status;
  Hosted().reset();
  return status;
}

// The player's settings and progress, as on the desktop: the page keeps
// the files between visits. The run's options hold the profile; a run
// that ends (EXIT GAME) keeps the settings at once.
int RunInHost(int argc, const char* const* argv) {
  return RunCommandLine(argc, argv, [](GameOptions options) {
    const PlayerProfile profile(PlayerSettingsFile(), LanguageOfEnvironment());
    options = profile.Apply(WithPlayerProgress(std::move(options)));
    // The page sizes the canvas and only a click may fill the screen.
    options.window.reset();
    options.fullscreen = false;
    options.soundsLater = true;
    return HostGame(std::move(options));
  });
}

std::string WatchInHost(const std::string& source) {
  if (!Hosted()) return "the game is not running";
  return Hosted()->run.WatchFile(source);
}

bool WatchingLinkInHost() { return Hosted() && Hosted()->run.WatchingLink(); }

bool WatchingInHost() { return Hosted() && Hosted()->run.Mode() != RunMode::kPlaying; }

std::string LinkPartingInHost() { return Hosted() ? Hosted()->run.LinkParting() : std::string(); }

bool LinkTakenOverInHost() { return Hosted() && Hosted()->run.LinkTakenOver(); }

std::string PractiseInHost(const std::string& form) {
  if (!Hosted()) return "the game is not running";
  return form.empty() ? Hosted()->run.StartGame() : Hosted()->run.PractiseForm(FormFromShortName(form));
}

void MusicArrivedInHost() {
  if (Hosted() && SoundDirector::Exists()) SoundDirector::Instance().MusicArrived();
}

}  // namespace pravonel
