// The sound's controls in a running game: M and the pad's Back button mute
// and unmute at once, the pause menu lowers the music, and a game without an
// audio device plays the same, silently, after saying so once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <utility>

#include "app/replay/state_digest.h"
#include "app/scene_manager.h"
#include "app/sound/sound_director.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

class Sound : public World {
 protected:
  void Open(const SoundSettings& settings = {}) { SoundDirector::Instance().Open(settings, true); }
  // Effects started from now on, by name.
  std::size_t Mark() const { return headless::SoundsStarted().size(); }
  bool StartedSince(std::size_t mark, const std::string& name) const {
    const auto& started = headless::SoundsStarted();
    return std::any_of(started.begin() + static_cast<long>(mark), started.end(),
                       [&](const headless::SoundStart& s) { return s.name == name && !s.music; });
  }
  void Tap(int code) {
    Key(code, true);
    RunFrames(1);
    Key(code, false);
    RunFrames(1);
  }
  // A mirror laid with the left button, as the player does.
  void LayMirror() { ClickAt(320, 200); }
};

TEST_F(Sound, MAndThePadsBackButtonMuteAndUnmuteAtOnce) {
  Open();
  StartGame();
  const int loud = headless::MusicVolume();
  ASSERT_EQ(loud, SoundSettings{}.musicVolume);
  Tap(KIT_KEY_M);
  EXPECT_TRUE(SoundDirector::Instance().Settings().mute);
  EXPECT_TRUE(KitIsMuted());
  std::size_t mark = Mark();
  LayMirror();
  EXPECT_FALSE(StartedSince(mark, "mirror"));

  TapPadButton(headless::PlugPad(), KIT_PAD_BACK);
  RunFrames(1);
  EXPECT_FALSE(SoundDirector::Instance().Settings().mute);
  EXPECT_FALSE(KitIsMuted());
  EXPECT_EQ(headless::MusicVolume(), loud);
  mark = Mark();
  LayMirror();
  EXPECT_TRUE(StartedSince(mark, "mirror"));
}

// The browser page takes its sounds after the start, so that its first
// frame comes sooner: the device opens and nothing is decoded before the
// first frame, then one effect a frame, and once they are in the game is
// heard as anywhere else.
TEST_F(Sound, OnThePageTheEffectsComeOneAFrameAfterTheFirstAndAreThenHeard) {
  SoundDirector::Instance().Open(SoundSettings{}, true, /*soundsLater=*/true);
  EXPECT_FALSE(SoundDirector::Instance().Heard());
  EXPECT_EQ(headless::SoundsLoaded(), 0);
  RunFrames(1);
  EXPECT_FALSE(SoundDirector::Instance().Heard());
  EXPECT_EQ(headless::SoundsLoaded(), 0);
  constexpr int kEffectCount = static_cast<int>(Effect::kCount);
  for (int loaded = 1; loaded <= kEffectCount; ++loaded) {
    RunFrames(1);
    EXPECT_EQ(headless::SoundsLoaded(), loaded);
  }
  RunFrames(3);
  EXPECT_EQ(headless::SoundsLoaded(), kEffectCount);  // the music is the page's to bring
  StartGame();
  const std::size_t mark = Mark();
  LayMirror();
  EXPECT_TRUE(StartedSince(mark, "mirror"));
}

// Music the page brings before its device has opened is not lost: the
// title's piece starts as the device opens.
TEST_F(Sound, OnThePageMusicBroughtBeforeTheDeviceOpensStartsWithIt) {
  SoundDirector::Instance().Open(SoundSettings{}, true, /*soundsLater=*/true);
  RunFrames(1);
  SoundDirector::Instance().MusicArrived();
  EXPECT_EQ(headless::MusicPlaying(), "");
  RunFrames(1);
  EXPECT_TRUE(SoundDirector::Instance().Heard());
  EXPECT_EQ(headless::MusicPlaying(), "title");
}

// The browser page's Sound button switches the kit's mute: the game takes
// it as its own, so it is remembered and M switches it back.
TEST_F(Sound, AMuteFromTheHostIsTheGamesOwn) {
  Open();
  StartGame();
  KitSetMuted(1);
  RunFrames(1);
  EXPECT_TRUE(SoundDirector::Instance().Settings().mute);
  Tap(KIT_KEY_M);
  EXPECT_FALSE(KitIsMuted());
}

TEST_F(Sound, ThePauseMenuLowersTheMusicAndIsHeard) {
  Open();
  StartGame();
  const int loud = headless::MusicVolume();
  std::size_t mark = Mark();
  Tap(KIT_KEY_ESCAPE);
  EXPECT_TRUE(StartedSince(mark, "pause"));
  EXPECT_EQ(headless::MusicVolume(), loud * SoundDirector::kPausedMusicPercent / 100);
  EXPECT_EQ(headless::MusicPlaying(), "stage1");  // lowered, not stopped
  mark = Mark();
  Tap(KIT_KEY_ESCAPE);
  EXPECT_TRUE(StartedSince(mark, "resume"));
  EXPECT_EQ(headless::MusicVolume(), loud);

  // RETRY GAME, pressed in the lowered menu, starts the music again at its volume.
  Tap(KIT_KEY_ESCAPE);
  mark = Mark();
  ClickAt(320, 360);
  const auto& started = headless::SoundsStarted();
  EXPECT_TRUE(std::any_of(started.begin() + static_cast<long>(mark), started.end(),
                          [](const headless::SoundStart& s) { return s.music && s.name == "stage1"; }));
  EXPECT_EQ(headless::MusicVolume(), loud);
  EXPECT_FALSE(StartedSince(mark, "resume")) << "a new game, not the old one resumed";
}

TEST_F(Sound, TheVolumesAndTheFocusSettingReachTheDevice) {
  Open(SoundSettings{40, 20, false, false});
  StartGame();
  EXPECT_EQ(headless::MusicVolume(), 20);
  EXPECT_FALSE(headless::SilentWhenInactive());
  const std::size_t mark = Mark();
  LayMirror();
  const auto& started = headless::SoundsStarted();
  const auto mirror = std::find_if(started.begin() + static_cast<long>(mark), started.end(),
                                   [](const headless::SoundStart& s) { return s.name == "mirror"; });
  ASSERT_NE(mirror, started.end());
  EXPECT_EQ(mirror->volume, kEffects[static_cast<int>(Effect::kMirror)].volume * 40 / 100);
}

TEST_F(Sound, WithoutADeviceTheGameSaysSoOnce) {
  headless::FailSound("no audio device (none here)");
  ::testing::internal::CaptureStderr();
  Open();
  StartGame();
  LayMirror();
  RunFrames(100);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "pravonel: no sound: no audio device (none here); the game plays silently\n");
  EXPECT_FALSE(SoundDirector::Instance().Heard());
  EXPECT_TRUE(headless::SoundsStarted().empty());
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
}

// A sound file that is a device (a link to /dev/zero, which never ends) or a
// FIFO (which holds whoever opens it) is never opened: a line names each,
// and the other sounds play.
TEST_F(Sound, AFileThatIsADeviceOrAFifoIsNamedAndTheOthersPlay) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "sound-files";
  fs::remove_all(root);
  fs::create_directories(root / "data/sound");
  for (const char* folder : {"graph", "font"})
    fs::create_directory_symlink(ProjectRoot() / "data" / folder, root / "data" / folder);
  for (const auto& entry : fs::directory_iterator(ProjectRoot() / "data/sound"))
    fs::create_symlink(entry.path(), root / "data/sound" / entry.path().filename());
  const fs::path fire = root / "data/sound/fire.ogg", hit = root / "data/sound/hit.ogg";
  fs::remove(fire);
  ASSERT_EQ(mkfifo(fire.c_str(), 0644), 0);
  fs::remove(hit);
  fs::create_symlink("/dev/zero", hit);
  BuildWorld(root);
  ::testing::internal::CaptureStderr();
  Open();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "pravonel: " + fire.string() + ": it is a FIFO; it stays silent\n" +
                "pravonel: " + hit.string() + ": it is a device; it stays silent\n");
  StartGame();
  const std::size_t mark = Mark();
  LayMirror();
  EXPECT_TRUE(StartedSince(mark, "mirror"));
  fs::remove_all(root);
}

// The same hands give the same game whether it is heard, muted, or has no
// device at all: sound only listens.
TEST_F(Sound, HeardMutedOrSilentTheGameIsTheSame) {
  enum class Way { kHeard, kMuted, kNoDevice };
  const auto play = [this](Way way) {
    BuildWorld();
    if (way == Way::kNoDevice) headless::FailSound("none");
    ::testing::internal::CaptureStderr();
    Open(SoundSettings{80, 50, way == Way::kMuted, true});
    ::testing::internal::GetCapturedStderr();
    StartGame();
    for (int round = 0; round < 12; ++round) {
      Key(round % 2 ? KIT_KEY_LEFT : KIT_KEY_UP, true);
      RunFrames(20);
      Key(round % 2 ? KIT_KEY_LEFT : KIT_KEY_UP, false);
      LayMirror();
      if (round == 5) Tap(KIT_KEY_M);
      RunFrames(30);
    }
    return std::pair(StateDigest(), headless::SoundsStarted().size());
  };
  const auto heard = play(Way::kHeard);
  const auto muted = play(Way::kMuted);
  const auto silent = play(Way::kNoDevice);
  EXPECT_GT(heard.second, 10u) << "the game was heard";
  EXPECT_EQ(muted.first, heard.first);
  EXPECT_EQ(silent.first, heard.first);
}

}  // namespace
}  // namespace pravonel::testing
