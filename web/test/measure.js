// Browser figures of the page in headless chromium: navigation to the first frame with a warm
// cache, and the frames of a touch drag at 1080 x 1920 (DPR 3 on a 360 x 640 viewport): each
// frame's own work (the game's animation frame callback, update and GL submission, from the
// page's probe), and the refreshes missed (animation frame gaps over 1.5 refresh intervals).
// The gaps alone cannot tell a slow frame from the refresh: they never go below one interval.
//   node measure.js URL   (the page served, as scripts/web-measure does)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const kit = require('./page-kit');

const url = process.argv[2];

function median(values) {
  return [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
}

function p95(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))];
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tilevo-measure-'));
  const context = await kit.launchPersistent(profile);
  const page = context.pages()[0];
  const firstFrame = () => page.waitForFunction(() => window.tilevoPage && tilevoPage.stage === 'running',
    null, { timeout: 30000, polling: 'raf' });
  // Cold once (fills the HTTP cache, the service worker and the game's own caches), then warm.
  await page.goto(url);
  await firstFrame();
  await page.waitForTimeout(3000);
  const warm = [];
  for (let i = 0; i < 5; ++i) {
    await page.reload();
    await firstFrame();
    warm.push(await page.evaluate(() => performance.now()));
    await page.waitForTimeout(1500);
  }
  // A classic game; a shape held and moved around by one finger for two seconds.
  const finger = await kit.Finger.on(page);
  await kit.startClassic(page, finger);
  await page.waitForTimeout(800);
  const shape = await kit.game.locate(page, 'tilevo_locate_shape', [0]);
  await page.evaluate(() => {
    window.__frames = [];
    let last = performance.now();
    const tick = (now) => { window.__frames.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const frameWork = () => kit.run(page, () => JSON.parse(Module.ccall('tilevo_frame_work', 'string', [], [])));
  await frameWork();
  await finger.down(shape);
  for (let i = 0; i < 120; ++i) {
    const t = i / 120 * Math.PI * 4;
    await finger.move({ x: 180 + 90 * Math.cos(t), y: 330 + 120 * Math.sin(t) });
    await page.waitForTimeout(16);
  }
  const work = await frameWork();
  await finger.up();
  const frames = (await page.evaluate(() => window.__frames)).slice(5);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`navigation to first frame, warm: median ${warm.sort((a, b) => a - b)[2].toFixed(0)} ms ` +
    `(runs: ${warm.map((v) => v.toFixed(0)).join(', ')})`);
  const refresh = median(frames);
  const missed = frames.filter((gap) => gap > 1.5 * refresh).length;
  console.log(`touch drag at ${canvas.join(' x ')}: frame work p95 ${p95(work).toFixed(1)} ms, ` +
    `median ${median(work).toFixed(1)} ms, max ${Math.max(...work).toFixed(1)} ms over ` +
    `${work.length} frames (limit p95 16.7 ms); refreshes missed ${missed} of ${frames.length} ` +
    `(gaps over 1.5 x ${refresh.toFixed(1)} ms; gap p95 ${p95(frames).toFixed(1)} ms)`);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

main().catch((e) => { console.error('measure: ' + e.message); process.exit(1); });
