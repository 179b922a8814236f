// Lighthouse (npm, pinned in package.json) on its mobile profile against the
// built page, served by the project's own server (gzip, 127.0.0.1), in
// Debian's Chromium with software WebGL. Shared by the audit of
// scripts/web-test.sh (audit.mjs) and the performance benchmark
// (bench/web/lighthouse_bench.mjs).
import { launch } from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { servePage } from '../../../platform/web/serve.mjs';
import { baseChromiumArgs, chromiumPath, pageDir } from './harness.mjs';

const flags = ['--headless=new', ...baseChromiumArgs];

// Runs Lighthouse on the page for `categories`; resolves to its report (lhr).
export async function auditPage(categories) {
  const { server, url } = await servePage(pageDir);
  const chrome = await launch({ chromePath: chromiumPath, chromeFlags: flags, logLevel: 'silent' });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories });
    if (!result?.lhr) throw new Error('Lighthouse gave no report');
    if (result.lhr.runtimeError) throw new Error(`Lighthouse: ${result.lhr.runtimeError.message}`);
    return result.lhr;
  } finally {
    await chrome.kill();
    await new Promise((done) => server.close(done));
  }
}

// The audits of a category that count towards its score and did not pass.
export function failingAudits(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1)
    .map((audit) => `${audit.id} (${audit.title})`);
}
