// The page on a phone's network, run by hand:
//   node bench/web/network_bench.mjs [RUNS]   (default 3)
// after bash scripts/web-test.sh (the page and the npm packages). Each run is
// a first visit in a fresh profile over Chromium's network emulation at
// "fast 3G" (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips). Prints the
// median over the runs of navigation -> the splash's first frame, -> the
// main menu on stage, and the main menu's lateness against the splash's
// normal end (its first frame + 2 s), and when the last file had come. The emulation slows the page's own
// requests, not a service worker's, so these runs hold the worker back.
// Then one visit with the worker counts the bytes the server sent (page and
// worker, compressed as sent) until the main menu and until the worker had
// the whole build, file by file.
import { launchBrowser } from '../../tests/platform/web/harness.mjs';

const runs = Number(process.argv[2] ?? 3);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`network_bench: runs '${process.argv[2]}' is not a whole number above 0`);
  process.exit(2);
}

const fast3g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const splashSeconds = 2.0;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (name, values, unit, digits = 0) =>
  console.log(
    `${name.padEnd(40)} median ${median(values).toFixed(digits)} ${unit}  (${values.map((v) => v.toFixed(digits)).join(', ')})`,
  );

// Every response's body bytes as the server wrote them, with its path.
function countBytes(server) {
  const sent = [];
  server.on('request', (request, response) => {
    const end = response.end.bind(response);
    response.end = (body, ...rest) => {
      const path = new URL(request.url ?? '/', 'http://localhost').pathname;
      const bytes = typeof body === 'string' ? Buffer.byteLength(body) : (body?.length ?? 0);
      sent.push({ path, status: response.statusCode, bytes: request.method === 'HEAD' ? 0 : bytes });
      return end(body, ...rest);
    };
  });
  return sent;
}
const total = (responses) => responses.reduce((sum, r) => sum + r.bytes, 0);

// A first visit over fast 3G until the main menu is on stage; its state.
async function visit(session, sent, withWorker) {
  // No request routing: Chromium's emulation does not slow routed requests.
  const context = await session.browser.newContext({ viewport: { width: 450, height: 800 } });
  // A browser without service workers, as the page knows them.
  if (!withWorker) await context.addInitScript(() => delete Navigator.prototype.serviceWorker);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // On the page's origin first: emulation set on a blank page does not
  // follow the navigation into the page's process.
  await page.goto(session.url + 'manifest.webmanifest');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', fast3g);
  sent.length = 0;
  await page.goto(session.url, { waitUntil: 'commit' });
  await page.waitForFunction(
    () => {
      const s = window.quillmoor?.state();
      return s && s.scene === 'AppMainMenuScene' && s.sceneSince > 0;
    },
    null,
    { polling: 100, timeout: 120000 },
  );
  const state = await page.evaluate(() => window.quillmoor.state());
  // When each of the page's files had come (its last byte).
  state.arrived = await page.evaluate(() =>
    Object.fromEntries(performance.getEntriesByType('resource').map((r) => [r.name.split('/').pop(), r.responseEnd])),
  );
  if (errors.length > 0) throw new Error(`the page failed: ${errors.join('; ')}`);
  return { context, page, state };
}

const session = await launchBrowser();
const sent = countBytes(session.server);
const splash = [], mainMenu = [], late = [], lastFile = [];
try {
  for (let i = 0; i < runs; ++i) {
    const { context, state } = await visit(session, sent, false);
    splash.push(state.firstFrameAt);
    mainMenu.push(state.sceneSince);
    late.push(state.sceneSince - (state.firstFrameAt + splashSeconds * 1000));
    lastFile.push(Math.max(...Object.values(state.arrived)));
    await context.close();
  }
  line('navigation -> splash first frame', splash, 'ms');
  line('navigation -> main menu on stage', mainMenu, 'ms');
  line('main menu after the splash normal end', late, 'ms');
  line('navigation -> the last file in', lastFile, 'ms');

  const { context, page } = await visit(session, sent, true);
  const untilMainMenu = total(sent);
  // The worker's copy of the build: a later visit needs no network.
  // Asked from here: waitForFunction would take an async check's promise for a yes.
  const workerDone = () =>
    page.evaluate(async () => {
      const registration = await navigator.serviceWorker?.getRegistration();
      return registration?.active != null && registration.installing == null && registration.waiting == null;
    });
  for (const end = Date.now() + 120000; !(await workerDone()); await page.waitForTimeout(100)) {
    if (Date.now() > end) throw new Error('the service worker did not keep the build within 120 s');
  }
  await page.waitForTimeout(500);
  console.log(`bytes sent until the main menu            ${(untilMainMenu / 1024).toFixed(1)} KiB`);
  console.log(`bytes sent until the worker had the build ${(total(sent) / 1024).toFixed(1)} KiB (${total(sent)} bytes)`);
  console.log(`responses: ${sent.map((r) => `${r.path} ${r.status} ${r.bytes}`).join(', ')}`);
  await context.close();
} finally {
  await session.close();
}
