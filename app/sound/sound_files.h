// The sound files of data/sound loaded into the kit: each looked at before
// it is opened, the reason for every one that stays silent said on stderr.
#pragma once

#include <array>
#include <cstdint>

#include "app/sound/sound_table.h"

namespace pravonel {

// No effect of the game comes near this; an effect is decoded whole into
// memory, so a larger file is not loaded.
inline constexpr std::uintmax_t kMaxEffectBytes = 8u << 20;
// Music is streamed, but a piece is still a file of its own size.
inline constexpr std::uintmax_t kMaxPieceBytes = 64u << 20;

struct LoadedSounds {
  std::array<int, static_cast<int>(Effect::kCount)> effects{};  // kit handles, -1: silent
  std::array<int, static_cast<int>(Piece::kCount)> pieces{};
};

// Loads, `withEffects`, every effect and, `withMusic`, every piece (the
// kit's sound must be open); what is not loaded is -1. A reason shared by
// several files is one line naming the folder and the sounds (a folder that
// cannot be read loses every one); a reason of one file alone is a line
// naming that file.
LoadedSounds LoadSounds(bool withMusic = true, bool withEffects = true);
// One effect loaded on its own (the browser page's effects come one a
// frame once the title shows): its kit handle, or -1 with a line naming
// the file and why it stays silent.
int LoadEffect(Effect effect);
// The music brought after the start (the browser page fetches it once the
// title shows): the pieces not loaded yet (-1) whose files are there now
// are loaded, and what cannot be played is said as LoadSounds says it. A
// file not there yet is no fault: it may still come.
void LoadArrivedPieces(std::array<int, static_cast<int>(Piece::kCount)>& pieces);

}  // namespace pravonel
