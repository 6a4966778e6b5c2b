'use strict';
// Makes the game playable offline: once the game has started, the page
// registers its service worker (sw.js), which keeps this build's files for
// the next visits. Only a page served over http(s) can have one; opened
// from a file, the page goes on without it.
(function () {
  // How often the page looks whether the game has started.
  const kStartPollMs = 250;

  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;

  // The worker fetches the whole build to keep it; waiting for the game's
  // first frame keeps those downloads from slowing the game's own.
  function register() {
    navigator.serviceWorker.register('sw.js')
      .catch((error) => console.warn('sw.js not registered or updated:', error.message || error));
  }

  const started = () => window.Module && Module.framesShown && Module.framesShown() > 0;
  const poll = setInterval(() => {
    if (!started()) return;
    clearInterval(poll);
    register();
  }, kStartPollMs);
})();
