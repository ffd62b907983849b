// Runs before main(): the save folder comes back from IndexedDB, the page gets its debug
// queries, and a hidden page suspends the sound and writes the save folder back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('splatfall-save');
  FS.syncfs(true, function(error) {
    // An unreadable IndexedDB leaves an empty folder: the game starts fresh and says so.
    if (error) console.warn('splatfall: could not read the saved progress from IndexedDB:', error);
    removeRunDependency('splatfall-save');
  });
});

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
  // Every save was already written through; this catches one whose copy failed.
  if (hidden) FS.syncfs(false, function(error) {
    if (error) console.warn('splatfall: IndexedDB did not take the save folder:', error);
  });
};
Module['splatfallFirstFrame'] = function(ms) {
  Module['splatfallFirstFrameMs'] = ms;
  if (typeof performance !== 'undefined') Module['splatfallFirstFrameAt'] = performance.now();
  // The page drops its loader, takes the keyboard and registers its offline copy.
  if (Module['onFirstFrame']) Module['onFirstFrame']();
};
