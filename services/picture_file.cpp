/*
 * Judges a PNG from its first 24 bytes, without decoding any pixels. CheckPictureFile stops at the
 * first failure, in the order WhyNotReadable, opening, reading, signature and chunk name, then the
 * two sides; an empty string comes back only when all of them pass.
 */
#include "services/picture_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "services/file_kind.h"

namespace pravonel {
namespace {

// A PNG starts with its signature and then its header chunk (IHDR): a
// length, the chunk's name, the width and the height as big-endian numbers.
constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderNameAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderSize = 24;

// Each byte is widened to 32 bits before it is shifted, so a top byte of 0x80 or more never lands
// in an int's sign bit. The bytes 00 00 02 80 give 640.
std::uint32_t BigEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string CheckPictureFile(const std::filesystem::path& path) {
  if (std::string why = WhyNotReadable(path, kMaxPictureBytes); !why.empty()) return why;
  // Cleared first, so that a failed fopen that sets no errno is reported as ENOENT and not as some
  // earlier call's error.
  errno = 0;
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::strerror(errno != 0 ? errno : ENOENT);
  std::array<unsigned char, kHeaderSize> header{};
  const std::size_t got = std::fread(header.data(), 1, header.size(), file.get());
  // A short read is a system error only when ferror says so; a file of under 24 bytes goes on to
  // the PNG test.
  if (got < header.size() && std::ferror(file.get())) return std::strerror(errno);
  if (got < header.size() ||
      std::memcmp(header.data(), kPngSignature.data(), kPngSignature.size()) != 0 ||
      std::memcmp(header.data() + kHeaderNameAt, "IHDR", 4) != 0)
    return "not a PNG picture";
  const std::uint32_t width = BigEndian(header.data() + kWidthAt);
  const std::uint32_t height = BigEndian(header.data() + kHeightAt);
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return std::to_string(width) + " x " + std::to_string(height) +
           " pixels, larger than the game draws (" + std::to_string(kMaxPictureSide) +
           " on a side)";
  return {};
}

}  // namespace pravonel
