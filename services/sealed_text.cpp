#include "services/sealed_text.h"

#include <cinttypes>
#include <cstdio>

namespace pravonel {
namespace {

constexpr std::size_t kDigits = 16;
// The digits, then "\r\n" at most.
constexpr std::size_t kSealTailMax = kDigits + 2;

std::string Hex(const Fnv1a& hash) {
  char digits[kDigits + 1];
  std::snprintf(digits, sizeof digits, "%016" PRIx64, hash.Value());
  return digits;
}

}  // namespace

std::string SealText(std::string text, std::string_view prefix) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  const std::string digits = Fnv1aHex(text);
  text += prefix;
  return text + digits + "\n";
}

// A line's start goes byte by byte, as it may be a seal's; the rest of a
// line only passes through the hash (and a seal's tail), a run at a time.
void SealReader::Feed(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (atLineStart_ || matching_) {
      Byte(static_cast<unsigned char>(bytes[at++]));
      continue;
    }
    const std::size_t newline = bytes.find('\n', at);
    const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
    const std::string_view run = bytes.substr(at, end - at);
    hash_.Text(run);
    if (sealed_) {
      const std::size_t room = kSealTailMax - tail_.size();
      tail_.append(run.substr(0, room));
      overlong_ = overlong_ || run.size() > room;
    }
    offset_ += run.size();
    atLineStart_ = newline != std::string_view::npos;
    at = end;
  }
}

void SealReader::Byte(unsigned char byte) {
  if (atLineStart_) {
    lineStart_ = offset_;
    lineStartHash_ = hash_;
    matched_ = 0;
    matching_ = !prefix_.empty();
  }
  bool completed = false;
  if (matching_) {
    matching_ = byte == static_cast<unsigned char>(prefix_[matched_]);
    completed = matching_ && ++matched_ == prefix_.size();
    if (completed) matching_ = false;
  }
  if (completed) {
    // A later seal line takes the place of an earlier one.
    sealed_ = true;
    sealStart_ = lineStart_;
    sealedHash_ = lineStartHash_;
    tail_.clear();
    overlong_ = false;
  } else if (sealed_) {
    if (tail_.size() < kSealTailMax) tail_ += static_cast<char>(byte);
    else overlong_ = true;
  }
  hash_.Bytes(&byte, 1);
  ++offset_;
  atLineStart_ = byte == '\n';
}

Seal SealReader::Result() const {
  if (!sealed_ || overlong_) return sealed_ ? Seal::kBroken : Seal::kNone;
  std::string_view digits = tail_;
  if (!digits.empty() && digits.back() == '\n') digits.remove_suffix(1);
  if (!digits.empty() && digits.back() == '\r') digits.remove_suffix(1);
  return digits == Hex(sealedHash_) ? Seal::kSound : Seal::kBroken;
}

Seal CheckSeal(std::string_view text, std::string_view prefix) {
  SealReader reader(prefix);
  reader.Feed(text);
  return reader.Result();
}

}  // namespace pravonel
