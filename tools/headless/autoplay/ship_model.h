// How the ship answers the keys: the eight directions at full or half
// speed, kept on screen, exactly as the game moves it.
#pragma once

#include <array>

#include "services/geometry.h"

namespace pravonel::autoplay {

enum class Dir { Stay, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

struct Move {
  Dir dir = Dir::Stay;
  bool slow = false;  // the right button held: half speed
};

constexpr std::array<Dir, 9> kDirs = {Dir::Stay,   Dir::Up,      Dir::Down,
                                      Dir::Left,   Dir::Right,   Dir::UpLeft,
                                      Dir::UpRight, Dir::DownLeft, Dir::DownRight};

constexpr double kShipSpeed = 3.0;
constexpr double kShipRadius = 3.0;

// The ship's position after one move from `from`.
Vec2 StepShip(Vec2 from, Move move);
// The arrow keys that make the move (0 where none).
std::array<int, 2> KeysFor(Dir dir);
// The unit direction of a move (zero for Stay).
Vec2 Heading(Dir dir);

}  // namespace pravonel::autoplay
