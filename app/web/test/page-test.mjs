// The browser build in headless Chromium: the page loads from a local server,
// the duel's first frame is drawn, a tap reaches the game, and after a reload
// the coins are where the last save left them; the page fills a phone's, a
// tablet's and a sideways phone's screen, installs, plays offline, takes a new
// build, raises a keyboard for the name and shows the advertisement stand-in.
// node app/web/test/page-test.mjs WEB_DIR OUT_DIR   (scripts/web --test runs it)
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webDir = 'build/web', outDir = 'build/web-test'] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.ttf': 'font/ttf',
                '.webmanifest': 'application/manifest+json' };

// What the server serves; a test of a new build points it at another folder.
let served = path.resolve(webDir);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.resolve(path.join(served, name === '/' ? 'index.html' : name));
  if (!file.startsWith(served)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' }).end(body);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
// The checks of the duel skip the tutorial; the last check does not.
const plainUrl = `http://127.0.0.1:${server.address().port}/?seed=19&ads=never`;
const url = plainUrl + '&skip-tutorial=1';

const failures = [];
let stage = 'the start';  // what the test was doing, for a wait that runs out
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
                               { timeout: 300000 }, start, n);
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
  // Where the game's HUD and buttons are on the page, and what a press at each button reaches.
  const layout = async () => JSON.parse(await page.evaluate(() => UTF8ToString(Module._slap_layout())));
  // Canvas units (750 across, as tall as the screen's shape makes it, letterboxed beyond) to page pixels.
  const onPage = async (x, y) => {
    const h = (await layout()).canvasHeight;
    return page.evaluate((cx, cy, ch) => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const k = Math.min(c.width / 750, c.height / ch);
      return { x: c.left + (c.width - 750 * k) / 2 + cx * k, y: c.top + (c.height - ch * k) / 2 + cy * k };
    }, x, y, h);
  };
  const popup = (name, open) => page.evaluate((n, o) => Module.ccall('slap_popup', 'number', ['string', 'number'],
                                                                     [n, o ? 1 : 0]), name, open);
  // The black rows and columns at each edge of what the page shows (device pixels).
  const blackEdges = async () => {
    const shot = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const dark = (x, y) => { const i = (y * c.width + x) * 4; return px[i] + px[i + 1] + px[i + 2] < 24; };
      const row = (y) => { for (let x = 0; x < c.width; x += 2) if (!dark(x, y)) return false; return true; };
      const col = (x) => { for (let y = 0; y < c.height; y += 2) if (!dark(x, y)) return false; return true; };
      const run = (n, at) => { let k = 0; while (k < n && at(k)) k++; return k; };
      return { width: c.width, height: c.height, top: run(c.height, row), bottom: run(c.height, (k) => row(c.height - 1 - k)),
               left: run(c.width, col), right: run(c.width, (k) => col(c.width - 1 - k)) };
    }, shot);
  };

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

  stage = 'play until some coins are earned';
  // Play until some coins are earned, then hide the page (it saves, then stores the save).
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._slap_dump())).coins !== '0',
                             { timeout: 120000 }).catch(() => {});
  await page.evaluate(() => { Module._slap_hide(); });
  await page.waitForFunction(() => !window.slapPage.syncing && window.slapPage.syncs > 0, { timeout: 60000 });
  const saved = (await dump()).coins;
  await page.evaluate(() => { Module._slap_show(); });
  await frames(30);  // the game goes on after the save; a reload must not keep these frames' coins
  const second = await loadPage();
  await duelOn();
  const reloaded = (await dump()).coins;
  check(saved !== '0' && reloaded === saved, `after a reload the coins are as saved: ${saved} -> ${reloaded}`);
  check(second.page > 0, `first frame after the reload ${Math.round(second.page)} ms after the page started`);
  stage = 'escape is the back key';
  // Escape is the back key: the game quits, saving first, and the page says so.
  await frames(60);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.slapPage.over && !window.slapPage.syncing, { timeout: 60000 });
  const quitCoins = (await dump()).coins;
  const overShown = await page.evaluate(() => getComputedStyle(document.getElementById('over')).display !== 'none');
  await loadPage();
  await duelOn();
  const afterQuit = (await dump()).coins;
  check(overShown && afterQuit === quitCoins, `Escape quits with the save: ${quitCoins} -> ${afterQuit} after a reload`);

  stage = 'opening the skins logs';
  // Opening the skins logs an analytics event.
  const skins = await onPage(693, 337);
  await page.touchscreen.tap(skins.x, skins.y);
  await frames(10);
  const analytics = console_.filter((l) => l.startsWith('analytics '));
  check(analytics.length > 0, `analytics lines reach the console (${analytics.length}, e.g. ${analytics[0]})`);
  const noticeText = await page.evaluate(() => document.getElementById('notice').textContent);
  check(noticeText === '', `no store problem reported on the page${noticeText ? ': ' + noticeText : ''}`);

  stage = "the browser's back is the back key too";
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

  stage = 'any screen shape';
  // Any screen shape, the page resized as it plays (a phone turned, a window dragged): the canvas
  // takes the shape, the HUD's bars sit at its edges, and every button takes a press at its middle.
  const shapes = [{ w: 390, h: 844, ratio: 2 }, { w: 430, h: 932, ratio: 3 }, { w: 768, h: 1024, ratio: 2 },
                  { w: 844, h: 390, ratio: 2 }];
  for (const s of shapes) {
    const name = `${s.w} x ${s.h}`;
    const portrait = s.h > s.w;
    await page.setViewport({ width: s.w, height: s.h, deviceScaleFactor: s.ratio, isMobile: true, hasTouch: true });
    await frames(4);
    const lay = await layout();
    await page.screenshot({ path: path.join(outDir, `shape-${s.w}x${s.h}.png`) });
    const edges = await blackEdges();
    const bar = Math.max(edges.top, edges.bottom) / edges.height, side = Math.max(edges.left, edges.right) / edges.width;
    if (portrait) {
      check(bar <= 0.02 && side <= 0.02, `${name}: no black bar (top ${edges.top}, bottom ${edges.bottom}, ` +
            `left ${edges.left}, right ${edges.right} of ${edges.width} x ${edges.height} pixels; canvas ${lay.canvasHeight.toFixed(0)} tall)`);
    } else {
      check(bar <= 0.02 && Math.abs(edges.left - edges.right) <= 2 * s.ratio && side > 0.2,
            `${name}: the portrait picture centred, black at the sides only (left ${edges.left}, right ${edges.right}, top ${edges.top})`);
    }
    const [tx, ty, tw, th] = lay.bars.Top, [bx, by, bw, bh] = lay.bars.Bottom;
    check(ty >= -0.5 && ty <= 0.02 * s.h && ty + th <= s.h && tx >= -0.5 && tx + tw <= s.w + 0.5 &&
          by >= 0 && by + bh >= s.h * 0.98 && by + bh <= s.h + 0.5 && bx >= -0.5 && bx + bw <= s.w + 0.5,
          `${name}: the HUD's top bar at the top (${ty.toFixed(1)}..${(ty + th).toFixed(1)}), ` +
          `its bottom bar at the bottom (${by.toFixed(1)}..${(by + bh).toFixed(1)} of ${s.h})`);
    // A button under a cover of its screen's own (the level-up button under its bar) is not shown as one.
    const covered = lay.buttons.filter((b) => b.reaches === null && b.top && !b.top.startsWith(b.path + '/') && b.top !== b.path);
    const missed = lay.buttons.filter((b) => !covered.includes(b) &&
                                            (b.reaches !== b.path || b.x < 0 || b.y < 0 || b.x > s.w || b.y > s.h));
    check(lay.buttons.length > covered.length && missed.length === 0,
          `${name}: each of ${lay.buttons.length - covered.length} buttons shown takes a press at its middle` +
          (covered.length ? ` (${covered.map((b) => b.path.split('/').pop() + ' under ' + b.top.split('/').pop()).join(', ')})` : '') +
          (missed.length ? ': not ' + missed.map((b) => `${b.path} (${b.reaches})`).join(', ') : ''));
  }
  stage = 'a real tap on a button that moved';
  // A real tap on a button that moved with the shape: the skins button under the top bar, on the tallest phone.
  await page.setViewport({ width: 430, height: 932, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await frames(10);
  const skinAt = (await layout()).buttons.find((b) => b.path.endsWith('Panel/Top/skinBtn'));
  await page.touchscreen.tap(skinAt.x, skinAt.y);
  await frames(15);
  const opened = (await dump()).popups;
  check(JSON.stringify(opened).includes('PopSkin'), `430 x 932: a tap on the skins button opens the skins (${JSON.stringify(opened)})`);
  await popup('PopSkin', false);
  await frames(5);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await frames(5);

  stage = 'the phone keyboard';
  // The phone keyboard: a tap on the name field focuses an input element that mirrors it; what
  // is typed there reaches the field, Enter ends the editing, and so does the back key.
  await popup('PopSetting', true);
  await frames(20);
  const nameField = () => layout().then((l) => l.fields.find((f) => f.path.endsWith('PopSetting/BG/nameBg/InputField')));
  const fieldButton = (await layout()).buttons.find((b) => b.path.endsWith('PopSetting/BG/nameBg/InputField'));
  const element = () => page.evaluate(() => {
    const e = document.activeElement;
    return { id: e && e.id, tag: e && e.tagName, type: e && e.type, readOnly: !!(e && e.readOnly), value: e && e.value,
             shown: !!e && getComputedStyle(e).display !== 'none', keyboard: window.slapPage.keyboard };
  });
  const wasName = (await nameField()).text;
  await page.touchscreen.tap(fieldButton.x, fieldButton.y);
  await frames(5);
  const focused = await element();
  check(focused.id === 'keyboard' && focused.tag === 'INPUT' && focused.type === 'text' && !focused.readOnly &&
        focused.shown && focused.value === wasName && (await nameField()).editing,
        `a tap on the name field focuses a text input the browser raises a keyboard for, holding "${focused.value}"`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type('Zo\u00eb Kid');
  await frames(5);
  const typed = (await nameField()).text;
  await page.keyboard.press('Enter');
  await frames(5);
  const afterEnter = await element();
  check(typed === 'Zo\u00eb Kid' && !(await nameField()).editing && afterEnter.id !== 'keyboard' && !afterEnter.keyboard,
        `typing there reaches the name ("${typed}"), Enter ends the editing and closes the keyboard`);
  await page.screenshot({ path: path.join(outDir, 'name-typed.png') });
  await page.touchscreen.tap(fieldButton.x, fieldButton.y);
  await frames(5);
  await page.keyboard.type('!');
  await frames(3);
  await page.evaluate(() => history.back());
  await frames(10);
  const afterBackKey = await nameField();
  check(afterBackKey && !afterBackKey.editing && afterBackKey.text === 'Zo\u00eb Kid!' &&
        !(await page.evaluate(() => window.slapPage.over)),
        `the back key ends the editing first, keeping "${afterBackKey && afterBackKey.text}", and the game plays on`);
  await popup('PopSetting', false);
  await frames(5);

  stage = 'the advertisement stand-in';
  // The advertisement stand-in is drawn in the page as in the window, over everything.
  await page.close();
  page = await phoneTab();
  await page.goto(url.replace('ads=never', 'ads=always'), { waitUntil: 'load' });
  await duelOn();
  await frames(60);
  await popup('PopPremiums', true);
  await frames(40);
  const adButton = (await layout()).buttons.find((b) => b.path.endsWith('PopPremiums/Bg/Get_ADBtn'));
  if (adButton) await page.touchscreen.tap(adButton.x, adButton.y);
  await frames(20);
  const adLayout = await layout();
  const adParts = adLayout.buttons.filter((b) => b.path.startsWith('AdOverlay/'));
  await page.screenshot({ path: path.join(outDir, 'advertisement.png') });
  check(adButton && adParts.length > 0 && adParts.every((b) => b.reaches === b.path),
        `the advertisement stand-in shows over the game, its ${adParts.map((b) => b.path.split('/').pop()).join(', ')} on top`);

  stage = 'installable';
  // Installable: the browser's own check of the manifest, and icons of the sizes it names.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch('manifest.webmanifest')).json();
    const sizes = await Promise.all(m.icons.map(async (i) => {
      const img = new Image();
      img.src = i.src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}` === i.sizes;
    }));
    return { display: m.display, orientation: m.orientation, theme: m.theme_color, name: m.name,
             icons: m.icons.map((i) => i.sizes + ' ' + i.purpose), sized: sizes.every(Boolean) };
  });
  check(installabilityErrors.length === 0 && manifest.display === 'fullscreen' && manifest.orientation === 'portrait' &&
        manifest.sized && manifest.icons.some((i) => i.startsWith('192x192')) && manifest.icons.some((i) => i.startsWith('512x512')),
        `the manifest passes the browser's installability check (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'}): ` +
        `"${manifest.name}", ${manifest.display}, ${manifest.orientation}, ${manifest.theme}, icons ${manifest.icons.join(', ')}`);

  stage = 'offline';
  // Offline: after one visit the build's files are in its copy, and the page plays without the network.
  await page.close();
  page = await phoneTab();
  await loadPage();
  await duelOn();
  const buildA = await page.evaluate(() => window.slapPage.build);
  const copied = (id) => page.waitForFunction(async (want) => {
    const keys = await caches.keys();
    if (!keys.includes('slapduel-' + want) || keys.length !== keys.filter((k) => !k.startsWith('slapduel-')).length + 1) return false;
    return (await (await caches.open('slapduel-' + want)).keys()).length;
  }, { timeout: 60000, polling: 200 }, id).then((h) => h.jsonValue()).catch(() => 0);
  const filesA = await copied(buildA);
  await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._slap_dump())).coins !== '0', { timeout: 120000 }).catch(() => {});
  await page.evaluate(() => { Module._slap_hide(); });
  await page.waitForFunction(() => !window.slapPage.syncing && window.slapPage.syncs > 0, { timeout: 60000 });
  const offlineCoins = (await dump()).coins;
  await page.setOfflineMode(true);
  let offline = null;
  try {
    await loadPage();
    await duelOn();
    await frames(30);
    offline = await dump();
  } catch (e) {
    offline = { error: e.message };
  }
  await page.setOfflineMode(false);
  check(filesA > 0 && offlineCoins !== '0' && offline && offline.coins === offlineCoins && offline.frame > 0,
        `with the network off the page reloads from its copy (${filesA} files of build ${buildA}) and plays on: ` +
        `coins ${offlineCoins} -> ${offline && (offline.coins || offline.error)}`);

  stage = 'a new build served';
  // A new build served replaces the copy: the next visit finds it, the one after starts from it.
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'slapduel-next-'));
  const buildB = buildA.split('').reverse().join('');
  for (const f of fs.readdirSync(served)) {
    const body = fs.readFileSync(path.join(served, f));
    fs.writeFileSync(path.join(next, f), /\.(html|js)$/.test(f) ? body.toString().split(buildA).join(buildB) : body);
  }
  served = next;
  await loadPage();
  const filesB = await copied(buildB);
  await loadPage();
  await duelOn();
  const nowBuild = await page.evaluate(() => window.slapPage.build);
  check(filesB > 0 && nowBuild === buildB, `a new build served replaces the copy: ${buildA} -> ${nowBuild} (${filesB} files), the old copy gone`);
  served = path.resolve(webDir);
  fs.rmSync(next, { recursive: true, force: true });

  stage = 'a browser that keeps no storage';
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

  stage = 'the loading bar while';
  // The loading bar while the wasm and the data download over a slow line, on a new profile (the
  // offline copy and the browser's cache would answer at once).
  await page.close();
  const slowContext = await browser.createBrowserContext();
  page = await slowContext.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const slow = await page.createCDPSession();
  await slow.send('Network.emulateNetworkConditions',
                  { offline: false, latency: 40, downloadThroughput: 300000, uploadThroughput: 100000 });
  await slow.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // The bar must follow the bytes as they come: a download answered from elsewhere (the offline
  // copy's worker fetching the same files beside the page) jumps it to the end in one step.
  const partWay = await page.waitForFunction(() => {
    const w = parseFloat(document.getElementById('fill').style.width || '0');
    const seen = (window.slapFillsSeen = window.slapFillsSeen || []);
    if (w > 0 && w < 95 && !seen.includes(w)) seen.push(w);
    return seen.length >= 3 ? seen : false;
  }, { timeout: 30000, polling: 50 }).then((h) => h.jsonValue()).catch(() => null);
  await page.screenshot({ path: path.join(outDir, 'loading.png') });
  await slow.send('Network.emulateNetworkConditions',
                  { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await slow.send('Network.setCacheDisabled', { cacheDisabled: false });
  const fills = await page.evaluate(() => (window.slapFillsSeen || []).map((w) => w.toFixed(1)).join(', '));
  check(partWay !== null, `a loading bar follows the download over a slow line: seen at ${fills} %`);
  await page.close();
  await slowContext.close();
  page = await phoneTab();

  stage = 'first frames on new profiles';
  // The first frame on a new profile (nothing cached, no offline copy), five times: the median is the figure.
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await tab.goto(url, { waitUntil: 'load' });
    await tab.waitForFunction(() => window.slapPage && window.slapPage.firstFrameMs !== null, { timeout: 90000 });
    firsts.push(await tab.evaluate(() => window.slapPage.firstFrameMs));
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  check(firsts.length === 5, `first frame on a new profile: ${Math.round(firsts[2])} ms median of five ` +
        `(${firsts.map((t) => Math.round(t)).join(', ')})`);

  stage = 'a new player meets';
  // A new player meets the tutorial first (a new browser context: storage of its own).
  await page.close();
  const fresh = await browser.createBrowserContext();
  page = await fresh.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(plainUrl, { waitUntil: 'load' });
  const tutorial = await page.waitForFunction(() => {
    if (!window.Module || !Module.calledRun) return false;  // the wasm may still be compiling
    const d = JSON.parse(UTF8ToString(Module._slap_dump()));
    return d.guide && d.guide.hint ? d.guide : false;
  }, { timeout: 120000 }).then((h) => h.jsonValue()).catch(() => null);
  await page.screenshot({ path: path.join(outDir, 'tutorial.png') });
  check(tutorial !== null, `a new player starts in the tutorial: step ${tutorial && tutorial.step}, "${tutorial && tutorial.hint}"`);
  await page.close();
  page = await phoneTab();

  stage = 'what a frame costs at';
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
  check(false, `the page test ran to the end (stopped at ${stage}): ` + e.message);
} finally {
  fs.writeFileSync(path.join(outDir, 'console.txt'), console_.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots and the page's console in ${outDir}`);
process.exit(failures.length ? 1 : 0);
