// Shared pieces of the browser tests: Debian's Chromium through Playwright's
// core, the page served from 127.0.0.1, and the script runner's commands
// (taps, drags, waits, scene checks) played with real input events at the
// places the design points map to on the canvas.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { servePage } from '../../../platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../../..');
export const pageDir = process.env.QUILLMOOR_WEB_PAGE ?? join(root, 'build/web');
export const nativeTools = process.env.QUILLMOOR_NATIVE_TOOLS ?? join(root, 'build/ci/tools');

export const chromiumPath = process.env.QUILLMOOR_CHROMIUM ?? '/usr/bin/chromium';
// What every Chromium run here needs, the tests' and the page audit's alike.
export const baseChromiumArgs = [
  // Software WebGL: the machine may have no GPU.
  '--use-gl=swiftshader',
  '--enable-unsafe-swiftshader',
  // Nothing but the page: no updates, sync or background traffic.
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  // Containers often have a tiny /dev/shm.
  '--disable-dev-shm-usage',
  // Chromium's sandbox refuses to start as root.
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
];
const chromiumArgs = [
  ...baseChromiumArgs,
  '--disable-quic',
  // Sound only after a tap or key, as in browsers people use.
  '--autoplay-policy=user-gesture-required',
  // Frames keep coming in a tab that is not in front.
  '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows',
];

export async function launchBrowser() {
  if (!existsSync(join(pageDir, 'index.html'))) {
    throw new Error(`no web page in ${pageDir}: build it with bash scripts/web.sh`);
  }
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
  const { server, url } = await servePage(pageDir);
  return {
    browser,
    url,
    server,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A fresh profile (its own IndexedDB) whose pages reach only 127.0.0.1.
export async function newContext(browser, options = {}) {
  return onlyLocal(await browser.newContext({ viewport: { width: 450, height: 800 }, ...options }));
}

// A browser of its own on a profile in `folder`, not an incognito one as
// newContext's are (installing a page needs that), reaching only 127.0.0.1.
export async function launchProfile(folder) {
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport: { width: 450, height: 800 },
  });
  return onlyLocal(context);
}

async function onlyLocal(context) {
  // Addresses the pages tried to reach elsewhere.
  context.blocked = [];
  await context.route(/^(?!http:\/\/127\.0\.0\.1[:/])/, (route) => {
    context.blocked.push(route.request().url());
    return route.abort();
  });
  return context;
}

// A page of the context with its console collected and its errors failing the test.
export async function openGame(context, url, query = '') {
  const page = await context.newPage();
  const game = new Game(page);
  page.on('console', (message) => game.console.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => game.errors.push(error.message));
  await page.goto(url + query);
  await game.started();
  return game;
}

export class Game {
  constructor(page) {
    this.page = page;
    this.console = [];
    this.errors = [];
    this.touch = null; // a CDP session once fingers are used
    this.seen = 0; // the page's settled screens that scene checks have passed
  }

  // Waits for the first frame of the page (after a load or reload).
  started() {
    return this.waitFor(() => window.quillmoor.state()?.frames > 0);
  }

  async reload() {
    this.seen = 0;
    await this.page.reload();
    await this.started();
  }

  state() {
    return this.page.evaluate(() => window.quillmoor.state());
  }

  tree() {
    return this.page.evaluate(() => window.quillmoor.tree());
  }

  // The limit only ends a wait for something that never comes: software
  // WebGL on a busy machine may take many seconds to get there.
  waitFor(predicate, arg, timeout = 60000) {
    return this.page.waitForFunction(predicate, arg, { polling: 'raf', timeout });
  }

  // Runs until n more frames have been drawn.
  async frames(n = 1) {
    const { frames } = await this.state();
    // Software WebGL on a busy machine may draw only a few frames a second.
    await this.waitFor((until) => window.quillmoor.state()?.frames >= until, frames + n, 30000 + n * 250);
  }

  // Waits until the named screen has been on stage with no transition
  // running, since the screen the last check passed (or is that one still).
  // The page keeps the list of such screens: it runs freely, and a screen
  // that lasts a frame has come and gone before a test could look.
  async expectScene(name) {
    try {
      const found = await this.waitFor(
        ([want, seen]) => {
          const s = window.quillmoor.state();
          if (s === null) return false;
          const first = s.settledCount - s.settledScreens.length;
          for (let i = Math.max(seen, first); i < s.settledCount; ++i) {
            if (s.settledScreens[i - first] === want) return { seen: i + 1 };
          }
          if (s.settledCount === seen && s.settled && s.scene === want) return { seen };
          return false;
        },
        [name, this.seen],
        60000,
      );
      this.seen = (await found.jsonValue()).seen;
    } catch {
      const s = await this.state();
      const first = s ? s.settledCount - s.settledScreens.length : 0;
      const since = s ? s.settledScreens.slice(Math.max(0, this.seen - first)).join(', ') : '';
      throw new Error(
        `expected scene ${name}, running ${s?.scene} (settled: ${s?.settled}; since the last check: ${since || 'none'})`,
      );
    }
  }

  // Design point (origin bottom-left) → CSS pixel of the page.
  async pageXY(x, y) {
    return this.page.evaluate(
      ([x, y]) => {
        const s = window.quillmoor.state();
        const [vx, vy, vw, vh] = s.viewport;
        const [dw, dh] = s.design;
        const frameX = vx + (x / dw) * vw;
        const frameY = vy + ((dh - y) / dh) * vh;
        const box = document.getElementById('canvas').getBoundingClientRect();
        return [box.left + (frameX * box.width) / s.frame[0], box.top + (frameY * box.height) / s.frame[1]];
      },
      [x, y],
    );
  }

  // One finger: the mouse, or a touch point when the page has touch.
  async fingerAt(phase, x, y) {
    const [px, py] = await this.pageXY(x, y);
    if (this.touch) {
      const type = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' }[phase];
      // A touchEnd lists the points that lift.
      await this.touch.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x: px, y: py, id: 1 }] });
      return;
    }
    if (phase === 'down') {
      await this.page.mouse.move(px, py);
      await this.page.mouse.down();
    } else if (phase === 'move') {
      await this.page.mouse.move(px, py);
    } else {
      await this.page.mouse.move(px, py);
      await this.page.mouse.up();
    }
  }

  async useTouch() {
    this.touch = await this.page.context().newCDPSession(this.page);
  }

  async tap(x, y) {
    await this.fingerAt('down', x, y);
    await this.frames(1);
    await this.fingerAt('up', x, y);
    await this.frames(1);
  }

  async drag(x1, y1, x2, y2, steps = 10) {
    await this.fingerAt('down', x1, y1);
    await this.frames(1);
    for (let i = 1; i <= steps; ++i) {
      await this.fingerAt('move', x1 + ((x2 - x1) * i) / steps, y1 + ((y2 - y1) * i) / steps);
      await this.frames(1);
    }
    await this.fingerAt('up', x2, y2);
    await this.frames(1);
  }

  async key(name) {
    await this.page.keyboard.press(name);
    await this.frames(1);
  }

  // Headless Chromium keeps every tab visible (minimised or behind another
  // one), so the page is told it is hidden the way the browser tells it.
  setHidden(hidden) {
    return this.page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', {
        configurable: true,
        get: () => (hidden ? 'hidden' : 'visible'),
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // Waits until every save made so far is in IndexedDB.
  async savesStored() {
    await this.frames(2);
    await this.waitFor(() => window.quillmoor.state()?.saveWriting === false);
  }

  // Plays the script runner's commands (one a line, '#' comments);
  // `screenshot NAME` hands the page's picture of the canvas to `onScreenshot`.
  async play(script, onScreenshot = null) {
    for (const [index, raw] of script.split('\n').entries()) {
      const line = raw.replace(/#.*/, '').trim();
      if (!line) continue;
      const [command, ...rest] = line.split(/\s+/);
      const n = rest.map(Number);
      try {
        switch (command) {
          case 'frames': await this.frames(n[0]); break;
          case 'wait': await this.frames(Math.round(n[0] * 60)); break;
          case 'tap': await this.tap(n[0], n[1]); break;
          case 'drag': await this.drag(n[0], n[1], n[2], n[3], rest.length > 4 ? n[4] : 10); break;
          case 'touch': await this.fingerAt(rest[0], n[1], n[2]); await this.frames(1); break;
          case 'key': await this.key(browserKey(rest[0])); break;
          case 'expect-scene': await this.expectScene(rest[0]); break;
          case 'screenshot':
            if (!onScreenshot) throw new Error('no one takes the screenshot');
            await onScreenshot(rest[0], await this.page.locator('#canvas').screenshot());
            break;
          default: throw new Error(`command '${command}' is not played in the browser`);
        }
      } catch (error) {
        throw new Error(`script line ${index + 1} (${line}): ${error.message}`);
      }
    }
  }
}

// A runner key name ("ctrl+shift+z", "left") as the browser's keyboard names it.
const browserKeys = {
  back: 'Escape', escape: 'Escape', backspace: 'Backspace', enter: 'Enter', space: 'Space', tab: 'Tab',
  left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', pageup: 'PageUp',
  pagedown: 'PageDown', z: 'z', y: 'y', r: 'r',
};
export function browserKey(name) {
  const parts = name.split('+');
  const key = browserKeys[parts.pop()];
  if (!key) throw new Error(`no browser key for ${name}`);
  const held = { ctrl: 'Control', shift: 'Shift' };
  return [...parts.map((p) => held[p]), key].join('+');
}

// Plays a script in the native script runner (headless backend, the desktop's
// software painter for screenshots) on a frame of `size` pixels.
export function runNative(scriptPath, size) {
  const runner = join(nativeTools, 'quillmoor-headless');
  return execFileSync(runner, ['--size', size, scriptPath], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// The solver's drags for a level opened first after launch, from the native levels tool.
// The key lines that solve a pack level from its opening (quillmoor-levels script --keys).
export function solverKeys(pack, level) {
  const tool = join(nativeTools, 'quillmoor-levels');
  const out = execFileSync(tool, ['script', '--keys', '--pack', String(pack), '--level', String(level)], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  return out.split('\n').filter((line) => line.startsWith('key ')).join('\n');
}

export function solverDrags(pack, level, size) {
  const tool = join(nativeTools, 'quillmoor-levels');
  const out = execFileSync(tool, ['script', '--pack', String(pack), '--level', String(level), '--size', size], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  return out.split('\n').filter((line) => line.startsWith('drag ')).join('\n');
}
