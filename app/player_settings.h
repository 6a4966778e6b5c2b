// What the game remembers for the player between runs: the window as it was
// left and the language chosen, in a small INI file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/game.h"
#include "scenes/game_texts.h"

namespace pravonel {

struct PlayerSettings {
  std::optional<WindowPlacement> window;    // as a window (also when left fullscreen)
  std::optional<bool> fullscreen;
  std::optional<texts::Language> language;  // only a language the player chose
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
std::string FormatSettings(const PlayerSettings& settings);

// A missing file gives no settings and no warning; a file that cannot be read
// or holds nonsense gives what could be read and one warning line on stderr.
PlayerSettings LoadSettings(const std::filesystem::path& file);
// Writes the file atomically, making its folder; "" or the one-line reason.
std::string SaveSettings(const std::filesystem::path& file, const PlayerSettings& settings);

}  // namespace pravonel
