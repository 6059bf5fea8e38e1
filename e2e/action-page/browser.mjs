// The browser of the Action Page tests: Debian's chromium, headless, driven by
// playwright-core. Without either the run is skipped (exit 77), never passed, before the
// test prepares anything. Also the small helpers the tests' checks share.
import { existsSync } from 'node:fs';

export async function chromiumOrSkip() {
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    console.log('skipped: playwright-core is not installed (scripts/install-deps.sh installs it)');
    process.exit(77);
  }
  if (!existsSync(executablePath)) {
    console.log(`skipped: no chromium at ${executablePath}`);
    process.exit(77);
  }
  return {
    // Sound may start without a press (the pages' audio links are tested), muted.
    launch: () => chromium.launch({
      executablePath,
      headless: true,
      args: ['--autoplay-policy=no-user-gesture-required', '--mute-audio', '--no-sandbox'],
    }),
  };
}

export function expect(what, actual, wanted) {
  if (JSON.stringify(actual) !== JSON.stringify(wanted))
    throw new Error(`${what}: got ${JSON.stringify(actual)}, wanted ${JSON.stringify(wanted)}`);
}
// The hot spot of an anchor whose onclick or href holds `text`: its box's centre.
export async function hotSpot(page, text) {
  const box = await page.evaluate((t) => {
    const a = [...document.querySelectorAll('a')].find((x) =>
      ['onclick', 'onmouseover', 'href'].some((n) => (x.getAttribute(n) || '').includes(t)));
    if (!a) return null;
    const r = a.parentElement.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, text);
  if (!box) throw new Error(`no hot spot for ${text}`);
  return box;
}
export async function press(page, text) {
  const { x, y } = await hotSpot(page, text);
  await page.mouse.click(x, y);
}
export const style = (page, id, prop) => page.evaluate(([i, p]) => {
  const e = document.getElementById(i);
  return e ? getComputedStyle(e)[p] : null;
}, [id, prop]);
export const until = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 5000 });
