'use strict';
// The player's files between visits. The game reads and writes its home
// folder (/home/web_user: the settings, the progress, the kept replays) as
// on the desktop; the page keeps that folder in the browser's storage
// (IndexedDB, through Emscripten's IDBFS). Before the game's main runs, what
// earlier visits kept is loaded; after each change the game tells of, the
// folder is copied back at once. When the browser refuses its storage, the
// game plays all the same and the page says, once, that nothing is kept.
(function () {
  const kHome = '/home/web_user';
  const kDependency = 'pravonel-stored-files';
  // IDBFS never answers some of the browser's refusals (an error event it
  // mishandles, a write over the quota): a load or a save not answered in
  // this long counts as refused.
  const kLoadLimitMs = 15000;
  const kSaveLimitMs = 30000;
  // A save lists the folder, then copies it a moment later: a file the game
  // replaced in between fails that copy. Such a save runs again, this many
  // times in a row at most before it counts as refused.
  const kRetriesAfterChange = 3;

  const note = document.getElementById('storage-note');

  let kept = false;      // the folder is in the browser's storage
  let refusedWhy = '';   // why not, once the browser refused it
  let saving = false;    // a save runs
  let due = false;       // another save is due when it ends
  let queued = false;    // a save starts after the current frame
  let saves = 0;         // saves completed this visit
  let retries = 0;
  let askedToPersist = false;
  let told = 0;          // times the page said so (once at most)

  // Said once, on the page, without stopping the game.
  function refuse(why) {
    kept = false;
    if (refusedWhy) return;
    refusedWhy = String((why && (why.message || why.name)) || why || 'refused');
    console.warn('pravonel: the browser keeps none of the game\'s files:', refusedWhy);
    note.textContent = 'The browser keeps nothing for this page: your settings, progress ' +
      'and replays last only this visit.';
    note.title = refusedWhy;
    note.hidden = false;
    told += 1;
  }

  // Merely reading window.indexedDB throws where a page may not have any.
  function hasIndexedDB() {
    try {
      return typeof window.indexedDB === 'object' && window.indexedDB !== null;
    } catch (error) {
      return false;
    }
  }

  // Runs `sync` (which answers through its callback) with a time limit;
  // `done` is called once, with the error or null.
  function limited(sync, limitMs, done) {
    let settled = false;
    const finish = (error) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      done(error || null);
    };
    const timer = setTimeout(() => finish(new Error('the browser\'s storage did not answer')), limitMs);
    try {
      sync(finish);
    } catch (error) {
      finish(error);
    }
  }

  // Before main: the folder mounted on the browser's storage and filled
  // from it. Refused, the folder stays in memory and is never copied back,
  // so what the browser may still hold from earlier visits is left alone.
  function load() {
    const FS = Module.FS;
    const IDBFS = FS.filesystems && FS.filesystems.IDBFS;
    if (!IDBFS || !hasIndexedDB()) return refuse('no IndexedDB');
    try {
      FS.mkdirTree(kHome);
      FS.mount(IDBFS, {}, kHome);
    } catch (error) {
      return refuse(error);
    }
    Module.addRunDependency(kDependency);
    limited((callback) => FS.syncfs(true, callback), kLoadLimitMs, (error) => {
      if (error) refuse(error); else kept = true;
      Module.removeRunDependency(kDependency);
    });
  }

  // Errors of Emscripten's own file system come from the folder changing
  // under a save; any other is the browser's storage refusing.
  const changedUnderSave = (error) => Module.FS.ErrnoError && error instanceof Module.FS.ErrnoError;

  function save() {
    saving = true;
    due = false;
    limited((callback) => Module.FS.syncfs(false, callback), kSaveLimitMs, (error) => {
      saving = false;
      if (error && changedUnderSave(error) && retries < kRetriesAfterChange) {
        retries += 1;
        due = true;
      } else if (error) {
        return refuse(error);
      } else {
        retries = 0;
        saves += 1;
      }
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

  // The game wrote, replaced or removed one of its files. The frame's
  // changes are saved together once it returns, never two saves at once.
  function filesChanged() {
    window.dispatchEvent(new Event('pravonel-files-changed'));
    if (!kept || queued) return;
    queued = true;
    queueMicrotask(() => {
      queued = false;
      askToPersist();
      if (saving) due = true; else save();
    });
  }

  Module.preRun = [].concat(Module.preRun || [], load);
  Module.filesChanged = filesChanged;
  // For the tests: whether the folder is kept, and whether everything
  // changed so far is saved.
  Module.storageState = () => ({
    kept, refused: refusedWhy, told, saves, settled: !saving && !due && !queued,
  });
})();
