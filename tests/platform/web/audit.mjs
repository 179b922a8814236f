// The page's audit on a phone profile for what does not depend on the
// machine's speed: Lighthouse's accessibility, best-practices and SEO
// categories must score 1; each one below names its failing audits and the
// run exits 1. Installability (a web app manifest and a service worker) is
// Chromium's own check, made when the page links a manifest.
//   node tests/platform/web/audit.mjs   (scripts/web-test.sh runs it)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { servePage } from '../../../platform/web/serve.mjs';
import { launchProfile, openGame, pageDir } from './harness.mjs';
import { auditPage, failingAudits } from './lighthouse.mjs';

const categories = ['accessibility', 'best-practices', 'seo'];
const goals = { accessibility: 1, 'best-practices': 1, seo: 1 };
const problems = [];
try {
  const lhr = await auditPage(categories);
  for (const category of categories) {
    const score = lhr.categories[category].score;
    const failing = failingAudits(lhr, category);
    console.log(`audit: ${category} ${score}${failing.length ? `, failing: ${failing.join(', ')}` : ''}`);
    if (score === null || score < goals[category]) {
      problems.push(`${category} scores ${score}, below ${goals[category]}: ${failing.join(', ') || 'no audit named'}`);
    }
  }
} catch (error) {
  problems.push(`Lighthouse did not run: ${error.message}`);
}

// Installability once the page has a manifest: Chromium lists what stops
// it, on a profile of its own (an incognito one is never installable).
if (/<link[^>]+rel="manifest"/.test(readFileSync(join(pageDir, 'index.html'), 'utf8'))) {
  const profile = mkdtempSync(join(tmpdir(), 'quillmoor-audit-'));
  const { server, url } = await servePage(pageDir);
  const context = await launchProfile(profile);
  try {
    const game = await openGame(context, url);
    // The service worker takes the page over once it has kept its files.
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
      polling: 250,
      timeout: 60000,
    });
    const cdp = await context.newCDPSession(game.page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const errors = installabilityErrors.map((e) => e.errorId);
    console.log(`audit: installable ${errors.length === 0 ? 'yes' : `no: ${errors.join(', ')}`}`);
    if (errors.length > 0) problems.push(`not installable: ${errors.join(', ')}`);
  } catch (error) {
    problems.push(`installability not checked: ${error.message}`);
  } finally {
    await context.close();
    await new Promise((done) => server.close(done));
    rmSync(profile, { recursive: true, force: true });
  }
} else {
  console.log('audit: installability not checked: the page links no web app manifest');
}

if (problems.length > 0) {
  for (const p of problems) console.error(`audit: ${p}`);
  process.exit(1);
}
console.log('audit: 1 passed, 0 failed');
