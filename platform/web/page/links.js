'use strict';
// Replay links: a page opened with an address ending #r1.<data> (or given
// one later in the same tab) plays that replay as soon as the title shows;
// at its end the page offers the game (for a practice, that form, which the
// game then opens and starts as if the player had chosen it), and to keep
// the replay, which is otherwise not kept. A link that cannot be played is named in a message.
// The game reads the link (app/replay/replay_link.h): this page only hands
// it over.
(function () {
  const kLink = /^#r\d+\./;
  // How often the page looks whether the replay has ended.
  const kWatchPollMs = 250;

  const offer = document.getElementById('link-offer');
  const offerText = document.getElementById('link-offer-text');
  const playButton = document.getElementById('link-play');
  const practiseButton = document.getElementById('link-practise');
  const keepButton = document.getElementById('link-keep');
  const canvas = document.getElementById('canvas');

  const gameReady = () => window.Module && Module.framesShown && Module.framesShown() > 0;
  const say = (caption, text) => Module.showMessage(caption, text);

  let pending = null;   // a link waiting for the title
  let playing = null;   // the link whose replay plays
  let lastEnded = null; // the link whose replay ended last

  function closeOffer() {
    offer.hidden = true;
    canvas.focus();
  }

  function showOffer(link) {
    const parting = Module.ccall('pravonel_link_parting', 'string', [], []);
    const form = Module.ccall('pravonel_link_practice', 'string', ['string'], [link]);
    const what = form ? `a practice of form ${form}` : 'a game';
    offerText.textContent = parting
      ? `The replay of ${what} stopped: ${parting}. This page may be of another version than the one that made the link.`
      : `That was the replay of ${what}, as it was played. Your turn: ` +
        (form ? `practise form ${form}, or play the whole game.` : 'play the game.');
    practiseButton.hidden = !form;
    practiseButton.textContent = `Practise ${form}`;
    practiseButton.dataset.form = form;
    playButton.textContent = form ? 'Play the game' : 'Play';
    keepButton.disabled = false;
    keepButton.textContent = 'Keep this replay';
    lastEnded = link;
    offer.hidden = false;
    (form ? practiseButton : playButton).focus();
  }

  function waitForEnd() {
    if (Module._pravonel_watching_link()) {
      setTimeout(waitForEnd, kWatchPollMs);
      return;
    }
    const link = playing;
    playing = null;
    // Taken over (PLAY FROM HERE), the game is the player's: nothing to offer.
    if (!Module._pravonel_link_taken_over()) showOffer(link);
  }

  function play(link) {
    const problem = Module.ccall('pravonel_watch', 'string', ['string'], [link]);
    if (problem) {
      say('This link cannot be played', problem);
      return;
    }
    offer.hidden = true;
    playing = link;
    setTimeout(waitForEnd, kWatchPollMs);
  }

  // Once the title shows: the game is ready to watch.
  function playWhenReady() {
    if (!pending) return;
    if (!gameReady()) {
      requestAnimationFrame(playWhenReady);
      return;
    }
    const link = pending;
    pending = null;
    play(link);
  }

  function takeAddress() {
    if (!kLink.test(location.hash)) return;
    pending = location.hash.slice(1);
    requestAnimationFrame(playWhenReady);
  }

  // The game presses START GAME, or PRACTICE and the form, itself, as the
  // player's own clicks.
  function takeUp(form) {
    const problem = Module.ccall('pravonel_practise', 'string', ['string'], [form]);
    closeOffer();
    if (problem) say(form ? 'The form cannot be practised now' : 'The game cannot start now', problem);
  }
  playButton.addEventListener('click', () => takeUp(''));
  practiseButton.addEventListener('click', () => takeUp(practiseButton.dataset.form));
  keepButton.addEventListener('click', () => {
    const problem = Module.ccall('pravonel_keep_link', 'string', ['string'], [lastEnded]);
    if (problem) {
      say('The replay cannot be kept', problem);
      return;
    }
    keepButton.disabled = true;
    keepButton.textContent = 'Kept: see Replays';
  });
  // The offer keeps its keys from the game, and Escape closes it.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    offer.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && event.key === 'Escape') {
        event.preventDefault();
        closeOffer();
      }
    });
  }

  window.addEventListener('hashchange', takeAddress);
  takeAddress();
  // For the tests: the link playing and the one whose offer shows.
  window.pravonelLinks = () => ({ pending, playing, offered: offer.hidden ? null : lastEnded });
})();
