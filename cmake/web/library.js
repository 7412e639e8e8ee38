// Helpers of emscripten's JS library that SDL2 uses (sound, callbacks) but that are
// linked in only on request; emscripten's own SDL2 port asks for the same two.
mergeInto(LibraryManager.library, {
  penguin_sdl2_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  penguin_sdl2_helpers: function() {},
});
