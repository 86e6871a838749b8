// The page around the game: its first screen, the data's progress, the buttons, the messages, recordings
// in and out, and window.arena, the interface for tests and the players' own tools. The game itself is the
// program (main.cpp) behind the arena_* functions.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const kLastRecordingKey = 'arena.lastRecording';
  const kMessagesShown = 6;

  // ---- Messages: the program's boxes and the page's own lines, never alert().
  function showMessage(caption, text, isError) {
    const line = document.createElement('div');
    if (isError) line.className = 'error';
    line.textContent = caption ? caption + ': ' + text : text;
    const area = $('messages');
    area.appendChild(line);
    while (area.children.length > kMessagesShown) area.removeChild(area.firstChild);
  }

  // ---- What the browser lacks, said on the first screen rather than shown as a blank canvas.
  function missingFeatures() {
    const missing = [];
    const probe = document.createElement('canvas');
    let gl = null;
    try {
      gl = probe.getContext('webgl2') || probe.getContext('webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) missing.push('WebGL (the game draws with it: turn on hardware acceleration, or try another browser)');
    if (!('requestPointerLock' in Element.prototype))
      missing.push('pointer lock (the mouse turns the view with it)');
    const touchOnly = window.matchMedia && window.matchMedia('(pointer: coarse)').matches &&
      !window.matchMedia('(any-pointer: fine)').matches;
    if (touchOnly) missing.push('a keyboard and a mouse (this device seems to have a touch screen only)');
    return missing;
  }

  // ---- The start count from the address: ?start=N.
  function startFromAddress() {
    const given = new URLSearchParams(window.location.search).get('start');
    if (given === null || !/^\d{1,5}$/.test(given)) return -1;
    const count = Number(given);
    return count <= 65535 ? count : -1;
  }

  // ---- The browser's storage for the last game's recording (the settings go through the program).
  function storedRecording() {
    try {
      return window.localStorage.getItem(kLastRecordingKey) || '';
    } catch (e) {
      return '';
    }
  }
  function storeRecording(text) {
    try {
      if (text) window.localStorage.setItem(kLastRecordingKey, text);
    } catch (e) {
      // Blocked or full: the download is still there while the page is.
    }
  }

  // Ticks of a recording: its last tick mark.
  function recordingTicks(text) {
    const found = text.match(/@(\d+)\s*$/);
    return found ? Number(found[1]) : 0;
  }

  function download(name, text) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // ---- The program.
  let ready = false;      // the data is made
  let dataMade = null;
  const dataReadyNow = new Promise((resolve) => { dataMade = resolve; });
  let started = false;    // a game or a watch has opened the window
  let watchDone = null;   // the promise's resolver of the watch under way

  const Module = window.Module = {
    canvas: canvas,
    // What the program writes: standard output as lines, its error stream as warnings (they are lines for
    // whoever reads the console, not failures of the page).
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    arenaShowMessage: showMessage,
    arenaWatchEnded: (result) => {
      const done = watchDone;
      watchDone = null;
      afterWatch(result);
      if (done) done(result);
    },
    arenaGameEnded: () => {
      storeRecording(call.recording());
      showMessage('', 'The game has ended: save its recording, watch one, or play again.', false);
      $('playAgain').classList.remove('hidden');
    },
    onRuntimeInitialized: () => {
      takeKeyLabels();
      makeData();
    },
  };

  // ---- The player's keyboard layout: the options panel names each key as its cap reads (the key in W's
  // place is "Z" on a French layout), where the browser tells; else the program keeps the US names.
  function takeKeyLabels() {
    const keyboard = navigator.keyboard;
    if (!keyboard || typeof keyboard.getLayoutMap !== 'function') return;
    keyboard.getLayoutMap().then((layout) => {
      layout.forEach((label, code) => {
        Module.ccall('arena_set_key_label', null, ['string', 'string'], [code, label]);
      });
    }, () => {});
  }

  const call = {
    dataFiles: () => Module.ccall('arena_data_files', 'number', [], []),
    makeData: (index) => Module.ccall('arena_make_data', 'number', ['number'], [index]),
    start: (count) => Module.ccall('arena_start', 'number', ['number'], [count]),
    tick: () => Module.ccall('arena_tick', 'number', [], []),
    stateHash: () => Module.ccall('arena_state_hash', 'string', [], []),
    recording: () => Module.ccall('arena_recording', 'string', [], []),
    saveRecording: () => Module.ccall('arena_save_recording', 'number', [], []),
    screenshot: () => Module.ccall('arena_screenshot', 'number', [], []),
    watch: (text, name, fast) => Module.ccall('arena_watch', 'string', ['string', 'string', 'number'],
                                              [text, name, fast ? 1 : 0]),
    phase: () => Module.ccall('arena_phase', 'number', [], []),
  };

  // ---- The data folder, made file by file with the page's progress bar between.
  const kDataFrameMs = 25;
  function makeData() {
    const total = call.dataFiles();
    const began = performance.now();
    let next = 0, failed = 0;
    function step() {
      const frame = performance.now();
      while (next < total && performance.now() - frame < kDataFrameMs) {
        if (!call.makeData(next)) failed++;
        next++;
      }
      $('progress').firstElementChild.style.width = (100 * next / total) + '%';
      $('progressText').textContent = 'Textures and sounds: ' + next + ' of ' + total;
      if (next < total) return requestAnimationFrame(step);
      const seconds = (performance.now() - began) / 1000;
      $('progressText').textContent = 'Textures and sounds made in ' + seconds.toFixed(2) + ' s' +
        (failed ? ' (' + failed + ' could not be written)' : '');
      console.log('data made in ' + seconds.toFixed(3) + ' s');
      dataReady();
    }
    requestAnimationFrame(step);
  }

  function dataReady() {
    ready = true;
    dataMade();
    listDemos();
    offerLastGame();
    const missing = missingFeatures();
    if (missing.length) {
      const box = $('unsupported');
      box.textContent = 'This browser lacks ' + missing.join('; ') + '.';
      box.classList.remove('hidden');
      $('play').textContent = 'The game cannot run here';
      return;
    }
    $('play').disabled = false;
    $('play').textContent = 'Click to play';
  }

  // ---- Playing: the click starts the sound (the audio context is made in it) and takes the pointer.
  function play() {
    if (!ready) return;
    if (started && call.phase() !== 0) return;
    // The canvas has the keyboard before the game starts listening: a focus moving inside the page later
    // would read as the page losing it.
    giveCanvasTheFocus();
    if (!call.start(startFromAddress())) return;
    started = true;
    inGame();
    if (canvas.requestPointerLock) canvas.requestPointerLock();
  }

  function giveCanvasTheFocus() {
    if (document.activeElement && document.activeElement !== canvas && document.activeElement.blur)
      document.activeElement.blur();
    canvas.focus();
  }

  function inGame() {
    $('front').classList.add('hidden');
    $('bar').classList.remove('hidden');
    $('playAgain').classList.add('hidden');
  }

  // ---- Watching: a recording's text, from a file, a drop, a shipped demo or the last game.
  function watch(text, name, fast) {
    // A script's call before the data is made waits for it.
    if (!ready) return dataReadyNow.then(() => watch(text, name, fast));
    giveCanvasTheFocus();
    // A watch under way is stopped for this one: its promise is answered while this call runs.
    const refused = call.watch(text, name, fast);
    if (refused) {
      const result = JSON.parse(refused);
      showMessage('', result.fault, true);
      return Promise.resolve(result);
    }
    started = true;
    inGame();
    return new Promise((resolve) => { watchDone = resolve; });
  }

  function afterWatch(result) {
    if (result.fault) showMessage('', result.fault, !result.ok);
    else showMessage('', 'The replay matches the recording: ' + result.checkPoints +
                     (result.checkPoints === 1 ? ' check point' : ' check points') + ', state ' + result.endHash, false);
    $('playAgain').classList.remove('hidden');
  }

  function watchFile(file) {
    if (!file) return;
    if (file.size > 64 * 1024 * 1024) {
      showMessage('', file.name + ':0: the recording is larger than 64 MB', true);
      return;
    }
    file.text().then((text) => watch(text, file.name, false),
                     () => showMessage('', file.name + ':0: the file could not be read', true));
  }

  function listDemos() {
    let names = [];
    try {
      names = Module.FS.readdir('/data/demos').filter((name) => name.endsWith('.txt')).sort();
    } catch (e) {
      names = [];
    }
    const row = $('demos');
    for (const name of names) {
      const button = document.createElement('button');
      button.className = 'small';
      button.textContent = name.replace(/\.txt$/, '');
      button.addEventListener('click', () => {
        const text = Module.FS.readFile('/data/demos/' + name, { encoding: 'utf8' });
        watch(text, 'demos/' + name, false);
      });
      row.insertBefore(button, row.lastElementChild);
    }
  }

  function offerLastGame() {
    const text = storedRecording();
    if (!text) return;
    $('lastTick').textContent = String(recordingTicks(text));
    $('lastGame').classList.remove('hidden');
    $('watchLast').addEventListener('click', () => watch(text, 'last-game.txt', false));
    $('saveLast').addEventListener('click', () => download('arena-last-game.txt', text));
  }

  // ---- The buttons. None takes the keyboard's focus from the canvas: a click on one is not the page losing
  // the player.
  for (const control of document.querySelectorAll('button, label.small'))
    control.addEventListener('mousedown', (event) => event.preventDefault());
  $('play').addEventListener('click', play);
  $('fullScreen').addEventListener('click', () => {
    const page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen().catch(() => showMessage('', 'Full screen was refused', true));
  });
  $('screenshot').addEventListener('click', () => {
    if (!call.screenshot()) showMessage('', 'A screenshot is taken of a game in play', false);
  });
  $('saveRecording').addEventListener('click', () => {
    if (!call.saveRecording()) showMessage('', 'No game has been recorded yet', false);
  });
  // Play again: a fresh page, whose first screen offers the last game's recording.
  $('playAgain').addEventListener('click', () => {
    storeRecording(call.recording());
    window.location.reload();
  });
  for (const picker of [$('pickFront'), $('pickBar')]) {
    picker.addEventListener('change', () => {
      watchFile(picker.files[0]);
      picker.value = '';
    });
  }
  let drags = 0;
  document.addEventListener('dragenter', (event) => {
    event.preventDefault();
    drags++;
    $('drop').classList.remove('hidden');
  });
  document.addEventListener('dragleave', () => {
    drags = Math.max(0, drags - 1);
    if (!drags) $('drop').classList.add('hidden');
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    drags = 0;
    $('drop').classList.add('hidden');
    watchFile(event.dataTransfer && event.dataTransfer.files[0]);
  });

  // The last game's recording stays for the next visit.
  window.addEventListener('pagehide', () => {
    if (started) storeRecording(call.recording());
  });

  // ---- window.arena: for tests and the players' own tools.
  function base64Bytes(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  window.arena = {
    // Timer periods so far, paused ones included: the recording's tick.
    tick: () => call.tick(),
    // The state's hash, as the simulator prints it.
    stateHash: () => call.stateHash(),
    // The recording so far, closed at the current tick as "Save recording" writes it.
    recording: () => call.recording(),
    // Ends the game in progress (its recording stays) and replays `text` as fast as it can.
    watch: (text) => watch(String(text), 'watched.txt', true),
    // Plays a simulator script with no frames between ticks: its hash and the frames of the ticks asked.
    simulate: (script, options) => dataReadyNow.then(() => {
      const ticks = ((options && options.frames) || []).map((tick) => String(Math.trunc(tick))).join(',');
      const result = JSON.parse(Module.ccall('arena_simulate', 'string', ['string', 'string'], [String(script), ticks]));
      for (const frame of result.frames || []) frame.png = base64Bytes(frame.png);
      return result;
    }),
  };
})();
