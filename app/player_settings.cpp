/*
 * Turns the remembered settings into INI text and back, and loads and saves them. Reading goes
 * from LoadSettings, which turns away a file that is too large or holds zero bytes, through
 * ParseSettings to the INI parser, whose callback gathers values and problems in one Reading. A
 * bad value stays unset and is named in the problems while reading goes on. Saving formats the
 * whole text first and hands it to the atomic writer.
 */
#include "app/player_settings.h"

#include <ini.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/kit.h"
#include "services/atomic_file.h"

namespace pravonel {
namespace {

// Larger than any settings file the game writes by far; a larger one is not
// a settings file.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// The number must fill the whole text: from_chars skips no spaces and takes no plus sign, so
// "12px", "+5", an empty value and one too large for int all come back unset.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<bool> YesOrNo(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<texts::Language> LanguageCode(std::string_view text) {
  if (text == "ja") return texts::Language::kJapanese;
  if (text == "en") return texts::Language::kEnglish;
  return std::nullopt;
}

const char* CodeOf(texts::Language language) {
  return language == texts::Language::kEnglish ? "en" : "ja";
}

// The window's four numbers arrive one by one; the place and the size count
// only as pairs.
struct Reading {
  std::optional<int> x, y, width, height;
  PlayerSettings settings;
  std::string problems;

  void Problem(const std::string& what) {
    if (!problems.empty()) problems += ", ";
    problems += what;
  }
};

// Returns true even for an unknown key or a bad value, because the parser takes a zero from its
// handler as a failed line. Those are listed by name here, and only text that is no setting is
// reported by line number.
bool Take(Reading& r, std::string_view section, std::string_view key, std::string_view value) {
  const std::string name = std::string(section) + "." + std::string(key);
  bool known = true, good = true;
  // A value that does not parse leaves the field alone, so an earlier good one for the same key
  // stands.
  const auto set = [&good](auto& field, auto parsed) {
    good = parsed.has_value();
    if (good) field = parsed;
  };
  if (name == "window.x") {
    set(r.x, WholeNumber(value, -kRememberedMaxOffset, kRememberedMaxOffset));
  } else if (name == "window.y") {
    set(r.y, WholeNumber(value, -kRememberedMaxOffset, kRememberedMaxOffset));
  } else if (name == "window.width") {
    set(r.width, WholeNumber(value, kRememberedMinWidth, kRememberedMaxWidth));
  } else if (name == "window.height") {
    set(r.height, WholeNumber(value, kRememberedMinHeight, kRememberedMaxHeight));
  } else if (name == "window.fullscreen") {
    set(r.settings.fullscreen, YesOrNo(value));
  } else if (name == "game.language") {
    set(r.settings.language, LanguageCode(value));
  } else {
    known = false;
  }
  if (!known) r.Problem("unknown setting " + name);
  else if (!good) r.Problem(name + " = '" + std::string(value) + "'");
  return true;
}

int Handler(void* user, const char* section, const char* key, const char* value) {
  return Take(*static_cast<Reading*>(user), section, key, value) ? 1 : 0;
}

void Line(std::ostringstream& out, const char* key, int value) {
  out << key << " = " << value << '\n';
}

}  // namespace

PlayerSettings ParseSettings(std::string_view text, std::string* problems) {
  Reading r;
  // The parser needs a terminating zero, which a string_view does not promise. It returns the
  // number of the first bad line, so later ones go unnamed.
  const std::string terminated(text);
  if (const int line = ini_parse_string(terminated.c_str(), Handler, &r); line > 0)
    r.Problem("line " + std::to_string(line) + " is not a setting");
  // A size stands without a place and is then centred; a place without a size is dropped. With
  // width 800, height 600 and x 10 but no y, the window is 800 x 600, centred.
  if (r.width && r.height) {
    r.settings.window = WindowPlacement{kKitCentred, kKitCentred, *r.width, *r.height};
    if (r.x && r.y) {
      r.settings.window->x = *r.x;
      r.settings.window->y = *r.y;
    }
  }
  if (problems) *problems = r.problems;
  return r.settings;
}

std::string FormatSettings(const PlayerSettings& settings) {
  std::ostringstream out;
  out << "# Pravonel's settings, written when the game ends.\n";
  if (settings.window || settings.fullscreen) {
    out << "\n[window]\n";
    if (const auto& w = settings.window) {
      // One centred coordinate leaves both out; read back, the missing pair becomes kKitCentred
      // again.
      if (w->x != kKitCentred && w->y != kKitCentred) {
        Line(out, "x", w->x);
        Line(out, "y", w->y);
      }
      Line(out, "width", w->width);
      Line(out, "height", w->height);
    }
    if (settings.fullscreen) out << "fullscreen = " << (*settings.fullscreen ? "true" : "false") << '\n';
  }
  if (settings.language) out << "\n[game]\nlanguage = " << CodeOf(*settings.language) << '\n';
  return out.str();
}

PlayerSettings LoadSettings(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  const auto warn = [&](const std::string& what) {
    std::fprintf(stderr, "pravonel: %s: %s; using the defaults for them\n", file.string().c_str(),
                 what.c_str());
  };
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) {
    warn(error ? "cannot be read (" + error.message() + ")" : "too large to be settings");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that did not open. An empty file passes: inserting nothing fails only `text`,
  // and the empty text then parses to no settings.
  if (!in && !in.eof()) {
    warn("cannot be read");
    return {};
  }
  // ParseSettings hands the parser a C string, so everything after a zero byte would be dropped
  // without a word.
  if (text.str().find('\0') != std::string::npos) {
    warn("is not a text file");
    return {};
  }
  std::string problems;
  PlayerSettings settings = ParseSettings(text.str(), &problems);
  if (!problems.empty()) warn("cannot read " + problems);
  return settings;
}

std::string SaveSettings(const std::filesystem::path& file, const PlayerSettings& settings) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return file.parent_path().string() + ": " + error.message();
  return WriteFileAtomically(file, FormatSettings(settings));
}

}  // namespace pravonel
