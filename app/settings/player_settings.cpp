/*
 * Turns the text of an INI settings file into PlayerSettings and back. ReadSettingsText hands each
 * section, key and value to Take, which stores good values in a Reading and notes the rest;
 * clashing controls and the window are settled only after the last line, since both depend on
 * several keys together. FormatSettings writes the text anew from the settings alone. Sound and
 * assist keys are driven by two tables that serve both directions, while the window, game, share
 * and controls keys are handled by name in Take and again in FormatSettings, so a change to one of
 * those needs both.
 */
#include "app/settings/player_settings.h"

#include <cstdio>
#include <sstream>

#include "app/settings/language_choice.h"
#include "platform/kit.h"
#include "services/ini_reader.h"
#include "services/say.h"
#include "services/whole_number.h"

namespace pravonel {
namespace {

// Exact match only: "True", "1" or "yes" gives nullopt, which callers treat as a bad value.
std::optional<bool> YesOrNo(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// The window's four numbers arrive one by one; the place and the size count
// only as pairs.
struct Reading {
  // Unset means the key was absent or its value was bad; ReadSettingsText treats both alike.
  std::optional<int> x, y, width, height;
  SettingsReading result;

  static void Add(std::string& list, const std::string& what) {
    if (!list.empty()) list += ", ";
    list += what;
  }
  void Problem(const std::string& what) { Add(result.problems, what); }
  // What writing the file afresh would lose.
  void Foreign(const std::string& what) {
    // A foreign entry goes into both lists, so `problems` stays the complete account and `foreign`
    // a part of it.
    Problem(what);
    Add(result.foreign, what);
  }
};

// The [sound] keys, read into and written from SoundSettings.
struct SoundSetting {
  const char* name;  // section.key
  // Returns false for a bad value and then leaves `sound` untouched, so the default, or an earlier
  // good value, stands.
  bool (*take)(SoundSettings& sound, std::string_view value);
  // Has to give a text that `take` accepts, or a saved setting would be refused at the next start.
  std::string (*text)(const SoundSettings& sound);
};

// The field is a template argument, so each instance is a plain function whose address fits the
// table's `take` pointer.
template <int SoundSettings::*Field>
bool TakeVolume(SoundSettings& sound, std::string_view value) {
  const auto volume = WholeNumber(value, kVolumeMin, kVolumeMax);
  if (volume) sound.*Field = *volume;
  return volume.has_value();
}
template <bool SoundSettings::*Field>
bool TakeSwitch(SoundSettings& sound, std::string_view value) {
  const auto on = YesOrNo(value);
  if (on) sound.*Field = *on;
  return on.has_value();
}
template <int SoundSettings::*Field>
std::string VolumeText(const SoundSettings& sound) { return std::to_string(sound.*Field); }
template <bool SoundSettings::*Field>
std::string SwitchText(const SoundSettings& sound) { return sound.*Field ? "true" : "false"; }

// The order here is the order in which FormatSettings writes the keys. Each name must begin with
// "sound.", because that many characters are cut off when writing.
constexpr SoundSetting kSoundSettings[] = {
    {"sound.effects_volume", TakeVolume<&SoundSettings::effectsVolume>,
     VolumeText<&SoundSettings::effectsVolume>},
    {"sound.music_volume", TakeVolume<&SoundSettings::musicVolume>,
     VolumeText<&SoundSettings::musicVolume>},
    {"sound.mute", TakeSwitch<&SoundSettings::mute>, SwitchText<&SoundSettings::mute>},
    {"sound.mute_when_unfocused", TakeSwitch<&SoundSettings::muteWhenUnfocused>,
     SwitchText<&SoundSettings::muteWhenUnfocused>},
};

// Null means the name is no sound key, and Take goes on to the next kind. A pointer returned stays
// valid, as the table is static.
const SoundSetting* FindSoundSetting(const std::string& name) {
  for (const SoundSetting& setting : kSoundSettings)
    if (name == setting.name) return &setting;
  return nullptr;
}

// The [assist] keys, read into and written from AssistSettings.
struct AssistSetting {
  const char* name;  // section.key
  bool (*take)(AssistSettings& assist, std::string_view value);
  std::string (*text)(const AssistSettings& assist);
};

template <bool AssistSettings::*Field>
bool TakeAssistSwitch(AssistSettings& assist, std::string_view value) {
  const auto on = YesOrNo(value);
  if (on) assist.*Field = *on;
  return on.has_value();
}
template <bool AssistSettings::*Field>
std::string AssistSwitchText(const AssistSettings& assist) { return assist.*Field ? "true" : "false"; }

// "hold" or "toggle".
bool TakeSlowly(AssistSettings& assist, std::string_view value) {
  // Checked before the assignment, which would otherwise read any unknown word as "hold".
  if (value != "hold" && value != "toggle") return false;
  assist.slowToggles = value == "toggle";
  return true;
}
std::string SlowlyText(const AssistSettings& assist) { return assist.slowToggles ? "toggle" : "hold"; }

// 50 to 100, in steps of 10.
bool TakeSpeed(AssistSettings& assist, std::string_view value) {
  const auto speed = WholeNumber(value, kGameSpeedMin, kFullSpeed);
  // The range alone is not enough: 75 lies between 50 and 100 but is not a step of 10, so
  // IsGameSpeed has to refuse it.
  if (!speed || !IsGameSpeed(*speed)) return false;
  assist.gameSpeed = *speed;
  return true;
}
std::string SpeedText(const AssistSettings& assist) { return std::to_string(assist.gameSpeed); }

// As with the sound table, the order is the order of writing, and each name must begin with
// "assist.".
constexpr AssistSetting kAssistSettings[] = {
    {"assist.pause_when_away", TakeAssistSwitch<&AssistSettings::pauseWhenAway>,
     AssistSwitchText<&AssistSettings::pauseWhenAway>},
    {"assist.move_slowly", TakeSlowly, SlowlyText},
    {"assist.show_hit_point", TakeAssistSwitch<&AssistSettings::showHitPoint>,
     AssistSwitchText<&AssistSettings::showHitPoint>},
    {"assist.shot_outlines", TakeAssistSwitch<&AssistSettings::shotOutlines>,
     AssistSwitchText<&AssistSettings::shotOutlines>},
    {"assist.game_speed", TakeSpeed, SpeedText},
    {"assist.splits", TakeAssistSwitch<&AssistSettings::splits>,
     AssistSwitchText<&AssistSettings::splits>},
};

const AssistSetting* FindAssistSetting(const std::string& name) {
  for (const AssistSetting& setting : kAssistSettings)
    if (name == setting.name) return &setting;
  return nullptr;
}

// The [controls] keys: an action's keys ("move_up = Up, W") and its pad
// button ("move_up_pad = DpadUp").
bool TakeControl(Reading& r, std::string_view key, std::string_view value, bool* good) {
  constexpr std::string_view kPad = "_pad";
  // "move_up_pad" has 11 characters: the last 4 are "_pad", leaving "move_up" as the action. The
  // size must be strictly greater, so a bare "_pad" is not cut down to an empty name.
  const bool pad = key.size() > kPad.size() && key.substr(key.size() - kPad.size()) == kPad;
  const std::string_view name = pad ? key.substr(0, key.size() - kPad.size()) : key;
  for (std::size_t i = 0; i < controls::kActions.size(); ++i) {
    if (name != controls::kActions[i].settingName) continue;
    controls::Controls& read = r.result.settings.controls;
    if (pad) {
      const auto button = controls::PadButtonOfName(value);
      *good = button && controls::PadBindable(*button);
      if (*good) read.padButtons[i] = *button;
    } else {
      const auto codes = controls::KeysOfText(value);
      *good = codes.has_value();
      if (*good) read.keys[i] = *codes;
    }
    // True even for a bad value: the key is known, so it must not be reported as foreign.
    return true;
  }
  return false;
}

// Finds the setting for one line by its joined name, such as "window.x", and files the outcome:
// unknown keys as foreign, bad values as problems only.
bool Take(Reading& r, std::string_view section, std::string_view key, std::string_view value) {
  const std::string name = std::string(section) + "." + std::string(key);
  bool known = true, good = true;
  // Assigns only a value that parsed, so a bad one never clears what the field held.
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
    set(r.result.settings.fullscreen, YesOrNo(value));
  } else if (name == "game.language") {
    set(r.result.settings.language, LanguageOfCode(value));
  } else if (name == "share.base") {
    // The base is a plain string rather than an optional, so it is tested first and copied only
    // when accepted.
    good = IsShareBase(value);
    if (good) r.result.settings.shareBase = std::string(value);
  } else if (const SoundSetting* setting = FindSoundSetting(name)) {
    good = setting->take(r.result.settings.sound, value);
  } else if (const AssistSetting* assist = FindAssistSetting(name)) {
    good = assist->take(r.result.settings.assist, value);
  } else if (section == "controls" && TakeControl(r, key, value, &good)) {
  } else {
    known = false;
  }
  // A known key counts even when its value is bad. The count shows that the text is a settings
  // file, which Inspect needs before the file may be written again.
  if (!known) r.Foreign("unknown setting " + ShownText(name));
  else ++r.result.knownKeys;
  if (known && !good) r.Problem(name + " = " + Quoted(value));
  return true;
}

void Line(std::ostringstream& out, const char* key, int value) {
  out << key << " = " << value << '\n';
}

}  // namespace

SettingsReading ReadSettingsText(std::string_view text) {
  Reading r;
  const auto take = [&r](std::string_view section, std::string_view key, std::string_view value) {
    Take(r, section, key, value);
  };
  // A positive result is the number of a line that could not be read; recording it as foreign
  // keeps SaveSettings from overwriting the file.
  if (const int line = ReadIni(text, take); line > 0)
    r.Foreign("line " + std::to_string(line) + " is not a setting");
  // Keys given twice fall back to their defaults; bad values already have.
  std::string fellBack;
  // Done after all lines are read, because a clash shows only once every binding is known.
  r.result.settings.controls = controls::Settle(r.result.settings.controls, &fellBack);
  if (!fellBack.empty()) {
    // A comma in the list means more than one name, which picks the plural wording.
    const bool one = fellBack.find(',') == std::string::npos;
    r.Problem("controls bound twice (" + fellBack + (one ? " keeps its default)" : " keep their defaults)"));
  }
  // A lone width or height is dropped without a problem being noted. A size without a full place
  // gives a centred window, and a place without a size gives no window at all.
  if (r.width && r.height) {
    r.result.settings.window = WindowPlacement{kKitCentred, kKitCentred, *r.width, *r.height};
    if (r.x && r.y) {
      r.result.settings.window->x = *r.x;
      r.result.settings.window->y = *r.y;
    }
  }
  return r.result;
}

PlayerSettings ParseSettings(std::string_view text, std::string* problems) {
  SettingsReading reading = ReadSettingsText(text);
  // Replaces whatever the string held, so it ends up empty when nothing was wrong.
  if (problems) *problems = reading.problems;
  return reading.settings;
}

std::string FormatSettings(const PlayerSettings& settings) {
  std::ostringstream out;
  out << kSettingsHeading << '\n';
  // The heading is needed for either value, since fullscreen can be set with no remembered window.
  if (settings.window || settings.fullscreen) {
    out << "\n[window]\n";
    if (const auto& w = settings.window) {
      // Both or neither: the reader ignores a single coordinate, and leaving both out reads back
      // as centred.
      if (w->x != kKitCentred && w->y != kKitCentred) {
        Line(out, "x", w->x);
        Line(out, "y", w->y);
      }
      Line(out, "width", w->width);
      Line(out, "height", w->height);
    }
    if (settings.fullscreen) out << "fullscreen = " << (*settings.fullscreen ? "true" : "false") << '\n';
  }
  // Left out while no language is chosen, so that reading the file back leaves it unset too.
  if (settings.language) out << "\n[game]\nlanguage = " << CodeOfLanguage(*settings.language) << '\n';
  out << "\n[sound]\n";
  for (const SoundSetting& setting : kSoundSettings)
    out << std::string_view(setting.name).substr(sizeof "sound." - 1) << " = " << setting.text(settings.sound) << '\n';
  out << "\n[assist]\n";
  for (const AssistSetting& setting : kAssistSettings)
    out << std::string_view(setting.name).substr(sizeof "assist." - 1) << " = " << setting.text(settings.assist) << '\n';
  out << "\n[share]\nbase = " << settings.shareBase << '\n';
  out << "\n[controls]\n";
  // Every action is written, defaults included, with its keys on one line and its pad button on
  // the next under the "_pad" name that TakeControl looks for.
  for (const controls::ActionInfo& info : controls::kActions) {
    out << info.settingName << " = " << controls::KeysText(settings.controls, info.action) << '\n';
    out << info.settingName << "_pad = "
        << controls::PadButtonName(settings.controls.PadButton(info.action)) << '\n';
  }
  return out.str();
}

}  // namespace pravonel
