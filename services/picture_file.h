// What can be told about a picture file before it is decoded: whether it can
// be opened at all, whether it is a PNG, and the size its header claims. A
// header may claim any size; decoding a claimed 100,000 x 100,000 picture
// would ask for 40 GB, so the size is checked first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pravonel {

// No picture of the game is drawn larger than this on a side.
inline constexpr long kMaxPictureSide = 4096;
// A PNG of that size is far smaller than this.
inline constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

// "" when the file may be decoded, else what is wrong with it (the system's
// error text, or what its header shows), without the path.
std::string CheckPictureFile(const std::filesystem::path& path);

}  // namespace pravonel
