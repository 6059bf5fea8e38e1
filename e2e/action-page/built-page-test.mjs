// Action Pages built by `kvprobe build` in headless chromium, opened from the local copy
// by file:// and over a loopback HTTP server: the pages work with the network blocked.
// Any page error (in any frame), console error or failed request of the page's own files
// fails the run; every request off the machine is aborted.
//
//   node built-page-test.mjs <action_page_build_pages> <kvprobe> [<screenshot folder>]
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, existsSync, statSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, normalize, dirname } from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageWriter, kvprobe, shots] = process.argv.slice(2);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
if (!pageWriter || !kvprobe) {
  console.error('usage: node built-page-test.mjs <action_page_build_pages> <kvprobe> [<screenshot folder>]');
  process.exit(2);
}
// Without the browser or its driver the run is skipped (77), never passed.
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.log('skipped: playwright-core is not installed (scripts/install-deps.sh installs it)');
  process.exit(77);
}
if (!existsSync(chromiumPath)) {
  console.log(`skipped: no chromium at ${chromiumPath}`);
  process.exit(77);
}

// --- The pages: written, then built as a user would ------------------------------------
const root = mkdtempSync(join(tmpdir(), 'kv-built-page-'));
const asan = process.env.ASAN_OPTIONS ? `${process.env.ASAN_OPTIONS}:detect_leaks=0` : 'detect_leaks=0';
function run(what, program, args) {
  const started = Date.now();
  const r = spawnSync(program, args, { encoding: 'utf8', env: { ...process.env, ASAN_OPTIONS: asan } });
  if (r.status !== 0) {
    console.error(`${what} failed (${r.status}):\n${r.stdout}\n${r.stderr}`);
    process.exit(1);
  }
  console.log(`${what}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return r.stdout;
}
const linkedPage = join(root, 'linked', 'Linked.html');
run('page files', pageWriter, [join(root, 'pages'), linkedPage]);
run('linked page build', kvprobe, ['build', join(root, 'pages', 'linked.kvp'), linkedPage]);
const built = run('kitchen-sink build', kvprobe,
  ['build', join(root, 'pages', 'kitchen.kvp'), join(root, 'site', 'kitchen.html'), '--width', '980', '--height', '653']);
for (const f of ['kitchen.html', 'kitchenFiles/bk.html', 'kitchenFiles/Linked.html', 'kitchenFiles/LinkedFiles/main.jpg',
  'kitchenFiles/slickfiles/bklib/css_page_flip.js', 'kitchenFiles/slickfiles/slick/slick.min.js']) {
  if (!built.split('\n').includes(f)) {
    console.error(`the build did not write ${f}:\n${built}`);
    process.exit(1);
  }
}
writeFileSync(join(root, 'site', 'start.html'), '<!DOCTYPE html><html><body>start</body></html>\n');
// The phone redirect script as the program ships it, on a page that asks for it.
copyFileSync(join(dirname(kvprobe), 'resources', 'Slick', 'redirection-mobile.js'), join(root, 'site', 'redirect.js'));
writeFileSync(join(root, 'site', 'phone.html'), '<!DOCTYPE html><html><head><script src="redirect.js"></script>' +
  '<script>SA.redirection_mobile({ mobile_url: location.host + "/site/start.html", mobile_prefix: "" });</script>' +
  '</head><body>desktop</body></html>\n');
writeFileSync(join(root, 'site', 'phone-beside.html'), '<!DOCTYPE html><html><head><script src="redirect.js"></script>' +
  '<script>SA.redirection_mobile({ mobile_url: "./start.html", mobile_prefix: "" });</script>' +
  '</head><body>desktop</body></html>\n');

// --- The loopback server ------------------------------------------------------------------
const types = { '.html': 'text/html; charset=utf-8', '.jpg': 'image/jpeg', '.png': 'image/png',
  '.gif': 'image/gif', '.js': 'text/javascript', '.css': 'text/css', '.wav': 'audio/wav', '.pdf': 'application/pdf' };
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
const origin = `http://127.0.0.1:${server.address().port}`;
const local = (url) => url.startsWith('file:') || new URL(url).hostname === '127.0.0.1';

// --- The browser ------------------------------------------------------------------------
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--autoplay-policy=no-user-gesture-required', '--mute-audio', '--no-sandbox'],
});
let failures = 0;
const results = [];
const phone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 16_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148';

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
    if (shots) await page.screenshot({ path: join(shots, `built-${name}.png`) }).catch(() => {});
  }
  await context.close();
}

function expect(what, actual, wanted) {
  if (JSON.stringify(actual) !== JSON.stringify(wanted))
    throw new Error(`${what}: got ${JSON.stringify(actual)}, wanted ${JSON.stringify(wanted)}`);
}
// The centre of the hot spot of an anchor whose onclick or href holds `text`.
async function press(page, text) {
  const box = await page.evaluate((t) => {
    const a = [...document.querySelectorAll('a')].find((x) =>
      ['onclick', 'onmouseover', 'href'].some((n) => (x.getAttribute(n) || '').includes(t)));
    if (!a) return null;
    const r = a.parentElement.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, text);
  if (!box) throw new Error(`no hot spot for ${text}`);
  await page.mouse.click(box.x, box.y);
}
const style = (page, id, prop) => page.evaluate(([i, p]) => {
  const e = document.getElementById(i);
  return e ? getComputedStyle(e)[p] : null;
}, [id, prop]);
const until = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 5000 });

// --- The tests, on the page from the local copy and from the server ----------------------
const places = {
  file: (f) => pathToFileURL(join(root, 'site', f)).href,
  http: (f) => `${origin}/site/${f}`,
};
for (const [how, at] of Object.entries(places)) {
  const kitchen = at('kitchen.html');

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

  await withPage(`${how}-back-returns`, at('start.html'), async (page) => {
    await page.goto(kitchen, { waitUntil: 'load' });
    await press(page, "photo_");
    await press(page, 'history.go(-(1+num_clicks))');
    await page.waitForURL(at('start.html'), { timeout: 5000 });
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

await withPage('phone-is-redirected', `${origin}/site/phone.html`, async (page) => {
  await page.waitForURL(`${origin}/site/start.html`, { timeout: 5000 });
}, { userAgent: phone });
await withPage('phone-is-sent-to-the-page-beside', places.file('phone-beside.html'), async (page) => {
  await page.waitForURL(places.file('start.html'), { timeout: 5000 });
}, { userAgent: phone });
await withPage('desktop-stays', `${origin}/site/phone.html`, async (page) => {
  await page.waitForTimeout(300);
  expect('address', page.url(), `${origin}/site/phone.html`);
});

await browser.close();
server.close();
console.log(results.join('\n'));
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
