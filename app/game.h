// The program from start to end: configure and start the kit, build the
// title, run the frame loop, shut down.
#pragma once

#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/loop/frame_loop.h"
#include "services/sound_settings.h"
#include "scenes/game_texts.h"
#include "scenes/menus/options_model.h"
#include "services/controls.h"

namespace pravonel {

// A window's top left on the desktop (x or y kKitCentred: centred) and size.
struct WindowPlacement {
  int x, y, width, height;
  bool operator==(const WindowPlacement&) const = default;
};

struct GameOptions {
  std::filesystem::path startupDirectory;  // empty: the working directory
  FrameHooks hooks;
  // What the player asked for on the command line; unset: as remembered.
  std::optional<bool> fullscreen;          // --fullscreen / --window
  int scale = 0;                           // --scale N: a window N x 640 by N x 480; 0: none
  std::optional<texts::Language> language;  // --lang
  bool mute = false;                       // --mute: start with the sound muted
  // The sounds come after the start, so that the title shows sooner (the
  // browser page): the music when the page has fetched it once the title
  // shows (SoundDirector::MusicArrived), the effects one a frame after the
  // first.
  bool soundsLater = false;
  SoundSettings sound;                     // as remembered
  controls::Controls controls = controls::Controls::Defaults();  // as remembered
  AssistSettings assist{};                 // as remembered
  // Called with the player's options when the player leaves the options
  // screen, and once more as the run ends, while the window is still open.
  // Never with a watched replay's (its options are the recorded player's),
  // and never in a run that only watches one (--replay): watching keeps
  // nothing.
  std::function<void(const OptionsValues&)> keepOptions;
  // Where the player's progress is kept; empty: none (tools, tests).
  std::filesystem::path progressFile;
  std::filesystem::path recordPath;   // --record, empty: none
  // Where the games played are kept as replays and the REPLAYS screen
  // lists them; unset: the player's folder when a person plays (the
  // window), none for the tools.
  std::optional<std::filesystem::path> keptReplays;
  std::string replaySource;           // --replay value as given ("last", a path or a link), empty: none
  // Where the links REPLAYS copies point ([share] base); in the browser,
  // the page the game runs in.
  std::string shareBase;
  // Where the window opens when --scale does not say; unset: centred, as
  // large as the drawing area.
  std::optional<WindowPlacement> window;
  // After the last frame, while the window is still open.
  std::function<void()> beforeShutDown;
};

// Exit statuses.
constexpr int kGameDone = 0;
constexpr int kGameFailed = 1;      // the kit could not start, or the demo asked for could
                                    // not be written at the end
constexpr int kGameBadFile = 2;     // the demo to replay cannot be read, is malformed or
                                    // would be overwritten by --record, or the demo to
                                    // record cannot be written
constexpr int kGameDesynchronised = 3;  // a watched replay left the recorded game

class ButtonPresses;
class PlayerOptions;
class PlayerProgress;
class ReplayShelf;
class RunWorld;
class Theatre;
class Watcher;

// What a run is doing: the player playing, or a replay watched, chosen on
// REPLAYS (the list comes back at its end) or named on the command line
// (the run ends with it).
enum class RunMode { kPlaying, kWatchingFromList, kWatchingFromCommandLine };

// A game from start-up to shut-down, one frame at a time, for drivers that
// must return between frames (the browser). GameMain runs one whole.
//
// The kit and the services (colours, fonts, pictures, sound) last the whole
// run. The run holds one world at a time (run_world.h), and says which:
// the player's, built anew when a replay chosen on the REPLAYS screen is
// watched (so that it starts as a fresh run does) and again when it ends,
// back on that screen.
class GameRun {
 public:
  explicit GameRun(GameOptions options);
  ~GameRun();  // finishes a game still running
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Starts the kit and builds the title; false when the game cannot run
  // (a line on stderr says why; Finish gives the status).
  bool Start();
  // Runs the next frame; false once the game has ended. `paced`: wait out
  // the frame's 16 ms (the native loop).
  bool Step(bool paced);
  // Writes the recording and shuts down, once; the process exit status.
  int Finish();
  // A demo from outside the game (the page's file picker, a link the page
  // was opened with) is watched, as a replay chosen on REPLAYS is, once
  // the frame is over, and back on the title at its end: "" when it will
  // be, else the one line a bad demo gets anywhere.
  std::string WatchFile(const std::string& source);
  // The player takes up a link's practice: on the title, PRACTICE and the
  // form are pressed for them (as their own clicks: recorded and kept),
  // the form open for the rest of the run whether reached or not. "" when
  // it will be, else why not.
  std::string PractiseForm(int form);
  // The player takes up a link's game: START GAME is pressed for them.
  std::string StartGame();
  // A link handed over by WatchFile is to be watched or being watched: from
  // then until it ends, back on the title.
  bool WatchingLink() const { return fromLink_; }
  // How the last link's replay ended: "" when it played to its end (or was
  // stopped), else the line that says where it parted from its game.
  const std::string& LinkParting() const { return linkParting_; }
  // The player took the last link's replay over (PLAY FROM HERE): it did
  // not end, and nothing is to be offered.
  bool LinkTakenOver() const { return linkTakenOver_; }
  bool Ended() const { return state_ == State::kFinished; }
  // How long a frame lasts now: slower while the player has slowed the
  // game; a replay is watched at the game's own pace.
  int FrameMs() const;
  // The speed the player plays at now, in percent (100 while watching).
  int Speed() const;
  RunMode Mode() const { return mode_; }

 private:
  enum class State { kNew, kRunning, kFinished };
  bool Refuse(int status);
  bool StartKit();
  void OpenWorld(std::uint32_t seed);
  void CloseWorld();
  void AfterFrame();
  void AfterRunFrame();
  void PreparePictures();
  std::string ShareBase() const;
  std::string PressOnTitle(std::vector<std::string> words);
  bool AfterLoopEnded();
  void TellDesynchronised();
  void WatchFromShelf(const std::filesystem::path& path);
  void Watch(std::unique_ptr<Watcher> watcher);
  void ReturnToShelf();
  void TakeOver(std::int64_t frame);
  void UseOptions(PlayerOptions* options);
  void KeepPlayerOptions();

  GameOptions options_;
  RunMode mode_ = RunMode::kPlaying;
  std::unique_ptr<Watcher> watcher_;  // the replay watched, when one is
  std::unique_ptr<Watcher> pending_;  // a demo from outside, to watch after the frame
  std::unique_ptr<ButtonPresses> presses_;  // buttons pressed for the player, while they last
  int openForm_ = -1;                 // a form open to practise all the same
  bool fromLink_ = false;             // the replay watched, or to be, is a link's
  std::string linkParting_;
  bool linkTakenOver_ = false;
  std::unique_ptr<PlayerProgress> progress_;  // the player's, for the whole run
  std::unique_ptr<RunWorld> world_;   // the world on screen, counting into it
  std::unique_ptr<Theatre> theatre_;  // how a replay in it is watched
  std::filesystem::path recordPath_;  // the run's demo: written by the first world alone
  std::filesystem::path keptDir_;
  bool recordFailed_ = false;
  std::unique_ptr<PlayerOptions> playerOptions_;
  std::unique_ptr<PlayerOptions> watchOptions_;  // a replay's own, while one is watched
  OptionsValues playerValues_;                   // the player's, kept while one is watched
  std::unique_ptr<ReplayShelf> shelf_;
  std::size_t picturesPrepared_ = 0;  // the stage's, made ready while the title shows
  State state_ = State::kNew;
  int status_ = 0;
};

// The desktop's driver of the frame loop: a whole game, its frames paced
// to 16 ms in a loop of its own (the browser's is browser_driver.h).
// Unset choices keep the kit's and the texts' defaults (a window, Japanese),
// so tools and tests see the same game whatever the player's settings.
// Returns the process exit status; a line on stderr says why when it is not
// kGameDone.
int GameMain(const GameOptions& options = {});

}  // namespace pravonel
