// Runs inside the game's module before main: where the saves live and how they reach
// the browser's storage.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data', '--res-dir', '/res'];
Module['preRun'] = Module['preRun'] || [];
// How long the start waits for the browser's storage to answer.
var MW_STORAGE_WAIT_MS = 5000;

// One IndexedDB sync; an exception inside emscripten's callbacks counts as a failure,
// and the callback runs once whatever happens.
function mwSync(populate, done) {
  var called = false;
  var once = function (err) {
    if (called) return;
    called = true;
    done(err);
  };
  try {
    FS.syncfs(populate, function (err) { once(err); });
  } catch (e) {
    once(e || new Error('sync failed'));
  }
}

// A connection the browser closed (storage cleared, the database deleted) stays in the
// file system's cache and fails every later sync: dropped, the next sync opens afresh.
function mwDropConnection() {
  var db = IDBFS.dbs['/data'];
  delete IDBFS.dbs['/data'];
  try { if (db) db.close(); } catch (e) { /* already closed */ }
}

Module['preRun'].push(function () {
  // The saves folder is the browser's storage, read in before the game looks at it. A
  // read that failed leaves an empty folder: writing it back would delete the stored
  // game, so the run plays on in memory and saves nothing (main is told below).
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('mw-saves');
  var settled = false, timer = 0;
  function settle(err) {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    if (err) {
      Module['mwStorageUnread'] = String(err && err.message || err);
      mwDropConnection();
      console.warn('mergewall: saved games could not be read from browser storage (' + Module['mwStorageUnread'] +
        '); this visit saves nothing, so the stored game stays as it is');
    }
    removeRunDependency('mw-saves');
  }
  // A storage that never answers (an open whose request never fires) would hold the
  // start for good: after a few seconds the game goes on in memory, as after a failed
  // read. An answer that comes later changes nothing: this visit saves nothing.
  timer = setTimeout(function () {
    settle(new Error('browser storage did not answer in ' + MW_STORAGE_WAIT_MS / 1000 + ' s'));
  }, MW_STORAGE_WAIT_MS);
  mwSync(true, settle);
});

// The game asks for a copy after every write, numbering its writes: Module.mwPersist(N)
// wants a copy holding writes up to N, and the page hands that N back with the copy's
// outcome, so the game knows which saves it covered. Called without a number (the page
// being hidden), it copies what the last call asked for. Writes that come while a sync
// runs are taken by one more sync after it, never lost or run twice at once. A failed
// sync is tried once more on a fresh connection; what still fails is reported to the
// game, which tells the player while saving fails. Module.mwSyncs counts the finished
// syncs, for tests that wait for a save to land.
// A numbered call comes from a save inside the game's frame: the copy starts in a task of
// its own just after that frame (a sync first walks the whole saves folder, a third of a
// landing's save in the browser), and the saves of one frame share one copy. The page
// being hidden starts it at once: a hidden page may never run again.
(function () {
  var busy = false, again = false, failing = false, wanted = 0, soon = false;
  Module['mwSyncs'] = 0;
  function report(err, covers) {
    var ok = !err;
    if (Module['_mw_web_storage_copied']) {
      var text = ok ? '' : 'browser storage: ' + String(err && err.message || err);
      var bytes = lengthBytesUTF8(text) + 1, at = _malloc(bytes);
      stringToUTF8(text, at, bytes);
      Module['_mw_web_storage_copied'](covers, ok ? 1 : 0, at);
      _free(at);
    }
    // Said once while saving keeps failing, and once more when it works again.
    if (!ok && !failing) console.warn('mergewall: the save could not be written to browser storage: ' + (err && err.message || err));
    if (ok && failing) console.warn('mergewall: saves reach browser storage again');
    failing = !ok;
  }
  function finish(err, covers) {
    busy = false;
    Module['mwSyncs']++;
    report(err, covers);
    if (again) { again = false; Module['mwPersist'](); }
  }
  Module['mwPersist'] = function (upTo) {
    if (Module['mwStorageUnread']) return;
    if (upTo > wanted) wanted = upTo;
    if (upTo !== undefined) {
      if (!soon) { soon = true; setTimeout(start, 0); }
      return;
    }
    start();
  };
  function start() {
    soon = false;
    if (busy) { again = true; return; }
    busy = true;
    var covers = wanted;
    mwSync(false, function (err) {
      if (!err) return finish(null, covers);
      mwDropConnection();
      mwSync(false, function (err) { finish(err, covers); });
    });
  }
})();
