// Linked into the game's script (emcc --js-library): the parts of emscripten's runtime that
// SDL's web port calls from its inline JavaScript, which the linker cannot see on its own.
mergeInto(LibraryManager.library, {
  pw_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  pw_web_runtime: function () {},
});
