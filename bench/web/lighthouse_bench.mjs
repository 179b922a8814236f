// Lighthouse's performance category on its mobile profile (simulated slow 4G,
// a 4 x slower CPU) against the built page served with compression, run by
// hand: node bench/web/lighthouse_bench.mjs [RUNS]   (default 3)
// after bash scripts/web-test.sh (the page and the npm packages). Prints the
// median over the runs of the score, total blocking time, time to
// interactive and largest contentful paint, and the longest main-thread
// tasks of the median run (length and start, simulated). The figures follow this machine's load even
// under simulated throttling: compare runs made side by side.
import { auditPage } from '../../tests/platform/web/lighthouse.mjs';

const runs = Number(process.argv[2] ?? 3);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`lighthouse_bench: runs '${process.argv[2]}' is not a whole number above 0`);
  process.exit(2);
}

const reports = [];
for (let i = 0; i < runs; ++i) reports.push(await auditPage(['performance']));
const figure = (lhr, id) => lhr.audits[id].numericValue;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [
  ['performance score', (lhr) => lhr.categories.performance.score, ''],
  ['total blocking time', (lhr) => figure(lhr, 'total-blocking-time'), 'ms'],
  ['time to interactive', (lhr) => figure(lhr, 'interactive'), 'ms'],
  ['largest contentful paint', (lhr) => figure(lhr, 'largest-contentful-paint'), 'ms'],
  ['first contentful paint', (lhr) => figure(lhr, 'first-contentful-paint'), 'ms'],
];
for (const [name, of, unit] of rows) {
  const values = reports.map(of);
  console.log(`${name.padEnd(26)} median ${median(values).toFixed(unit ? 0 : 2)} ${unit}  (${values.map((v) => v.toFixed(unit ? 0 : 2)).join(', ')})`);
}
const byScore = [...reports].sort((a, b) => a.categories.performance.score - b.categories.performance.score);
const middle = byScore[Math.floor(byScore.length / 2)];
const tasks = middle.audits['long-tasks']?.details?.items ?? [];
console.log(`long main-thread tasks of the median run: ${tasks.map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} (${(t.url ?? '?').split('/').pop()})`).join(', ') || 'none'}`);
