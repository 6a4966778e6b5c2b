// What the game remembers for the player between runs: the window as it was
// left, the language chosen, the sound, the controls and the assists, in a
// small INI file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/replay/replay_link.h"
#include "services/assist_settings.h"
#include "services/sound_settings.h"
#include "scenes/game_texts.h"
#include "services/controls.h"

namespace pravonel {

struct PlayerSettings {
  std::optional<WindowPlacement> window;    // as a window (also when left fullscreen)
  std::optional<bool> fullscreen;
  std::optional<texts::Language> language;  // only a language the player chose
  SoundSettings sound;                      // a value not in the file keeps its default
  // An action not in the file, or given a bad value, keeps its default.
  controls::Controls controls = controls::Controls::Defaults();
  AssistSettings assist{};                  // a value not in the file keeps its default
  // Where the links of --share and REPLAYS point ([share] base): the
  // browser build's address.
  std::string shareBase = std::string(kDefaultShareBase);
  bool operator==(const PlayerSettings&) const = default;
};

// Remembered sizes stay within what --scale offers, and never below
// 320 x 240; a remembered place within this distance of the origin.
inline constexpr int kRememberedMinWidth = 320;
inline constexpr int kRememberedMinHeight = 240;
inline constexpr int kRememberedMaxWidth = 8 * 640;
inline constexpr int kRememberedMaxHeight = 8 * 480;
inline constexpr int kRememberedMaxOffset = 1 << 20;

// Reads the settings from the text of a settings file. What cannot be read
// stays unset; `problems` (when given) then lists it, naming each key or
// line, on one line; it stays empty for a clean file.
PlayerSettings ParseSettings(std::string_view text, std::string* problems = nullptr);
// The same reading, with what in the text is not settings at all told
// apart from the bad values of known keys.
struct SettingsReading {
  PlayerSettings settings;
  std::string problems;  // everything, as ParseSettings gives it
  std::string foreign;   // lines that are not settings, unknown keys
  int knownKeys = 0;     // lines that set a key the game knows, good or bad
};
SettingsReading ReadSettingsText(std::string_view text);
// The comment line the game's own settings file starts with.
inline constexpr std::string_view kSettingsHeading = "# Pravonel's settings, written when the game ends.";
std::string FormatSettings(const PlayerSettings& settings);

// The settings file as the game found it. It is the game's to write only
// when it is missing or holds settings and nothing the game would lose by
// writing it: a file that cannot be read as settings (not a regular file,
// unreadable, too large, not text, a line that is not a setting, a key the
// game does not know, or only comments) is someone else's and is left as it
// is. A known key with a bad value is warned about and written afresh. A
// read-only file is read, never written. A link is followed.
struct LoadedSettings {
  PlayerSettings settings;
  bool keep = true;  // false: the file is left as it is at the end
};

// A missing file gives no settings and no warning; anything else the game
// cannot use gives one line on stderr naming the file and what is wrong.
LoadedSettings LoadSettings(const std::filesystem::path& file);
// Looks at the file again, then writes it atomically, making its folder; ""
// or the one-line reason (a file that has become someone else's is left).
std::string SaveSettings(const std::filesystem::path& file, const PlayerSettings& settings);

}  // namespace pravonel
