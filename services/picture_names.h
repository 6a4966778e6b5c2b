// The game's pictures, by file name, in the folder below the data root.
#pragma once

#include <array>

namespace pravonel {

inline constexpr const char* kPictureDirectory = "data/graph";

inline constexpr std::array<const char*, 20> kPictureFiles = {
    "player02.png",   "enemy01.png",    "enemy01b.png",   "enemy01c.png",   "enemy02a.png",
    "enemy02b.png",   "enemy02c.png",   "enemy03a.png",   "enemy03b.png",   "enemy03c.png",
    "mirror.png",     "Bullet00_1.png", "Bullet00_2.png", "Bullet00_3.png", "Bullet00_4.png",
    "Bullet00_5.png", "Bullet01.png",   "Bullet02.png",   "Bullet03.png",   "Bullet99.png"};

}  // namespace pravonel
