/*
 * Packs and unpacks whole buffers in memory through zlib, and computes their checksum. Deflate and
 * Inflate must agree on the raw format, since the stream carries no header to tell it by and no
 * check of its content; Crc32 is a separate step left to the caller.
 */
#include "services/raw_deflate.h"

#include <zlib.h>

#include <algorithm>

namespace pravonel {
namespace {

constexpr int kRawWindowBits = -15;  // negative: raw deflate, the largest window
constexpr int kBestLevel = 9;
constexpr int kMostMemory = 9;
// Inflated a piece at a time, so the output never grows past the bound.
constexpr std::size_t kInflatePiece = 16u << 10;

// zlib's input pointer is not const by default, though zlib only reads through it. Nothing is
// copied, so the bytes must outlive the calls.
Bytef* In(std::string_view bytes) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

// An empty result means failure, as even empty input deflates to a few bytes.
std::string Deflate(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, kBestLevel, Z_DEFLATED, kRawWindowBits, kMostMemory,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = In(bytes);
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // deflateBound leaves room for the whole stream: one call finishes it.
  const int result = deflate(&stream, Z_FINISH);
  out.resize(result == Z_STREAM_END ? stream.total_out : 0);
  deflateEnd(&stream);
  return out;
}

std::optional<std::string> Inflate(std::string_view deflated, std::size_t most,
                                   std::string& problem) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawWindowBits) != Z_OK) {
    problem = "it cannot be unpacked (out of memory)";
    return std::nullopt;
  }
  stream.next_in = In(deflated);
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string out;
  int result = Z_OK;
  while (result == Z_OK) {
    // One byte past the limit is allowed, to tell output of exactly `most` bytes from more. With
    // `most` at 20000 the rooms are 16384 and then 3617, and a 20001st byte ends the loop. The
    // room is never zero, because the loop goes on only while the size is at most `most`.
    const std::size_t room = std::min(kInflatePiece, most + 1 - out.size());
    const std::size_t had = out.size();
    out.resize(had + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    stream.avail_out = static_cast<uInt>(room);
    // There is always output room here, so Z_BUF_ERROR can only mean that the input ran out before
    // the stream's end.
    result = inflate(&stream, Z_NO_FLUSH);
    // Drops the part of the piece that inflate left unfilled, so that the size counts real output
    // only.
    out.resize(had + room - stream.avail_out);
    if (out.size() > most) break;
  }
  const bool trailing = result == Z_STREAM_END && stream.avail_in > 0;
  inflateEnd(&stream);
  if (out.size() > most) {
    problem = "it unpacks to more than " + std::to_string(most) + " bytes";
  } else if (result == Z_BUF_ERROR) {
    problem = "it is cut short (its packed data ends midway)";
  } else if (result != Z_STREAM_END) {
    problem = "it is damaged (its packed data cannot be unpacked)";
  } else if (trailing) {
    problem = "it is damaged (bytes follow the end of its packed data)";
  } else {
    return out;
  }
  return std::nullopt;
}

// The inner call with Z_NULL yields the CRC's starting value.
std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), In(bytes), static_cast<uInt>(bytes.size())));
}

}  // namespace pravonel
