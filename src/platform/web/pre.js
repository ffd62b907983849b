// Runs before main(): the page gets its debug queries, and a hidden page suspends the sound.
// The save folder is saves.js's.

// Debug queries; null while a frame waits for IndexedDB (the game is mid-frame then).
function splatfallQuery(call) {
  if (typeof Asyncify !== 'undefined' && Asyncify.currData) return null;
  return JSON.parse(UTF8ToString(call()));
}
Module['splatfallState'] = function() {
  return splatfallQuery(function() { return Module['_splatfall_state'](); });
};
Module['splatfallObject'] = function(name) {
  return splatfallQuery(function() { return ccall('splatfall_object', 'number', ['string'], [name]); });
};
Module['splatfallPageHidden'] = function(hidden) {
  var audio = Module['SDL2'] && Module['SDL2'].audioContext;
  if (audio) {
    if (hidden && audio.state === 'running') audio.suspend();
    if (!hidden && audio.state === 'suspended' && Module['splatfallAudioUnlocked']) audio.resume();
  }
};
Module['splatfallFirstFrame'] = function(ms) {
  Module['splatfallFirstFrameMs'] = ms;
  if (typeof performance !== 'undefined') Module['splatfallFirstFrameAt'] = performance.now();
  // The page drops its loader, takes the keyboard and registers its offline copy.
  if (Module['onFirstFrame']) Module['onFirstFrame']();
};
