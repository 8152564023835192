// Opens a page that holds lines the viewer cannot build and reports what the
// reader sees: the line that lists them, whether the fallback text shows,
// whether anything on the page became markup, and any script error. Prints
// one JSON object; exits 2 when the browser could not be run. The caller
// judges the report.
//
//   node check_failure_line.mjs PAGE

import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchChromium} from './chromium.mjs';

const [page] = process.argv.slice(2);
if (!page) {
  console.error('usage: node check_failure_line.mjs PAGE');
  process.exit(2);
}

const profile = mkdtempSync(join(tmpdir(), 'quillory-chromium-'));
const browser = await launchChromium(profile, page, () => rmSync(profile, {recursive: true, force: true}));

let report;
try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(String(e)));
  await tab.evaluateOnNewDocument(() => {
    window.__alerts = [];
    window.alert = (m) => window.__alerts.push(String(m));
  });
  await tab.setRequestInterception(true);
  tab.on('request', (r) => (r.url().startsWith('file:') ? r.continue() : r.abort()));
  await tab.goto(pathToFileURL(page).href, {waitUntil: 'load'});
  await tab.waitForFunction(() => window.WebletViewer && window.WebletViewer.viewers.length > 0, {timeout: 5000});
  report = await tab.evaluate(() => {
    const v = window.WebletViewer.viewers[0];
    const list = document.querySelector('.weblet-failures');
    return {
      built: v.objects.map((o) => o.number),
      texts: v.objects.filter((o) => o.type === 'text').map((o) => o.text()),
      listText: list ? list.textContent : null,
      listShown: !!list && list.offsetHeight > 0,
      fallbackVisible: /Please install|Java/.test(document.body.innerText),
      images: document.querySelectorAll('img').length,
      alerts: window.__alerts,
    };
  });
  report.errors = errors;
} catch (error) {
  report = {error: String(error)};
} finally {
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
console.log(JSON.stringify(report));
