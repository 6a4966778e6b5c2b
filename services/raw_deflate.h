// Raw deflate (RFC 1951: no zlib or gzip wrapper, so no bytes spent on
// one), by zlib on the desktop and in the browser alike, and the CRC-32
// that stands in for the wrapper's check. What is inflated is bounded:
// input from outside may claim any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pravonel {

// The bytes deflated as tightly as zlib can (level 9, the largest window).
std::string Deflate(std::string_view bytes);

// The bytes `deflated` holds, when they are a whole deflate stream with
// nothing after it and come to at most `most` bytes; else nullopt with one
// line in `problem`. Inflating stops as soon as the output passes `most`,
// so a stream made to inflate to gigabytes costs no more than `most`.
std::optional<std::string> Inflate(std::string_view deflated, std::size_t most,
                                   std::string& problem);

// The CRC-32 of the bytes (zlib's, as in gzip and PNG).
std::uint32_t Crc32(std::string_view bytes);

}  // namespace pravonel
