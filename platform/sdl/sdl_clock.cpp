// The kit's clock: milliseconds from SDL's high-resolution counter, and a
// sleep that ends when that clock reaches its target millisecond. A plain
// sleep wakes up late by a fraction of a millisecond or more, which stretches
// every 16 ms frame; here the last stretch is waited out on the counter.
//
// The game paces its frames in whole milliseconds, counted from the tick it
// reads just before each flip. Had that millisecond already partly gone by
// (the game woke late on a busy machine, or a slow frame did not sleep at
// all), the next frame would come short by as much. So the clock's
// milliseconds follow the frames: each flip moves the boundary of the last
// millisecond read to the moment of the flip. The reading never changes or
// goes back; the clock only falls behind real time by those fractions, and
// the next frame lasts its full 16 ms from flip to flip.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/kit.h"
#include "platform/sdl/sdl_state.h"

namespace {

// Closer than this to the deadline, one long sleep gives way to short ones.
constexpr double kCoarseMarginUs = 1500.0;
// Closer than this, the wait spins on the counter: a short sleep could
// still overshoot. It spins without yielding, because on a busy machine a
// yield hands the processor to whoever else is ready for a whole time slice,
// waking the game milliseconds late.
constexpr double kSpinUs = 250.0;
constexpr double kShortSleepUs = 100.0;
// A flip later than this after the last reading is not the end of a paced
// frame (nothing read the clock for it): the clock is left alone.
constexpr Uint64 kLongestFrameMs = 16;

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

struct ClockState {
  Uint64 lag = 0;          // counter units the boundaries have moved; only grows
  Uint64 lastReading = 0;  // the last millisecond KitTickMs answered, unmasked
};

ClockState& Clock() {
  static ClockState state;
  return state;
}

// Counter readings on the kit's clock.
Uint64 Counter() { return SDL_GetPerformanceCounter() - Origin() - Clock().lag; }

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
  // else: spin.
}

}  // namespace

namespace kitsdl {

void StartFrameMillisecond() {
  ClockState& c = Clock();
  const Uint64 boundary = MsToCounter(c.lastReading);
  const Uint64 now = Counter();
  if (now < boundary || now - boundary >= MsToCounter(kLongestFrameMs)) return;
  c.lag += now - boundary;  // now reads c.lastReading, at its very start
}

}  // namespace kitsdl

int KitTickMs() {
  Clock().lastReading = CounterToMs(Counter());
  return static_cast<int>(Clock().lastReading & 0x7FFFFFFF);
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
