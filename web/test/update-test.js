// The offline copy's update: the server's files change from this build to a next one (the same
// files with a mark in tilevo.js, and the service worker that lists them). A half-copied update
// (the next worker beside this build's tilevo.js) is refused whole; a complete one is kept
// aside while a page of this build is open, and serves once none is.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const kit = require('./page-kit');
const { check, until } = kit;

const MARK = '\n;window.tilevoBuild = "next";\n';

// The next build's tilevo.js and sw.js, from this build's: the module's new size and digest in
// the worker's list, under a version of its own.
function nextBuild(dir) {
  const script = Buffer.concat([fs.readFileSync(path.join(dir, 'tilevo.js')), Buffer.from(MARK)]);
  const sha256 = crypto.createHash('sha256').update(script).digest('hex');
  let worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const version = /const VERSION = '([^']*)'/.exec(worker)[1];
  const listed = /("tilevo\.js": \{[^}]*\})/.exec(worker)[1];
  worker = worker.replace(listed, JSON.stringify({ 'tilevo.js': { sha256, size: script.length } })
    .slice(1, -1)).replace(`const VERSION = '${version}'`, `const VERSION = '${version}-next'`);
  return { script, worker, version, next: version + '-next' };
}

// Which build the page runs, and the versions the offline copy keeps.
const seen = (page) => kit.run(page, async () => ({ build: window.tilevoBuild || 'this',
  caches: (await caches.keys()).sort() }));

async function reopen(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await until(page, 'home', (x) => x.scene === 'Home');
  await page.waitForTimeout(300);
  return page;
}

// Until the worker of that version is installed (waiting or active), or the update failed.
async function settled(page) {
  await page.waitForTimeout(300);
  return kit.run(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 100 && registration.installing; ++i)
      await new Promise((r) => setTimeout(r, 50));
    return { waiting: !!registration.waiting };
  });
}

async function run(pageDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tilevo-update-'));
  fs.cpSync(pageDir, dir, { recursive: true });
  const next = nextBuild(dir);
  const { server, url } = await kit.serve(dir);
  const browser = await kit.launch();
  const context = await browser.newContext(kit.phone);
  try {
    let page = await reopen(context, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 15000 });

    // Half copied: the next worker, this build's module.
    fs.writeFileSync(path.join(dir, 'sw.js'), next.worker);
    await page.reload();
    await until(page, 'home', (x) => x.scene === 'Home');
    let worker = await settled(page);
    let now = await seen(page);
    check('a half-copied update is refused', !worker.waiting && now.build === 'this' &&
      now.caches.join() === 'tilevo-' + next.version, JSON.stringify({ ...worker, ...now }));

    // Complete: kept aside while this page is open, reloads included.
    fs.writeFileSync(path.join(dir, 'tilevo.js'), next.script);
    await page.reload();
    await until(page, 'home', (x) => x.scene === 'Home');
    worker = await settled(page);
    await page.reload();
    await until(page, 'home', (x) => x.scene === 'Home');
    now = await seen(page);
    check('a complete update waits while a page of this build is open', worker.waiting &&
      now.build === 'this', JSON.stringify({ ...worker, ...now }));

    // Every page closed: the next build serves, alone.
    await page.close();
    page = await reopen(context, url);
    now = await seen(page);
    for (let i = 0; i < 20 && now.caches.length > 1; ++i) {
      await page.waitForTimeout(100);
      now = await seen(page);
    }
    check('once no page of it is open, the next build serves alone', now.build === 'next' &&
      now.caches.join() === 'tilevo-' + next.next, JSON.stringify(now));
  } catch (e) {
    check('the update went through', false, e.message);
  } finally {
    await browser.close();
    await kit.stop(server);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { run };
