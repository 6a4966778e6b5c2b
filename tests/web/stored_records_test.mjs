// Which records of the browser's storage become the game's files
// (platform/web/page/stored_records.js), in Node alone: good files and
// folders load, each folder before what it holds; every kind of damaged
// record is named with why, and only it is left out.
//
//   node --test tests/web/stored_records_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';
import '../../platform/web/page/stored_records.js';

const { sortRecords, bytesOf, nameOf, kFileType, kFolderType } = globalThis.PravonelStoredRecords;
const kHome = '/home/web_user';
const when = new Date('2026-12-16T10:30:05Z');
const folder = () => ({ timestamp: when, mode: kFolderType | 0o777 });
const file = (text = 'x') => ({ timestamp: when, mode: kFileType | 0o666, contents: new TextEncoder().encode(text) });

// A kept home as the page saves it.
const kGood = [
  [`${kHome}/.config`, folder()],
  [`${kHome}/.config/pravonel`, folder()],
  [`${kHome}/.config/pravonel/settings.ini`, file('mute = true\n')],
  [`${kHome}/.local`, folder()],
  [`${kHome}/.local/share`, folder()],
  [`${kHome}/.local/share/pravonel`, folder()],
  [`${kHome}/.local/share/pravonel/progress.txt`, file('games_played = 2\n')],
];

test('a kept home loads whole, each folder before what it holds', () => {
  const shuffled = [...kGood].reverse();
  const { good, damaged } = sortRecords(shuffled, kHome);
  assert.deepEqual(damaged, []);
  assert.equal(good.length, kGood.length);
  const made = new Set([kHome]);
  for (const { path } of good) {
    assert.ok(made.has(path.slice(0, path.lastIndexOf('/'))), `${path} comes after its folder`);
    made.add(path);
  }
});

// One damaged record beside the good ones: [what, key, value, why].
const kDamaged = [
  ['a file without its folders', `${kHome}/.local/share/pravonel/replays/a.dem`, file(), 'its folder is not kept'],
  ['a folder without its folder', `${kHome}/.cache/pravonel`, folder(), 'its folder is not kept'],
  ['a file under a file', `${kHome}/.config/pravonel/settings.ini/x`, file(), 'its folder is not kept'],
  ['a record outside the home', '/etc/passwd', file(), 'it lies outside the home folder'],
  ['the home\'s neighbour', `${kHome}2/x`, file(), 'it lies outside the home folder'],
  ['a key that is no path', 42, file(), 'it lies outside the home folder'],
  ['a path that climbs out', `${kHome}/.config/../../../etc/x`, file(), 'its path is not a plain path in the home folder'],
  ['an empty part', `${kHome}/.config//x`, file(), 'its path is not a plain path in the home folder'],
  ['a timestamp that is text', `${kHome}/.config/a`, { ...file(), timestamp: 'yesterday' }, 'its timestamp is not a date'],
  ['a timestamp that is no date', `${kHome}/.config/b`, { ...file(), timestamp: new Date('no date') }, 'its timestamp is not a date'],
  ['a timestamp that is a number', `${kHome}/.config/c`, { ...file(), timestamp: 1 }, 'its timestamp is not a date'],
  ['a link\'s mode', `${kHome}/.config/d`, { ...file(), mode: 0o120777 }, 'it is neither a file nor a folder'],
  ['a mode that is text', `${kHome}/.config/e`, { ...file(), mode: '33206' }, 'it is neither a file nor a folder'],
  ['a file without bytes', `${kHome}/.config/f`, { timestamp: when, mode: kFileType | 0o666 }, 'the file\'s bytes are missing'],
  ['a file whose bytes are text', `${kHome}/.config/g`, { ...file(), contents: 'text' }, 'the file\'s bytes are missing'],
  ['no record at all', `${kHome}/.config/h`, null, 'it holds no file'],
  ['a text for a record', `${kHome}/.config/i`, 'settings', 'it holds no file'],
];

for (const [what, key, value, why] of kDamaged) {
  test(`${what} is damaged, and the rest load`, () => {
    const { good, damaged } = sortRecords([...kGood, [key, value]], kHome);
    assert.equal(damaged.length, 1);
    assert.equal(damaged[0].key, key);
    assert.equal(damaged[0].why, why);
    assert.deepEqual(good.map((record) => record.path).sort(), kGood.map(([path]) => path).sort());
  });
}

test('what a damaged folder holds is damaged with it', () => {
  const records = kGood.map(([key, value]) => [key, key === `${kHome}/.local/share` ? { ...value, timestamp: 'x' } : value]);
  const { good, damaged } = sortRecords(records, kHome);
  assert.deepEqual(damaged.map((record) => record.key).sort(),
                   [`${kHome}/.local/share`, `${kHome}/.local/share/pravonel`,
                    `${kHome}/.local/share/pravonel/progress.txt`]);
  assert.equal(good.length, 4);
});

test('a damaged key is named without its control characters, and cut', () => {
  assert.equal(nameOf('/a\u001b]0;x\u0007b'), '/a\\x1b]0;x\\x07b');
  assert.equal(nameOf('x'.repeat(500)).length, 80);
  assert.equal(nameOf(42), '42');
  assert.equal(nameOf(['a', 1]), '["a",1]');
});

test('a file\'s bytes from any view of them', () => {
  const bytes = new Uint8Array([1, 2, 3, 4]);
  assert.deepEqual([...bytesOf({ contents: bytes })], [1, 2, 3, 4]);
  assert.deepEqual([...bytesOf({ contents: bytes.buffer })], [1, 2, 3, 4]);
  assert.deepEqual([...bytesOf({ contents: new DataView(bytes.buffer, 1, 2) })], [2, 3]);
});
