// The checks of a built kitchen-sink Action Page in headless chromium, wherever the page
// is opened from: the local copy (file://), a loopback server over the build folder, or
// the user's site after an upload. Any page error (in any frame), console error or failed
// request of the page's own files fails a check; every request off the machine is aborted.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync, readdirSync } from 'node:fs';
import { join, extname, normalize, dirname, relative } from 'node:path';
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
  // A check of files that needs no browser.
  function fileCheck(name, body) {
    try {
      body();
      results.push(`ok   ${name}`);
    } catch (e) {
      failures++;
      results.push(`FAIL ${name}\n     ${String(e.message || e).split('\n').join('\n     ')}`);
    }
  }
  return { withPage, fileCheck, results, failures: () => failures };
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

  await withPage(`${how}-no-popup-button-before-its-popup`, kitchen, async (page) => {
    // A close or fly-out button the visitor can see belongs to a popup that shows something.
    const early = await page.evaluate(() => {
      const seen = (e) => {
        const r = e.getBoundingClientRect();
        if (r.width < 2 || r.height < 2) return false;
        for (let x = e; x; x = x.parentElement) {
          const s = getComputedStyle(x);
          if (s.display === 'none' || s.visibility === 'hidden' || s.opacity === '0') return false;
        }
        return true;
      };
      const popups = '#myphoto, #mymsg, #mytext, #myvideo, #pdfframe, #slideshow1, #menuphoto';
      return [...document.querySelectorAll('img[src$="ClosePopupBtn.jpg"], img[src$="EventsInHistoryBtn.jpg"]')]
        .filter(seen)
        .map((img) => img.closest(popups))
        .filter((popup) => popup && ![...popup.querySelectorAll('iframe, div[id] > img, div[id]')]
          .some((item) => !item.querySelector('img[src$="ClosePopupBtn.jpg"]') && seen(item) &&
            !(item.tagName === 'IFRAME' && /^(about:blank)?$/.test(item.getAttribute('src') || ''))))
        .map((popup) => popup.id);
    });
    expect('popups showing their buttons before they open', early, []);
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
      await frame.locator(`li[data-cpf-page="${k}"] .pagestyle`).click();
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
    // The open menu stays on the page, also when its button is near the right edge.
    const overhang = await page.evaluate(() => {
      const menu = document.querySelector('#aMenu .vertical-menu').getBoundingClientRect();
      const box = document.querySelector('.fill').getBoundingClientRect();
      return Math.max(0, Math.round(menu.right - box.right), Math.round(box.left - menu.left));
    });
    expect('pixels of the open menu past the page', overhang, 0);
    await page.locator('#aMenu a', { hasText: 'Photo' }).click();
    await until(page, () => getComputedStyle(document.getElementById('menuphoto')).opacity === '1');
    const banner = await page.evaluate(() => document.querySelector('.scroll-left').innerText.trim());
    expect('banner', banner, 'Welcome to the kitchen');
  });
}

// --- What every built HTML file is held to, read from the files themselves ----------------

// Every ".html" file under `folder`, as paths.
export function htmlFilesUnder(folder) {
  const out = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) out.push(...htmlFilesUnder(path));
    else if (extname(entry.name).toLowerCase() === '.html') out.push(path);
  }
  return out.sort();
}

const withoutScripts = (html) => html.replace(/<script\b[^>]*>[\s\S]*?<\/script>/gi, '<script></script>');
const withoutComments = (html) => html.replace(/<!--[\s\S]*?-->/g, '');
const tagsOf = (html) => withoutScripts(withoutComments(html)).match(/<[a-zA-Z][^>]*>/g) || [];
const attributes = (tag, name) => [...tag.matchAll(new RegExp(`\\s${name}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s>]+))`, 'gi'))]
  .map((m) => m[1] ?? m[2] ?? m[3]);
const decode = (text) => text.replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&lt;/g, '<').replace(/&gt;/g, '>');

// The CSS of a file: its style blocks and its style attributes.
function cssOf(html) {
  const blocks = [...withoutComments(html).matchAll(/<style\b[^>]*>([\s\S]*?)<\/style>/gi)].map((m) => m[1]);
  const inline = tagsOf(html).flatMap((t) => attributes(t, 'style')).map(decode);
  return [...blocks, ...inline].map((css) => css.replace(/\/\*[\s\S]*?\*\//g, ''));
}

// Declarations whose value is empty or a unit with no number ("width: px", "rotate(deg)").
export function emptyCssValues(html) {
  const bad = [];
  for (const css of cssOf(html)) {
    for (const declaration of css.replace(/[{}]/g, ';').split(';')) {
      const colon = declaration.indexOf(':');
      if (colon < 0) continue;
      const property = declaration.slice(0, colon).trim();
      const value = declaration.slice(colon + 1).trim();
      if (!/^-?[a-z-]+$/i.test(property)) continue;  // a selector such as "a:hover"
      if (value === '' || /(^|[\s(,])(px|deg|em|%)(?![\w-])/i.test(value)) bad.push(`${property}: ${value}`);
    }
  }
  return bad;
}

// The files a page names: the src of its tags, the href of its style sheets and of links
// into a files folder ("...Files/..."), url(...) of its CSS, and the quoted "...Files/..."
// names of its scripts. Addresses with a scheme and in-page anchors are not files, and a link
// to another page of the site may name a page the user builds later.
export function referencedFiles(html) {
  const names = [];
  for (const tag of tagsOf(html)) {
    names.push(...attributes(tag, 'src'));
    const hrefs = attributes(tag, 'href');
    names.push(...(/^<link\b/i.test(tag) ? hrefs : hrefs.filter((h) => /Files\//.test(h))));
  }
  for (const css of cssOf(html)) names.push(...[...css.matchAll(/url\(\s*["']?([^"')]*)["']?\s*\)/g)].map((m) => m[1]));
  for (const m of html.matchAll(/<script\b[^>]*>([\s\S]*?)<\/script>/gi))
    names.push(...[...m[1].matchAll(/["']([^"'\s]*Files\/[^"'\s]+)["']/g)].map((x) => x[1]));
  return names.map(decode).filter((n) => n !== '' && !/^([a-z][a-z0-9+.-]*:|#|\/\/)/i.test(n));
}

// Ids given to more than one element.
export function repeatedIds(html) {
  const seen = new Map();
  for (const tag of tagsOf(html))
    for (const id of attributes(tag, 'id')) seen.set(id, (seen.get(id) || 0) + 1);
  return [...seen].filter(([, n]) => n > 1).map(([id, n]) => `${id} x${n}`);
}

// The faults of one built HTML file, as texts; none for a sound file.
export function builtFileFaults(path) {
  const bytes = readFileSync(path);
  const html = bytes.toString('utf8');
  const faults = [];
  // The character set is declared first in the head, where a browser looks for it.
  const start = bytes.subarray(0, 1024).toString('latin1');
  if (!/^\s*(<!--[\s\S]*?-->\s*)*<!DOCTYPE html>\s*<html\b[^>]*>\s*<head>\s*<meta charset="utf-8">/i.test(start))
    faults.push('the head does not start with <meta charset="utf-8"> in the first 1024 bytes');
  const charsets = (html.match(/<meta\b[^>]*charset/gi) || []).length;
  if (charsets !== 1) faults.push(`${charsets} character set declarations`);
  const titles = (withoutScripts(withoutComments(html)).match(/<title[\s>]/gi) || []).length;
  if (titles !== 1) faults.push(`${titles} title elements`);
  for (const v of emptyCssValues(html)) faults.push(`empty CSS value: ${v}`);
  for (const id of repeatedIds(html)) faults.push(`repeated id: ${id}`);
  for (const name of referencedFiles(html)) {
    const file = join(dirname(path), decodeURIComponent(name.replace(/[?#].*$/, '')));
    if (!existsSync(file)) faults.push(`names a file that was not built: ${name}`);
  }
  return faults;
}

// The built page "<name>.html" and every HTML file of its "<name>Files" folder held to
// builtFileFaults, a check of its own per file.
export function checkBuiltFiles(runner, how, pageFile) {
  const folder = dirname(pageFile);
  const filesFolder = pageFile.replace(/\.html$/, 'Files');
  const files = [pageFile, ...(existsSync(filesFolder) ? htmlFilesUnder(filesFolder) : [])];
  for (const path of files)
    runner.fileCheck(`${how}-valid ${relative(folder, path)}`, () => {
      const faults = builtFileFaults(path);
      if (faults.length) throw new Error(faults.join('\n'));
    });
}
