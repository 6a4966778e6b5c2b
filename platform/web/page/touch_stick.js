'use strict';
// The touch stick's direction: a thumb's offset from where it landed turned
// into the arrow keys it holds, the eight directions the keys give. No page
// here, so the tests can load it alone (tests/web/touch_stick_test.mjs).
(function (root) {
  // The first quarter of the stick's travel moves nothing, as on a pad: a
  // thumb resting on the stick does not creep.
  const kDeadZone = 0.25;
  // A direction is kept this many degrees past its sector's edge, so a thumb
  // near the line between two directions does not flicker between them.
  const kHoldDegrees = 8;
  const kSectorDegrees = 45;

  // Sector k is centred on k * 45 degrees, measured clockwise from the right
  // as the screen's y grows downwards; two arrows make a diagonal.
  const kSectorKeys = [
    ['right'], ['right', 'down'], ['down'], ['left', 'down'],
    ['left'], ['left', 'up'], ['up'], ['right', 'up'],
  ];

  // The sector the offset (dx, dy) points into, or -1 inside the dead zone;
  // `radius` is the stick's full travel and `current` the sector held now.
  function sectorOf(dx, dy, radius, current) {
    if (Math.hypot(dx, dy) < kDeadZone * radius) return -1;
    const degrees = (Math.atan2(dy, dx) * 180) / Math.PI;
    if (current >= 0) {
      const off = Math.abs(((degrees - current * kSectorDegrees + 540) % 360) - 180);
      if (off <= kSectorDegrees / 2 + kHoldDegrees) return current;
    }
    return ((Math.round(degrees / kSectorDegrees) % 8) + 8) % 8;
  }

  // The arrows held for a sector (none for -1).
  const keysOf = (sector) => (sector < 0 ? [] : kSectorKeys[sector]);

  root.PravonelTouchStick = { sectorOf, keysOf, kDeadZone };
})(typeof window !== 'undefined' ? window : globalThis);
