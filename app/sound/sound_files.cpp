/*
 * Turns the rows of the sound tables into kit handles, with -1 standing for a sound that stays
 * silent. Loading goes through LoadOne, which checks a file before the kit opens it and hands the
 * reason for a failure to a Silences collector. Each public function makes its own collector and
 * calls Tell when its loading is done, so failures with one reason share a line.
 */
#include "app/sound/sound_files.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "services/file_kind.h"
#include "services/resource_dir.h"
#include "services/say.h"

namespace pravonel {
namespace {

constexpr const char* kSoundFolder = "data/sound";

std::filesystem::path SoundFile(const char* name) {
  return DataPath(std::filesystem::path(kSoundFolder) / (std::string(name) + ".ogg"));
}

// The sounds that stay silent, grouped by why, in the order they were met.
class Silences {
 public:
  // The names are kept as bare pointers, so they must outlive the collector, as the tables' string
  // literals do.
  void Add(const std::string& why, const char* name) {
    for (auto& [reason, names] : groups_)
      if (reason == why) return names.push_back(name);
    groups_.push_back({why, {name}});
  }

  void Tell() const {
    for (const auto& [reason, names] : groups_) {
      if (names.size() == 1) {
        Say(SoundFile(names[0]).string() + ": " + reason + "; it stays silent");
        continue;
      }
      std::string list;
      // The separator is empty before the first name: "star" and "strike" give "star, strike".
      for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
      Say(DataPath(kSoundFolder).string() + ": " + reason + "; these stay silent: " + list);
    }
  }

 private:
  std::vector<std::pair<std::string, std::vector<const char*>>> groups_;
};

// The kit's handle of one sound, or -1 with the reason added to `silences`.
int LoadOne(const char* name, bool piece, Silences& silences) {
  const std::filesystem::path file = SoundFile(name);
  // Looked at first: a FIFO would hold the start for good, /dev/zero fill
  // the memory.
  std::string why = WhyNotReadable(file, piece ? kMaxPieceBytes : kMaxEffectBytes);
  int handle = -1;
  if (why.empty()) handle = piece ? KitLoadMusic(file.c_str()) : KitLoadSound(file.c_str());
  if (handle >= 0) return handle;
  // The check found no reason, yet the kit gave no handle.
  if (why.empty()) why = "not a sound the game can play";
  silences.Add(why, name);
  return -1;
}

}  // namespace

LoadedSounds LoadSounds(bool withMusic, bool withEffects) {
  LoadedSounds loaded;
  // The struct's own default is 0, which counts as a loaded handle here, so sounds that are not
  // asked for need -1 set first.
  loaded.effects.fill(-1);
  loaded.pieces.fill(-1);
  Silences silences;
  for (std::size_t i = 0; withEffects && i < kEffects.size(); ++i)
    loaded.effects[i] = LoadOne(kEffects[i].name, false, silences);
  for (std::size_t i = 0; withMusic && i < kPieces.size(); ++i)
    loaded.pieces[i] = LoadOne(kPieces[i].name, true, silences);
  silences.Tell();
  return loaded;
}

int LoadEffect(Effect effect) {
  Silences silences;
  const int handle = LoadOne(kEffects[static_cast<int>(effect)].name, false, silences);
  silences.Tell();
  return handle;
}

void LoadArrivedPieces(std::array<int, static_cast<int>(Piece::kCount)>& pieces) {
  Silences silences;
  std::error_code error;
  for (std::size_t i = 0; i < kPieces.size(); ++i)
    if (pieces[i] < 0 && std::filesystem::exists(SoundFile(kPieces[i].name), error))
      pieces[i] = LoadOne(kPieces[i].name, true, silences);
  silences.Tell();
}

}  // namespace pravonel
