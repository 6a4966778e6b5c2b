// 64-bit FNV-1a: small, and the same on every machine for the same bytes.
// The replays' checkpoints and the progress file's checksum use it.
#pragma once

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pravonel {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= byte[i];
      hash_ *= kPrime;
    }
  }
  void Text(std::string_view text) { Bytes(text.data(), text.size()); }
  std::uint64_t Value() const { return hash_; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ull;
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// The hash of `text` as the 16 lower-case hex digits a file's checksum line holds.
inline std::string Fnv1aHex(std::string_view text) {
  Fnv1a hash;
  hash.Text(text);
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016" PRIx64, hash.Value());
  return digits;
}

}  // namespace pravonel
