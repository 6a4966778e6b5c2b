// Text files closed by a checksum: a last line "<prefix><16 hex digits>"
// holding the 64-bit FNV-1a of everything above it, so that a file changed
// since the game wrote it is known before it is trusted. The progress file
// ("checksum = ") and the kept replays ("# checksum: ") are closed so, by
// this one helper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/fnv1a.h"

namespace pravonel {

enum class Seal {
  kSound,   // the last checksum line matches everything above it
  kBroken,  // a checksum line that does not: the file was changed
  kNone,    // no line starts with the prefix: never closed by the game
};

// `text` (a line end added when it has none) closed by its checksum line.
std::string SealText(std::string text, std::string_view prefix);

// A seal checked as the bytes come, a piece at a time, so that a long file
// can be checked across frames. The seal is the last line that starts with
// the prefix; everything after its prefix (but one line end) must be the
// digits.
class SealReader {
 public:
  explicit SealReader(std::string_view prefix) : prefix_(prefix) {}
  void Feed(std::string_view bytes);
  // After the last Feed.
  Seal Result() const;
  // Where the seal line starts: the text it closes is everything before.
  std::size_t SealStart() const { return sealStart_; }

 private:
  void Byte(unsigned char byte);

  std::string prefix_;
  Fnv1a hash_;               // of every byte so far
  std::size_t offset_ = 0;
  bool atLineStart_ = true;
  std::size_t lineStart_ = 0;
  Fnv1a lineStartHash_;      // of everything before this line
  std::size_t matched_ = 0;  // prefix bytes matched at this line's start
  bool matching_ = false;
  bool sealed_ = false;      // a line has started with the prefix
  std::size_t sealStart_ = 0;
  Fnv1a sealedHash_;         // of everything before that line
  std::string tail_;         // what follows its prefix, as far as a seal's line goes
  bool overlong_ = false;    // more follows than a seal's line holds
};

// The whole text's seal at once.
Seal CheckSeal(std::string_view text, std::string_view prefix);

}  // namespace pravonel
