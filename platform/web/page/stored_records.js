'use strict';
// Which records of the browser's storage may become files of the game's
// home folder. The page keeps each file and folder of the home as one
// record keyed by its path: { timestamp: Date, mode, contents: bytes } for
// a file, { timestamp: Date, mode } for a folder. A record that cannot be
// one of them is damaged: a key outside the home or with an empty, '.' or
// '..' part, a timestamp that is not a date, a mode that is neither a file
// nor a folder, a file without its bytes, or a record whose folder is not
// itself a good record. A damaged record is never written into the home;
// the others load all the same. No page here, so the tests can load it
// alone (tests/web/stored_records_test.mjs).
(function (root) {
  const kTypeMask = 0o170000;
  const kFileType = 0o100000;
  const kFolderType = 0o040000;
  // A damaged key is named cut to this many characters, control characters
  // shown as \xNN: a record may hold anything.
  const kMaxNameLength = 80;

  const isFolderMode = (mode) => (mode & kTypeMask) === kFolderType;
  const isFileMode = (mode) => (mode & kTypeMask) === kFileType;
  const isDate = (value) => value instanceof Date && Number.isFinite(value.getTime());
  const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);

  // The key as a player may read it.
  function nameOf(key) {
    let text;
    try {
      text = typeof key === 'string' ? key : JSON.stringify(key) || String(key);
    } catch (error) {
      text = Object.prototype.toString.call(key);
    }
    text = text.replace(/[\u0000-\u001f\u007f-\u009f]/g,
                        (c) => `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
    return text.length > kMaxNameLength ? `${text.slice(0, kMaxNameLength - 1)}…` : text;
  }

  // Why the key cannot name a file of the home, or ''.
  function keyFlaw(key, home) {
    if (typeof key !== 'string' || !key.startsWith(`${home}/`)) return 'it lies outside the home folder';
    const parts = key.slice(home.length + 1).split('/');
    if (parts.some((part) => part === '' || part === '.' || part === '..' || part.includes('\0'))) {
      return 'its path is not a plain path in the home folder';
    }
    return '';
  }

  // Why the record is damaged on its own, or ''.
  function recordFlaw(key, value, home) {
    const flaw = keyFlaw(key, home);
    if (flaw) return flaw;
    if (value === null || typeof value !== 'object') return 'it holds no file';
    if (!isDate(value.timestamp)) return 'its timestamp is not a date';
    if (!Number.isInteger(value.mode) || !(isFolderMode(value.mode) || isFileMode(value.mode))) {
      return 'it is neither a file nor a folder';
    }
    if (isFileMode(value.mode) && !isBytes(value.contents)) return 'the file\'s bytes are missing';
    return '';
  }

  const parentOf = (path) => path.slice(0, path.lastIndexOf('/'));
  const depthOf = (path) => path.split('/').length;

  // Sorts [key, value] pairs into the good ones, in an order that makes
  // each folder before what it holds, and the damaged ones with why:
  // { good: [{ path, value }], damaged: [{ key, name, why }] }.
  function sortRecords(records, home) {
    const damaged = [];
    const candidates = [];
    for (const [key, value] of records) {
      const why = recordFlaw(key, value, home);
      if (why) damaged.push({ key, name: nameOf(key), why });
      else candidates.push({ path: key, value });
    }
    candidates.sort((a, b) => depthOf(a.path) - depthOf(b.path) || (a.path < b.path ? -1 : 1));
    const folders = new Set([home]);
    const good = [];
    for (const record of candidates) {
      if (!folders.has(parentOf(record.path))) {
        damaged.push({ key: record.path, name: nameOf(record.path), why: 'its folder is not kept' });
        continue;
      }
      if (isFolderMode(record.value.mode)) folders.add(record.path);
      good.push(record);
    }
    return { good, damaged };
  }

  // The file's bytes as the game's file system takes them.
  function bytesOf(value) {
    const data = value.contents;
    if (data instanceof Uint8Array) return data;
    if (data instanceof ArrayBuffer) return new Uint8Array(data);
    return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  }

  root.PravonelStoredRecords = { sortRecords, bytesOf, nameOf, isFolderMode, kFileType, kFolderType };
})(typeof window !== 'undefined' ? window : globalThis);
