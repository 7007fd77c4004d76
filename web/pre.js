// Runs inside the game's module before main: where the saves live and how they reach
// the browser's storage.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data', '--res-dir', '/res'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The saves folder is the browser's storage, read in before the game looks at it.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('mw-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('mergewall: saved games could not be read from browser storage: ' + err);
    removeRunDependency('mw-saves');
  });
});

// Called after every crash-safe write and when the page is hidden. Writes that come
// while a sync runs are taken by one more sync after it, never lost or run twice at once.
// Module.mwSyncs counts the finished syncs, for tests that wait for a save to land.
(function () {
  var busy = false, again = false;
  Module['mwSyncs'] = 0;
  Module['mwPersist'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      Module['mwSyncs']++;
      if (err) console.warn('mergewall: the save could not be written to browser storage: ' + err);
      if (again) { again = false; Module['mwPersist'](); }
    });
  };
})();
