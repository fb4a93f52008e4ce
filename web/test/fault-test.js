// The page on a browser or a network that lets it down: storage refused (as private modes do)
// or full, no WebGL, and damaged or missing downloads. A refused storage is a notice over a game
// that plays; the rest is a plain message on the page, never a blank screen.
'use strict';
const kit = require('./page-kit');
const { check, game, until, drag, filled } = kit;

// Init scripts, run in the page before its own.
const storageRefused = {
  'IndexedDB missing': () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  },
  'IndexedDB throws': () => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  },
  'IndexedDB fails to open': () => {
    IDBFactory.prototype.open = function () {
      const request = { error: null };
      setTimeout(() => {
        request.error = new DOMException('refused', 'InvalidStateError');
        if (request.onerror) request.onerror.call(request, { target: request, preventDefault() {} });
      });
      return request;
    };
  },
  'IndexedDB full': () => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); };
  },
};

const noWebGL = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    return /webgl/.test(type) ? null : getContext.call(this, type, attributes);
  };
};

// What the network does to one file.
const damaged = {
  'tilevo.wasm with a flipped byte': ['tilevo.wasm', (body) => { body[body.length >> 1] ^= 0xff; return { body }; }],
  'tilevo.data cut short': ['tilevo.data', (body) => ({ body: body.subarray(0, body.length >> 1) })],
  'tilevo.data not found': ['tilevo.data', () => ({ status: 404, body: 'not found' })],
  'tilevo.js not found': ['tilevo.js', () => ({ status: 404, body: 'not found' })],
};

async function open(browser, url, setUp) {
  const context = await browser.newContext({ ...kit.phone, serviceWorkers: 'block' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('crash', () => errors.push('the page crashed'));
  await setUp(page);
  await page.goto(url);
  return { context, page, errors };
}

const pageState = (page) => kit.run(page, () => ({ ...window.tilevoPage,
  message: getComputedStyle(document.getElementById('message')).display,
  noticeShown: getComputedStyle(document.getElementById('notice')).display }));

// Storage refused: the notice, then a shape placed in a classic game.
async function playsWithNotice(page, errors) {
  const finger = await kit.Finger.on(page);
  await kit.startClassic(page, finger);
  await game.apply(page, [{ tray: [2, 0, 0] }]);
  await page.waitForTimeout(400);
  await drag(page, finger, 0, [0, 0]);
  const s = await until(page, 'the shape on the board', (x) => filled(x) > 0, 5);
  await page.waitForTimeout(300);
  const state = await pageState(page);
  return [!!state.notice && state.noticeShown === 'block' && state.stage === 'running' &&
    !state.error && errors.length === 0, 'cells ' + filled(s) + '; ' + (state.notice || 'no notice')];
}

// A plain message: shown, with words, and drawn (white text in the middle of the screen).
async function plainMessage(page, errors) {
  await page.waitForFunction(() => window.tilevoPage && tilevoPage.error, null, { timeout: 10000 })
    .catch(() => {});
  const state = await pageState(page);
  const white = await kit.whitePixels(page, await page.screenshot(), [0, 480, 1080, 960]);
  return [state.message === 'flex' && !!state.error && white > 1000 && errors.length === 0,
    (state.error || 'no message') + (white > 1000 ? '' : '; a blank screen')];
}

const cases = [
  ...Object.entries(storageRefused).map(([name, script]) =>
    [name + ': a notice, and the game plays', (p) => p.addInitScript(script), playsWithNotice]),
  ['no WebGL: the page says so', (p) => p.addInitScript(noWebGL), plainMessage],
  ...Object.entries(damaged).map(([name, [file, change]]) => [name + ': the page says so',
    (p) => p.route('**/' + file, async (route) => {
      const response = await route.fetch();
      route.fulfill({ response, ...change(Buffer.from(await response.body())) });
    }), plainMessage]),
];

// Two cases at a time, each in a fresh context; the checks in the table's order.
async function run(pageDir) {
  const { server, url } = await kit.serve(pageDir);
  const browser = await kit.launch();
  const outcomes = [];
  let next = 0;
  async function worker() {
    while (next < cases.length) {
      const i = next++;
      const [, setUp, verify] = cases[i];
      const { context, page, errors } = await open(browser, url, setUp);
      try {
        const [ok, detail] = await verify(page, errors);
        outcomes[i] = [ok, detail + (errors.length ? '; ' + errors.join('; ') : '')];
      } catch (e) {
        outcomes[i] = [false, e.message];
      } finally {
        await context.close();
      }
    }
  }
  try {
    await Promise.all([worker(), worker()]);
  } finally {
    await browser.close();
    await kit.stop(server);
  }
  cases.forEach(([name], i) => check(name, outcomes[i][0], outcomes[i][1]));
}

module.exports = { run };
