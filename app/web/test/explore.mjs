import puppeteer from 'puppeteer-core';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => { const n = new URL(req.url,'http://x').pathname; const f = path.join('build/web', n==='/'?'index.html':n);
  fs.readFile(f, (e, b) => { if (e) { res.writeHead(404).end(); return; } res.writeHead(200, {'Content-Type': types[path.extname(f)]||'application/octet-stream'}).end(b); }); });
await new Promise(r => server.listen(8431, r));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox','--enable-unsafe-swiftshader'] });
const page = await browser.newPage();
page.on('console', m => { if (!m.text().includes('GL Driver')) console.log('>', m.text().slice(0,200)); });
const dump = async () => JSON.parse(await page.evaluate(() => UTF8ToString(Module._slap_dump())));
await page.goto('http://127.0.0.1:8431/?seed=3&ads=never');
await page.waitForFunction(() => window.slapPage && window.slapPage.firstFrameMs !== null, {timeout: 60000});
for (let i = 0; i < 6; i++) { await new Promise(r => setTimeout(r, 1000)); const d = await dump(); console.log(d.frame, d.scene, d.coins, JSON.stringify(d.loading)); }
const ev = (f) => page.evaluate(f);
await ev(() => { Module._slap_hide(); });
await new Promise(r => setTimeout(r, 2000));
console.log('coins at save', (await dump()).coins, await ev(() => slapPage.syncs));
await page.reload();
await page.waitForFunction(() => window.slapPage && window.slapPage.firstFrameMs !== null, {timeout: 60000});
for (let i = 0; i < 4; i++) { const d = await dump(); console.log(d.frame, d.scene, d.coins); await new Promise(r => setTimeout(r, 500)); }
await browser.close(); server.close();
