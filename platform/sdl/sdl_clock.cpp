// The kit's clock: milliseconds from SDL's high-resolution counter, and a
// sleep that ends when that clock reaches its target millisecond. A plain
// sleep wakes up late by a fraction of a millisecond or more, which stretches
// every 16 ms frame; here the last stretch is waited out in short steps.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/kit.h"

namespace {

// Closer than this to the deadline, one long sleep gives way to short ones.
constexpr double kCoarseMarginUs = 1500.0;
// Closer than this, only yields: a short sleep could still overshoot.
constexpr double kSpinUs = 250.0;
constexpr double kShortSleepUs = 100.0;

Uint64 Frequency() {
  static const Uint64 frequency = SDL_GetPerformanceFrequency();
  return frequency;
}

// The clock counts from a second before its first reading: small numbers
// that take weeks to wrap at 31 bits, and never 0, which the game may use
// for "not yet".
Uint64 Origin() {
  static const Uint64 origin = SDL_GetPerformanceCounter() - Frequency();
  return origin;
}

// Counter readings since the origin.
Uint64 Counter() { return SDL_GetPerformanceCounter() - Origin(); }

// Whole milliseconds on the counter, without overflowing the product.
Uint64 CounterToMs(Uint64 counter) {
  const Uint64 f = Frequency();
  return counter / f * 1000 + counter % f * 1000 / f;
}

// The first counter value whose millisecond reading is `ms`.
Uint64 MsToCounter(Uint64 ms) {
  const Uint64 f = Frequency();
  return ms / 1000 * f + (ms % 1000 * f + 999) / 1000;
}

void WaitStep(double leftUs) {
  using std::chrono::microseconds;
  if (leftUs > kCoarseMarginUs)
    std::this_thread::sleep_for(microseconds(static_cast<long long>(leftUs - kCoarseMarginUs)));
  else if (leftUs > kSpinUs)
    std::this_thread::sleep_for(microseconds(static_cast<long long>(kShortSleepUs)));
  else
    std::this_thread::yield();
}

}  // namespace

int KitTickMs(int) {
  return static_cast<int>(CounterToMs(Counter()) & 0x7FFFFFFF);
}

void KitSleepMs(int ms) {
  if (ms <= 0) return;
  const Uint64 deadline = MsToCounter(CounterToMs(Counter()) + static_cast<Uint64>(ms));
  for (;;) {
    const Uint64 now = Counter();
    if (now >= deadline) return;
    WaitStep(static_cast<double>(deadline - now) * 1e6 / static_cast<double>(Frequency()));
  }
}
