// The checks of a built kitchen-sink Action Page in headless chromium, wherever the page
// is opened from: the local copy (file://), a loopback server over the build folder, or
// the user's site after an upload. Any page error (in any frame), console error or failed
// request of the page's own files fails a check; every request off the machine is aborted.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, normalize } from 'node:path';
import { expect, press, style, until } from './browser.mjs';

// Runs one of the program's tools; its standard output, or the run ends with 1.
// In the sanitizer build the tools' own leak checks stay with the unit tests, which run
// the same code; here they only prepare files.
export function run(what, program, args, input) {
  const asan = process.env.ASAN_OPTIONS ? `${process.env.ASAN_OPTIONS}:detect_leaks=0` : 'detect_leaks=0';
  const started = Date.now();
  const r = spawnSync(program, args, { encoding: 'utf8', input, env: { ...process.env, ASAN_OPTIONS: asan } });
  if (r.status !== 0) {
    console.error(`${what} failed (${r.status}):\n${r.stdout}\n${r.stderr}`);
    process.exit(1);
  }
  console.log(`${what}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return r.stdout;
}

// The kitchen-sink page file "<folder>/kitchen.kvp", whose embedded page is the Action
// Page of one picture built at `linkedPage` ("Linked.html" with "LinkedFiles/").
export function writeKitchenSink(pageWriter, kvprobe, folder, linkedPage) {
  run('page files', pageWriter, [folder, linkedPage]);
  run('linked page build', kvprobe, ['build', join(folder, 'linked.kvp'), linkedPage]);
  return join(folder, 'kitchen.kvp');
}

const types = { '.html': 'text/html; charset=utf-8', '.jpg': 'image/jpeg', '.png': 'image/png',
  '.gif': 'image/gif', '.js': 'text/javascript', '.css': 'text/css', '.wav': 'audio/wav', '.pdf': 'application/pdf' };

// A static HTTP server on 127.0.0.1 over `root`; resolves to { origin, close }.
export async function serveFolder(root) {
  const server = createServer((req, res) => {
    const path = join(root, normalize(decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (!existsSync(path) || !statSync(path).isFile()) {
      res.writeHead(404).end('missing');
      return;
    }
    res.writeHead(200, { 'content-type': types[extname(path)] || 'application/octet-stream' });
    res.end(readFileSync(path));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

const local = (url) => url.startsWith('file:') || new URL(url).hostname === '127.0.0.1';

// Runs named checks, each in a fresh browser context, and keeps their results. A failed
// check leaves a screenshot "<prefix>-<name>.png" in `shots` when that is given.
export function checkRunner(browser, { shots, prefix }) {
  const results = [];
  let failures = 0;
  async function withPage(name, url, body, options = {}) {
    const started = Date.now();
    const context = await browser.newContext({ viewport: { width: 1100, height: 760 }, ...options });
    await context.route('**/*', (route) => (local(route.request().url()) ? route.continue() : route.abort()));
    // Errors of every frame, the book's and the embedded page's too.
    await context.addInitScript(() => {
      window.__errors = [];
      window.addEventListener('error', (e) => window.__errors.push(String(e.message)));
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error' && local(m.location().url || url)) problems.push(`console error: ${m.text()}`);
    });
    page.on('requestfailed', (r) => {
      if (local(r.url()) && r.failure()?.errorText !== 'net::ERR_ABORTED') problems.push(`failed request: ${r.url()} ${r.failure()?.errorText}`);
    });
    page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`); });
    page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); d.dismiss(); });
    try {
      await page.goto(url, { waitUntil: 'load' });
      await body(page);
      for (const frame of page.frames()) {
        const errors = await frame.evaluate(() => window.__errors || []).catch(() => []);
        problems.push(...errors.map((e) => `error in ${frame.url()}: ${e}`));
      }
      if (problems.length) throw new Error(problems.join('\n'));
      results.push(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failures++;
      results.push(`FAIL ${name}\n     ${String(e.message || e).split('\n').join('\n     ')}`);
      if (shots) await page.screenshot({ path: join(shots, `${prefix}-${name}.png`) }).catch(() => {});
    }
    await context.close();
  }
  return { withPage, results, failures: () => failures };
}

// Every check of the kitchen-sink page at `kitchen`; `start` is a plain page from which
// the kitchen page is opened, to which its back button returns. Names start with `how`.
export async function checkKitchenSink(runner, how, kitchen, start) {
  const { withPage } = runner;

  await withPage(`${how}-every-hot-spot-is-hit-at-its-centre`, kitchen, async (page) => {
    const misses = await page.evaluate(() => {
      const out = [];
      const spots = document.querySelectorAll('a > img[src$="blank.gif"]');
      for (const img of spots) {
        const box = img.closest('div');
        if (getComputedStyle(box).display === 'none' || box.offsetParent === null) continue;
        const r = box.getBoundingClientRect();
        const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        if (!box.contains(hit)) out.push(`${box.getAttribute('style')} -> ${hit && hit.outerHTML.slice(0, 80)}`);
      }
      return { misses: out, count: spots.length };
    });
    if (misses.count < 10) throw new Error(`only ${misses.count} hot spots`);
    expect('hot spots hidden under something', misses.misses, []);
  });

  await withPage(`${how}-popups`, kitchen, async (page) => {
    await press(page, "photo_");
    await until(page, () => getComputedStyle(document.getElementById('myphoto')).opacity === '1');
    await press(page, "msg_");
    await until(page, () => getComputedStyle(document.getElementById('mymsg')).opacity === '1');
    await press(page, "text_");
    expect('the text holder', await style(page, 'mytext', 'display'), 'block');
    const frame = page.frames().find((f) => /text1\.html$/.test(f.url()));
    if (!frame) throw new Error('no text page');
    await frame.waitForLoadState();
    const text = await frame.locator('body').innerText();
    if (!text.includes('Born: 3 May 1901')) throw new Error(`text page shows ${text}`);
  });

  await withPage(`${how}-slideshow-steps`, kitchen, async (page) => {
    await until(page, () => window.$ && $('.myslides').hasClass('slick-initialized'));
    await press(page, 'ss_show()');
    expect('shown', await style(page, 'slideshow1', 'opacity'), '1');
    await press(page, 'next_slide()');
    await page.waitForTimeout(900);
    expect('slide after next', await page.evaluate(() => $('.myslides').slick('slickCurrentSlide')), 1);
    const shown = await page.evaluate(() => [...document.querySelectorAll('.myslides img')].filter((i) => i.naturalWidth > 0).length);
    if (shown < 3) throw new Error(`${shown} slide pictures loaded`);
  });

  await withPage(`${how}-book-turns-and-plays`, kitchen, async (page) => {
    await press(page, "hideshow_book(document.getElementById('book'))");
    const frame = page.frames().find((f) => /bk\.html$/.test(f.url()));
    if (!frame) throw new Error('no book page');
    const wait = (what, fn) => frame.waitForFunction(fn, null, { timeout: 5000 }).catch((e) => {
      throw new Error(`${what}: ${e.message}`);
    });
    await wait('the page-flip script', () => window.CSSPageFlip && CSSPageFlip.openPages('pages'));
    const open = () => frame.evaluate(() => CSSPageFlip.openPages('pages'));
    const settle = () => wait('the turn', () => !CSSPageFlip.turning('pages'));
    const click = async (k) => {
      await frame.locator(`li[data-cpf-page="${k}"] #pagestyle`).click();
      await settle();
    };
    expect('closed at its cover', await open(), [0, 1]);
    await click(1);
    expect('open at the first spread', await open(), [2, 3]);
    await frame.locator('#rightaudio').click();
    await wait('the right page sound', () => audio3 && !audio3.paused);
    await click(2);
    expect('back at the cover', await open(), [0, 1]);
    await click(1);
    await click(3);
    expect('at the last spread', await open(), [4, 5]);
    const pictures = await frame.evaluate(() => [...document.querySelectorAll('img')].filter((i) => !i.complete || i.naturalWidth === 0).map((i) => i.src));
    expect('book pictures that did not load', pictures, []);
    // The last page closes the book: it reloads at its cover.
    await frame.locator('li[data-cpf-page="5"] #closezone a[onclick="location.reload()"]').click();
    await wait('the book closed again', () => window.CSSPageFlip && CSSPageFlip.openPages('pages') && CSSPageFlip.openPages('pages')[1] === 1);
  });

  await withPage(`${how}-audio`, kitchen, async (page) => {
    const name = await page.evaluate(() => {
      const a = [...document.querySelectorAll('a')].map((x) => ((x.getAttribute('onclick') || '') + (x.getAttribute('href') || '')).match(/playaudio\((audio\d+)\)/)).find(Boolean);
      return a && a[1];
    });
    if (!name) throw new Error('no audio hot spot');
    await press(page, `playaudio(${name})`);
    await until(page, (n) => !window[n].paused, name);
  });

  await withPage(`${how}-pdf`, kitchen, async (page) => {
    await press(page, 'Menu.pdf');
    expect('the viewer', await style(page, 'pdfframe', 'display'), 'block');
  });

  await withPage(`${how}-embedded-page`, kitchen, async (page) => {
    await press(page, 'ifrm_embedded');
    const id = await page.evaluate(() => document.querySelector('iframe[id^="ifrm_embedded"]').id);
    expect('the page', await style(page, id, 'display'), 'block');
    const frame = page.frames().find((f) => /Linked\.html$/.test(f.url()));
    if (!frame) throw new Error('no embedded page');
    await frame.waitForLoadState('load');
    const picture = await frame.evaluate(() => getComputedStyle(document.querySelector('.fill')).backgroundImage);
    if (!picture.includes('LinkedFiles/main.jpg')) throw new Error(`embedded page shows ${picture}`);
  });

  await withPage(`${how}-back-returns`, start, async (page) => {
    await page.goto(kitchen, { waitUntil: 'load' });
    await press(page, "photo_");
    await press(page, 'history.go(-(1+num_clicks))');
    await page.waitForURL(start, { timeout: 5000 });
  });

  await withPage(`${how}-menu-and-banner`, kitchen, async (page) => {
    const button = await page.evaluate(() => {
      const r = document.querySelector('a[href^="javascript:hideshow"]').parentElement.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(button.x, button.y);
    await until(page, () => getComputedStyle(document.getElementById('aMenu')).display === 'block');
    await page.locator('#aMenu a', { hasText: 'Photo' }).click();
    await until(page, () => getComputedStyle(document.getElementById('menuphoto')).opacity === '1');
    const banner = await page.evaluate(() => document.querySelector('.scroll-left').innerText.trim());
    expect('banner', banner, 'Welcome to the kitchen');
  });
}
