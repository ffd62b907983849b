// The save folder in the page. /save lives in memory and is copied into IndexedDB by this code
// (database "/save", store "FILE_DATA", an entry per file or folder under its path: the layout
// earlier builds wrote). One tab owns the save, through a Web Lock; the coin balance and high
// score also go to localStorage the moment they change, for a tab that closes before a copy of
// them is done. Runs before main().
(function() {
  var root = '/save';
  var dbName = '/save', dbVersion = 21, storeName = 'FILE_DATA';
  var lockName = 'splatfall-save';
  var earningsKey = 'splatfall-earnings';
  var takeOverKey = 'splatfall-take-over';
  var copyDeadlineMs = 1000;
  var openDeadlineMs = 5000;
  // The answers of a copy, as SaveDurabilityWeb.cpp reads them.
  var copied = 0, full = 1, refused = 2, late = 3, lost = 4, none = 5;

  var saves = {
    mode: 'starting',  // 'indexeddb'; 'memory' (no storage here); 'lost' (another tab took the save)
    db: null,
    written: {},       // path: the bytes this tab last wrote there (true for a folder)
    known: {},         // every path stored in IndexedDB, as far as this tab knows
    running: null,     // a copy not settled yet (past its deadline when a save finds it)
    again: false,      // a save came while it ran: one more copy when it settles
    failing: false,
    told: false,       // the player was told that progress cannot be stored
    earnings: null,    // the last values in memory, from the game
    earningsBehind: false,
  };
  Module['splatfallSaves'] = saves;

  function warn(text, error) {
    console.warn('splatfall: ' + text + (error ? ': ' + (error.name || error) + (error.message ? ' (' + error.message + ')' : '') : ''));
  }

  function withDeadline(promise, ms, onLate) {
    return Promise.race([promise, new Promise(function(resolve) { setTimeout(function() { resolve(onLate); }, ms); })]);
  }

  function hasIndexedDB() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB !== null;
    } catch (e) {
      return false;  // a browser that forbids storage can throw on the name itself
    }
  }

  function openDb() {
    return new Promise(function(resolve, reject) {
      var req = indexedDB.open(dbName, dbVersion);
      req.onupgradeneeded = function() {
        var db = req.result;
        var store = db.objectStoreNames.contains(storeName) ? req.transaction.objectStore(storeName)
                                                            : db.createObjectStore(storeName);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function() {
        var db = req.result;
        // A newer build upgrading the database, or the browser clearing it: this connection goes.
        db.onversionchange = function() {
          db.close();
          if (saves.db === db) saves.db = null;
        };
        db.onclose = function() {
          if (saves.db === db) saves.db = null;
        };
        resolve(db);
      };
      req.onerror = function() { reject(req.error); };
      req.onblocked = function() { warn('the saved progress waits for another tab to close its older copy of the game'); };
    });
  }

  // Every entry into the folder in memory, parents before their files.
  function readStored(db) {
    return new Promise(function(resolve, reject) {
      var tx = db.transaction([storeName], 'readonly');
      var store = tx.objectStore(storeName);
      var keys = store.getAllKeys();
      var values = store.getAll();
      tx.oncomplete = function() {
        var entries = keys.result.map(function(key, i) { return { path: key, entry: values.result[i] }; });
        entries.sort(function(a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
        resolve(entries);
      };
      tx.onabort = function() { reject(tx.error); };
    });
  }

  function unpack(entries) {
    entries.forEach(function(e) {
      if (typeof e.path !== 'string' || e.path.indexOf(root + '/') !== 0 || !e.entry) return;
      saves.known[e.path] = true;
      if (FS.isDir(e.entry.mode)) {
        FS.mkdirTree(e.path);
      } else if (e.entry.contents) {
        FS.writeFile(e.path, new Uint8Array(e.entry.contents));
      }
    });
  }

  // path: {folder, mode, time, bytes} for everything under the save folder now.
  function folderNow() {
    var now = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          now[path] = { folder: true, mode: stat.mode, time: stat.mtime };
          walk(path);
        } else if (FS.isFile(stat.mode)) {
          now[path] = { folder: false, mode: stat.mode, time: stat.mtime, bytes: FS.readFile(path) };
        }
      });
    })(root);
    return now;
  }

  function sameBytes(a, b) {
    if (!a || a === true || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) {
      if (a[i] !== b[i]) return false;
    }
    return true;
  }

  function answerOf(error) { return error && error.name === 'QuotaExceededError' ? full : refused; }

  // One IndexedDB transaction that makes the stored folder the folder in memory: what changed
  // since this tab last wrote it, and the removal of what is gone. Resolves with an answer.
  function copyOnce() {
    var db = saves.db ? Promise.resolve(saves.db) : openDb().then(function(opened) { return saves.db = opened; });
    return db.then(function(db) {
      return new Promise(function(resolve) {
        var now = folderNow();
        var puts = Object.keys(now).filter(function(p) {
          return now[p].folder ? saves.written[p] !== true : !sameBytes(saves.written[p], now[p].bytes);
        }).sort();
        var gone = Object.keys(saves.known).filter(function(p) { return !now[p]; }).sort().reverse();
        if (puts.length === 0 && gone.length === 0) return resolve(copied);
        var tx;
        try {
          tx = db.transaction([storeName], 'readwrite');
          var store = tx.objectStore(storeName);
          puts.forEach(function(p) {
            var e = { timestamp: now[p].time, mode: now[p].mode };
            if (!now[p].folder) e.contents = now[p].bytes;
            store.put(e, p);
          });
          gone.forEach(function(p) { store.delete(p); });
        } catch (e) {
          warn('IndexedDB did not take the save folder', e);
          if (tx) tx.abort();
          return resolve(answerOf(e));
        }
        tx.oncomplete = function() {
          puts.forEach(function(p) {
            saves.written[p] = now[p].folder ? true : now[p].bytes;
            saves.known[p] = true;
          });
          gone.forEach(function(p) {
            delete saves.written[p];
            delete saves.known[p];
          });
          resolve(copied);
        };
        tx.onabort = function() {
          warn('IndexedDB did not take the save folder', tx.error);
          resolve(answerOf(tx.error));
        };
      });
    }).catch(function(error) {
      warn('the save folder could not be copied into IndexedDB', error);
      return refused;
    });
  }

  function settled(answer) {
    saves.running = null;
    if (answer === copied && saves.failing) {
      saves.failing = false;
      saves.told = false;
      Module['splatfallBanner']('splatfall-save-failing', null);
      if (saves.earningsBehind) keepEarnings();
    }
    if (saves.again) {
      saves.again = false;
      start();
    }
    return answer;
  }

  function start() {
    saves.running = copyOnce().then(settled);
    return saves.running;
  }

  function failed(answer) {
    saves.failing = true;
    if (!saves.told) {
      saves.told = true;
      var why = answer === full ? 'the browser\'s storage for this site is full' :
                answer === late ? 'the browser\'s storage did not answer in time' : 'the browser refused to store it';
      Module['splatfallBanner']('splatfall-save-failing',
                                'Your progress cannot be saved right now (' + why + '). It is kept while this tab stays open.', 10);
    }
  }

  // Called by each save of the game, which waits for the answer (Asyncify): copied once
  // IndexedDB completed the transaction, else why not; never later than the deadline.
  Module['splatfallCopySave'] = function() {
    if (saves.mode === 'lost') return Promise.resolve(lost);
    if (saves.mode !== 'indexeddb') return Promise.resolve(none);
    if (saves.running) {
      // The last copy is past its deadline and still open: this one goes after it, unwaited.
      saves.again = true;
      failed(late);
      return Promise.resolve(late);
    }
    return withDeadline(start(), copyDeadlineMs, late).then(function(answer) {
      if (answer !== copied) failed(answer);
      return answer;
    });
  };

  // A hidden page may not come back: a copy that failed is tried once more.
  document.addEventListener('visibilitychange', function() {
    if (document.hidden && saves.mode === 'indexeddb' && saves.failing && !saves.running) start();
  });

  function keepEarnings() {
    saves.earningsBehind = false;
    try {
      localStorage.setItem(earningsKey, JSON.stringify(saves.earnings));
    } catch (e) {
      warn('localStorage did not take the coin balance', e);
    }
  }

  // From the game, when the coin balance or high score in memory changed. While copies fail,
  // the stored folder may lack what those values were spent on: they wait for the next copy.
  Module['splatfallEarned'] = function(coins, highscore) {
    saves.earnings = { coins: coins, highscore: highscore };
    if (saves.mode !== 'indexeddb') return;
    if (saves.failing) {
      saves.earningsBehind = true;
      return;
    }
    keepEarnings();
  };

  // The values the last run of the game had in memory, for the store to take in.
  Module['splatfallKeptEarnings'] = function() {
    if (saves.mode !== 'indexeddb') return null;
    try {
      var kept = JSON.parse(localStorage.getItem(earningsKey));
      var int32 = function(n) { return Number.isInteger(n) && Math.abs(n) <= 0x7fffffff; };
      if (kept && int32(kept.coins) && int32(kept.highscore)) return kept;
    } catch (e) {
      warn('the coin balance in localStorage could not be read', e);
    }
    return null;
  };

  function inMemoryOnly(why, error) {
    saves.mode = 'memory';
    warn(why, error);
    Module['splatfallBanner']('splatfall-no-storage',
                              'This browser does not let the game store anything here: progress will not be kept after the tab closes.', 10);
  }

  function lostTheSave() {
    saves.mode = 'lost';
    Module['splatfallBanner']('splatfall-save-lost', 'Splatfall is open in another tab: this tab no longer saves.', 0, 'PLAY HERE',
                              takeOverByReload);
    console.log('splatfall: another tab took over the save');
  }

  function takeOverByReload() {
    try {
      sessionStorage.setItem(takeOverKey, '1');
    } catch (e) {}
    location.reload();
  }

  // Asks for the lock; resolves with whether this tab got it. The lock is held for the page's
  // life; taken by another tab (`steal`), it ends this tab's saving.
  function lock(options) {
    return new Promise(function(resolve) {
      var granted = false;
      navigator.locks.request(lockName, options, function(held) {
        granted = !!held;
        resolve(granted);
        return held ? new Promise(function() {}) : null;
      }).catch(function(e) {
        if (granted) {
          lostTheSave();
        } else {
          resolve(false);  // a wait given up (`signal`)
        }
      });
    });
  }

  // Resolves once this tab owns the save. While another tab has it, this one waits (a reload of
  // this same tab gets the lock a moment later); after a second it shows the way to take it.
  function ownTheSave() {
    if (!navigator.locks) {
      warn('this browser has no Web Locks: two tabs of the game could overwrite each other\'s progress');
      return Promise.resolve();
    }
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(takeOverKey) === '1';
      sessionStorage.removeItem(takeOverKey);
    } catch (e) {}
    if (takeOver) return lock({ steal: true });
    return lock({ ifAvailable: true }).then(function(held) {
      if (held) return;
      return new Promise(function(resolve) {
        var waiting = new AbortController();
        var owned = false;
        var own = function() {
          if (owned) return;
          owned = true;
          clearTimeout(card);
          Module['splatfallCard']('splatfall-other-tab', null);
          if (Module['setStatus']) Module['setStatus']('Loading…');
          resolve();
        };
        lock({ signal: waiting.signal }).then(function(held) {
          if (held) own();
        });
        var card = setTimeout(function() {
          console.log('splatfall: the save is held by another tab');
          Module['splatfallCard']('splatfall-other-tab', 'Splatfall is already open in another tab',
                                  ['Play here instead, and the other tab stops saving.'], 'PLAY HERE', function() {
                                    waiting.abort();
                                    lock({ steal: true }).then(own);
                                  });
        }, 1000);
      });
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    if (Module['noInitialRun']) return;  // no game here (notices.js): no save taken either
    FS.mkdir(root);
    addRunDependency('splatfall-save');
    var ready = function() { removeRunDependency('splatfall-save'); };
    if (!hasIndexedDB()) {
      inMemoryOnly('this browser gives the page no IndexedDB: progress is kept in memory only');
      ready();
      return;
    }
    ownTheSave().then(function() {
      var opening;
      try {
        opening = openDb();
      } catch (e) {
        opening = Promise.reject(e);
      }
      return withDeadline(opening.then(function(db) {
        saves.db = db;
        return readStored(db);
      }), openDeadlineMs, 'late');
    }).then(function(entries) {
      if (entries === 'late') throw new Error('IndexedDB did not answer within ' + openDeadlineMs / 1000 + ' s');
      unpack(entries);
      saves.mode = 'indexeddb';
    }).catch(function(error) {
      // Nothing is written back over a save that could not be read.
      inMemoryOnly('could not read the saved progress from IndexedDB; progress is kept in memory only', error);
    }).then(ready);
  });
})();
