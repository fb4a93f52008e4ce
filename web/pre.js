// Runs inside the module before the game starts: the player's files in IndexedDB, the
// assets' place, and the page's input that SDL does not pass on.
(function () {
  var storageOk = true;
  var syncing = false;
  var again = false;

  function notice(text) {
    if (Module['tilevoNotice']) Module['tilevoNotice'](text);
  }

  function storageLost(err) {
    storageOk = false;
    console.warn('[Storage] ' + err);
    notice('This browser does not keep the game\'s progress: you can play, but it will not be there next time.');
  }

  // A save is copied out whole: IDBFS writes every changed file in one transaction, and the
  // file was renamed into place before the copy starts, so a closed tab keeps the last save.
  Module['tilevoPersist'] = function () {
    if (!storageOk) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { storageLost(err); return; }
      Module['tilevoSaves'] = (Module['tilevoSaves'] || 0) + 1;
      if (again) { again = false; Module['tilevoPersist'](); }
    });
  };

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    ENV['TILEVO_ASSETS'] = '/assets';
    ENV['HOME'] = '/data';
    FS.mkdir('/data');
    var opened = false;
    try {
      opened = typeof indexedDB !== 'undefined' && indexedDB !== null;
      if (opened) FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      opened = false;
    }
    if (!opened) { storageLost('no IndexedDB'); return; }
    addRunDependency('tilevo-storage');
    // A browser may leave IndexedDB unanswered (a full disk, a stuck profile): after a few
    // seconds the game starts without it rather than never.
    var waiting = true;
    function ready(err) {
      if (!waiting) return;
      waiting = false;
      if (err) storageLost(err);
      removeRunDependency('tilevo-storage');
    }
    setTimeout(function () { ready('IndexedDB did not answer'); }, 5000);
    FS.syncfs(true, ready);
  }]);

  Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', '/data']);

  // The browser's touchcancel reaches SDL as lifted fingers; this listener runs before the
  // canvas's own, so the game cancels the drag instead of dropping the shape.
  window.addEventListener('touchcancel', function () {
    if (Module['calledRun']) Module['_tilevo_cancel_touches']();
  }, { capture: true });

  // Sound may start only from the player's gesture, and a touch becomes one when the finger
  // lifts, not when it lands, which is all SDL waits for: the audio resumes on each gesture
  // until it runs, and again after the system took it away (a call, another app's sound).
  function resumeAudio() {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!audio || audio.state === 'running' || audio.state === 'closed') return;
    audio.resume().catch(function (err) { console.warn('[Audio] not resumed: ' + err); });
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true });
  });

  // The back gesture closes the top dialog, as Escape does: one history entry stands in for it.
  history.pushState({ tilevo: true }, '');
  window.addEventListener('popstate', function () {
    if (Module['calledRun']) Module['_tilevo_back']();
    history.pushState({ tilevo: true }, '');
  });

  // A tab put away may be closed without another chance: its files go out now.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module['calledRun']) Module['tilevoPersist']();
  });
})();
