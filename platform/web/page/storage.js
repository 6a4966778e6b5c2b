'use strict';
// The player's files between visits. The game reads and writes its home
// folder (/home/web_user: the settings, the progress, the kept replays) in
// the page's memory, as on the desktop; the page keeps that folder in the
// browser's storage (IndexedDB), one record a file or folder
// (stored_records.js). What earlier visits kept is read as soon as the page
// loads, beside the game's own downloads, and written into the folder
// before the game's main runs; after each change the game tells of, what
// changed is saved at once. Damaged records are set aside and named once;
// the rest load. When the browser refuses its storage, or it has not
// answered by the time the game could start, the game plays all the same
// and the page says, once, that nothing is kept: an answer that comes
// later is never written over the player's files, nor are they saved over
// it (unless it holds nothing, as a fresh profile's: then the folder is
// kept from that moment).
(function () {
  const kHome = '/home/web_user';
  // The database is named after the folder it keeps: one store of the
  // folder's records, one of the damaged records set aside.
  const kDatabase = kHome;
  const kVersion = 22;
  const kFiles = 'FILE_DATA';
  const kAside = 'SET_ASIDE';
  const kDependency = 'pravonel-stored-files';
  // A storage that has not opened this long after it was asked (or by the
  // time the game is ready, if later) is taken never to answer, as in some
  // private modes: the game starts without it, and the title shows within
  // two seconds of the page. Creating the database in a fresh profile
  // takes a few hundred milliseconds.
  const kOpenLimitMs = 1000;
  // Once open, a storage that does not answer a reading or a save in this
  // long has failed in a way the browser does not report (an error event
  // it mishandles, a write over the quota).
  const kReadLimitMs = 15000;
  const kSaveLimitMs = 30000;
  // The notice names this many damaged records; the console names them all.
  const kMostNamed = 3;

  const kRefused = 'The browser keeps nothing for this page: your settings, progress ' +
    'and replays last only this visit.';
  const kNoAnswer = 'The browser\'s storage does not answer: your settings, progress and ' +
    'replays last only this visit, and what it kept before is left as it is. Reload the ' +
    'page to try again.';

  const records = window.PravonelStoredRecords;
  const note = document.getElementById('storage-note');

  let db = null;
  let askedAt = 0;        // when the database was asked to open (the page's clock)
  let opened = false;     // the database answered its opening
  let waited = 0;         // how long the game waited for the reading (ms)
  let reading = true;     // what earlier visits kept is being read
  let load = null;        // once read: { error } or { pairs: [[key, value]] }
  let gameWaits = null;   // called when the reading answers, while the game waits for it
  let late = false;       // the game started without the reading: its answer is dropped
  let kept = false;       // the folder is in the browser's storage
  let refusedWhy = '';    // why not, once the browser refused it
  // What the storage holds of the folder, as last read or saved: path ->
  // { mtime, size, mode }. A save writes what differs and removes what the
  // folder no longer has.
  const stored = new Map();
  let saving = false;     // a save runs
  let due = false;        // another save is due when it ends
  let queued = false;     // a save starts after the current frame
  let saves = 0;          // saves completed this visit
  let setAside = 0;       // damaged records set aside this visit
  let askedToPersist = false;
  const notes = [];       // what the page said (each once)

  // Said on the page, quietly over the game, without stopping it.
  function tell(text, detail) {
    notes.push(text);
    note.textContent = notes.join(' ');
    note.title = detail || '';
    note.hidden = false;
  }

  // A note that has stopped being true goes.
  function untell(text) {
    const at = notes.indexOf(text);
    if (at >= 0) notes.splice(at, 1);
    note.textContent = notes.join(' ');
    note.hidden = notes.length === 0;
  }

  const reasonOf = (why) => String((why && (why.message || why.name)) || why || 'refused');

  function refuse(why, text = kRefused) {
    kept = false;
    if (refusedWhy) return;
    refusedWhy = reasonOf(why);
    console.warn('pravonel: the browser keeps none of the game\'s files:', refusedWhy);
    tell(text, refusedWhy);
  }

  // Merely reading window.indexedDB throws where a page may not have any.
  function hasIndexedDB() {
    try {
      return typeof window.indexedDB === 'object' && window.indexedDB !== null;
    } catch (error) {
      return false;
    }
  }

  // Runs `work` (which answers through its callback) with a time limit;
  // `done` is called once, with the error or null.
  function limited(work, limitMs, done) {
    let settled = false;
    const finish = (error) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      done(error || null);
    };
    const timer = setTimeout(() => finish(new Error('the browser\'s storage did not answer')), limitMs);
    try {
      work(finish);
    } catch (error) {
      finish(error);
    }
  }

  // ---- Reading what earlier visits kept ----------------------------------

  function answer(error, pairs) {
    if (!reading) return;
    reading = false;
    if (late) {
      if (!error && pairs.length === 0) return adoptLate();
      // The game runs on without it: nothing is written over what the
      // player has done since, and nothing is saved over what was kept.
      if (db) db.close();
      db = null;
      return;
    }
    load = error ? { error } : { pairs };
    if (gameWaits) gameWaits();
  }

  // A storage that answers late holding nothing (a fresh profile, whose
  // database took long to make) has nothing to write over the player's
  // files nor to lose: it keeps the folder from now on, as if it had
  // answered in time.
  function adoptLate() {
    late = false;
    refusedWhy = '';
    kept = true;
    untell(kNoAnswer);
    console.warn('pravonel: the browser\'s storage answered late, empty: the game\'s files are kept from now on');
    saveSoon();
  }

  function makeStores(database) {
    if (!database.objectStoreNames.contains(kFiles)) database.createObjectStore(kFiles);
    if (!database.objectStoreNames.contains(kAside)) database.createObjectStore(kAside, { autoIncrement: true });
  }

  function readAll() {
    const pairs = [];
    const transaction = db.transaction(kFiles, 'readonly');
    transaction.objectStore(kFiles).openCursor().onsuccess = (event) => {
      const cursor = event.target.result;
      if (!cursor) return;
      pairs.push([cursor.key, cursor.value]);
      cursor.continue();
    };
    transaction.oncomplete = () => answer(null, pairs);
    transaction.onabort = () => answer(transaction.error || new Error('the reading was cut short'));
  }

  // Started as the page loads: the storage is read while the game's own
  // files download.
  function startReading() {
    if (!hasIndexedDB()) return answer(new Error('no IndexedDB'));
    askedAt = performance.now();
    try {
      const request = window.indexedDB.open(kDatabase, kVersion);
      request.onupgradeneeded = () => makeStores(request.result);
      request.onsuccess = () => {
        opened = true;
        db = request.result;
        // Another tab upgrading the database: this one lets go of it.
        db.onversionchange = () => db.close();
        try {
          readAll();
        } catch (error) {
          answer(error);
        }
      };
      request.onerror = (event) => {
        event.preventDefault();
        answer(request.error || new Error('the storage could not be opened'));
      };
    } catch (error) {
      answer(error);
    }
  }

  // ---- The folder written from the records -------------------------------

  function entryOf(stat) {
    const FS = Module.FS;
    return { mtime: stat.mtime.getTime(), size: FS.isDir(stat.mode) ? 0 : stat.size, mode: stat.mode };
  }

  function writeRecord({ path, value }) {
    const FS = Module.FS;
    if (records.isFolderMode(value.mode)) {
      FS.mkdir(path, value.mode);
    } else {
      FS.writeFile(path, records.bytesOf(value));
    }
    FS.chmod(path, value.mode);
    const time = value.timestamp.getTime();
    FS.utime(path, time, time);
    stored.set(path, entryOf(FS.stat(path)));
  }

  // Damaged records go to a store of their own, where nothing reads them
  // again: named on this visit, and kept, as a damaged progress file is set
  // aside on the desktop.
  function putAside(damaged) {
    for (const record of damaged) {
      console.warn(`pravonel: a damaged record of the browser's storage is set aside: ${record.name}: ${record.why}`);
    }
    setAside = damaged.length;
    const named = damaged.slice(0, kMostNamed).map((record) => `${record.name} (${record.why})`);
    const more = damaged.length > kMostNamed ? ` and ${damaged.length - kMostNamed} more` : '';
    const count = damaged.length === 1 ? 'a damaged record' : `${damaged.length} damaged records`;
    tell(`The browser's storage held ${count}, now set aside: ${named.join('; ')}${more}. ` +
         'Everything else is loaded and kept.', damaged.map((record) => record.name).join('\n'));
    try {
      const transaction = db.transaction([kFiles, kAside], 'readwrite');
      const files = transaction.objectStore(kFiles);
      const aside = transaction.objectStore(kAside);
      const when = new Date();
      for (const { key, value, why } of damaged) {
        aside.add({ key, value, why, when });
        files.delete(key);
      }
      transaction.onabort = () => console.warn('pravonel: the damaged records stay where they are:',
                                               reasonOf(transaction.error));
    } catch (error) {
      console.warn('pravonel: the damaged records stay where they are:', reasonOf(error));
    }
  }

  // The folder as earlier visits kept it, then the game starts.
  function begin() {
    if (load.error) return refuse(load.error);
    const { good, damaged } = records.sortRecords(load.pairs, kHome);
    for (const record of good) {
      try {
        writeRecord(record);
      } catch (error) {
        // Its folder could not be made, or the name is one the file
        // system refuses.
        damaged.push({ key: record.path, value: record.value, name: records.nameOf(record.path),
                       why: `it cannot be written (${reasonOf(error)})` });
      }
    }
    kept = true;
    if (damaged.length) putAside(damaged);
  }

  // Before main: the game waits for the reading, as long as the storage
  // may take (kOpenLimitMs, kReadLimitMs).
  function loadBeforeMain() {
    if (!reading) return begin();
    Module.addRunDependency(kDependency);
    const waitFrom = performance.now();
    let timer = 0;
    const start = () => {
      clearTimeout(timer);
      gameWaits = null;
      waited = performance.now() - waitFrom;
      Module.removeRunDependency(kDependency);
    };
    gameWaits = () => {
      begin();
      start();
    };
    const giveUp = () => {
      late = true;
      refuse(new Error('the browser\'s storage did not answer'), kNoAnswer);
      start();
    };
    timer = setTimeout(() => {
      if (opened) timer = setTimeout(giveUp, kReadLimitMs); else giveUp();
    }, Math.max(0, askedAt + kOpenLimitMs - performance.now()));
  }

  // ---- Saving ------------------------------------------------------------

  // The folder now, as { path: entry }, folders and files (the game makes
  // nothing else there).
  function localEntries() {
    const FS = Module.FS;
    const entries = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = `${dir}/${name}`;
        const stat = FS.lstat(path);
        if (FS.isDir(stat.mode)) {
          entries.set(path, entryOf(stat));
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          entries.set(path, entryOf(stat));
        }
      }
    };
    walk(kHome);
    return entries;
  }

  const sameEntry = (a, b) => a && a.mtime === b.mtime && a.size === b.size && a.mode === b.mode;

  // What differs from the storage, read now: the bytes are the folder's at
  // this moment, whatever the game does while the save runs.
  function changes() {
    const FS = Module.FS;
    const local = localEntries();
    const puts = [];
    for (const [path, entry] of local) {
      if (sameEntry(stored.get(path), entry)) continue;
      const value = { timestamp: new Date(entry.mtime), mode: entry.mode };
      if (!FS.isDir(entry.mode)) value.contents = FS.readFile(path);
      puts.push({ path, value, entry });
    }
    const removals = [...stored.keys()].filter((path) => !local.has(path));
    return { puts, removals };
  }

  // One transaction: a tab closed during it keeps the previous save whole.
  function write(batch, done) {
    const transaction = db.transaction(kFiles, 'readwrite');
    const files = transaction.objectStore(kFiles);
    for (const { path, value } of batch.puts) files.put(value, path);
    for (const path of batch.removals) files.delete(path);
    transaction.oncomplete = () => done(null);
    transaction.onabort = () => done(transaction.error || new Error('the save was cut short'));
  }

  function save() {
    saving = true;
    due = false;
    let batch;
    try {
      batch = changes();
    } catch (error) {
      saving = false;
      return refuse(error);
    }
    if (!batch.puts.length && !batch.removals.length) {
      saving = false;
      return;
    }
    limited((callback) => write(batch, callback), kSaveLimitMs, (error) => {
      saving = false;
      if (error) return refuse(error);
      for (const { path, entry } of batch.puts) stored.set(path, entry);
      for (const path of batch.removals) stored.delete(path);
      saves += 1;
      if (due && kept) save();
    });
  }

  // Browsers may clear a site's storage when space runs short, unless the
  // player lets it persist: asked once, when there is first something to keep.
  function askToPersist() {
    if (askedToPersist) return;
    askedToPersist = true;
    const storage = navigator.storage;
    if (!storage || !storage.persist) return;
    storage.persisted()
      .then((persisted) => persisted || storage.persist())
      .catch((error) => console.warn('pravonel: persistent storage not granted:', error));
  }

  // The frame's changes are saved together once it returns, never two
  // saves at once.
  function saveSoon() {
    if (!kept || queued) return;
    queued = true;
    queueMicrotask(() => {
      queued = false;
      if (!kept) return;
      askToPersist();
      if (saving) due = true; else save();
    });
  }

  // The game wrote, replaced or removed one of its files.
  function filesChanged() {
    window.dispatchEvent(new Event('pravonel-files-changed'));
    saveSoon();
  }

  startReading();
  Module.preRun = [].concat(Module.preRun || [], loadBeforeMain);
  Module.filesChanged = filesChanged;
  // For the tests: whether the folder is kept, what the page said, and
  // whether everything changed so far is saved.
  Module.storageState = () => ({
    kept, refused: refusedWhy, told: notes.length, saves, setAside, late, waited,
    settled: !saving && !due && !queued,
  });
})();
