// The browser build in headless Chromium: the page loads from a local server,
// the duel's first frame is drawn, a tap reaches the game, and after a reload
// the coins are where the last save left them.
// node app/web/test/page-test.mjs WEB_DIR OUT_DIR   (scripts/web --test runs it)
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webDir = 'build/web', outDir = 'build/web-test'] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(webDir, name === '/' ? 'index.html' : name);
  if (!file.startsWith(path.resolve(webDir)) && !path.resolve(file).startsWith(path.resolve(webDir))) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
// The checks of the duel skip the tutorial; the last check does not.
const plainUrl = `http://127.0.0.1:${server.address().port}/?seed=19&ads=never`;
const url = plainUrl + '&skip-tutorial=1';

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'slapduel-chromium-'));
// A phone browser's autoplay rule: sound may start only at a tap. (Headless Chromium lets a
// page's audio run before any tap all the same, so the check below can only see it running after.)
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
// Chromium refuses to run as root with its sandbox on; users are not root.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile, args,
});
const console_ = [];
try {
  // A tab on a phone's screen: portrait, twice the pixels, touch.
  const phoneTab = async () => {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    tab.on('console', (m) => console_.push(m.text()));
    tab.on('pageerror', (e) => console_.push('pageerror ' + e.message));
    return tab;
  };
  let page = await phoneTab();

  const dump = async () => JSON.parse(await page.evaluate(() => UTF8ToString(Module._slap_dump())));
  const frames = async (n) => {
    const start = (await dump()).frame;
    await page.waitForFunction((s, k) => JSON.parse(UTF8ToString(Module._slap_dump())).frame >= s + k,
                               { timeout: 30000 }, start, n);
  };
  const loadPage = async () => {
    const t0 = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.slapPage && window.slapPage.firstFrameMs !== null, { timeout: 90000 });
    return { wall: Date.now() - t0, page: await page.evaluate(() => window.slapPage.firstFrameMs) };
  };

  // The loading scene comes first; the duel is on once both fighters are there.
  const duelOn = () => page.waitForFunction(() => {
    const d = JSON.parse(UTF8ToString(Module._slap_dump()));
    return d.scene && d.scene !== 'Loading' && d.player !== null && d.enemy !== null;
  }, { timeout: 60000 });
  // Canvas units (750 x 1334, letterboxed in the page) to page pixels.
  const onPage = async (x, y) => page.evaluate((cx, cy) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const k = Math.min(c.width / 750, c.height / 1334);
    return { x: c.left + (c.width - 750 * k) / 2 + cx * k, y: c.top + (c.height - 1334 * k) / 2 + cy * k };
  }, x, y);

  const first = await loadPage();
  check(true, `first frame ${Math.round(first.page)} ms after the page started (${first.wall} ms from the request)`);
  await duelOn();
  await frames(30);
  let d = await dump();
  check(d.player !== null && d.enemy !== null && d.hud !== null,
        `the duel runs: scene ${d.scene}, player ${d.player}, enemy ${d.enemy && d.enemy.state}`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
  });
  check(canvas.cssW === 390 && canvas.cssH === 844 && canvas.w === 780 && canvas.h === 1688,
        `the canvas fills the page at the pixel ratio: ${canvas.cssW}x${canvas.cssH} css, ${canvas.w}x${canvas.h} pixels`);
  await page.screenshot({ path: path.join(outDir, 'duel.png') });

  // Frame cost: the game's own frames a second while the browser paces them, and what the
  // duel's frames cost (the loading scene's left out).
  await page.evaluate(() => Module._slap_frame_cost_reset());
  const f0 = d.frame, t0 = Date.now();
  await new Promise((r) => setTimeout(r, 3000));
  d = await dump();
  const fps = (d.frame - f0) / ((Date.now() - t0) / 1000);
  const cost = JSON.parse(await page.evaluate(() => UTF8ToString(Module._slap_frame_cost())));
  check(d.frame > f0, `the game runs at ${fps.toFixed(1)} frames a second in headless Chromium` +
        `; a frame costs ${cost.median.toFixed(2)} ms (median of ${cost.frames}), ${cost.p90.toFixed(2)} ms (90th percentile)`);

  // A tap on the duel reaches the game: it is counted, and it speeds the fighters up so the
  // next hit lands sooner. The sound waits for it.
  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
                                          ? Module.SDL2.audioContext.state : 'none'));
  const soundBefore = await sound();
  const before = await dump();
  const duel = await onPage(375, 800);
  let fastest = before.animSpeed;
  for (let i = 0; i < 5; i++) {
    await page.touchscreen.tap(duel.x, duel.y);
    await frames(2);
    fastest = Math.max(fastest, (await dump()).animSpeed);
  }
  await frames(10);
  const after = await dump();
  check(after.clickCountBoss > before.clickCountBoss,
        `taps are counted: ${before.clickCountBoss} -> ${after.clickCountBoss}`);
  check(before.animSpeed === 1 && fastest === 3,
        `a tap speeds the slaps up: animation speed ${before.animSpeed} before, ${fastest} after a tap`);
  const soundAfter = await sound();
  check(soundAfter === 'running', `the sound plays after the taps: ${soundBefore} before, ${soundAfter} after`);
  await page.screenshot({ path: path.join(outDir, 'after-taps.png') });

  // Play until some coins are earned, then hide the page (it saves, then stores the save).
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._slap_dump())).coins !== '0',
                             { timeout: 120000 }).catch(() => {});
  await page.evaluate(() => { Module._slap_hide(); });
  await page.waitForFunction(() => !window.slapPage.syncing && window.slapPage.syncs > 0, { timeout: 20000 });
  const saved = (await dump()).coins;
  await page.evaluate(() => { Module._slap_show(); });
  await frames(30);  // the game goes on after the save; a reload must not keep these frames' coins
  const second = await loadPage();
  await duelOn();
  const reloaded = (await dump()).coins;
  check(saved !== '0' && reloaded === saved, `after a reload the coins are as saved: ${saved} -> ${reloaded}`);
  check(second.page > 0, `first frame after the reload ${Math.round(second.page)} ms after the page started`);
  // Escape is the back key: the game quits, saving first, and the page says so.
  await frames(60);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.slapPage.over && !window.slapPage.syncing, { timeout: 20000 });
  const quitCoins = (await dump()).coins;
  const overShown = await page.evaluate(() => getComputedStyle(document.getElementById('over')).display !== 'none');
  await loadPage();
  await duelOn();
  const afterQuit = (await dump()).coins;
  check(overShown && afterQuit === quitCoins, `Escape quits with the save: ${quitCoins} -> ${afterQuit} after a reload`);

  // Opening the skins logs an analytics event.
  const skins = await onPage(693, 337);
  await page.touchscreen.tap(skins.x, skins.y);
  await frames(10);
  const analytics = console_.filter((l) => l.startsWith('analytics '));
  check(analytics.length > 0, `analytics lines reach the console (${analytics.length}, e.g. ${analytics[0]})`);
  const noticeText = await page.evaluate(() => document.getElementById('notice').textContent);
  check(noticeText === '', `no store problem reported on the page${noticeText ? ': ' + noticeText : ''}`);

  // The browser's back is the back key too: the game quits with its save, then the page
  // leaves (a new tab, so that what lies behind the page is known: nothing).
  await page.close();
  page = await phoneTab();
  await loadPage();
  await duelOn();
  await frames(30);
  const backCoins = BigInt((await dump()).coins);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => location.href === 'about:blank', { timeout: 20000, polling: 100 })
    .catch(() => {});
  const left = page.url() === 'about:blank';
  await loadPage();
  await duelOn();
  const afterBack = BigInt((await dump()).coins);
  check(left && afterBack >= backCoins,
        `the browser's back quits with the save and leaves the page: ${backCoins} -> ${afterBack} after a reload` +
        (left ? '' : ` (the page stayed at ${page.url()})`));

  // A browser that keeps no storage (IndexedDB missing): the page says progress is not kept,
  // and the game plays all the same.
  await page.close();
  page = await phoneTab();
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
  await loadPage();
  await duelOn();
  const noStore = await page.evaluate(() => document.getElementById('notice').textContent);
  await page.screenshot({ path: path.join(outDir, 'no-storage.png') });
  check(noStore.includes('Progress cannot be kept in this browser'), `no storage is reported on the page: "${noStore}"`);
  await page.close();
  page = await phoneTab();

  // The loading bar while the data downloads over a slow line.
  const slow = await page.createCDPSession();
  await slow.send('Network.emulateNetworkConditions',
                  { offline: false, latency: 40, downloadThroughput: 1000000, uploadThroughput: 100000 });
  await slow.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const partWay = await page.waitForFunction(() => {
    const w = parseFloat(document.getElementById('fill').style.width || '0');
    return w > 20 && w < 90 ? w : false;
  }, { timeout: 30000, polling: 50 }).then((h) => h.jsonValue()).catch(() => null);
  await page.screenshot({ path: path.join(outDir, 'loading.png') });
  await slow.send('Network.emulateNetworkConditions',
                  { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await slow.send('Network.setCacheDisabled', { cacheDisabled: false });
  check(partWay !== null, `a loading bar shows the download: seen at ${partWay && partWay.toFixed(0)} %`);

  // A new player meets the tutorial first (a new browser context: storage of its own).
  await page.close();
  const fresh = await browser.createBrowserContext();
  page = await fresh.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(plainUrl, { waitUntil: 'load' });
  const tutorial = await page.waitForFunction(() => {
    const d = JSON.parse(UTF8ToString(Module._slap_dump()));
    return d.guide && d.guide.hint ? d.guide : false;
  }, { timeout: 60000 }).then((h) => h.jsonValue()).catch(() => null);
  await page.screenshot({ path: path.join(outDir, 'tutorial.png') });
  check(tutorial !== null, `a new player starts in the tutorial: step ${tutorial && tutorial.step}, "${tutorial && tutorial.hint}"`);
  await page.close();
  page = await phoneTab();

  // What a frame costs at the desktop window's canvas size (750 x 1334 pixels), with WebGL and
  // with SDL's software renderer, the one the desktop's render benchmark measures (which draws
  // at one pixel a CSS pixel).
  for (const renderer of ['', 'software']) {
    const ratio = renderer === 'software' ? 1 : 2;
    await page.setViewport({ width: 750 / ratio, height: 1334 / ratio, deviceScaleFactor: ratio, isMobile: true,
                             hasTouch: true });
    await page.goto(url + (renderer ? '&renderer=' + renderer : ''), { waitUntil: 'load' });
    await page.waitForFunction(() => window.slapPage && window.slapPage.firstFrameMs !== null, { timeout: 90000 });
    await duelOn();
    await frames(30);
    await page.evaluate(() => Module._slap_frame_cost_reset());
    await new Promise((r) => setTimeout(r, 3000));
    const c = JSON.parse(await page.evaluate(() => UTF8ToString(Module._slap_frame_cost())));
    const px = await page.evaluate(() => document.getElementById('canvas').width + 'x' +
                                         document.getElementById('canvas').height);
    await page.screenshot({ path: path.join(outDir, `duel-${renderer || 'webgl'}-750x1334.png`) });
    if (renderer === 'software') {
      // The picture reaches the canvas's far corner (the upgrade panels), not only its top left.
      const corner = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const px = c.getContext('2d').getImageData(Math.floor(c.width * 0.9), Math.floor(c.height * 0.9), 1, 1).data;
        return px[0] + px[1] + px[2];
      });
      check(corner > 0, `the software renderer's picture fills the canvas (far corner ${corner > 0 ? 'drawn' : 'black'})`);
    }
    check(c.frames > 0, `${renderer || 'WebGL'} at ${px}: a frame costs ${c.median.toFixed(2)} ms (median of ` +
          `${c.frames}), ${c.p90.toFixed(2)} ms (90th percentile)`);
  }
} catch (e) {
  check(false, 'the page test ran to the end: ' + e.message);
} finally {
  fs.writeFileSync(path.join(outDir, 'console.txt'), console_.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots and the page's console in ${outDir}`);
process.exit(failures.length ? 1 : 0);
