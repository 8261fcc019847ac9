// The page around the game: lays the canvas out, turns the address into the
// program's arguments, fetches an input timeline from this site only, shows
// what went wrong in words, and keeps the page still while playing.
'use strict';

/* exported Module */
var Module = (function () {
  const PROGRAM_FILE = 'stackway.wasm';

  // First of all the program is compiled, while the content data downloads
  // and the page probes its renderer and lays itself out; the runtime then
  // takes the compiled module (instantiateWasm below).
  const program = compileProgram();
  mark('compiling');

  // Device pixels per CSS pixel at most, and pixels at most: a small phone
  // GPU keeps its frame rate at this size; a browser drawing WebGL on the CPU
  // (no GPU, or one it refuses) gets the desktop window's 540 x 960.
  const MAX_PIXEL_RATIO = 2;
  const MAX_PIXELS = softwareRenderer() ? 540 * 960 : 1280 * 720;
  const PORTRAIT = 9 / 16;  // the picture's shape on a landscape screen
  const INPUT_FILE = '/page/input.json';
  const MAX_INPUT_BYTES = 1 << 20;

  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  let lastError = '';

  // The parts of the page load, for the benchmark (bench/web/page-bench.mjs).
  function mark(name) {
    if (performance.mark) performance.mark('stackway-' + name);
  }

  function compileProgram() {
    const fetchProgram = () => fetch(PROGRAM_FILE, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error(PROGRAM_FILE + ': the site answered ' + response.status);
      return response;
    });
    const fromBytes = () => fetchProgram().then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
    // Compiled while it downloads where the host sends it as application/wasm
    // (streaming refuses any other type with a TypeError); else from its bytes.
    const compiled = WebAssembly.compileStreaming
      ? fetchProgram().then((r) => WebAssembly.compileStreaming(r))
        .catch((e) => (e instanceof TypeError ? fromBytes() : Promise.reject(e)))
      : fromBytes();
    return compiled.then((module) => {
      mark('compiled');
      return module;
    });
  }

  // Asked of a throwaway canvas: the game's canvas keeps its own context's settings.
  function softwareRenderer() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return false;
    }
  }

  function hideLoading() { document.getElementById('loading').style.display = 'none'; }

  function showProblem(text) {
    hideLoading();
    document.getElementById('problem-text').textContent = text;  // text, never markup
    document.getElementById('problem').style.display = 'flex';
    console.log('[page] problem: ' + text);
  }

  function showNotice(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.style.display = 'block';
    console.log('[page] notice: ' + text);
  }

  // Portrait fills the (safe) screen; landscape shows a portrait picture between bars.
  function fitCanvas() {
    const style = getComputedStyle(stage);
    const width = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    if (width <= 0 || height <= 0) return;
    const cssWidth = width > height ? Math.floor(height * PORTRAIT) : width;
    const cssHeight = height;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO,
                           Math.sqrt(MAX_PIXELS / (cssWidth * cssHeight)));
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
  }

  function keepPageStill() {
    const stop = (e) => e.preventDefault();
    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', stop);
    document.addEventListener('gesturestart', stop);  // Safari's pinch
    document.addEventListener('touchmove', stop, {passive: false});
    document.addEventListener('dblclick', stop);
    window.addEventListener('resize', fitCanvas);
    window.addEventListener('orientationchange', fitCanvas);
  }

  // The timeline named by ?input=, from this very site (no other origin, no
  // redirect elsewhere), copied into the program's files.
  async function fetchInput(value) {
    let url;
    try {
      url = new URL(value, location.href);
    } catch (e) {
      throw new Error('?input=' + value + ' is not an address');
    }
    if (url.origin !== location.origin || !/^https?:$/.test(url.protocol))
      throw new Error('?input must name a file on this site (' + location.origin + '), not ' + url.origin);
    const response = await fetch(url, {credentials: 'same-origin', redirect: 'error'});
    if (!response.ok) throw new Error('?input=' + value + ': the site answered ' + response.status);
    const text = await response.text();
    if (text.length > MAX_INPUT_BYTES) throw new Error('?input=' + value + ' is larger than 1 MB');
    FS.mkdirTree('/page');
    FS.writeFile(INPUT_FILE, text);
    return INPUT_FILE;
  }

  async function start() {
    fitCanvas();
    const args = [location.search];
    const input = new URLSearchParams(location.search).getAll('input');
    if (input.length === 1 && input[0] !== '') {
      try {
        args.push(await fetchInput(input[0]));
      } catch (e) {
        showProblem('This address cannot be played: ' + e.message);
        return;
      }
    }
    Module.callMain(args);
  }

  keepPageStill();
  return {
    canvas: canvas,
    noInitialRun: true,
    print: (line) => {
      console.log(line);
      if (line.startsWith('[error] ')) lastError = line.slice(8);
    },
    printErr: (line) => console.error(line),
    instantiateWasm: (imports, done) => {
      program.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
        .catch((e) => showProblem('The game could not be loaded: ' + e.message));
      return {};  // the exports come later, through done()
    },
    onRuntimeInitialized: () => {
      mark('ready');
      start();
    },
    onAbort: (what) => showProblem('The game stopped: ' + what),
    stackwayRefused: (text) => showProblem('This address cannot be played: ' + text),
    stackwayStarted: () => {
      mark('started');
      hideLoading();
      console.log('[page] started');
    },
    stackwayFirstFrame: () => {
      // Shown once this frame's callback returns: the next animation frame.
      mark('drawn');
      requestAnimationFrame(() => {
        mark('shown');
        console.log('[page] first frame at ' + performance.now().toFixed(0) + ' ms');
      });
    },
    stackwayNotice: () => showNotice('Progress will not be kept: this browser does not let the game store its data.'),
    stackwaySaved: () => console.log('[page] saved'),
    stackwayEnded: (code) => {
      // The last frame's picture, taken while its drawing buffer still holds it
      // (the tests compare it with the desktop's).
      try {
        Module.lastPicture = canvas.toDataURL('image/png');
      } catch (e) {
        Module.lastPicture = null;
      }
      console.log('[page] ended ' + code);
      if (lastError.startsWith('cannot open the window'))
        showProblem('The game cannot run in this browser: ' + lastError);
      else if (code !== 0)
        showProblem('The game stopped: ' + (lastError || 'exit code ' + code));
    },
  };
})();
