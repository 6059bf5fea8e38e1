// Written Action Pages in headless chromium: every hot spot is what a press at its centre
// hits and does what its link kind says, the outside services are stubs on the test
// server that record what they were asked, and a page of hostile texts runs none of them.
// Any page error, console error or failed local request fails the run; every request off
// 127.0.0.1 is aborted.
//
//   node browser-test.mjs <action_page_fixtures> <folder of jQuery and slick> [<screenshot folder>]
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize } from 'node:path';
import { chromiumOrSkip, expect, press, style, until } from './browser.mjs';

const [fixtureWriter, slickFolder, shots] = process.argv.slice(2);
if (!fixtureWriter || !slickFolder) {
  console.error('usage: node browser-test.mjs <action_page_fixtures> <slick folder> [<screenshot folder>]');
  process.exit(2);
}
const chromium = await chromiumOrSkip();

// --- The test server: the pages, the script host and the services' stubs -------------
const root = mkdtempSync(join(tmpdir(), 'kv-action-page-'));
const asked = [];  // every stub request: { service, url }
const types = { '.html': 'text/html; charset=utf-8', '.jpg': 'image/jpeg', '.png': 'image/png',
  '.gif': 'image/gif', '.js': 'text/javascript', '.css': 'text/css', '.wav': 'audio/wav' };
const stubs = { '/yt/': 'video', '/vm/': 'video', '/pdf/': 'pdf', '/pinb/': 'pin', '/events/': 'events' };

function serveFile(res, path) {
  if (!existsSync(path) || !statSync(path).isFile()) {
    res.writeHead(404).end('missing');
    return;
  }
  res.writeHead(200, { 'content-type': types[extname(path)] || 'application/octet-stream' });
  res.end(readFileSync(path));
}

const server = createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const path = decodeURIComponent(url.pathname);
  for (const [prefix, service] of Object.entries(stubs)) {
    if (path.startsWith(prefix)) {
      asked.push({ service, url: url.href });
      res.writeHead(200, { 'content-type': 'text/html' }).end(`<!DOCTYPE html><p>${service} stub</p>`);
      return;
    }
  }
  if (path === '/pins/js/pinit.js') {
    asked.push({ service: 'pin script', url: url.href });
    res.writeHead(200, { 'content-type': 'text/javascript' }).end('// pin script stub\n');
    return;
  }
  if (path.startsWith('/scripts/slickfiles/slick/')) {
    serveFile(res, join(slickFolder, normalize(path.slice('/scripts/slickfiles/slick/'.length)).replace(/^(\.\.[/\\])+/, '')));
    return;
  }
  serveFile(res, join(root, normalize(path).replace(/^(\.\.[/\\])+/, '')));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// In the sanitizer build the writer's own leak check stays with test_web, which runs the
// same writer code; this tool only prepares files.
const asan = process.env.ASAN_OPTIONS ? `${process.env.ASAN_OPTIONS}:detect_leaks=0` : 'detect_leaks=0';
const written = spawnSync(fixtureWriter, [root, origin], { encoding: 'utf8', env: { ...process.env, ASAN_OPTIONS: asan } });
if (written.status !== 0) {
  console.error('the fixture writer failed:', written.stderr, written.stdout);
  process.exit(1);
}

// --- The browser ------------------------------------------------------------------------
const browser = await chromium.launch();
let failures = 0;
const results = [];

async function withPage(name, file, body) {
  const started = Date.now();
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
  await context.route('**/*', (route) => {
    const host = new URL(route.request().url()).hostname;
    return host === '127.0.0.1' ? route.continue() : route.abort();
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  // A request the browser aborts because the page is left (a step going back while a
  // picture still loads) is no fault of the page; how often it happens depends only on the
  // machine's speed. A missing file still shows as its 404.
  page.on('requestfailed', (r) => {
    if (new URL(r.url()).hostname === '127.0.0.1' && r.failure()?.errorText !== 'net::ERR_ABORTED')
      problems.push(`failed request: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`);
  });
  page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); d.dismiss(); });
  try {
    await page.goto(`${origin}/${file}`, { waitUntil: 'load' });
    await body(page);
    if (problems.length) throw new Error(problems.join('\n'));
    results.push(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    results.push(`FAIL ${name}\n     ${String(e.message || e).split('\n').join('\n     ')}`);
    if (shots) await page.screenshot({ path: join(shots, `${name}.png`) }).catch(() => {});
  }
  await context.close();
}

// --- The tests --------------------------------------------------------------------------
await withPage('every-hot-spot-is-hit-at-its-centre', 'kitchen.html', async (page) => {
  const misses = await page.evaluate(() => {
    const out = [];
    for (const img of document.querySelectorAll('a > img[src$="blank.gif"]')) {
      const box = img.closest('div');
      if (getComputedStyle(box).display === 'none' || box.offsetParent === null) continue;
      const r = box.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!box.contains(hit)) out.push(`${box.getAttribute('style')} -> ${hit && hit.outerHTML.slice(0, 80)}`);
    }
    return { misses: out, count: document.querySelectorAll('a > img[src$="blank.gif"]').length };
  });
  if (misses.count < 15) throw new Error(`only ${misses.count} hot spots`);
  expect('hot spots hidden under something', misses.misses, []);
});

await withPage('photo-and-its-text', 'kitchen.html', async (page) => {
  expect('photo hidden at open', await style(page, 'myphoto', 'opacity'), '0');
  await press(page, "photo_13')");
  await until(page, () => getComputedStyle(document.getElementById('myphoto')).opacity === '1');
  expect('the photo item', await style(page, 'photo_13', 'display'), 'block');
  expect('its text', await style(page, 'text_13', 'display'), 'block');
  await page.evaluate(() => dohideph());
  await until(page, () => getComputedStyle(document.getElementById('myphoto')).opacity === '0');
});

await withPage('popup-text', 'kitchen.html', async (page) => {
  await page.evaluate(() => { document.getElementById('text_10').style.display = 'none'; });
  await press(page, "text_10'");
  expect('the text', await style(page, 'text_10', 'display'), 'block');
  expect('its holder', await style(page, 'mytext', 'display'), 'block');
  const text = await page.frameLocator('#text_10').locator('body').innerText();
  if (!text.includes('A popup text')) throw new Error(`text page shows ${text}`);
});

await withPage('graphic-message', 'kitchen.html', async (page) => {
  await press(page, "msg_23'");
  expect('the message item', await style(page, 'msg_23', 'display'), 'block');
  await until(page, () => getComputedStyle(document.getElementById('mymsg')).opacity === '1');
});

await withPage('video-player-parameters', 'kitchen.html', async (page) => {
  expect('player hidden at open', await style(page, 'myvideo', 'display'), 'none');
  const before = asked.length;
  await press(page, "video_16'");
  expect('the player', await style(page, 'myvideo', 'display'), 'block');
  await until(page, () => true);
  await page.waitForTimeout(300);
  const request = asked.slice(before).find((a) => a.url.includes('/yt/embed/abc123'));
  if (!request) throw new Error(`the player was not asked: ${JSON.stringify(asked.slice(before))}`);
  const q = new URL(request.url).searchParams;
  expect('controls', q.get('controls'), '0');
  expect('playsinline', q.get('playsinline'), '1');
  expect('start', q.get('start'), '30');
  expect('no escaped names', [...q.keys()].filter((k) => k.startsWith('amp;')), []);
});

await withPage('pdf-viewer', 'kitchen.html', async (page) => {
  expect('shown at open', await style(page, 'pdfframe', 'display'), 'block');
  await page.evaluate(() => dohide(document.getElementById('pdfframe')));
  const before = asked.length;
  await press(page, '/pdf/viewer');
  expect('the viewer', await style(page, 'pdfframe', 'display'), 'block');
  await page.waitForTimeout(300);
  const request = asked.slice(before).find((a) => a.service === 'pdf');
  if (!request) throw new Error('the viewer was not asked');
  const q = new URL(request.url).searchParams;
  expect('document', q.get('url'), `${origin}/site/root/kitchenFiles/Menu.pdf`);
  expect('embedded', q.get('embedded'), 'true');
});

await withPage('embedded-page', 'kitchen.html', async (page) => {
  expect('hidden at open', await style(page, 'ifrm_embedded26', 'display'), 'none');
  await press(page, "ifrm_embedded26'");
  expect('the page', await style(page, 'ifrm_embedded26', 'display'), 'block');
  expect('the other page', await style(page, 'ifrm_embedded25', 'display'), 'none');
});

const currentSlide = (page) => page.evaluate(() => $('.myslides').slick('slickCurrentSlide'));
await withPage('slideshow-steps-and-stops-at-its-end', 'kitchen.html', async (page) => {
  await until(page, () => window.$ && $('.myslides').hasClass('slick-initialized'));
  await press(page, 'ss_show()');
  expect('shown', await style(page, 'slideshow1', 'opacity'), '1');
  for (const want of [1, 2, 2]) {
    await press(page, 'next_slide()');
    await page.waitForTimeout(900);
    expect('slide after next', await currentSlide(page), want);
  }
  await press(page, 'prev_slide()');
  await page.waitForTimeout(900);
  expect('slide after previous', await currentSlide(page), 1);
});

await withPage('self-playing-slideshow-stops-without-loop', 'autoplay.html', async (page) => {
  await until(page, () => window.$ && $('.myslides').hasClass('slick-initialized'));
  expect('shown at open', await style(page, 'slideshow1', 'opacity'), '1');
  await page.waitForTimeout(2500);
  expect('at the last slide', await currentSlide(page), 2);
  await page.waitForTimeout(1200);
  expect('still at the last slide', await currentSlide(page), 2);
});

await withPage('audio', 'kitchen.html', async (page) => {
  const state = () => page.evaluate(() => [audio9.paused, audio30.paused]);
  await press(page, 'playaudio(audio9)');
  await until(page, () => !audio9.paused);
  await press(page, 'playaudio(audio30)');
  await page.waitForTimeout(300);
  expect('a second press within 3 s is ignored', await state(), [false, true]);
  await page.waitForTimeout(3000);
  await press(page, 'playaudio(audio30)');
  await until(page, () => !audio30.paused);
  expect('another sound stops the first', await state(), [true, false]);
});

await withPage('book-toggle', 'kitchen.html', async (page) => {
  const top = () => page.evaluate(() => document.getElementById('book').style.top);
  const parked = await top();
  if (!parked.startsWith('-')) throw new Error(`book at ${parked} at open`);
  await press(page, "hideshow_book(document.getElementById('book'))");
  const shown = await top();
  if (shown.startsWith('-')) throw new Error(`book still at ${shown}`);
  await press(page, "hideshow_book(document.getElementById('book'))");
  expect('parked again', await top(), parked);
});

await withPage('back-returns-over-opened-popups', 'start.html', async (page) => {
  await page.goto(`${origin}/kitchen.html`, { waitUntil: 'load' });
  await press(page, "photo_13')");
  await press(page, 'history.go(-(1+num_clicks))');
  await page.waitForURL(`${origin}/start.html`, { timeout: 5000 });
  await page.goto(`${origin}/kitchen.html`, { waitUntil: 'load' });
  await page.goto(`${origin}/autoplay.html`, { waitUntil: 'load' });
  await press(page, 'history.go(-(1+num_clicks))');
  await page.waitForURL(`${origin}/kitchen.html`, { timeout: 5000 });
});

await withPage('hostile-page-stays-inert', 'hostile.html', async (page) => {
  const texts = await page.evaluate(() => [document.title, document.querySelectorAll('script').length]);
  if (!texts[0].includes('<script>')) throw new Error(`title ${texts[0]}`);
  const anchors = await page.evaluate(() => [...document.querySelectorAll('a > img[src$="blank.gif"]')].length);
  for (let k = 0; k < anchors; k++) {
    const box = await page.evaluate((n) => {
      const div = document.querySelectorAll('a > img[src$="blank.gif"]')[n].closest('div');
      if (getComputedStyle(div).display === 'none') return null;
      const r = div.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, k);
    if (!box) continue;
    await page.mouse.click(box.x, box.y, { modifiers: [] });
    if (!page.url().startsWith(`${origin}/hostile.html`)) await page.goto(`${origin}/hostile.html`);
  }
  await page.evaluate(() => typeof do_launch_dates === 'function' && do_launch_dates());
  expect('window.__pwned', await page.evaluate(() => window.__pwned), undefined);
});

// The drop-down menu: its button is the one anchor whose address toggles it.
async function openMenu(page) {
  const box = await page.evaluate(() => {
    const r = document.querySelector('a[href^="javascript:hideshow"]').parentElement.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(box.x, box.y);
  // The button's address runs after the click's own handlers.
  await until(page, () => getComputedStyle(document.getElementById('aMenu')).display === 'block');
}
const menuItem = (page, name) => page.locator('#aMenu a', { hasText: name });

await withPage('menu-opens-on-its-object-and-closes-on-any-other-click', 'menu.html', async (page) => {
  expect('closed at open', await style(page, 'aMenu', 'display'), 'none');
  await openMenu(page);
  const place = await page.evaluate(() => {
    const m = document.getElementById('aMenu');
    return [m.offsetLeft, m.offsetTop];
  });
  expect('under its object', place, [100, 70]);
  await page.mouse.click(700, 20);
  expect('closed by a click elsewhere', await style(page, 'aMenu', 'display'), 'none');
  await openMenu(page);
  await menuItem(page, 'Sub').click();
  expect('a heading closes it', await style(page, 'aMenu', 'display'), 'none');
});

await withPage('menu-items-go-where-their-links-say', 'menu.html', async (page) => {
  await openMenu(page);
  await menuItem(page, 'Photo').click();
  await until(page, () => getComputedStyle(document.getElementById('menuphoto')).opacity === '1');
  expect('the item photo', await style(page, 'menuphoto_3', 'display'), 'block');
  expect('menu closed', await style(page, 'aMenu', 'display'), 'none');

  await openMenu(page);
  await menuItem(page, 'Prices').click();
  await page.waitForURL(`${origin}/prices.html`, { timeout: 5000 });

  await page.goto(`${origin}/start.html`, { waitUntil: 'load' });
  await page.goto(`${origin}/menu.html`, { waitUntil: 'load' });
  await openMenu(page);
  await menuItem(page, 'Back').click();
  await page.waitForURL(`${origin}/start.html`, { timeout: 5000 });

  // HOME goes back to the tab's first entry, which for a tab the test opens is its blank
  // page.
  const tab = await page.context().newPage();
  for (const file of ['start.html', 'kitchen.html', 'menu.html']) await tab.goto(`${origin}/${file}`, { waitUntil: 'load' });
  expect('history', await tab.evaluate(() => history.length), 4);
  await openMenu(tab);
  await menuItem(tab, 'Home').click();
  await tab.waitForURL('about:blank', { timeout: 5000 });
  await tab.close();
});

await withPage('banner-strip-at-the-bottom-and-its-link-covers-it', 'menu.html', async (page) => {
  const strip = await page.evaluate(() => {
    const s = document.querySelector('.scroll-left');
    const r = s.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { top: s.offsetTop, height: s.offsetHeight, width: s.offsetWidth,
      covered: !!hit.closest('.gototw'), x: r.left + r.width / 2, y: r.top + r.height / 2,
      text: s.innerText };
  });
  expect('strip', [strip.top, strip.height, strip.width, strip.covered], [560, 40, 980, true]);
  expect('text', strip.text.trim(), 'Sale & <more>');
  const [opened] = await Promise.all([page.context().waitForEvent('page'), page.mouse.click(strip.x, strip.y)]);
  await opened.waitForLoadState();
  expect('the banner link', opened.url(), `${origin}/start.html`);
});

await withPage('hostile-menu-and-banner-stay-inert', 'hostile.html', async (page) => {
  await openMenu(page);
  for (const name of await page.locator('#aMenu a').allInnerTexts()) {
    if (await style(page, 'aMenu', 'display') !== 'block') await openMenu(page);
    await page.locator('#aMenu a', { hasText: name }).first().hover();
    await page.locator('#aMenu a', { hasText: name }).first().click({ noWaitAfter: true });
    if (!page.url().startsWith(`${origin}/hostile.html`)) await page.goto(`${origin}/hostile.html`);
  }
  const texts = await page.evaluate(() => [document.querySelector('.scroll-left').innerText,
    getComputedStyle(document.querySelector('.scroll-left')).backgroundColor]);
  if (!texts[0].includes('<script>')) throw new Error(`banner shows ${texts[0]}`);
  expect('default theme', texts[1], 'rgb(173, 216, 230)');
  expect('window.__pwned', await page.evaluate(() => window.__pwned), undefined);
});

await browser.close();
server.close();
console.log(results.join('\n'));
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
