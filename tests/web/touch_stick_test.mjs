// The touch stick's directions (platform/web/page/touch_stick.js), in Node
// alone: the eight the keys give, nothing in the dead zone, and a
// direction kept a little past its edge.
//
//   node --test tests/web/touch_stick_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import '../../platform/web/page/touch_stick.js';

const { sectorOf, keysOf, kDeadZone } = globalThis.PravonelTouchStick;
const kRadius = 100;

// The keys held for a push of `length` at `degrees` (clockwise from the
// right, y downwards as on the screen), from `current`.
function keysAt(degrees, length = kRadius, current = -1) {
  const radians = (degrees * Math.PI) / 180;
  return keysOf(sectorOf(length * Math.cos(radians), length * Math.sin(radians), kRadius, current));
}

test('each of the eight directions holds its arrows, two for a diagonal', () => {
  assert.deepEqual(keysAt(0), ['right']);
  assert.deepEqual(keysAt(45), ['right', 'down']);
  assert.deepEqual(keysAt(90), ['down']);
  assert.deepEqual(keysAt(135), ['left', 'down']);
  assert.deepEqual(keysAt(180), ['left']);
  assert.deepEqual(keysAt(-135), ['left', 'up']);
  assert.deepEqual(keysAt(-90), ['up']);
  assert.deepEqual(keysAt(-45), ['right', 'up']);
});

test('a direction covers the 45 degrees about it, at any length past the dead zone', () => {
  assert.deepEqual(keysAt(-20, kRadius * 3), ['right']);
  assert.deepEqual(keysAt(25, kRadius / 2), ['right', 'down']);
  assert.deepEqual(keysAt(-170), ['left']);
  assert.deepEqual(keysAt(170), ['left']);
});

test('the dead zone holds nothing', () => {
  assert.deepEqual(keysAt(0, 0), []);
  assert.deepEqual(keysAt(90, kRadius * kDeadZone * 0.9), []);
  assert.deepEqual(keysAt(90, kRadius * kDeadZone * 1.1), ['down']);
  // Back in the dead zone lets go, whatever was held.
  assert.equal(sectorOf(1, 1, kRadius, 2), -1);
});

test('a held direction is kept a little past its edge, not far', () => {
  const right = sectorOf(kRadius, 0, kRadius, -1);
  assert.deepEqual(keysAt(27, kRadius), ['right', 'down']);         // fresh: the diagonal
  assert.deepEqual(keysAt(27, kRadius, right), ['right']);          // held: still right
  assert.deepEqual(keysAt(40, kRadius, right), ['right', 'down']);  // far past: the diagonal
  // Across the wrap between left and up-left alike.
  const left = sectorOf(-kRadius, 0, kRadius, -1);
  assert.deepEqual(keysAt(-153, kRadius, left), ['left']);
  assert.deepEqual(keysAt(-153, kRadius), ['left', 'up']);
});
