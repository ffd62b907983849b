// What the page tells the player outside the game's own drawing: a banner over the top of the
// field, a card with one button, and a whole page when the game cannot run here. Runs before
// main(); the game's run checks for WebGL 2 here, before it starts.
(function() {
  var accent = '#FF7A1A', text = '#2B2B3A', night = 'rgba(20, 26, 58, 0.88)';
  var font = 'bold 17px system-ui, -apple-system, "Segoe UI", Roboto, sans-serif';

  function element(tag, style, content) {
    var e = document.createElement(tag);
    e.style.cssText = style;
    if (content !== undefined) e.textContent = content;
    return e;
  }

  function button(label, onClick) {
    var b = element('button', 'margin-top: 16px; padding: 12px 28px; border: 0; border-radius: 999px; background: ' +
                    accent + '; color: #fff; font: ' + font + '; font-size: 19px; cursor: pointer;', label);
    b.addEventListener('click', function(e) {
      e.stopPropagation();
      onClick();
    });
    return b;
  }

  function remove(id) {
    var old = document.getElementById(id);
    if (old) old.remove();
  }

  // A strip at the top, above the HUD's safe area: `seconds` after which it goes (0: it stays
  // until removed); a tap on it dismisses it unless it has a button.
  Module['splatfallBanner'] = function(id, message, seconds, buttonLabel, onClick) {
    remove(id);
    if (!message) return;
    var bar = element('div', 'position: fixed; left: 8px; right: 8px; top: calc(8px + env(safe-area-inset-top, 0px)); ' +
                      'z-index: 20; padding: 12px 16px; border-radius: 14px; border-left: 6px solid ' + accent + '; ' +
                      'background: ' + night + '; color: #fff; font: ' + font + '; line-height: 1.35; text-align: center; ' +
                      'box-shadow: 0 4px 14px rgba(0, 0, 0, 0.35);');
    bar.id = id;
    bar.setAttribute('role', 'status');
    bar.appendChild(element('div', '', message));
    if (buttonLabel) {
      var b = button(buttonLabel, onClick);
      b.style.marginTop = '10px';
      bar.appendChild(b);
    } else {
      bar.addEventListener('click', function() { bar.remove(); });
    }
    document.body.appendChild(bar);
    if (seconds > 0) setTimeout(function() { bar.remove(); }, seconds * 1000);
  };

  // A white card over the dimmed page, with an optional button; it takes every tap. Printed
  // lines (`printed`) keep their spaces and line up on the left.
  Module['splatfallCard'] = function(id, title, lines, buttonLabel, onClick, printed) {
    remove(id);
    if (!title && !lines) return;
    var veil = element('div', 'position: fixed; inset: 0; z-index: 30; display: flex; align-items: center; ' +
                       'justify-content: center; background: ' + night + ';');
    veil.id = id;
    var card = element('div', 'max-width: min(88vw, 560px); max-height: 86vh; overflow: auto; box-sizing: border-box; ' +
                       'padding: 24px 26px; border-radius: 24px; background: #fff; color: ' + text + '; font: ' + font +
                       '; line-height: 1.4; text-align: center; box-shadow: 0 8px 28px rgba(0, 0, 0, 0.4);');
    card.setAttribute('role', 'alertdialog');
    if (title) card.appendChild(element('div', 'font-size: 22px; margin-bottom: 10px;', title));
    (lines || []).forEach(function(line) {
      card.appendChild(element('div', 'font-weight: normal; margin-top: 6px;' +
                               (printed ? ' white-space: pre-wrap; text-align: left; font-family: monospace; font-size: 13px;' : ''), line));
    });
    if (buttonLabel) card.appendChild(button(buttonLabel, onClick));
    veil.appendChild(card);
    document.body.appendChild(veil);
    if (Module['setStatus']) Module['setStatus']('');
  };

  // What the game printed before its first frame: a run that stops at once shows it.
  var early = [];
  ['print', 'printErr'].forEach(function(name) {
    var to = Module[name];
    Module[name] = function(line) {
      if (Module['splatfallFirstFrameMs'] === undefined && early.length < 40) early.push(line);
      if (to) to(line);
    };
  });
  Module['splatfallStopped'] = function(code) {
    Module['splatfallCard']('splatfall-stopped', code === 0 ? '' : 'Splatfall did not start', early.slice(), null, null, true);
  };

  Module['splatfallNoGraphicsPage'] = function() {
    Module['splatfallCard']('splatfall-no-graphics', 'Splatfall needs WebGL 2', [
      'This browser did not give the page WebGL 2, the 3D graphics the game draws with.',
      'Try: turning on hardware acceleration (graphics acceleration) in the browser\'s settings; ' +
          'updating the browser, or opening the game in a current Chrome, Edge, Firefox or Safari; ' +
          'closing other tabs that show 3D graphics and reloading this page.'
    ]);
  };

  // A lost context pauses the game (WebMain). Browsers give it back soon, as a rule, and the
  // game then rebuilds its graphics and goes on; if one does not, a reload is offered (the
  // coin balance and high score are kept, saves.js).
  var lostTimer = null;
  function graphicsGone(lines) {
    clearTimeout(lostTimer);
    Module['splatfallCard']('splatfall-graphics-lost', 'The graphics were lost', lines, 'RELOAD',
                            function() { location.reload(); });
  }
  Module['splatfallGraphicsLost'] = function() {
    console.log('splatfall: the graphics (WebGL) were lost; the game waits for them');
    clearTimeout(lostTimer);
    lostTimer = setTimeout(function() {
      graphicsGone(['The browser took the game\'s graphics away (too many tabs with 3D, or the graphics driver ' +
                    'restarted) and has not given them back.']);
    }, 5000);
  };
  Module['splatfallGraphicsBack'] = function(rebuilt) {
    clearTimeout(lostTimer);
    if (rebuilt) {
      console.log('splatfall: the graphics are back');
      Module['splatfallCard']('splatfall-graphics-lost');
    } else {
      graphicsGone(['The browser gave the graphics back, but the game could not make them again.']);
    }
  };

  // WebGL 2 comes first: without it the game does not start (nor take the save).
  var probe = document.createElement('canvas').getContext('webgl2');
  Module['splatfallGraphics'] = !!probe;
  if (probe) {
    var lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();  // the probe's context is not kept
  } else {
    Module['noInitialRun'] = true;
    window.addEventListener('DOMContentLoaded', function() { Module['splatfallNoGraphicsPage'](); });
    if (document.readyState !== 'loading') Module['splatfallNoGraphicsPage']();
  }
})();
