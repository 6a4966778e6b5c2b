/*
 * Tests the player's settings from the text of the ini file up to whole games that read and
 * rewrite it. The first tests work on strings alone: ReadIni splits the text, ParseSettings turns
 * it into values and a one-line list of problems, and FormatSettings writes it back. The
 * SettingsFile tests then run PlayerGame on the headless backend with a file in a temporary
 * folder, drive it through a hook called before each frame, and look at the exit status, the lines
 * on stderr and what the file holds afterwards. World and language are shared by the process, so
 * the fixture resets them between games.
 */
#include "app/settings/player_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scene_manager.h"
#include "app/settings/player_game.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene.h"
#include "services/ini_reader.h"
#include "services/singletons.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

namespace fs = std::filesystem;
using texts::Language;

constexpr int kJ = 0x24;

// Settings holding nothing but these controls.
PlayerSettings WithControls(void (*change)(controls::Controls&)) {
  // The other fields stay at their defaults, so comparing whole settings also shows that no
  // unrelated value was changed.
  PlayerSettings settings;
  change(settings.controls);
  return settings;
}

// Settings holding nothing but these assists.
PlayerSettings WithAssist(void (*change)(AssistSettings&)) {
  PlayerSettings settings;
  change(settings.assist);
  return settings;
}

// Settings holding nothing but where links point.
PlayerSettings WithShareBase(const char* base) {
  PlayerSettings settings;
  settings.shareBase = base;
  return settings;
}

// The file's shape: what a hand may write around the game's own lines.
TEST(IniReader, SectionsValuesCommentsAndTheFirstBadLine) {
  struct Case {
    const char* text;
    const char* read;  // "section.key=value;" for each value, in order
    int bad;
  } cases[] = {
      {"[window]\nx = 10\ny=20\n", "window.x=10;window.y=20;", 0},
      {"\xEF\xBB\xBF[game]\r\nlanguage: en\r\n", "game.language=en;", 0},
      {"; a comment\n# another\n\n  [ sound ]  \n  mute = yes ; kept\n", "sound.mute=yes;", 0},
      {"top = 1\n[a]\nkey = a;b\n", ".top=1;a.key=a;b;", 0},
      {"[a]\njunk\nk = v\n= nameless\n[broken\n", "a.k=v;", 2},
      {"[a]\nk =\n", "a.k=;", 0},
  };
  for (const Case& c : cases) {
    std::string read;
    // Appending in the callback records the order of the values as well as their text, so a
    // swapped or repeated call changes the string.
    const int bad = ReadIni(c.text, [&read](std::string_view section, std::string_view key,
                                            std::string_view value) {
      read += std::string(section) + "." + std::string(key) + "=" + std::string(value) + ";";
    });
    EXPECT_EQ(read, c.read) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}

TEST(PlayerSettings, WhatCanBeReadIsKeptAndEverythingElseNamed) {
  // Values that depend on each other stand or fall together. One bad side drops the whole size and
  // with it the place, and one bad coordinate centres both, even if the other was good: x =
  // 99999999 with y = 0 gives a centred window. An incomplete pair is dropped without a complaint,
  // while a bad value is named. Limits are tested on both sides of the edge, such as width 319 and
  // 320.
  const struct Case {
    const char* what;
    std::string text;
    PlayerSettings expected;
    std::vector<std::string> named;  // in the problems; none: a clean file
  } cases[] = {
      {"empty", "", {}, {}},
      {"everything",
       "[window]\nx = 10\ny = -20\nwidth = 1280\nheight = 960\nfullscreen = true\n"
       "[game]\nlanguage = en\n",
       {WindowPlacement{10, -20, 1280, 960}, true, Language::kEnglish, {}},
       {}},
      {"a size without a place is centred", "[window]\nwidth=800\nheight=600\n",
       {WindowPlacement{kKitCentred, kKitCentred, 800, 600}, {}, {}, {}},
       {}},
      {"a place without a size is dropped", "[window]\nx=5\ny=5\n", {}, {}},
      {"half a size is dropped", "[window]\nwidth=800\n", {}, {}},
      {"comments and blank lines", "; mine\n# also mine\n\n[game]\nlanguage = ja\n",
       {{}, {}, Language::kJapanese, {}},
       {}},
      {"too small", "[window]\nwidth = 319\nheight = 240\n", {}, {"window.width = '319'"}},
      {"smallest", "[window]\nwidth = 320\nheight = 240\n",
       {WindowPlacement{kKitCentred, kKitCentred, 320, 240}, {}, {}, {}},
       {}},
      {"too large", "[window]\nwidth = 640\nheight = 3841\n", {}, {"window.height = '3841'"}},
      {"negative size", "[window]\nwidth = -640\nheight = 480\n", {}, {"window.width"}},
      {"not numbers",
       "[window]\nx = left\ny = 1e3\nwidth = 640\nheight = 480\n",
       {WindowPlacement{kKitCentred, kKitCentred, 640, 480}, {}, {}, {}},
       {"window.x = 'left'", "window.y = '1e3'"}},
      {"a size with a unit", "[window]\nwidth = 640px\nheight = 480\n", {}, {"window.width = '640px'"}},
      {"a place far away", "[window]\nx = 99999999\ny = 0\nwidth = 640\nheight = 480\n",
       {WindowPlacement{kKitCentred, kKitCentred, 640, 480}, {}, {}, {}},
       {"window.x = '99999999'"}},
      {"nonsense values", "[window]\nfullscreen = maybe\n[game]\nlanguage = klingon\n", {},
       {"window.fullscreen = 'maybe'", "game.language = 'klingon'"}},
      {"unknown keys and sections", "[window]\ncolour = red\n[sound]\nvolume = 3\n", {},
       {"window.colour", "sound.volume"}},
      {"a key outside every section", "width = 640\n", {}, {".width"}},
      {"the sound", "[sound]\neffects_volume = 0\nmusic_volume = 100\nmute = true\nmute_when_unfocused = false\n",
       {{}, {}, {}, SoundSettings{0, 100, true, false}},
       {}},
      {"the sound out of range", "[sound]\neffects_volume = 101\nmusic_volume = -1\nmute = yes\n",
       {},
       {"sound.effects_volume = '101'", "sound.music_volume = '-1'", "sound.mute = 'yes'"}},
      {"the controls", "[controls]\nmove_left = J, Left\nmove_left_pad = A\n",
       WithControls([](controls::Controls& c) {
         c.keys[2] = {kJ, KIT_KEY_LEFT};
         c.padButtons[2] = KIT_PAD_A;
       }),
       {}},
      {"bad bindings keep their defaults",
       "[controls]\nmove_left = Foo\nplace_mirror_pad = Guide\nmove_up = J, K, L\n", {},
       {"controls.move_left = 'Foo'", "controls.place_mirror_pad = 'Guide'",
        "controls.move_up = 'J, K, L'"}},
      {"a key bound twice: the later action keeps its default",
       "[controls]\nmove_up = J\npause = J\n",
       WithControls([](controls::Controls& c) { c.keys[0] = {kJ, 0}; }),
       {"pause"}},
      {"an unknown action", "[controls]\njump = Space\n", {}, {"controls.jump"}},
      {"the assists", "[assist]\npause_when_away = false\n",
       WithAssist([](AssistSettings& a) { a.pauseWhenAway = false; }), {}},
      {"an assist's bad value keeps its default", "[assist]\npause_when_away = 0\n", {},
       {"assist.pause_when_away = '0'"}},
      {"move slowly, toggled", "[assist]\nmove_slowly = toggle\n",
       WithAssist([](AssistSettings& a) { a.slowToggles = true; }), {}},
      {"what is drawn", "[assist]\nshow_hit_point = true\nshot_outlines = true\n",
       WithAssist([](AssistSettings& a) { a.showHitPoint = a.shotOutlines = true; }), {}},
      {"the game's speed", "[assist]\ngame_speed = 70\n",
       WithAssist([](AssistSettings& a) { a.gameSpeed = 70; }), {}},
      {"a speed between the steps or out of range keeps the default",
       "[assist]\ngame_speed = 75\n[assist]\ngame_speed = 40\n", {},
       {"assist.game_speed = '75'", "assist.game_speed = '40'"}},
      {"move slowly, neither", "[assist]\nmove_slowly = sometimes\n", {},
       {"assist.move_slowly = 'sometimes'"}},
      {"where links point", "[share]\nbase = https://example.org/games/pravonel/\n",
       WithShareBase("https://example.org/games/pravonel/"), {}},
      {"a base that is no address keeps the default", "[share]\nbase = my site\n", {},
       {"share.base = 'my site'"}},
      {"a base with a fragment of its own keeps the default", "[share]\nbase = https://x.org/#r1.\n", {},
       {"share.base"}},
      {"garbage lines", "[window\nthis is not a setting\n\x01\x02\n[game]\nlanguage = en\n",
       {{}, {}, Language::kEnglish, {}},
       {"line 1"}},
  };
  for (const Case& c : cases) {
    std::string problems;
    EXPECT_EQ(ParseSettings(c.text, &problems), c.expected) << c.what;
    // Only fragments are looked for, so the wording around them may change without breaking a row.
    for (const std::string& name : c.named)
      EXPECT_NE(problems.find(name), std::string::npos) << c.what << ": " << problems;
    // A row that names nothing must be wholly silent; otherwise an unexpected complaint about good
    // input would go unnoticed.
    if (c.named.empty()) {
      EXPECT_EQ(problems, "") << c.what;
    }
    // The problems end up in a warning of one line, which the tests that play a game count, so
    // several of them must be joined without a line break.
    EXPECT_EQ(problems.find('\n'), std::string::npos) << c.what;
  }
}

TEST(PlayerSettings, WhatIsWrittenReadsBackTheSame) {
  // The rows mix set and unset values. An unset one has to come back unset, not as the default it
  // stands for, or a choice the player never made would be remembered.
  const PlayerSettings all[] = {
      {},
      {WindowPlacement{-100, 2000, 1920, 1080}, false, Language::kEnglish, {}},
      {WindowPlacement{kKitCentred, kKitCentred, 640, 480}, true, {}, {}},
      {{}, {}, Language::kJapanese, {}},
      {{}, {}, {}, SoundSettings{35, 0, true, false}},
      WithControls([](controls::Controls& c) {
        c.keys[4] = {KIT_KEY_SPACE, kJ};
        c.keys[6] = {0x19, 0};  // P
        c.padButtons[5] = KIT_PAD_X;
      }),
      WithShareBase("file:///home/me/pravonel/index.html"),
      WithAssist([](AssistSettings& a) { a.pauseWhenAway = false; }),
      WithAssist([](AssistSettings& a) { a.slowToggles = true; }),
      WithAssist([](AssistSettings& a) { a.showHitPoint = a.shotOutlines = true; }),
  };
  for (const PlayerSettings& settings : all) {
    std::string problems;
    EXPECT_EQ(ParseSettings(FormatSettings(settings), &problems), settings)
        << FormatSettings(settings);
    // Equality alone could hide a line that is written but refused on reading, when the default
    // happens to be the same value.
    EXPECT_EQ(problems, "");
  }
}

// A folder of its own for each test, with the settings file in it.
class SettingsFile : public ::testing::Test {
 protected:
  // The test's name is part of the path, so different tests do not share a folder, and clearing it
  // first removes what an interrupted run left behind. The settings file and its folders are not
  // made here: a test starts without them unless it calls Write.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("pravonel-settings-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "config/pravonel/settings.ini";
  }
  // The world is taken down before the folder is deleted. The language goes back to Japanese
  // because tests switch it for the whole process and later ones would inherit it.
  void TearDown() override {
    TearDownWorld();
    texts::UseLanguage(Language::kJapanese);
    fs::remove_all(dir_);
  }
  // Replaces the whole file. Binary mode keeps the bytes as given, which the tests with control
  // bytes and zeros rely on.
  void Write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::binary) << text;
  }
  // Follows a link, and gives an empty string when the file cannot be opened, so a test that needs
  // the file must look for something in it.
  std::string Read() {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // One short game over the headless backend; `during` runs while it is on,
  // as the player would move the window. Returns what went to stderr.
  std::string Play(GameOptions options = {}, std::function<void()> during = {},
                   Language ofLocale = Language::kJapanese) {
    TearDownWorld();
    options.startupDirectory = ProjectRoot();
    // The hook refers to `during` and does not copy it, which works because PlayerGame returns
    // before Play does.
    options.hooks.beforeFrame = [&](std::int64_t frame) {
      // Frame 1, not 0, so that the game has already run a frame when the player acts.
      if (frame == 1 && during) during();
      if (frame == 2) headless::ReleaseAllKeys();  // a key pressed during it is tapped
      // Returning false ends the game, here at frame 3.
      return frame < 3;
    };
    ::testing::internal::CaptureStderr();
    status_ = PlayerGame(options, file_, ofLocale);
    return ::testing::internal::GetCapturedStderr();
  }
  // A player's hands, a step a frame until each is done; after the last
  // the window is closed. A replay watched with --replay ends on its own.
  struct Step {
    const char* what;
    // Called once a frame until it returns true, so a step keeps its progress between calls in
    // state of its own.
    std::function<bool()> done;  // acts on the frame to come; true when done
  };
  std::string PlayScript(GameOptions options, std::vector<Step> steps) {
    TearDownWorld();
    options.startupDirectory = ProjectRoot();
    std::size_t next = 0;
    options.hooks.beforeFrame = [&](std::int64_t frame) {
      // At most one step is finished per frame, and the next one is first called on the following
      // frame, when the game has seen the input. Running two in one frame would press and release
      // before anything was read.
      if (next < steps.size() && steps[next].done()) ++next;
      // True from the frame in which the last step finishes, and it stays true, so closing is
      // asked for again until the game ends.
      if (next == steps.size()) headless::CloseWindow();
      // A limit for a step that never finishes; without it such a script would run forever.
      return frame < 2000;
    };
    ::testing::internal::CaptureStderr();
    status_ = PlayerGame(options, file_, Language::kJapanese);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A replay may end by itself before the script does, so unfinished steps count as a failure
    // only when none is being watched.
    if (options.replaySource.empty()) {
      EXPECT_EQ(next, steps.size()) << "stopped before: " << (next < steps.size() ? steps[next].what : "");
    }
    return err;
  }
  // A still click: the button held at the point for a frame, then let go.
  static Step Click(const char* what, std::function<Vec2()> where) {
    // The state is shared through a pointer because std::function copies its callable, and copies
    // of the step must see the same flag.
    auto held = std::make_shared<bool>(false);
    return {what, [held, where] {
              if (!*held) {
                // The position is asked for only now, on the frame of the press. When the list of
                // steps is built, the screen that holds the button is not open yet.
                const Vec2 at = where();
                headless::SetPointer(static_cast<int>(at.x), static_cast<int>(at.y));
              }
              // The first call presses and returns false, the second releases and returns true, so
              // a click takes two frames. It finishes even if it hit nothing; a wrong target shows
              // only in what the test checks afterwards.
              headless::SetButton(KIT_MOUSE_LEFT, !*held);
              *held = !*held;
              return !*held;
            }};
  }
  static Step Tap(const char* what, int code) {
    auto held = std::make_shared<bool>(false);
    return {what, [held, code] {
              // Works like Click: down on the first call, up and done on the second.
              headless::SetKey(code, !*held);
              *held = !*held;
              return !*held;
            }};
  }
  static Step Wait(int frames) {
    auto left = std::make_shared<int>(frames);
    // Counts the call it is made in, so Wait(20) is done on its 20th frame, and 0 or 1 both take
    // one frame.
    return {"wait", [left] { return --*left <= 0; }};
  }
  // Where a button of the scene lies, by its text.
  static std::function<Vec2()> Button(const char* text) {
    // Takes the first object with this text and aims 5 pixels inside its top left corner. If there
    // is none, the point lies off the drawing area, so the click does nothing instead of hitting
    // something else.
    return [text] {
      for (const Object* object : SceneManager::Instance().scene->objects)
        if (object->text == text) return Vec2(object->textPosition.x + 5, object->textPosition.y + 5);
      return Vec2(-100, -100);
    };
  }
  // Where an entry of the open options screen lies.
  static std::function<Vec2()> Spot(OptionsPage::Entry entry, bool leftHalf = false,
                                    controls::Action action = controls::Action::kMoveUp,
                                    int column = 0) {
    // Action and column matter only for kKey entries, of which there are several; for other
    // entries they are ignored. The point is 2 pixels inside the left or right edge, since the
    // half that is clicked decides the direction of a change: the left half turns a volume down.
    return [=] {
      const OptionsPage* page = SceneManager::Instance().scene->Options();
      // If no options page is open the list is empty, and the result is the point off the area, as
      // for a button that is not found.
      for (const auto& spot : page ? page->Spots() : std::vector<OptionsPage::Spot>{})
        if (spot.entry == entry &&
            ((entry != OptionsPage::Entry::kKey) || (spot.action == static_cast<int>(action) &&
                                                     spot.column == column)))
          return Vec2(spot.topLeft.x + (leftHalf ? 2 : spot.size.x - 2), spot.topLeft.y + 5);
      return Vec2(-100, -100);
    };
  }

  fs::path dir_, file_;
  // The result of the last game. It starts at a value no test expects, so checking it without
  // having played fails.
  int status_ = -1;
};

// Whatever the player changed on the options screen is kept when the
// window is closed on it, as when BACK leaves it.
TEST_F(SettingsFile, ClosingTheWindowOnTheOptionsScreenKeepsEveryChange) {
  using Entry = OptionsPage::Entry;
  // The script stops on the options screen and never clicks BACK, so the closing of the window is
  // all that can save the changes. The click on the key's column has to come before the tap, which
  // supplies the new key.
  const std::string err = PlayScript(
      {}, {Click("OPTIONS", Button(texts::kOptions)), Click("the language", Spot(Entry::kLanguage)),
           Click("effects down", Spot(Entry::kEffects, true)),
           Click("move left's second key", Spot(Entry::kKey, false, controls::Action::kMoveLeft, 1)),
           Tap("J", kJ)});
  EXPECT_EQ(err, "");
  EXPECT_EQ(status_, 0);
  const PlayerSettings kept = ParseSettings(Read());
  EXPECT_EQ(kept.language, Language::kEnglish);
  EXPECT_EQ(kept.sound.effectsVolume, 70);
  EXPECT_EQ(kept.controls.Key(controls::Action::kMoveLeft, 1), kJ);
}

// Watching a replay keeps nothing: not the options its recorded player
// changed, not by any way of watching.
TEST_F(SettingsFile, WatchingAReplayNeverWritesTheSettings) {
  using Entry = OptionsPage::Entry;
  // The same recorded game is watched in two ways: from the file given by recordPath, and from the
  // folder of kept replays through the menu.
  const fs::path demo = dir_ / "changed.dem", kept = dir_ / "replays";
  GameOptions recording;
  recording.recordPath = demo;
  recording.keptReplays = kept;
  PlayScript(recording, {Click("OPTIONS", Button(texts::kOptions)),
                         Click("effects down", Spot(Entry::kEffects, true)),
                         Click("mute", Spot(Entry::kMute)), Click("BACK", Spot(Entry::kBack)),
                         Click("START GAME", Button(texts::kStartGame)), Wait(20)});
  // An assertion that stops the test, because the rest proves nothing unless the recorded player
  // really changed the settings. It also shows that a normal game does write them.
  ASSERT_EQ(ParseSettings(Read()).sound.effectsVolume, 70) << "the recorded player's";
  // Differs from the recording in the volume, 30 against 70, so a leak from the replay into the
  // file would be seen.
  const std::string mine = "[sound]\neffects_volume = 30\nmute = false\n";
  Write(mine);

  GameOptions watching;
  watching.replaySource = demo.string();
  PlayScript(watching, {Wait(1000)});
  // The whole text is compared, so even rewriting the same values in another form would fail.
  EXPECT_EQ(Read(), mine) << "--replay: untouched";

  GameOptions player;
  player.keptReplays = kept;
  // Waits 40 frames after choosing the replay, so that the window is closed while it is being
  // watched.
  PlayScript(player, {Click("REPLAYS", Button(texts::kReplays)),
                      Click("the kept game", [] { return Vec2(100, 115); }), Wait(40)});
  // Here only the values are compared, since this game is the player's own and may write the file
  // in its own form.
  const PlayerSettings after = ParseSettings(Read());
  EXPECT_EQ(after.sound.effectsVolume, 30) << "closed while watching: the player's own";
  EXPECT_FALSE(after.sound.mute);
}

// A file that cannot be kept is named once a run, not at every leave of
// the options screen.
TEST_F(SettingsFile, ASettingsFileThatCannotBeKeptIsNamedOnceARun) {
  using Entry = OptionsPage::Entry;
  // An ordinary file named config stands where the path needs a folder, so config/pravonel cannot
  // be created.
  std::ofstream(dir_ / "config") << "a file where the folder should be";
  const std::string err =
      PlayScript({}, {Click("OPTIONS", Button(texts::kOptions)), Click("BACK", Spot(Entry::kBack)),
                      Click("OPTIONS", Button(texts::kOptions)), Click("BACK", Spot(Entry::kBack))});
  // Leaving the options twice and then closing the window gives several occasions to save, but
  // there must be only one line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot keep the settings"), std::string::npos) << err;
}

// Outside text in a message: control bytes shown, a long value cut.
TEST(SettingsText, WhatTheFileHoldsReachesTheTerminalHarmlessly) {
  // Section names, keys and values come from the file and are repeated in messages, so an escape
  // byte must arrive as the four characters \x1B. Otherwise it could change the title or the
  // colours of the terminal. The row of 10000 letters checks the cut.
  struct Case {
    std::string text;
    const char* shown;
  } cases[] = {
      {"[sound]\nmute = \x1b]0;owned\x07\n", "sound.mute = '\\x1B]0;owned\\x07'"},
      {"[sound]\nmute = \x1b[31mred\n", "sound.mute = '\\x1B[31mred'"},
      {"[x\x1b[2J]\nkey = 1\n", "unknown setting x\\x1B[2J.key"},
      {"[sound]\nmute = " + std::string(10000, 'y') + "\n", "sound.mute = 'yyyy"},
  };
  for (const Case& c : cases) {
    const SettingsReading reading = ReadSettingsText(c.text);
    EXPECT_NE(reading.problems.find(c.shown), std::string::npos) << reading.problems;
    EXPECT_EQ(reading.problems.find('\x1b'), std::string::npos) << reading.problems;
    EXPECT_LT(reading.problems.size(), 200u) << "a long value is cut";
  }
  // When a key is refused for an action, the message must also say what applies in its place.
  std::string problems;
  ParseSettings("[controls]\npause = W\n", &problems);
  EXPECT_NE(problems.find("(pause keeps its default)"), std::string::npos) << problems;
}

TEST_F(SettingsFile, TheWindowAsLeftAndTheChosenLanguageComeBack) {
  GameOptions options;
  options.language = Language::kEnglish;
  EXPECT_EQ(Play(options, [] { headless::PlaceWindow({40, 30, 1000, 750, false}); }), "");
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(ParseSettings(Read()),
            (PlayerSettings{WindowPlacement{40, 30, 1000, 750}, false, Language::kEnglish, {}}));

  // The second game gets no options, so whatever it shows of the first can only have come through
  // the file.
  EXPECT_EQ(Play(), "");
  const headless::Placement opened = headless::Window();
  EXPECT_EQ(opened.x, 40);
  EXPECT_EQ(opened.y, 30);
  EXPECT_EQ(opened.width, 1000);
  EXPECT_EQ(opened.height, 750);
  EXPECT_FALSE(opened.fullscreen);
  EXPECT_EQ(&texts::Current(), &texts::kEnglish) << "the remembered language";
}

TEST_F(SettingsFile, TheCommandLineOverridesWhatWasRemembered) {
  Write("[window]\nx=1\ny=2\nwidth=800\nheight=600\nfullscreen=true\n[game]\nlanguage=en\n");
  GameOptions options;
  options.fullscreen = false;
  options.scale = 2;
  options.language = Language::kJapanese;
  EXPECT_EQ(Play(options), "");
  EXPECT_FALSE(headless::Window().fullscreen);
  // The scale replaces the remembered size, 2 * 640 = 1280, and the remembered place goes with it:
  // x is centred, not 1.
  EXPECT_EQ(headless::Window().width, 1280);
  EXPECT_EQ(headless::Window().x, kKitCentred);
  EXPECT_EQ(&texts::Current(), &texts::kJapanese);
  EXPECT_EQ(ParseSettings(Read()).language, Language::kJapanese) << "a chosen language stays";
}

// Starting with mute set is kept like a change made in the game, while the volumes from the file
// pass through untouched. The second game then has something to undo with M.
TEST_F(SettingsFile, TheSoundIsRememberedAsItWasLeft) {
  Write("[sound]\neffects_volume = 30\nmusic_volume = 70\nmute_when_unfocused = false\n");
  GameOptions options;
  options.mute = true;
  EXPECT_EQ(Play(options), "");
  EXPECT_TRUE(KitIsMuted()) << "--mute starts silent";
  EXPECT_FALSE(headless::SilentWhenInactive());
  EXPECT_EQ(ParseSettings(Read()).sound, (SoundSettings{30, 70, true, false}));
  // Remembered: the next game starts muted; M in it unmutes, and that is kept.
  EXPECT_EQ(Play({}, [] { headless::SetKey(KIT_KEY_M, true); }), "");
  EXPECT_EQ(ParseSettings(Read()).sound, (SoundSettings{30, 70, false, false}));
  EXPECT_EQ(headless::MusicVolume(), 70);
}

TEST_F(SettingsFile, TheControlsComeBackAndABadOneIsWarnedOnce) {
  Write("[controls]\nmove_left = J\nmove_right = Nope\n");
  bool leftFromJ = false;
  const std::string err = Play({}, [&] {
    headless::SetKey(kJ, true);
    // Asked while J is still held, because the keys are released on the next frame. The game's
    // code keeps asking for the left arrow; the binding is applied underneath it.
    leftFromJ = KitKeyDown(KIT_KEY_LEFT) != 0;
  });
  EXPECT_TRUE(leftFromJ) << "J is read as the left arrow";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("controls.move_right = 'Nope'"), std::string::npos) << err;
  const PlayerSettings kept = ParseSettings(Read());
  EXPECT_EQ(kept.controls.Key(controls::Action::kMoveLeft, 0), kJ);
  EXPECT_EQ(kept.controls.keys[3], controls::Info(controls::Action::kMoveRight).defaultKeys)
      << "the bad one is written back as its default";
}

TEST_F(SettingsFile, WithoutAChoiceTheLocaleDecidesAndIsNotRemembered) {
  EXPECT_EQ(Play({}, {}, Language::kEnglish), "");
  EXPECT_EQ(&texts::Current(), &texts::kEnglish);
  // Unset, not English: if the locale's language were saved, the next game under a Japanese locale
  // would still open in English.
  EXPECT_EQ(ParseSettings(Read()).language, std::nullopt);
  EXPECT_EQ(Play({}, {}, Language::kJapanese), "");
  EXPECT_EQ(&texts::Current(), &texts::kJapanese);
}

TEST_F(SettingsFile, ACorruptFileGivesDefaultsAndOneWarning) {
  // The coordinates are valid, but neither side of the size is, so the place is dropped along with
  // it. The language further down is still read.
  Write("[window]\nx = 5\ny = 5\nwidth = 10\nheight = 99999\nfullscreen = perhaps\n"
        "[game]\nlanguage = en\n");
  const std::string err = Play();
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(file_.string()), std::string::npos) << err;
  EXPECT_NE(err.find("window.width = '10'"), std::string::npos) << err;
  const headless::Placement opened = headless::Window();
  EXPECT_EQ(opened.x, kKitCentred) << "an unreadable size drops the place";
  EXPECT_EQ(opened.width, 640);
  EXPECT_EQ(opened.height, 480);
  EXPECT_FALSE(opened.fullscreen);
  EXPECT_EQ(&texts::Current(), &texts::kEnglish) << "what could be read is used";
  // Keys that are known but hold bad values do not stop the file from being rewritten, so the
  // warning does not return at the next start.
  std::string problems;
  ParseSettings(Read(), &problems);
  EXPECT_EQ(problems, "") << "the file is written afresh at the end";
}

TEST_F(SettingsFile, AFileThatIsNotASettingsFileGivesDefaultsAndOneWarning) {
  std::string binary(70000, '\0');
  // As 7 is odd, i * 7 passes through all 256 byte values in every 256 bytes, so the text contains
  // zeros, line breaks and control bytes.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
  for (const std::string& text : {binary, binary.substr(0, 3000)}) {
    Write(text);
    const std::string err = Play();
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(headless::Window().width, 640);
  }
  // The file has to go first, since a folder cannot be created under a name that is taken.
  fs::remove(file_);
  fs::create_directories(file_);  // a folder where the file should be
  const std::string err = Play();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1)
      << "named once and left alone: " << err;
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(status_, 0);
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeCostsOneWarningAndNothingElse) {
  // The same obstacle as for the options screen, but here nobody opens it: the only occasion to
  // save is the end of the game, and its status must still be 0.
  std::ofstream(dir_ / "config") << "a file where the folder should be";
  const std::string err = Play();
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot keep the settings"), std::string::npos) << err;
}

TEST_F(SettingsFile, NoFolderNoSettings) {
  // An empty path means that there is nowhere to keep settings. That is a valid state, so the game
  // runs without a warning.
  file_.clear();
  EXPECT_EQ(Play(), "");
  EXPECT_EQ(status_, 0);
}

// What stands where settings.ini should be, when it is not the game's own
// settings: read as far as it can be without blocking, named in one line,
// and left exactly as it is at the end.
TEST_F(SettingsFile, WhatIsNotASettingsFileIsNamedOnceAndLeftAsItIs) {
  // The maker is called with the folder already there and the file's name free. Link targets
  // without a slash are resolved from the folder the link is in, so notes.txt is found beside it.
  const struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* named;  // in the one line
    const char* text;   // what the file (followed) still holds; nullptr: not a file
  } cases[] = {
      {"a link to the player's notes",
       [](const fs::path& file) {
         std::ofstream(file.parent_path() / "notes.txt") << "buy milk\nphone Anna\n";
         fs::create_symlink("notes.txt", file);
       },
       "not a settings file", "buy milk\nphone Anna\n"},
      {"unknown keys, which writing would lose",
       [](const fs::path& file) { std::ofstream(file) << "[todo]\nbuy = milk\n"; },
       "not a settings file", "[todo]\nbuy = milk\n"},
      {"comments alone, which writing would lose",
       [](const fs::path& file) { std::ofstream(file) << "# shopping\n# milk\n"; },
       "not a settings file", "# shopping\n# milk\n"},
      {"a FIFO, whose opening would block",
       [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a FIFO",
       nullptr},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "a folder", nullptr},
      {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
       "a device", nullptr},
      {"a link to nothing", [](const fs::path& file) { fs::create_symlink("gone.ini", file); },
       "a link to a missing file", nullptr},
  };
  for (const Case& c : cases) {
    // Starts each row from an empty folder. Deleting does not follow links, so the link to the
    // device goes and the device stays.
    fs::remove_all(file_.parent_path());
    fs::create_directories(file_.parent_path());
    c.make(file_);
    // Looks at the link itself, not at its target; otherwise a link that was replaced by a plain
    // file could pass as unchanged.
    const fs::file_status before = fs::symlink_status(file_);
    const std::string err = Play();
    EXPECT_EQ(status_, 0) << c.what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    // Searching backwards from position 0 can match only at the start, so this demands that the
    // line begins with the program's name and the path.
    EXPECT_EQ(err.rfind("pravonel: " + file_.string() + ": ", 0), 0u) << c.what << ": " << err;
    EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("left as it is"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type()) << c.what;
    // Only rows with text are read back. For the FIFO, opening it to read would block the test
    // itself.
    if (c.text) {
      EXPECT_EQ(Read(), c.text) << c.what;
    }
  }
}

// A link to the game's own settings is followed: the file it names is
// written and the link stays.
TEST_F(SettingsFile, ALinkToASettingsFileIsFollowed) {
  // Writing and then removing the file leaves just its folder, in which the link and its target
  // are made.
  Write("");
  fs::remove(file_);
  std::ofstream(file_.parent_path() / "mine.ini") << "[game]\nlanguage = en\n";
  fs::create_symlink("mine.ini", file_);
  EXPECT_EQ(Play(), "");
  EXPECT_EQ(&texts::Current(), &texts::kEnglish);
  EXPECT_TRUE(fs::is_symlink(file_));
  // The target held only a language before the game, so finding a width in it shows that the save
  // went through the link.
  EXPECT_NE(Read().find("width"), std::string::npos) << "written through the link: " << Read();
}

// A settings file the player made read-only is read, not replaced.
TEST_F(SettingsFile, AReadOnlyFileIsReadAndLeftAsItIs) {
  const std::string text = "[game]\nlanguage = en\n";
  Write(text);
  // The write permission is taken away after the text is in place, because Write could not open
  // the file afterwards.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string err = Play();
  EXPECT_EQ(status_, 0);
  EXPECT_EQ(&texts::Current(), &texts::kEnglish) << "it is still read";
  EXPECT_EQ(Read(), text);
  // The exact mode is compared, so a new file put in place of the old one under the same name
  // would be noticed even with the same text.
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_NE(err.find(file_.string()), std::string::npos) << err;
}

}  // namespace
}  // namespace pravonel::testing
