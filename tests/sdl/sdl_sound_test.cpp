// The SDL backend's sound on SDL's dummy device, which takes the mixer's
// buffers at the real rate: effects reach the mixer, mute silences them,
// a device that goes away is replaced, and without a device every call is
// harmless.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/kit.h"
#include "platform/sdl/sdl_probe.h"
#include "sdl_fixture.h"

namespace {

const std::string kSounds = std::string(PRAVONEL_SOURCE_DIR) + "/data/sound/";

class KitSound : public sdltest::KitWindow {
 protected:
  void SetUp() override {
    KitSdlSetEnv("SDL_AUDIODRIVER", "dummy", true);
    KitWindow::SetUp();
  }
  // Whether an effect started now reaches the mixer within three seconds
  // (plenty on a loaded machine; a start is mixed within a buffer or two).
  static bool Heard(int effect) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // earlier sound has ended
    KitSdlWatchForSound();
    KitPlaySound(effect, KIT_VOLUME_FULL);
    std::int64_t at = 0;
    for (int i = 0; i < 600 && !KitSdlSoundMixedAt(&at); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return KitSdlSoundMixedAt(&at);
  }
};

TEST_F(KitSound, AnEffectReachesTheMixerUnlessMuted) {
  ASSERT_EQ(KitOpenSound(), 1) << KitSoundError();
  EXPECT_STREQ(KitSoundError(), "");
  const int strike = KitLoadSound((kSounds + "strike.ogg").c_str());
  ASSERT_GE(strike, 0);
  EXPECT_TRUE(Heard(strike));
  KitSetMuted(1);
  EXPECT_FALSE(Heard(strike));
  KitSetMuted(0);
  EXPECT_TRUE(Heard(strike));
}

TEST_F(KitSound, AFileThatIsNoSoundGivesNoHandle) {
  ASSERT_EQ(KitOpenSound(), 1) << KitSoundError();
  const std::string notSound = sdltest::TempFile("not-a-sound.ogg");
  ASSERT_TRUE(KitSdlWritePng(notSound.c_str(), 1, 1, std::vector<std::uint32_t>{0}.data()));
  EXPECT_EQ(KitLoadSound(notSound.c_str()), -1);
  EXPECT_EQ(KitLoadMusic((kSounds + "absent.ogg").c_str()), -1);
  KitPlaySound(-1, KIT_VOLUME_FULL);  // nothing, harmlessly
  KitPlayMusic(7, 1, 0);
}

TEST_F(KitSound, ADeviceThatGoesAwayIsReplaced) {
  ASSERT_EQ(KitOpenSound(), 1) << KitSoundError();
  const int strike = KitLoadSound((kSounds + "strike.ogg").c_str());
  const int title = KitLoadMusic((kSounds + "title.ogg").c_str());
  ASSERT_GE(title, 0);
  KitPlayMusic(title, 1, 0);
  const int opens = KitSdlSoundDeviceOpens();
  KitSdlPushAudioDeviceRemoved(false);  // another device: nothing changes
  KitProcessMessages();
  EXPECT_EQ(KitSdlSoundDeviceOpens(), opens);
  KitSdlPushAudioDeviceRemoved();
  KitProcessMessages();
  EXPECT_EQ(KitSdlSoundDeviceOpens(), opens + 1);
  EXPECT_STREQ(KitSoundError(), "");
  KitPlayMusic(-1, 0, 0);
  EXPECT_TRUE(Heard(strike)) << "the effects loaded before still play";
}

// SDL's disk device writing to /dev/full is a disk that is full: every
// write fails and SDL reports the device gone, again and again.
TEST(KitSoundOnAFullDisk, ADeviceThatKeepsFailingIsGivenUp) {
  sdltest::PreferOffscreen();
  KitSdlSetEnv("SDL_AUDIODRIVER", "disk", true);
  KitSdlSetEnv("SDL_DISKAUDIOFILE", "/dev/full", true);
  struct Restore {
    ~Restore() { KitSdlSetEnv("SDL_AUDIODRIVER", "dummy", true); }
  } restore;
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  ASSERT_EQ(KitOpenSound(), 1) << KitSoundError();
  const auto pump = [](int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
      KitProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  for (int second = 0; second < 30 && std::string(KitSoundError()).empty(); ++second) pump(1000);
  EXPECT_NE(std::string(KitSoundError()).find("keeps failing"), std::string::npos) << KitSoundError();
  const int opens = KitSdlSoundDeviceOpens();
  EXPECT_LE(opens, 4) << "the first device and three more";
  pump(2000);
  EXPECT_EQ(KitSdlSoundDeviceOpens(), opens) << "given up: not opened again";
  KitEnd();
}

TEST(KitSoundless, WithoutADeviceEveryCallIsHarmless) {
  sdltest::PreferOffscreen();
  KitSdlSetEnv("SDL_AUDIODRIVER", "no-such-device", true);
  // The later tests of this program get their device back, however this one ends.
  struct Restore {
    ~Restore() { KitSdlSetEnv("SDL_AUDIODRIVER", "dummy", true); }
  } restore;
  ASSERT_EQ(KitInit(), 0) << KitInitError();
  EXPECT_EQ(KitOpenSound(), 0);
  EXPECT_NE(std::string(KitSoundError()).find("no audio device"), std::string::npos)
      << KitSoundError();
  EXPECT_EQ(KitLoadSound((kSounds + "strike.ogg").c_str()), -1);
  KitPlaySound(0, KIT_VOLUME_FULL);
  KitPlayMusic(0, 1, 100);
  KitSetMusicVolume(50);
  KitSetMuted(1);
  EXPECT_EQ(KitIsMuted(), 1);
  KitEnd();
}

}  // namespace
