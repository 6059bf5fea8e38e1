// Action Pages built by `kvprobe build` in headless chromium, opened from the local copy
// by file:// and over a loopback HTTP server: the pages work with the network blocked.
// The kitchen-sink page's checks are in built-page-checks.mjs.
//
//   node built-page-test.mjs <action_page_build_pages> <kvprobe> [<screenshot folder>]
import { mkdtempSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumOrSkip, expect } from './browser.mjs';
import { run, writeKitchenSink, serveFolder, checkRunner, checkKitchenSink, checkBuiltFiles } from './built-page-checks.mjs';

const [pageWriter, kvprobe, shots] = process.argv.slice(2);
if (!pageWriter || !kvprobe) {
  console.error('usage: node built-page-test.mjs <action_page_build_pages> <kvprobe> [<screenshot folder>]');
  process.exit(2);
}
const chromium = await chromiumOrSkip();

// --- The pages: written, then built as a user would ------------------------------------
const root = mkdtempSync(join(tmpdir(), 'kv-built-page-'));
const linkedPage = join(root, 'linked', 'Linked.html');
const kitchenPage = writeKitchenSink(pageWriter, kvprobe, join(root, 'pages'), linkedPage);
const built = run('kitchen-sink build', kvprobe,
  ['build', kitchenPage, join(root, 'site', 'kitchen.html'), '--width', '980', '--height', '653']);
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

// --- The loopback server and the browser --------------------------------------------------
const server = await serveFolder(root);
const origin = server.origin;
const browser = await chromium.launch();
const runner = checkRunner(browser, { shots, prefix: 'built' });
const { withPage } = runner;
const phone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 16_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148';

// --- The tests, on the page from the local copy and from the server ----------------------
// Every HTML file of the build, on its own: it validates.
checkBuiltFiles(runner, 'built', join(root, 'site', 'kitchen.html'));
const places = {
  file: (f) => pathToFileURL(join(root, 'site', f)).href,
  http: (f) => `${origin}/site/${f}`,
};
for (const [how, at] of Object.entries(places))
  await checkKitchenSink(runner, how, at('kitchen.html'), at('start.html'));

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
console.log(runner.results.join('\n'));
const failures = runner.failures();
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
