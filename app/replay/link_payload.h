// The replay a link carries, as bytes before they are packed: the demo's
// header lines, its events and, for a kept replay, the checksum that seals
// it. The events are stored column by column, as deflate packs best: one
// byte a event for its kind and how many frames it comes after the one
// before, then the arguments of the keys, buttons, pads and checkpoints,
// then the pointer's and the sticks' moves across and down, each the
// difference from where they were. A mouse moved every frame costs about
// a byte and a half a frame once packed.
//
//   varint H, H bytes     the header: comment and blank lines, each ending "\n"
//   varint N              the events
//   varint, bytes         the kinds and frame steps: (step << 4) | kind;
//                         step 15: a varint of step - 15 follows
//   varint, bytes         the arguments (key code, button, wheel, pad, digest)
//   varint, bytes         the moves across, zigzag varints
//   varint, bytes         the moves down, zigzag varints
//   1 byte, [8 bytes]     1 and the checksum (big-endian), or 0
//   4 bytes               the CRC-32 of everything before, big-endian
//
// Unpacking checks every number as the demo reader does, and every part
// to be used up exactly; it never trusts a length before it has the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/demo.h"

namespace pravonel::link {

struct Linked {
  std::string header;  // comment and blank lines, each ending "\n"
  std::vector<demo::Event> events;
  std::optional<std::uint64_t> seal;  // a kept replay's checksum
  bool operator==(const Linked&) const = default;
};

// The most header a link carries: the game's own headers take a few
// hundred bytes, a demo written by hand may say more.
inline constexpr std::size_t kMaxHeaderBytes = 4096;

// `linked` must hold events a demo may hold (as Parse gives them).
std::string Pack(const Linked& linked);

// The replay in `bytes`; nullopt with what is wrong in `problem` (one line,
// starting "it ...").
std::optional<Linked> Unpack(std::string_view bytes, std::string& problem);

// What is wrong with a header a link would carry ("" when nothing is).
std::string HeaderProblem(std::string_view header);

}  // namespace pravonel::link
