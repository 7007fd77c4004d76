// JS helpers the game's browser build links. SDL, built outside emscripten's own ports,
// calls these from its audio code without declaring them: this pulls them in.
mergeInto(LibraryManager.library, {
  mw_web_audio_hooks__deps: ['$autoResumeAudioContext', '$dynCall'],
  mw_web_audio_hooks: function () {},
});
