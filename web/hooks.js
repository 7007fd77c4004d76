// Runs inside the game's module: what the page and its tests reach of the running game.
// BrowserLoop calls Module.mwHook with its own address once the loop starts.
Module['mwHook'] = function (loop) {
  function call(text) { return JSON.parse(UTF8ToString(text)); }
  Module['mwState'] = function () { return call(Module['_mw_web_state'](loop)); };
  Module['mwFrameCost'] = function () { return call(Module['_mw_web_frame_cost'](loop)); };
  Module['mwWidgetBox'] = function (path) {
    var bytes = lengthBytesUTF8(path) + 1, at = _malloc(bytes);
    stringToUTF8(path, at, bytes);
    var box = call(Module['_mw_web_widget_box'](loop, at));
    _free(at);
    return box;
  };
  // The bytes of the sound clip the page makes for `name` (a Uint8Array; empty if none).
  Module['mwClipWav'] = function (name) {
    var bytes = lengthBytesUTF8(name) + 1, at = _malloc(bytes);
    stringToUTF8(name, at, bytes);
    var wav = Module['_mw_web_clip_wav'](at);
    _free(at);
    if (!wav) return new Uint8Array(0);
    var copy = HEAPU8.slice(wav, wav + Module['mwClipBytes']);
    _free(wav);
    return copy;
  };

  // The page measures what the notch and the home indicator cover (CSS pixels); the
  // game lays out clear of it from the next frame on.
  var last = '';
  function pushInsets() {
    var i = window.mwSafeInsets ? window.mwSafeInsets() : [0, 0, 0, 0];
    if (i.join() === last) return;
    last = i.join();
    Module['_mw_web_insets'](loop, i[0], i[1], i[2], i[3]);
  }
  pushInsets();
  window.addEventListener('resize', pushInsets);
  window.addEventListener('orientationchange', pushInsets);
  // Insets can change without a resize (a browser bar shown or hidden).
  setInterval(pushInsets, 250);

  // The back gesture or button opens the settings as Escape does. The history entry that
  // catches it is added at a touch (browsers skip entries added without one), so a second
  // back with no touch between leaves the page.
  var armed = false;
  function arm() {
    if (armed) return;
    armed = true;
    history.pushState({ mergewall: 'play' }, '');
  }
  window.addEventListener('popstate', function () {
    armed = false;
    Module['_mw_web_back'](loop);
  });
  // A touch the browser cancels (a system gesture, a call) is no release: SDL would
  // report it as one and fire the aim, so the fingers are taken away first.
  window.addEventListener('touchcancel', function () { Module['_mw_web_cancel_touches'](loop); }, true);
  // Sound stops while the page is away (a phone suspends its audio); it comes back with
  // the page, or at the next touch where the browser wants a gesture first.
  function resume() {
    var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(function () {});
  }
  ['touchstart', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, function () { arm(); resume(); }, true);
  });
  document.addEventListener('visibilitychange', resume);
  window.addEventListener('pageshow', resume);
};
