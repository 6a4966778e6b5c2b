#include "platform/common/random.h"

#include <random>

namespace kitrandom {
namespace {

std::mt19937& Own() {
  static std::mt19937 engine(1);
  return engine;
}

std::mt19937*& InUse() {
  static std::mt19937* numbers = nullptr;
  return numbers;
}

std::mt19937& Engine() { return InUse() != nullptr ? *InUse() : Own(); }

}  // namespace

void Seed(std::uint32_t seed) { Engine().seed(seed); }

void Use(std::mt19937* numbers) { InUse() = numbers; }

int Next(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely and, unlike the
  // library's distributions, gives the same sequence with every toolchain.
  const std::uint32_t range = static_cast<std::uint32_t>(n) + 1;
  const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1) % range;
  std::uint32_t value;
  do value = static_cast<std::uint32_t>(Engine()());
  while (value > limit);
  return static_cast<int>(value % range);
}

}  // namespace kitrandom
