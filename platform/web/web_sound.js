// What SDL's browser audio asks of Emscripten's own library: the helper
// that resumes the page's audio once the player first clicks, presses a
// key or touches (browsers keep a page silent until then), and the call
// through which the page's audio asks the mixer for each buffer. Linking
// this function brings them in; web_host.cpp refers to it.
mergeInto(LibraryManager.library, {
  pravonel_sound_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pravonel_sound_helpers: function () {},
});
