// What the browser tests share: a loopback server of a page folder, the system chromium as a
// phone, the game's probe (web/PageProbe.cpp), a finger on the touch screen, the checks' report
// and the pixels of a screenshot.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const path = require('path');

const started = Date.now();
const results = [];

function check(name, ok, detail) {
  results.push(ok);
  const at = ((Date.now() - started) / 1000).toFixed(1).padStart(6);
  console.log(at + ' s ' + (ok ? 'ok   ' : 'FAIL ') + name + (detail ? ': ' + detail : ''));
}

function failures() {
  return results.filter((r) => !r).length;
}

function summary() {
  const failed = failures();
  return `${results.length - failed} passed, ${failed} failed`;
}

// A loopback server of the folder (python's, in its own process); it reads the files anew for
// every request, so a test may change them while it runs.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '-d', dir],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) resolve({ server, url: 'http://127.0.0.1:' + m[1] + '/' });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

async function stop(server) {
  if (server.exitCode !== null) return;
  server.kill();
  await new Promise((r) => server.once('exit', r));
}

// A phone's screen and its audio rule: sound starts only after the player touched the page.
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true,
  isMobile: true };
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--autoplay-policy=document-user-activation-required'];
if (process.getuid && process.getuid() === 0) browserArgs.push('--no-sandbox');
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

function launchPersistent(profile) {
  return chromium.launchPersistentContext(profile, { executablePath, headless: true,
    args: browserArgs, ...phone });
}

function launch() {
  return chromium.launch({ executablePath, headless: true, args: browserArgs });
}

// A function run in the page with a JSON argument, as the page's own script: unlike
// page.evaluate (and page.screenshot) it does not count as the player's gesture, which would
// unlock the audio.
const sessions = new WeakMap();
async function run(page, fn, arg) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const answer = await sessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`,
    returnByValue: true, awaitPromise: true });
  if (answer.exceptionDetails) {
    const e = answer.exceptionDetails;
    throw new Error((e.exception && e.exception.description) || e.text);
  }
  return answer.result.value;
}

// The game, through the page's probe.
const game = {
  // Only once the game has started: a call into the module before its start-up has run would
  // read a game that is not there yet.
  state: (page) => run(page, () => (window.tilevoPage && tilevoPage.stage === 'running'
    ? JSON.parse(UTF8ToString(Module._tilevo_state())) : null)),
  audio: (page) => run(page, () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return { context: context ? context.state : 'none',
      ...JSON.parse(Module.ccall('tilevo_audio', 'string', [], []) || '{}') };
  }),
  apply: async (page, steps) => {
    const error = await run(page, (s) => Module.ccall('tilevo_apply', 'string', ['string'],
      [JSON.stringify({ steps: s })]), steps);
    if (error) throw new Error('apply: ' + error);
  },
  // A probe's answer in drawable pixels, as page (CSS) pixels.
  locate: (page, fn, args) => run(page, ([f, a]) => {
    const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
    const text = Module.ccall(f, 'string', types, a);
    if (!text) return null;
    const p = JSON.parse(text);
    const c = Module.canvas;
    const r = c.getBoundingClientRect();
    return { x: r.left + p.x * r.width / c.width, y: r.top + p.y * r.height / c.height };
  }, [fn, args]),
};

async function until(page, what, test, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    // A page that does not answer within two seconds counts as not there yet.
    last = await Promise.race([game.state(page).catch(() => null),
      new Promise((r) => setTimeout(() => r(null), 2000))]);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error('timed out waiting for ' + what + '; last state ' + JSON.stringify(last));
}

class Finger {
  constructor(cdp) { this.cdp = cdp; }
  static async on(page) { return new Finger(await page.context().newCDPSession(page)); }
  send(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  down(p, id = 0) { return this.send('touchStart', [{ x: p.x, y: p.y, id }]); }
  move(p, id = 0) { return this.send('touchMove', [{ x: p.x, y: p.y, id }]); }
  up() { return this.send('touchEnd', []); }
  cancel() { return this.send('touchCancel', []); }
  async tap(page, p) { await this.down(p); await page.waitForTimeout(60); await this.up(); }
}

// Down on the shape, then steered until its first cell has settled over the board cell.
async function drag(page, finger, slot, cell, lift = true) {
  let at = await game.locate(page, 'tilevo_locate_shape', [slot]);
  if (!at) throw new Error('no shape in slot ' + slot);
  await finger.down(at);
  const target = await game.locate(page, 'tilevo_locate_cell', [cell[0], cell[1]]);
  let settled = 0;
  for (let i = 0; i < 120 && settled < 3; ++i) {
    await page.waitForTimeout(30);
    const first = await game.locate(page, 'tilevo_locate_first_cell', [slot]);
    const dx = target.x - first.x, dy = target.y - first.y;
    settled = Math.hypot(dx, dy) < 1.5 ? settled + 1 : 0;
    at = { x: at.x + dx * 0.5, y: at.y + dy * 0.5 };
    await finger.move(at);
  }
  if (lift) await finger.up();
}

const filled = (s) => (s.board || []).join('').replace(/\./g, '').length;

async function tapNamed(page, finger, name) {
  const p = await game.locate(page, 'tilevo_locate', [name]);
  if (!p) throw new Error('nothing named ' + name + ' on screen');
  await finger.tap(page, p);
}

// From home, with the tutorial done as for a returning player, into a classic game.
async function startClassic(page, finger) {
  await until(page, 'home', (x) => x.scene === 'Home');
  await game.apply(page, [{ player: { GuideIndex: 3 } }]);
  await page.waitForTimeout(800);  // the home screen's entrance
  await tapNamed(page, finger, 'btnStart');
  return until(page, 'a classic game', (x) => x.scene === 'Game' && x.status === 'Playing' &&
    (x.tray || []).some((id) => id > 0));
}

// A screenshot, kept in dir under name when both are given; answers the PNG's bytes.
function shot(page, dir, name) {
  return page.screenshot(dir && name ? { path: path.join(dir, name + '.png') } : {});
}

// A PNG decoded by the page's own browser and kept there for the readers below: the colours
// [r, g, b] at the given pixels, and how many pixels of a rect [x, y, width, height] are near
// white.
function picture(page, png) {
  return run(page, async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    window.tilevoTestPicture = canvas.getContext('2d');
    window.tilevoTestPicture.drawImage(image, 0, 0);
  }, png.toString('base64'));
}

async function sample(page, png, points) {
  await picture(page, png);
  return run(page, (pts) => pts.map(([x, y]) =>
    Array.from(tilevoTestPicture.getImageData(x, y, 1, 1).data.slice(0, 3))), points);
}

async function whitePixels(page, png, rect) {
  await picture(page, png);
  return run(page, ([x, y, w, h]) => {
    const data = tilevoTestPicture.getImageData(x, y, w, h).data;
    let white = 0;
    for (let i = 0; i < data.length; i += 4)
      if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] > 200) ++white;
    return white;
  }, rect);
}

module.exports = { run, check, failures, summary, serve, stop, launch, launchPersistent, phone, game,
  until, Finger, drag, filled, tapNamed, startClassic, shot, sample,
  whitePixels };
