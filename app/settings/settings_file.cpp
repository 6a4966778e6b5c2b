// The settings file on disk: looked at before it is opened, read only as a
// regular file, and written only when it is the game's own.
#include <cctype>
#include <cstdio>
#include <system_error>

#include "app/settings/player_settings.h"
#include "services/atomic_file.h"
#include "services/player_file.h"
#include "services/text_lines.h"
#include "services/whole_file.h"
#include "services/say.h"

namespace pravonel {
namespace {

namespace fs = std::filesystem;

// Larger than any settings file the game writes by far; a larger one is not
// a settings file.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr const char* kLeftAlone = "it is left as it is and nothing is kept";

// What stands at the settings file's place.
struct Inspection {
  bool missing = false;
  std::string notSettings;  // why the file is someone else's; empty: it is the game's
  bool readOnly = false;
  SettingsReading reading;
};

// The text of a regular file that may be settings, or why it cannot be.
std::string ReadText(const fs::path& file, std::string& text) {
  std::string why;
  if (!ReadWholeFile(file, kMaxFileBytes, text, why)) return why;
  if (text.find('\0') != std::string::npos) return "not a text file";
  return {};
}

// Whether the text holds anything but blank lines and the game's heading:
// a file of comments alone is someone's notes.
bool HasOwnLines(std::string_view text) {
  for (std::string_view line : TextLines(text)) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (!line.empty() && line != kSettingsHeading) return true;
  }
  return false;
}

Inspection Inspect(const fs::path& file) {
  Inspection look;
  const PlayerFileLook kind = LookAtPlayerFile(file);
  if (kind.standing == PlayerFileStanding::kMissing) {
    look.missing = true;
    return look;
  }
  if (kind.standing == PlayerFileStanding::kForeign) {
    look.notSettings = kind.why + ", not a settings file";
    return look;
  }
  look.readOnly = kind.standing == PlayerFileStanding::kReadOnly;
  std::string text;
  if (const std::string why = ReadText(file, text); !why.empty()) {
    look.notSettings = "not a settings file (" + why + ")";
    return look;
  }
  look.reading = ReadSettingsText(text);
  if (!look.reading.foreign.empty())
    look.notSettings = "not a settings file (" + look.reading.foreign + ")";
  else if (look.reading.knownKeys == 0 && HasOwnLines(text))
    look.notSettings = "not a settings file (it holds no setting)";
  return look;
}

}  // namespace

LoadedSettings LoadSettings(const fs::path& file) {
  const Inspection look = Inspect(file);
  if (look.missing) return {};
  const std::string name = file.string();
  if (!look.notSettings.empty()) {
    Say(name + ": " + look.notSettings + "; " + kLeftAlone);
    return {{}, false};
  }
  if (!look.reading.problems.empty())
    Say(name + ": cannot read " + look.reading.problems + "; using the defaults for them");
  if (look.readOnly) Say(name + ": read-only; it is left as it is and the settings are not kept");
  return {look.reading.settings, !look.readOnly};
}

std::string SaveSettings(const fs::path& file, const PlayerSettings& settings) {
  // The file may have changed while the game ran.
  const Inspection look = Inspect(file);
  if (!look.notSettings.empty()) return file.string() + ": " + look.notSettings + "; " + kLeftAlone;
  if (look.readOnly) return file.string() + ": read-only; it is left as it is";
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error) return file.parent_path().string() + ": " + error.message();
  AtomicFile out;
  if (out.Open(file, AtomicFile::Kinds::kRegularOnly) && out.Write(FormatSettings(settings)) &&
      out.Commit())
    return {};
  return out.Error();
}

}  // namespace pravonel
