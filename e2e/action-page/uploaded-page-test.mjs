// The kitchen-sink Action Page built for the user's site and uploaded by `kvprobe ftp
// publish` to the FTP test server (pyftpdlib on 127.0.0.1), then served over HTTP from the
// server's web root and put through the same checks as the local build: what the upload
// stored is everything the page needs, with the network blocked.
//
//   node uploaded-page-test.mjs <action_page_build_pages> <kvprobe> <ftp_test_server.py> [<screenshot folder>]
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumOrSkip } from './browser.mjs';
import { run, writeKitchenSink, serveFolder, checkRunner, checkKitchenSink, checkBuiltFiles } from './built-page-checks.mjs';

const [pageWriter, kvprobe, ftpServerScript, shots] = process.argv.slice(2);
if (!pageWriter || !kvprobe || !ftpServerScript) {
  console.error('usage: node uploaded-page-test.mjs <action_page_build_pages> <kvprobe> <ftp_test_server.py> [<screenshot folder>]');
  process.exit(2);
}
const chromium = await chromiumOrSkip();
const python = '/usr/bin/python3';
if (spawnSync(python, ['-c', 'import pyftpdlib']).status !== 0) {
  console.log('skipped: python3-pyftpdlib is not installed (scripts/install-deps.sh installs it)');
  process.exit(77);
}

const root = mkdtempSync(join(tmpdir(), 'kv-uploaded-page-'));
const ftpRoot = join(root, 'ftp');
const site = join(ftpRoot, 'public_html');
mkdirSync(join(site, 'kvf', 'anna'), { recursive: true });

// --- The FTP server: it stops when its standard input closes ------------------------------
const ftpLog = join(root, 'ftp.log');
const ftp = spawn(python, [ftpServerScript, '--root', ftpRoot, '--user', 'anna', '--password', 'pw1', '--log', ftpLog],
  { stdio: ['pipe', 'pipe', 'inherit'] });
const ftpPort = await new Promise((resolve) => {
  let out = '';
  const timer = setTimeout(() => resolve(0), 15000);
  ftp.stdout.on('data', (d) => {
    out += d;
    const m = out.match(/^PORT (\d+)\n/);
    if (m) {
      clearTimeout(timer);
      resolve(Number(m[1]));
    }
  });
  ftp.on('exit', () => resolve(0));
});
const stopFtp = () => ftp.stdin.end();
if (!ftpPort) {
  console.error('the FTP test server did not start');
  stopFtp();
  process.exit(1);
}

// --- The site's web server over the FTP root, and the account's settings --------------------
const web = await serveFolder(site);
const settings = join(root, 'ftpinfo.txt');
writeFileSync(settings, [`HOST=127.0.0.1:${ftpPort}`, 'USER=anna', 'PW=', `DOMAIN=${web.origin}`, 'SUBDOMAIN=kvf/anna',
  'USERFOLDER=mypages', 'AUDIOFOLDER=kvfa/anna', 'PROJECTFOLDER=kvfp/anna', 'DEFAULTFOLDER=trips', 'KVUSERNAME=anna', ''].join('\n'));

// --- The page: written, built for the site and uploaded ----------------------------------------
const kitchenPage = writeKitchenSink(pageWriter, kvprobe, join(root, 'pages'), join(root, 'linked', 'Linked.html'));
const published = run('build and upload', kvprobe,
  ['ftp', '--allow-plain', '--settings', settings, 'publish', kitchenPage, 'Sink', '--width', '980', '--height', '653'],
  'pw1\n').split('\n').filter(Boolean);
const problems = [];
if (published.at(-1) !== 'Uploading Complete!!!') problems.push(`the upload ended "${published.at(-1)}"`);
if (published.at(-2) !== 'stored Sink.html') problems.push('the page file was not stored last');
for (const f of ['SinkFiles/main.jpg', 'SinkFiles/bk.html', 'SinkFiles/bkFiles/BKBGImage-1.jpg', 'SinkFiles/Linked.html',
  'SinkFiles/LinkedFiles/main.jpg', 'SinkFiles/slickfiles/slick/slick.min.js', 'SinkFiles/text1.html']) {
  if (!published.includes(`stored ${f}`)) problems.push(`${f} was not stored`);
}
if (problems.length) {
  console.error(`${problems.join('\n')}\n${published.join('\n')}`);
  stopFtp();
  web.close();
  process.exit(1);
}
// A page of the site from which the visitor comes to the uploaded page.
writeFileSync(join(site, 'kvf', 'anna', 'trips', 'start.html'), '<!DOCTYPE html><html><body>start</body></html>\n');

// --- The checks, on the page as the site serves it ------------------------------------------
const browser = await chromium.launch();
const runner = checkRunner(browser, { shots, prefix: 'uploaded' });
const at = (f) => `${web.origin}/kvf/anna/trips/${f}`;
// What the server holds, file by file: the server build's own HTML validates too.
checkBuiltFiles(runner, 'uploaded', join(site, 'kvf', 'anna', 'trips', 'Sink.html'));
await checkKitchenSink(runner, 'uploaded', at('Sink.html'), at('start.html'));

await browser.close();
web.close();
stopFtp();
console.log(runner.results.join('\n'));
const failures = runner.failures();
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
