// The game's lines on standard error, and outside text as they show it.
// A file's name or a value read from a file may hold any byte: a terminal
// takes ESC and its kin as commands (to retitle the window, recolour the
// text), so a control byte is never written raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pravonel {

// How much of an outside value a message shows.
inline constexpr std::size_t kShownLongest = 64;

// `text` with every control byte (and every byte that is not part of good
// UTF-8) as \xNN, cut after `longest` bytes at a character's start with
// "..." when it is longer. A file's path goes whole, through Say.
std::string ShownText(std::string_view text, std::size_t longest = kShownLongest);

// ShownText in single quotes: 'value'.
std::string Quoted(std::string_view text, std::size_t longest = kShownLongest);

// "pravonel: <line>" and a line end on stderr, the line's control bytes
// shown as ShownText shows them, however long it is.
void Say(std::string_view line);

}  // namespace pravonel
